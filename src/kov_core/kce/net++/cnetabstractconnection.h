// kce::cNetAbstractConnection: the framework's endpoint for exchanging bytes with one peer
// over a socket of the network extension: one transmission at a time, sent in chunks;
// packet or continuous reception; signals for data, progress, closing, invalidation and
// errors; invalidation delayed to a work.
#pragma once

#include "kov_core/kce/net++/cnetabstractsocket.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>
#include <vector>

namespace kstd {
class cAbstractException;
}
namespace kpi {
class cWorkQueue;
}

namespace kce {

class cNetAbstractAddress;
class cNetAbstractConnection;

} // namespace kce

namespace krmi {
extern template class tLocalSignalBase<piVoid, kce::cNetAbstractConnection&>;
extern template class tLocalSignal<piVoid, kce::cNetAbstractConnection&>;
extern template class tLocalSignalBase<
    piVoid, kce::cNetAbstractConnection&,
    const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&>;
extern template class tLocalSignal<piVoid, kce::cNetAbstractConnection&,
                                   const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&>;
extern template class tLocalSignalBase<piVoid, kce::cNetAbstractConnection&,
                                       const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&,
                                       const kce::cNetAbstractAddress&>;
extern template class tLocalSignal<piVoid, kce::cNetAbstractConnection&,
                                   const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&,
                                   const kce::cNetAbstractAddress&>;
extern template class tLocalSignalBase<piVoid, kce::cNetAbstractConnection&,
                                       const kstd::cAbstractException&>;
extern template class tLocalSignal<piVoid, kce::cNetAbstractConnection&,
                                   const kstd::cAbstractException&>;
} // namespace krmi

namespace kce {

/// Owns its socket (never null while the connection lives), the sender address object and
/// the data-from and error handler signals once they are asked for, and the bytes given to
/// send/sendSwap. Borrows the views given to sendRef and the buffer given to
/// receive(array): both must stay alive and unchanged until the transfer ends (sigTxDone /
/// isTxBusy() false; sigDataReceived), is cleared, or the connection is invalidated or
/// destroyed.
///
/// Invariants: a transmission runs exactly when the transmit view is not empty (an empty
/// send completes at once); a packet is pending exactly when bytes of it are left, and then
/// its buffer is known. Once invalid, a connection stays invalid; an invalid connection
/// never touches a borrowed buffer again.
///
/// A slot connected to one of its signals may destroy the connection; the emitting
/// function then returns without touching it.
///
/// Single-threaded: everything runs on the thread of the queue given to schedule().
/// waitRx, flushTx and tryTransfer run the socket slots directly on the caller's thread.
/// Signals sigClosedByPeer, sigInvalidated, sigDataReceived, sigTxProgress, sigTxDone and
/// the data-from signal may stay unconnected; the error handler signal may not, once asked
/// for.
class cNetAbstractConnection : public krmi::cConnectable {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tByteView = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;
    using tErrorSignal =
        krmi::localSignal2<piVoid, cNetAbstractConnection&, const kstd::cAbstractException&>;
    using tDataFromSignal = krmi::localSignal3<piVoid, cNetAbstractConnection&, const tByteArray&,
                                               const cNetAbstractAddress&>;

    /// The result of sendRef: names the connection, nothing more (callers drop it).
    class cTxRefGuardRef {
    public:
        explicit cTxRefGuardRef(cNetAbstractConnection& connection) noexcept
            : mpConnection(&connection) {}
        [[nodiscard]] cNetAbstractConnection& connection() const noexcept { return *mpConnection; }

    private:
        cNetAbstractConnection* mpConnection;
    };

    /// Takes socket over (an empty pointer fails the assertion "mpSocket.get()"), connects
    /// the socket works' actions to the connection, starts the exception work and stops
    /// the readable and writable works. The works run only once schedule() put them on a
    /// queue. Built by the network extension's clients and servers.
    explicit cNetAbstractConnection(kstd::tAutoPtr<cNetAbstractSocket> socket);
    cNetAbstractConnection(const cNetAbstractConnection&) = delete;
    cNetAbstractConnection& operator=(const cNetAbstractConnection&) = delete;
    /// Deletes the error handler signal (not emitted any more), invalidate(), then deletes
    /// the socket and the sender address.
    ~cNetAbstractConnection() override;

