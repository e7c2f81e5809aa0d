// The common socket part: arming the works, looking at the socket when the exception work
// runs, raising waiting errors and closing.
#include "kovextensions/src/kce/netsockets/cnetfdsocket.h"

#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"
#include "kovextensions/src/kce/netsockets/sockettools.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace knet {

namespace {

/// Gives work a watch of fd for events.
void arm(kpi::cWork& work, int fd, unsigned int events) {
    auto* data = new kpi::cFDAIOData();
    kstd::tAutoPtr<kpi::cAbstractAIOData> owned(data);
    data->addFd(fd, events);
    work.setAIOData(owned);
}

/// The one watch record of work.
kpi::tFdInfo& watchOf(kpi::cWork& work) { return work.aioData().fdAIOData().fds()[0]; }

} // namespace

cNetFdSocket::cNetFdSocket(int fd, const cNetIPv4Address& peer, bool stream)
    : mFd(fd), mPeer(peer), mLocal(peer.kind()), mStream(stream) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        mLocal.setSockAddr(local);
    arm(readableWork, fd, kpi::cFDAIOData::Read);
    arm(writableWork, fd, kpi::cFDAIOData::Write);
    arm(exceptionWork, fd, kpi::cFDAIOData::Exception);
    // Put first, so that the connection's slot finds isClosed() and the errors up to date.
    exceptionWork.sigAction.connect(krmi::slotCall(*this, &cNetFdSocket::sltInspect), 0);
    if (mStream) {
        readableWork.sigChanged.connect(krmi::slotCall(*this, &cNetFdSocket::sltReadableChanged),
                                        1);
    }
    updateExceptionWatch();
}

cNetFdSocket::~cNetFdSocket() {
    // The works outlive this part and report their destruction through sigChanged.
    readableWork.sigChanged.disconnect(*this);
    closeDescriptor(mFd);
}

void cNetFdSocket::raiseError() {
    int code = mPendingError;
    const char* operation = mpPendingOperation;
    mPendingError = 0;
    if (code == 0) {
        code = takeSocketError(mFd);
        operation = "getsockopt";
    }
    updateExceptionWatch();
    if (code != 0)
        cNetSocketExceptions::throwSocketError(operation, code, mPeer.toString(1));
}

void cNetFdSocket::close() {
    closeDescriptor(mFd);
    mPendingError = 0;
    watchOf(readableWork).fd = -1;
    watchOf(writableWork).fd = -1;
    updateExceptionWatch();
}

void cNetFdSocket::setPendingError(const char* operation, int code) {
    if (mPendingError != 0)
        return; // the first error is the one that tells what went wrong
    mPendingError = code;
    mpPendingOperation = operation;
    updateExceptionWatch();
    // Due at the queue's next look at the work, even before the next wait.
    exceptionWork.aioData().setEvent(true);
}

void cNetFdSocket::setPeerClosed() noexcept {
    mPeerClosed = true;
    updateExceptionWatch();
}

void cNetFdSocket::setPeerGone() noexcept {
    mPeerGone = true;
    setPeerClosed();
}

piVoid cNetFdSocket::sltInspect() {
    if (mFd < 0)
        return {};
    if (mStream) {
        if (!mPeerClosed)
            inspectStream();
    } else {
        pollfd watch{mFd, 0, 0};
        if (::poll(&watch, 1, 0) > 0 && (watch.revents & POLLERR)) {
            const int code = takeSocketError(mFd);
            if (code != 0)
                setPendingError("recvfrom", code);
        }
    }
    updateExceptionWatch();
    return {};
}

void cNetFdSocket::inspectStream() {
    pollfd watch{mFd, POLLIN | POLLPRI | POLLRDHUP, 0};
    if (::poll(&watch, 1, 0) <= 0)
        return;
    if (watch.revents & POLLPRI) {
        // An urgent byte is no part of the stream; taking it ends the condition, which
        // would otherwise make the exception work run at every round.
        char urgent = 0;
        (void)::recv(mFd, &urgent, 1, MSG_OOB | MSG_DONTWAIT);
    }
    if (watch.revents & POLLERR) {
        const int code = takeSocketError(mFd);
        if (code == ECONNRESET || code == EPIPE)
            setPeerGone();
        else if (code != 0)
            setPendingError("poll", code);
    }
    if (watch.revents & POLLHUP) {
        setPeerGone(); // reset or both directions shut: nothing more can be read
        return;
    }
    if (!(watch.revents & (POLLIN | POLLRDHUP)))
        return;
    char next = 0;
    const ssize_t peeked = ::recv(mFd, &next, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked == 0) {
        setPeerClosed();
    } else if (peeked > 0) {
        if (!readableWork.isStarted())
            mParked = true;
    } else if (errno == ECONNRESET) {
        setPeerGone();
    }
}

piVoid cNetFdSocket::sltReadableChanged(kpi::cWork*) {
    if (!readableWork.isStarted())
        mParked = false; // the reader has run: whatever is left is watched again
    updateExceptionWatch();
    return {};
}

void cNetFdSocket::updateExceptionWatch() noexcept {
    kpi::cAbstractAIOData* const data = exceptionWork.hasAIOData();
    kpi::cFDAIOData* const fds = data ? data->isFDAIOData() : nullptr;
    if (!fds || fds->fds().size() == 0)
        return;
    unsigned int events = kpi::cFDAIOData::Exception;
    if (mStream && !mPeerClosed && !mParked && !readableWork.isStarted())
        events |= kpi::cFDAIOData::Read;
    if (mPendingError != 0)
        events |= kpi::cFDAIOData::Write;
    kpi::tFdInfo& watch = fds->fds()[0];
    watch.fd = mFd;
    watch.events = events;
}

} // namespace knet
