// The network connection: transmission in chunks, packet and continuous reception, peer
// closing, errors of the socket works and the delayed invalidation.
#include "kov_core/kce/net++/cnetabstractconnection.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetexceptions.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/csystime.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ctime.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <poll.h>

template class krmi::tLocalSignalBase<piVoid, kce::cNetAbstractConnection&>;
template class krmi::tLocalSignal<piVoid, kce::cNetAbstractConnection&>;
template class krmi::tLocalSignalBase<piVoid, kce::cNetAbstractConnection&,
                                      const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&>;
template class krmi::tLocalSignal<piVoid, kce::cNetAbstractConnection&,
                                  const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&>;
template class krmi::tLocalSignalBase<piVoid, kce::cNetAbstractConnection&,
                                      const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&,
                                      const kce::cNetAbstractAddress&>;
template class krmi::tLocalSignal<piVoid, kce::cNetAbstractConnection&,
                                  const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&,
                                  const kce::cNetAbstractAddress&>;
template class krmi::tLocalSignalBase<piVoid, kce::cNetAbstractConnection&,
                                      const kstd::cAbstractException&>;
template class krmi::tLocalSignal<piVoid, kce::cNetAbstractConnection&,
                                  const kstd::cAbstractException&>;

namespace kce {

namespace {

constexpr const char* cNetAbstractConnectionModule = "kov_core/kce/net++/cnetabstractconnection";
/// Passes of one readable event and chunks of one writable event, so that one connection
/// cannot hold its queue.
constexpr unsigned int cReadPasses = 10;
constexpr unsigned int cWritePasses = 1000;
/// The wait of the delayed invalidation for a running transmission.
constexpr unsigned int cInvalidationRetryMs = 10;

/// Whether more than ms milliseconds have passed since start (ms 0: no limit).
bool timedOut(const kstd::cTime& start, unsigned int ms) {
    return ms != 0 && kpi::cSysTime::diffTime(start).toMSec() > ms;
}

} // namespace

// The connection points at a frame on the stack only while the frame lives: the destructor
// takes it back. GCC 12 cannot see that and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#pragma GCC diagnostic ignored "-Wdangling-pointer"
struct cNetAbstractConnection::cLifeFrame {
    explicit cLifeFrame(cNetAbstractConnection& c) noexcept : connection(&c), outer(c.mpLifeFrame) {
        c.mpLifeFrame = this;
    }
    ~cLifeFrame() {
        if (!gone)
            connection->mpLifeFrame = outer;
    }
    cLifeFrame(const cLifeFrame&) = delete;
    cLifeFrame& operator=(const cLifeFrame&) = delete;

    cNetAbstractConnection* connection;
    cLifeFrame* outer;
    /// Set by the connection's destructor.
    bool gone = false;
};
#pragma GCC diagnostic pop

cNetAbstractConnection::cNetAbstractConnection(kstd::tAutoPtr<cNetAbstractSocket> socket)
    : mpSocket(socket) {
    if (!mpSocket.get())
        kstd::cSTDExceptions::throwAssertionFailed("mpSocket.get()", cNetAbstractConnectionModule,
                                                   __LINE__);
    sigClosedByPeer.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigInvalidated.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigDataReceived.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigTxProgress.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigTxDone.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);

    mDelayedInvalidation.sigAction.connect(
        krmi::slotCall(*this, &cNetAbstractConnection::sltDelayedSocketDestroy), 1);
    // The work actions pass their errors to sltException themselves: an error thrown out of
    // a work's error handler would not reach the queue.
    mpSocket->readableWork.sigAction.connect(
        krmi::slotCall(*this, &cNetAbstractConnection::sltReadableWork), 1);
    mpSocket->writableWork.sigAction.connect(
        krmi::slotCall(*this, &cNetAbstractConnection::sltWritableWork), 1);
    mpSocket->exceptionWork.sigAction.connect(
        krmi::slotCall(*this, &cNetAbstractConnection::sltExceptionWork), 1);
    mpSocket->exceptionWork.start();
    mpSocket->readableWork.stop();
    mpSocket->writableWork.stop();

    kstd::cAsciiString name("network connection delayed invalidation for ");
    name += mpSocket->peer().toString(0);
    name += ")";
    mDelayedInvalidation.setName(name);
}

cNetAbstractConnection::~cNetAbstractConnection() {
    for (cLifeFrame* f = mpLifeFrame; f; f = f->outer)
        f->gone = true;
    mpLifeFrame = nullptr;
    mpErrorHandler.reset();
    try {
        invalidate();
    } catch (...) { // a destructor must not throw; the socket is deleted next anyway
    }
    mpSocket.reset();
    mpSender.reset();
}