    /// Starts sending the bytes of view in place (not copied; see the class comment).
    /// Whatever the socket takes now is sent before the call returns, with sigTxProgress
    /// per chunk and sigTxDone at the end; the rest follows from the writable work.
    /// Invalid: kstd::cRuntimeException "Network connection closed unexpectedly (1)!";
    /// busy: cNETExceptions::throwConnectionTxBusy (the running transmission untouched).
    virtual cTxRefGuardRef sendRef(const tByteView& view);
    /// As sendRef with a copy of data. Invalid: "... (2)!".
    virtual cNetAbstractConnection& send(const tByteArray& data);
    /// As send, but swaps data with the connection's transmit buffer: the caller gets back
    /// the data of the last send/sendSwap (or an empty array). Invalid: "... (3)!".
    virtual cNetAbstractConnection& sendSwap(tByteArray& data);
    /// Continuous reception on or off: when on, each run of the readable work reports one
    /// received chunk through sigDataReceived. Nothing on an invalid connection. Turning it
    /// off stops the readable work at its next run.
    virtual cNetAbstractConnection& receive(bool on);
    /// Receives exactly buffer.size() bytes into buffer (from its start) and then reports
    /// them once through sigDataReceived; a packet still pending is dropped without a
    /// signal; an empty buffer reports nothing. Invalid: kstd::cRuntimeException "Network
    /// connection closed unexpectedly! (4)".
    virtual cNetAbstractConnection& receive(tByteArray& buffer);
    /// Runs the readable slot on the caller's thread until the pending packet is complete
    /// (returns at once without one; also returns when the peer closes or the connection
    /// becomes invalid meanwhile, the packet then dropped). Does not run the work queue.
    /// A failure of the slot becomes cNETExceptions::throwUnableToCompleteConnectionClosed-
    /// Unexpectedly (valid at the call) or throwConnectionClosedUnexpectedly, with the cause
    /// linked; ms != 0 limits the wait (throwTransferTimeout(ms)). On every way out no packet
    /// is left pending, so the caller's buffer is free again.
    virtual void waitRx(unsigned int ms);
    /// Runs the writable slot on the caller's thread while a transmission runs; errors and
    /// ms as waitRx.
    virtual void flushTx(unsigned int ms);
    /// false when invalid, else the socket's canRead().
    [[nodiscard]] virtual bool canRead() const;
    /// A transmission runs.
    [[nodiscard]] virtual bool isTxBusy() const;
    /// Drops the running transmission without a signal and stops the writable work.
    virtual void clearTx();
    /// Bytes of the running transmission not yet taken by the socket.
    [[nodiscard]] virtual unsigned int txBytesLeft() const;
    /// The socket's peer().
    [[nodiscard]] virtual const cNetAbstractAddress& peer() const;
    /// The socket's localAddress(): this end as the peer sees it.
    [[nodiscard]] const cNetAbstractAddress& localAddress() const;
    /// The socket's sendTargets(): where send goes.
    [[nodiscard]] std::vector<kstd::cAsciiString> sendTargets() const;
    [[nodiscard]] virtual bool isInvalid() const;

    /// Puts the socket's works and the delayed invalidation work on queue (null: the main
    /// work queue of kpi::system()); nothing when invalid. Call once, after connecting the
    /// slots.
    void schedule(kpi::cWorkQueue* queue);
    /// The error handler signal, made on the first call. While it exists, errors of the
    /// socket works are emitted through it (as "Network connection error!" with the error
    /// as cause) instead of going to the work queue; emitting it unconnected throws
    /// krmi::cUnconnectedSignalException into the work queue.
    tErrorSignal& errorHandler();
    /// The data-from signal, made on the first call together with the sender address object
    /// (a clone of peer()); from then on every report of received data is followed by it,
    /// with the sender address that the socket filled in.
    tDataFromSignal& sigDataReceivedFrom();
    /// Makes the connection invalid: the first time emits sigInvalidated (isInvalid() is
    /// already true; exceptions of its slots are dropped); every time stops the socket's
    /// works and closes the socket. Drops a pending packet (the borrowed buffer is not
    /// touched again); a running transmission stays, so that flushTx reports it failed.
    void invalidate();
    /// Plans invalidate() at the next round of the queue, unless already planned; a
    /// transmission still running then makes it wait, 10 ms at a time.
    void invalidateLater();
    /// invalidateLater() is planned and has not run yet.
    [[nodiscard]] bool toInvalidateLater() const;
    /// Whether the peer's closing ends the connection: on (the default), as sigClosedByPeer
    /// says. Off, the report drops only the reception: the owner can still answer a peer that
    /// shut just its sending side and closes the connection itself; a transmission the peer
    /// no longer takes fails with the socket's error.
    void setCloseOnPeerClose(bool close) noexcept { mCloseOnPeerClose = close; }
    /// Bytes of the pending packet not received yet (0 without one).
    [[nodiscard]] unsigned int rxBytesLeft() const noexcept { return mRxLeft; }
    /// Runs the readable slot and then the writable slot once, directly; for callers that
    /// poll. Their errors pass to the caller unchanged; invalid: "Network connection closed
    /// unexpectedly! (w)".
    void tryTransfer();
    /// Blocks in poll() at most ms milliseconds until the socket has something for a
    /// pending packet or continuous reception, reports an error or hang-up, or can take
    /// more of a running transmission; transfers nothing. Returns at once when invalid or
    /// when the socket's works carry no descriptors (sockets without a file descriptor).
    void waitActivity(unsigned int ms) const;

