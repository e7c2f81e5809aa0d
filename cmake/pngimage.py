"""What the build-time icon painters share: an RGBA image as PNG bytes, and PNG bytes as a
C++ byte array. Each painter imports it from the project's cmake/ folder."""
import struct
import zlib


def png(width, height, pixel):
    """PNG bytes of an RGBA image; pixel(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter type None
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def cpp_array(name, data):
    """The definitions of the byte array <name> and of <name>Size."""
    rows = [", ".join(str(b) for b in data[i:i + 20]) for i in range(0, len(data), 20)]
    return ("const unsigned char %s[] = {\n    %s};\nconst unsigned int %sSize = %d;\n"
            % (name, ",\n    ".join(rows), name, len(data)))