cNetAbstractConnection::cTxRefGuardRef cNetAbstractConnection::sendRef(const tByteView& view) {
    if (mInvalid)
        cNETExceptions::throwConnectionClosed(cNETExceptions::ClosedAt::SendRef);
    if (isTxBusy())
        cNETExceptions::throwConnectionTxBusy();
    mTxRef = view;
    startTransmission();
    return cTxRefGuardRef(*this);
}

cNetAbstractConnection& cNetAbstractConnection::send(const tByteArray& data) {
    if (mInvalid)
        cNETExceptions::throwConnectionClosed(cNETExceptions::ClosedAt::Send);
    if (isTxBusy())
        cNETExceptions::throwConnectionTxBusy();
    mTxBuffer = data;
    mTxRef.set(mTxBuffer, 0);
    startTransmission();
    return *this;
}

cNetAbstractConnection& cNetAbstractConnection::sendSwap(tByteArray& data) {
    if (mInvalid)
        cNETExceptions::throwConnectionClosed(cNETExceptions::ClosedAt::SendSwap);
    if (isTxBusy())
        cNETExceptions::throwConnectionTxBusy();
    mTxBuffer.swap(data);
    mTxRef.set(mTxBuffer, 0);
    startTransmission();
    return *this;
}

void cNetAbstractConnection::startTransmission() {
    if (mTxRef.empty())
        mTxRef.clear();
    mTxLeft = mTxRef.size();
    mTxPending = true;
    cLifeFrame frame(*this);
    sltSocketWritable();
    // A slot may have destroyed or invalidated the connection: no work to plan then.
    if (frame.gone || mInvalid)
        return;
    if (mTxLeft == 0)
        mpSocket->writableWork.stop();
    else
        mpSocket->writableWork.start();
}

cNetAbstractConnection& cNetAbstractConnection::receive(bool on) {
    if (mInvalid)
        return *this;
    mContinuousRx = on;
    if (on)
        mpSocket->readableWork.start();
    return *this;
}

cNetAbstractConnection& cNetAbstractConnection::receive(tByteArray& buffer) {
    if (mInvalid)
        cNETExceptions::throwConnectionClosed(cNETExceptions::ClosedAt::Receive);
    mRxLeft = buffer.size();
    mpRxPacket = mRxLeft != 0 ? &buffer : nullptr;
    mpSocket->readableWork.start();
    return *this;
}

void cNetAbstractConnection::waitRx(unsigned int ms) {
    const kstd::cTime start;
    const bool validAtCall = !mInvalid;
    cLifeFrame frame(*this);
    while (mRxLeft != 0) {
        try {
            sltSocketReadable();
        } catch (const kstd::cAbstractException& e) {
            if (frame.gone)
                throw;
            // The caller's buffer must be free again whatever happens.
            dropRxPacket();
            if (validAtCall)
                cNETExceptions::throwUnableToCompleteConnectionClosedUnexpectedly(e);
            cNETExceptions::throwConnectionClosedUnexpectedly(e);
        }
        if (frame.gone)
            return;
        if (mRxLeft != 0 && timedOut(start, ms)) {
            dropRxPacket();
            cNETExceptions::throwTransferTimeout(ms);
        }
    }
    dropRxPacket();
}

void cNetAbstractConnection::flushTx(unsigned int ms) {
    const kstd::cTime start;
    const bool validAtCall = !mInvalid;
    cLifeFrame frame(*this);
    while (isTxBusy()) {
        try {
            sltSocketWritable();
        } catch (const kstd::cAbstractException& e) {
            if (frame.gone)
                throw;
            if (validAtCall)
                cNETExceptions::throwUnableToCompleteConnectionClosedUnexpectedly(e);
            cNETExceptions::throwConnectionClosedUnexpectedly(e);
        }
        if (frame.gone)
            return;
        if (isTxBusy() && timedOut(start, ms))
            cNETExceptions::throwTransferTimeout(ms);
    }
}

bool cNetAbstractConnection::canRead() const { return !mInvalid && mpSocket->canRead(); }

bool cNetAbstractConnection::isTxBusy() const { return !mTxRef.empty(); }

void cNetAbstractConnection::clearTx() {
    mTxRef.clear();
    mTxLeft = 0;
    mTxPending = false;
    if (mpSocket)
        mpSocket->writableWork.stop();
}

unsigned int cNetAbstractConnection::txBytesLeft() const { return mTxLeft; }

const cNetAbstractAddress& cNetAbstractConnection::peer() const { return mpSocket->peer(); }

std::vector<kstd::cAsciiString> cNetAbstractConnection::sendTargets() const {
    return mpSocket->sendTargets();
}

const cNetAbstractAddress& cNetAbstractConnection::localAddress() const {
    return mpSocket->localAddress();
}

bool cNetAbstractConnection::isInvalid() const { return mInvalid; }