    /// Emitted once, when the socket reports that the peer closed; pending transfers are
    /// dropped before and the delayed invalidation is planned.
    krmi::localSignal1<piVoid, cNetAbstractConnection&> sigClosedByPeer;
    /// Emitted when the connection becomes invalid.
    krmi::localSignal1<piVoid, cNetAbstractConnection&> sigInvalidated;
    /// A completed packet or a received chunk; the array is valid during the emission.
    krmi::localSignal2<piVoid, cNetAbstractConnection&, const tByteArray&> sigDataReceived;
    /// Emitted after each chunk that the socket took.
    krmi::localSignal0<piVoid> sigTxProgress;
    /// Emitted when a transmission is complete.
    krmi::localSignal0<piVoid> sigTxDone;

private:
    /// One running member function that emits signals, on the stack; the destructor marks
    /// every open frame, so that a slot may destroy the connection and the function then
    /// touches nothing of it.
    struct cLifeFrame;

    piVoid sltSocketReadable();
    piVoid sltSocketWritable();
    piVoid sltSocketException();
    /// Clears the transmission and passes error on as "Network connection error!": through
    /// the error handler signal when it exists, else thrown out of the work's action.
    piVoid sltException(const kstd::cAbstractException& error, bool fromDescendant);
    piVoid sltDelayedSocketDestroy();
    /// The actions of the three socket works: the slots above, their errors through
    /// sltException.
    piVoid sltReadableWork();
    piVoid sltWritableWork();
    piVoid sltExceptionWork();

    /// When the peer has closed (and the connection is valid): drops all pending transfers,
    /// reports sigClosedByPeer once, plans the delayed invalidation; returns true. Without
    /// close on peer close only the reception is dropped and the report made.
    bool checkClosedByPeer();
    /// Hands the next chunk of view (at most left bytes, at most maxSendSize) to socket;
    /// lowers left by what it took; returns whether it took anything.
    bool handleTxPacket(cNetAbstractSocket& socket, tByteView& view, unsigned int& left);
    /// Takes the transmission state set by a send form: sends what the socket takes now and
    /// starts the writable work for the rest.
    void startTransmission();
    /// Emits sigDataReceived and then, when it exists, the data-from signal.
    void reportData(const tByteArray& data);
    /// Forgets the pending packet.
    void dropRxPacket() noexcept;

    kstd::tAutoPtr<cNetAbstractSocket> mpSocket;
    bool mInvalid = false;
    kstd::tAutoPtr<tDataFromSignal> mpDataReceivedFrom;
    kstd::tAutoPtr<cNetAbstractAddress> mpSender;
    tByteArray mTxBuffer;
    tByteView mTxRef;
    std::uint32_t mTxLeft = 0;
    /// A started transmission has not reported sigTxDone yet (an empty one included).
    bool mTxPending = false;
    tByteArray* mpRxPacket = nullptr;
    std::uint32_t mRxLeft = 0;
    bool mContinuousRx = false;
    kpi::cWork mDelayedInvalidation;
    bool mClosedByPeerReported = false;
    bool mCloseOnPeerClose = true;
    kstd::tAutoPtr<tErrorSignal> mpErrorHandler;
    /// The innermost open life frame, or null.
    cLifeFrame* mpLifeFrame = nullptr;
};

} // namespace kce
