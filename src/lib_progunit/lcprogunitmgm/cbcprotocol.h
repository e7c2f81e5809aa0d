// cBCProtocol: the host end of the BCP datagram protocol: one command broadcast by UDP, the
// devices' answers collected, either blocking (command) or repeated on the work queue (scan).
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"

#include <memory>
#include <vector>

class cBCProtocol {
public:
    /// One accepted answer: its text, whether the status byte was '1', and the sender's
    /// address without port. The device id is not kept.
    class cCmdResponse {
    public:
        cCmdResponse(const kstd::cAsciiString& sText, bool boOk, const kstd::cAsciiString& sSender)
            : text(sText), ok(boOk), sender(sSender) {}

        kstd::cAsciiString text;
        bool ok;
        kstd::cAsciiString sender;
    };

    /// An answer datagram split into its parts.
    struct cAnswer {
        bool ok = false;
        kstd::cAsciiString id;
        kstd::cAsciiString text;
    };

    /// Opens the "udpb" connection bound to 0.0.0.0:9001 with reception on, delivered by the
    /// main work queue. Throws the error of createNetAddress when no network extension
    /// provides "udpb", or the bind failure of the connection.
    explicit cBCProtocol(unsigned char header);
    cBCProtocol(const cBCProtocol&) = delete;
    cBCProtocol& operator=(const cBCProtocol&) = delete;
    ~cBCProtocol();

    /// Sends cmd to target (empty: every device) and waits, in poll() on the connection, up
    /// to 1000 ms of a monotonic clock until expected answers of target were accepted.
    /// answers gets all accepted answers in arrival order. True when enough arrived; with
    /// expected 0 false at once after sending.
    bool command(unsigned char cmd, const kstd::cAsciiString& target,
                 const kstd::cAsciiString& text, kstd::tVector<cCmdResponse>& answers,
                 unsigned int expected);
    /// Sends cmd now and five more times 500 ms apart on the main work queue, then emits
    /// sigFinished 500 ms after the last; answers come through sigResponse. Returns at once;
    /// a new call restarts the count and empties the answer list.
    void scan(unsigned char cmd, const kstd::cAsciiString& target, const kstd::cAsciiString& text);
    /// Where commands go: the connection's send targets ("a.b.c.d:port").
    [[nodiscard]] std::vector<kstd::cAsciiString> sendTargets() const;

    /// Reads an answer datagram of size bytes: false when it is none (fewer than 2 bytes or
    /// starting with header). The id runs from offset 1 to the first blank at offset 2 or
    /// later, the text from after it to the first NUL; without NUL both stay empty; with no
    /// blank before the NUL the id runs to the NUL and the text is empty. Cost: O(size).
    static bool readAnswer(const char* data, unsigned int size, unsigned char header,
                           cAnswer& answer);

    /// Emitted once for every accepted answer (may stay unconnected).
    krmi::localSignal1<piVoid, const cCmdResponse&> sigResponse;
    /// Emitted when a repeated broadcast has ended (may stay unconnected).
    krmi::localSignal0<piVoid> sigFinished;

private:
    class cImpl;
    std::unique_ptr<cImpl> mpImpl;
};
