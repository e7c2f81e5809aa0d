// knet::cNetFdSocket: the common part of the extension's sockets: one non-blocking socket
// descriptor, the three readiness works armed with it, the peer's closing and the errors
// that wait to be raised.
#pragma once

#include "kov_core/kce/net++/cnetabstractsocket.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kovextensions/src/kce/netsockets/cnetipv4address.h"

namespace knet {

/// Owns its descriptor until close() and arms the works with it: readableWork waits for
/// Read, writableWork for Write, exceptionWork for Exception and, as needed, for Read (a
/// stream whose readable work is stopped, so that the peer's closing is seen) and Write (an
/// error of a transfer waits for raiseError(), so that it is raised at the next round).
/// Before the connection's slot, each run of exceptionWork looks at the socket: a hang-up,
/// a reset or the end of a stream with nothing left unread makes isClosed() true; another
/// error waits for raiseError(). Unread data that nobody asks for is left alone: the
/// exception work stops watching Read until the readable work has run again.
/// No operation blocks. Single-threaded, on the thread of the works' queue.
class cNetFdSocket : public kce::cNetAbstractSocket, public krmi::cConnectable {
public:
    cNetFdSocket(const cNetFdSocket&) = delete;
    cNetFdSocket& operator=(const cNetFdSocket&) = delete;
    /// Closes the descriptor when still open.
    ~cNetFdSocket() override;

    /// The peer of a stream; the bound address of a datagram socket.
    [[nodiscard]] const kce::cNetAbstractAddress& peer() const override { return mPeer; }
    /// The address the descriptor is bound to, as it was when the socket was made.
    [[nodiscard]] const kce::cNetAbstractAddress& localAddress() const override { return mLocal; }
    /// Throws the error that waits (cNetSocketExceptions::throwSocketError, the operation
    /// that met it and the system's text), else the socket's own pending error; returns
    /// when there is none.
    void raiseError() override;
    /// Closes the descriptor and takes it out of the works' watch lists; again: nothing.
    void close() override;
    /// The peer closed or reset the stream (never for a datagram socket). A peer that only
    /// ended its sending still takes what is sent to it.
    [[nodiscard]] bool isClosed() const override { return mPeerClosed; }
    /// peer() as the extension's own address type.
    [[nodiscard]] const cNetIPv4Address& peerAddress() const noexcept { return mPeer; }

protected:
    /// Takes fd over (open, non-blocking). peer is the address peer() reports.
    cNetFdSocket(int fd, const cNetIPv4Address& peer, bool stream);

    [[nodiscard]] int descriptor() const noexcept { return mFd; }
    /// Keeps code of operation for raiseError() and has the exception work run soon.
    void setPendingError(const char* operation, int code);
    /// The stream has ended: the peer closed its sending side.
    void setPeerClosed() noexcept;
    /// The peer reset the stream or closes both sides: nothing can be sent any more.
    void setPeerGone() noexcept;
    [[nodiscard]] bool isPeerGone() const noexcept { return mPeerGone; }

private:
    /// The first slot of the exception work's action.
    piVoid sltInspect();
    /// Follows the readable work's starts and stops.
    piVoid sltReadableChanged(kpi::cWork* work);
    /// What poll() tells of a stream's end, errors and urgent data.
    void inspectStream();
    /// Sets the descriptor and activity bits of the exception work's watch.
    void updateExceptionWatch() noexcept;

    int mFd;
    cNetIPv4Address mPeer;
    cNetIPv4Address mLocal;
    bool mStream;
    bool mPeerClosed = false;
    bool mPeerGone = false;
    /// Unread data waits while the readable work is stopped: Read is not watched then.
    bool mParked = false;
    int mPendingError = 0;
    const char* mpPendingOperation = "";
};

} // namespace knet