void cNetAbstractConnection::schedule(kpi::cWorkQueue* queue) {
    if (mInvalid)
        return;
    kpi::cWorkQueue& target = queue ? *queue : kpi::system().workQueue;
    mpSocket->schedule(target);
    target.addJob(mDelayedInvalidation);
}

cNetAbstractConnection::tErrorSignal& cNetAbstractConnection::errorHandler() {
    if (!mpErrorHandler)
        mpErrorHandler.reset(new tErrorSignal());
    return *mpErrorHandler;
}

cNetAbstractConnection::tDataFromSignal& cNetAbstractConnection::sigDataReceivedFrom() {
    if (!mpDataReceivedFrom) {
        kstd::tAutoPtr<tDataFromSignal> signal(new tDataFromSignal());
        signal->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        mpSender = mpSocket->peer().clone();
        mpDataReceivedFrom = signal;
    }
    return *mpDataReceivedFrom;
}

void cNetAbstractConnection::invalidate() {
    cLifeFrame frame(*this);
    dropRxPacket();
    if (!mInvalid) {
        mInvalid = true;
        try {
            sigInvalidated(*this);
        } catch (...) { // the connection goes invalid whatever its users do
        }
        if (frame.gone)
            return;
    }
    // A closed socket's works must not run again: its descriptor may be reused.
    mpSocket->readableWork.stop();
    mpSocket->writableWork.stop();
    mpSocket->exceptionWork.stop();
    mpSocket->close();
}

void cNetAbstractConnection::invalidateLater() {
    if (!mDelayedInvalidation.isStarted())
        mDelayedInvalidation.start(0, kpi::cWork::SingleTask);
}

bool cNetAbstractConnection::toInvalidateLater() const { return mDelayedInvalidation.isStarted(); }

void cNetAbstractConnection::tryTransfer() {
    cLifeFrame frame(*this);
    sltSocketReadable();
    if (!frame.gone)
        sltSocketWritable();
}

void cNetAbstractConnection::waitActivity(unsigned int ms) const {
    if (mInvalid)
        return;
    // A socket watches one descriptor per work; room for a few more costs nothing.
    pollfd fds[12];
    nfds_t count = 0;
    const auto watch = [&fds, &count](kpi::cWork& work, short events) {
        kpi::cAbstractAIOData* data = work.hasAIOData();
        const kpi::cFDAIOData* fd = data ? data->isFDAIOData() : nullptr;
        if (fd == nullptr)
            return;
        for (unsigned int i = 0; i < fd->fds().size() && count < std::size(fds); ++i) {
            if (fd->fds()[i].fd >= 0)
                fds[count++] = pollfd{fd->fds()[i].fd, events, 0};
        }
    };
    // Reading is watched only while a packet or continuous reception waits for it and the
    // peer has not closed: data nobody takes, or the end of the stream, would end every
    // wait at once.
    if ((mRxLeft != 0 || mContinuousRx) && !mpSocket->isClosed())
        watch(mpSocket->readableWork, POLLIN);
    if (isTxBusy())
        watch(mpSocket->writableWork, POLLOUT);
    watch(mpSocket->exceptionWork, POLLPRI);
    if (count == 0)
        return;
    // An interrupted wait simply ends early; the caller loops anyway.
    (void)::poll(fds, count,
                 static_cast<int>(std::min<unsigned int>(ms, INT_MAX)));
}

piVoid cNetAbstractConnection::sltSocketReadable() {
    cLifeFrame frame(*this);
    for (unsigned int pass = 0; pass < cReadPasses; ++pass) {
        if (mInvalid)
            return {};
        if (mRxLeft == 0) {
            if (!mContinuousRx) {
                mpSocket->readableWork.stop();
                checkClosedByPeer();
                return {};
            }
            tByteArray chunk;
            if (mpSocket->receive(chunk, mpSender.get())) {
                reportData(chunk);
                if (frame.gone)
                    return {};
            }
            checkClosedByPeer();
            return {};
        }
        if (!mpRxPacket)
            kstd::cSTDExceptions::throwAssertionFailed("mpRxPacket != 0",
                                                       cNetAbstractConnectionModule, __LINE__);
        while (mRxLeft != 0) {
            // The caller may have shrunk the buffer meanwhile.
            const unsigned int size = mpRxPacket->size();
            if (size < mRxLeft)
                mRxLeft = size;
            if (mRxLeft == 0) {
                dropRxPacket();
                break;
            }
            const unsigned int want = mRxLeft;
            const unsigned int got =
                mpSocket->receive(mpRxPacket->data(size - want, want), want, mpSender.get());
            if (got == 0)
                break;
            if (got > want)
                cNETExceptions::throwSocketReturnedTooMuch(got, want);
            mRxLeft -= got;
            if (mRxLeft == 0) {
                tByteArray* const packet = mpRxPacket;
                mpRxPacket = nullptr;
                reportData(*packet);
                if (frame.gone)
                    return {};
                break;
            }
        }
        if (mRxLeft == 0)
            break;
    }
    checkClosedByPeer();
    return {};
}

