// kce::cNetAbstractSocket: the non-blocking socket under a network connection, with the three
// readiness works that drive it. The network core extension derives the real sockets.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

#include <vector>

namespace kpi {
class cWorkQueue;
}

namespace kce {

class cNetAbstractAddress;

/// A socket and its works (all constructed not started; the connection connects its slots
/// to their actions and starts and stops them).
///
/// Contract for the network extension:
/// - No operation blocks. receive and send report 0 (or false) when nothing can be done now;
///   send never reports more than it was given.
/// - The works run their actions on the queue while started and their condition holds; the
///   extension arms them (asynchronous-I/O works with kpi::cFDAIOData: Read for
///   readableWork, Write for writableWork, Exception for exceptionWork). start() and stop()
///   are used on them (never start(ms, type), which would turn an I/O work into a timed one).
///   An action run when nothing is ready does no harm (the connection then finds 0 bytes).
/// - isClosed() turns true once the peer has closed, and the peer's closing (also a hang-up
///   or error that poll() reports) makes at least one started work run: with no packet
///   pending and continuous reception off only exceptionWork is started.
/// - raiseError() throws the socket's pending error (a kstd::cAbstractException); only such
///   an exception reaches the connection's error path. It may return when there is none.
/// - close() may be called more than once; after it the socket is not used for transfers.
class cNetAbstractSocket {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    cNetAbstractSocket();
    cNetAbstractSocket(const cNetAbstractSocket&) = delete;
    cNetAbstractSocket& operator=(const cNetAbstractSocket&) = delete;
    /// Destroys the works, last first (a destroyed work is no longer run by its queue).
    virtual ~cNetAbstractSocket();

    /// The peer's address (for a datagram socket: its bound address, whose type the
    /// connection clones to receive sender addresses).
    [[nodiscard]] virtual const cNetAbstractAddress& peer() const = 0;
    /// This end's address: where the socket is bound (for a stream, the address and port the
    /// peer sees). Here: kstd::cRuntimeException "Network socket does not know its local
    /// address!" (sockets without an address of their own, such as in-memory test pipes).
    [[nodiscard]] virtual const cNetAbstractAddress& localAddress() const;
    /// Where send goes, in sending order, as address texts with port. Here: the peer.
    [[nodiscard]] virtual std::vector<kstd::cAsciiString> sendTargets() const;
    /// The most bytes that one call of send is given (at least 1).
    [[nodiscard]] virtual unsigned int maxSendSize() const = 0;
    /// Throws the socket's pending error; run when exceptionWork runs and the peer has not
    /// closed.
    virtual void raiseError() = 0;
    /// Receives what is available as one chunk into data (which arrives empty and is sized
    /// here); from, when not null, is set to the sender's address. false: nothing received.
    virtual bool receive(tByteArray& data, cNetAbstractAddress* from) = 0;
    /// Receives at most size bytes into buffer; from as above. Returns the number received
    /// (0: nothing available now).
    virtual unsigned int receive(char* buffer, unsigned int size, cNetAbstractAddress* from) = 0;
    /// Data is waiting to be read.
    [[nodiscard]] virtual bool canRead() const = 0;
    /// Hands at most size bytes to the network; returns how many it took (0: none now).
    virtual unsigned int send(const char* data, unsigned int size) = 0;
    /// Closes the socket; may be called more than once.
    virtual void close() = 0;
    /// True once the peer has closed the connection.
    [[nodiscard]] virtual bool isClosed() const = 0;

    /// Adds readableWork, writableWork and exceptionWork to queue, in this order, by
    /// reference (the queue does not own them).
    void schedule(kpi::cWorkQueue& queue);

    /// Runs when the socket has data to read (or the peer closed).
    kpi::cWork readableWork;
    /// Runs when the socket can take data to send.
    kpi::cWork writableWork;
    /// Runs when the socket has an exceptional condition (error, hang-up).
    kpi::cWork exceptionWork;
};

} // namespace kce
