#!/usr/bin/python3
"""A bridge peer written from the frame layout alone (struct, socket): it checks the frames
a bridge server sends and sends crafted ones. Usage: bridgepeer.py PORT SECRET_PORT, both
on 127.0.0.1; the server on SECRET_PORT has a shared secret. Prints "ok <case>" or
"FAIL <case>: <reason>" per case and "peer: done" at the end."""
import socket
import struct
import sys

U32 = 4  # type id of a 32-bit unsigned value
BLOCK = 1  # type id of a block of bytes
TIMEOUT = 10.0


class Failure(Exception):
    pass


def header(length, ptype):
    return struct.pack("<IIII", U32, length, U32, ptype)


def frame(ptype, body=b""):
    payload = struct.pack("<II", U32, ptype) + body
    return header(len(payload), ptype) + payload


def connect(port):
    s = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
    s.settimeout(TIMEOUT)
    return s


def read_exactly(s, n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            raise EOFError("closed after %d of %d bytes" % (len(data), n))
        data += chunk
    return data


def read_frame(s):
    """One frame: (header type, payload, raw bytes); checks the header's layout."""
    head = read_exactly(s, 16)
    id1, length, id2, ptype = struct.unpack("<IIII", head)
    if id1 != U32 or id2 != U32:
        raise Failure("header type ids %d, %d in %s" % (id1, id2, head.hex()))
    payload = read_exactly(s, length) if length else b""
    if length:
        if len(payload) < 8:
            raise Failure("payload of %d bytes" % length)
        pid, ptype2 = struct.unpack("<II", payload[:8])
        if pid != U32 or ptype2 != ptype:
            raise Failure("payload opens with %s for type %d" % (payload[:8].hex(), ptype))
    return ptype, payload, head + payload


def expect_closed(s, allowed=()):
    """Reads until the peer closes; frames of the allowed types may come first."""
    try:
        while True:
            ptype, _, raw = read_frame(s)
            if ptype not in allowed:
                raise Failure("type %d frame instead of closing: %s" % (ptype, raw[:32].hex()))
    except EOFError:
        return
    except ConnectionResetError:
        return
    except socket.timeout:
        raise Failure("connection still open after %.0f s" % TIMEOUT)


def case_list(port):
    s = connect(port)
    ptype, payload, first = read_frame(s)
    if ptype != 2:
        raise Failure("first frame has type %d, not the component list" % ptype)
    if struct.unpack("<I", first[4:8])[0] != len(first) - 16:
        raise Failure("N is not the frame size - 16")
    for name in (b"KovBridgeProbe", b"BridgeProbe", b"serverConnections"):
        if name not in payload:
            raise Failure("list lacks %r" % name)
    if b"ServerBridge" in payload:
        raise Failure("the bridge server offers itself to peers")
    bare = bytes.fromhex("04000000" "00000000" "04000000" "01000000")
    if bare != header(0, 1):
        raise Failure("bare request built wrong")
    s.sendall(bare)
    ptype, _, second = read_frame(s)
    if ptype != 2 or second != first:
        raise Failure("answer to the bare request differs from the first list")
    s.close()


def case_closed_after(port, data):
    s = connect(port)
    if read_frame(s)[0] != 2:
        raise Failure("no component list first")
    s.sendall(data)
    expect_closed(s)
    s.close()


def case_failed_challenge(port):
    s = connect(port)
    ptype, payload, raw = read_frame(s)
    if ptype != 3:
        raise Failure("first frame has type %d, not a challenge: %s" % (ptype, raw[:32].hex()))
    step = struct.unpack("<II", payload[8:16])
    if step != (U32, 1):
        raise Failure("challenge step %s" % (step,))
    # Answer it with 32 wrong bytes; no list may follow.
    body = struct.pack("<II", U32, 2) + struct.pack("<II", BLOCK, 32) + b"\x00" * 32
    s.sendall(frame(3, body))
    expect_closed(s, allowed=(3,))
    s.close()


def main():
    port, secret_port = int(sys.argv[1]), int(sys.argv[2])
    cases = [
        ("list", lambda: case_list(port)),
        ("type10", lambda: case_closed_after(port, header(0, 10))),
        ("type0", lambda: case_closed_after(port, header(0, 0))),
        ("oversized", lambda: case_closed_after(port, header(0x7FFFFFF0, 2))),
        ("challenge", lambda: case_failed_challenge(secret_port)),
    ]
    for name, run in cases:
        try:
            run()
            print("ok %s" % name, flush=True)
        except (Failure, EOFError, OSError) as e:
            print("FAIL %s: %s" % (name, e), flush=True)
    print("peer: done", flush=True)


if __name__ == "__main__":
    main()