piVoid cNetAbstractConnection::sltSocketWritable() {
    if (mInvalid)
        cNETExceptions::throwConnectionClosed(cNETExceptions::ClosedAt::Writable);
    cLifeFrame frame(*this);
    for (unsigned int pass = 0; pass < cWritePasses && !mInvalid; ++pass) {
        if (!mTxRef.empty()) {
            if (!handleTxPacket(*mpSocket, mTxRef, mTxLeft))
                break;
            sigTxProgress();
            if (frame.gone)
                return {};
        }
        if (mTxLeft == 0) {
            mTxRef.clear();
            mpSocket->writableWork.stop();
            // Only a started transmission is reported, once.
            if (mTxPending) {
                mTxPending = false;
                sigTxDone();
                if (frame.gone)
                    return {};
            }
            break;
        }
    }
    checkClosedByPeer();
    return {};
}

piVoid cNetAbstractConnection::sltSocketException() {
    {
        kpi::cDebugStdErr& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cNetAbstractConnectionModule, __LINE__)
            << "cNetAbstractConnection::sltSocketException()\n"
            << kpi::cAbstractOut::clearDebugMessage();
    }
    // A connection kept open after the peer's closing still learns of failed sends.
    if (mInvalid || (checkClosedByPeer() && mCloseOnPeerClose))
        return {};
    mpSocket->raiseError();
    return {};
}

piVoid cNetAbstractConnection::sltException(const kstd::cAbstractException& error, bool) {
    clearTx();
    if (!mpErrorHandler)
        cNETExceptions::throwConnectionError(error);
    (*mpErrorHandler)(*this, cNETExceptions::connectionError(error));
    return {};
}

piVoid cNetAbstractConnection::sltDelayedSocketDestroy() {
    if (mInvalid)
        return {};
    if (isTxBusy())
        mDelayedInvalidation.start(cInvalidationRetryMs, kpi::cWork::SingleTask);
    else
        invalidate();
    return {};
}

piVoid cNetAbstractConnection::sltReadableWork() {
    cLifeFrame frame(*this);
    try {
        sltSocketReadable();
    } catch (const kstd::cAbstractException& e) {
        if (frame.gone)
            throw;
        sltException(e, false);
    }
    return {};
}

piVoid cNetAbstractConnection::sltWritableWork() {
    cLifeFrame frame(*this);
    try {
        sltSocketWritable();
    } catch (const kstd::cAbstractException& e) {
        if (frame.gone)
            throw;
        sltException(e, false);
    }
    return {};
}

piVoid cNetAbstractConnection::sltExceptionWork() {
    cLifeFrame frame(*this);
    try {
        sltSocketException();
    } catch (const kstd::cAbstractException& e) {
        if (frame.gone)
            throw;
        sltException(e, false);
    }
    return {};
}

bool cNetAbstractConnection::checkClosedByPeer() {
    if (mInvalid || !mpSocket->isClosed())
        return false;
    dropRxPacket();
    mContinuousRx = false;
    if (mCloseOnPeerClose) {
        mTxRef.clear();
        mTxLeft = 0;
        mTxPending = false;
    }
    if (!mClosedByPeerReported) {
        mClosedByPeerReported = true;
        cLifeFrame frame(*this);
        sigClosedByPeer(*this);
        if (frame.gone)
            return true;
    }
    if (mCloseOnPeerClose)
        invalidateLater();
    return true;
}

bool cNetAbstractConnection::handleTxPacket(cNetAbstractSocket& socket, tByteView& view,
                                            unsigned int& left) {
    if (left == 0)
        return false;
    unsigned int n = left;
    const unsigned int most = socket.maxSendSize();
    if (most < n)
        n = most;
    // A view onto a proxy that hands out blocks (a file) gives at most one block at once.
    const unsigned int block = view.proxyPreferredBlockSize();
    if (block != 0 && block < n)
        n = block;
    if (n == 0)
        return false;
    const char* const data = view.proxyProvideData(view.size() - left, n);
    const unsigned int taken = socket.send(data, n);
    if (taken > n)
        cNETExceptions::throwSocketReturnedTooMuch(taken, n);
    left -= taken;
    return taken != 0;
}

void cNetAbstractConnection::reportData(const tByteArray& data) {
    cLifeFrame frame(*this);
    sigDataReceived(*this, data);
    if (frame.gone || !mpDataReceivedFrom || !mpSender)
        return;
    (*mpDataReceivedFrom)(*this, data, *mpSender);
}

void cNetAbstractConnection::dropRxPacket() noexcept {
    mpRxPacket = nullptr;
    mRxLeft = 0;
}

} // namespace kce
