// The TCP client: a non-blocking connect whose end is found by an asynchronous-I/O work (or
// by poll()), bounded by the client's timeout.
#include "kovextensions/src/kce/netsockets/cnettcpclient.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetexceptions.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/coserrorexception.h"
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"
#include "kovextensions/src/kce/netsockets/cnettcpsocket.h"
#include "kovextensions/src/kce/netsockets/sockettools.h"

#include <cerrno>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace knet {

namespace {

/// The longest wait of one poll().
constexpr unsigned int cPollWaitMs = 10;

} // namespace

cNetTcpClient::cNetTcpClient(const cNetIPv4Address& address, kpi::cWorkQueue* queue)
    : kce::cNetAbstractClient(queue), mAddress(address) {
    auto* watch = new kpi::cFDAIOData();
    kstd::tAutoPtr<kpi::cAbstractAIOData> owned(watch);
    watch->addFd(-1, kpi::cFDAIOData::Write);
    mConnectWork.setAIOData(owned);
    mConnectWork.setName(kstd::cAsciiString("network client connect to ") + mAddress.toString(1));
    mConnectWork.sigAction.connect(krmi::slotCall(*this, &cNetTcpClient::sltWritable), 1);
    mAnnounceWork.setName(kstd::cAsciiString("network client announce ") + mAddress.toString(1));
    mAnnounceWork.sigAction.connect(krmi::slotCall(*this, &cNetTcpClient::sltAnnounce), 1);
    wq().addJob(mConnectWork);
    wq().addJob(mAnnounceWork);
}

cNetTcpClient::~cNetTcpClient() { dropAttempt(); }

void cNetTcpClient::connect(unsigned int ms) {
    dropAttempt();
    stopTimeout();
    mAnnounceWork.stop();
    mpConnection.reset();
    mpFailure.reset();
    mState = State::Idle;
    mTimeoutMs = ms;
    mStarted = kstd::cTime();

    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail("socket", errno);
        mAnnounceWork.start(0, kpi::cWork::SingleTask);
        return;
    }
    // Messages go out as they are handed over: the connection already sends in chunks.
    (void)setSocketOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    const sockaddr_in target = mAddress.toSockAddr();
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        mFd = fd;
        establish();
        mAnnounceWork.start(0, kpi::cWork::SingleTask);
        return;
    }
    // An interrupted connect goes on in the background like one in progress.
    if (errno == EINPROGRESS || errno == EINTR) {
        mFd = fd;
        mState = State::Connecting;
        mConnectWork.aioData().fdAIOData().fds()[0].fd = fd;
        mConnectWork.start();
        if (ms != 0)
            startTimeout(ms);
        return;
    }
    const int code = errno;
    closeDescriptor(fd);
    fail("connect", code);
    mAnnounceWork.start(0, kpi::cWork::SingleTask);
}

bool cNetTcpClient::isConnected() const { return mState == State::Connected; }

kstd::tAutoPtr<kce::cNetAbstractConnection> cNetTcpClient::connection() {
    if (mpConnection)
        return kstd::tAutoPtr<kce::cNetAbstractConnection>(mpConnection.release());
    throwFailure();
    return {};
}

void cNetTcpClient::poll() {
    switch (mState) {
    case State::Connected:
        return;
    case State::Idle:
        cNetSocketExceptions::throwNoConnectAttempt(mAddress.toString(1));
    case State::Failed:
    case State::TimedOut:
        throwFailure();
        return;
    case State::Connecting:
        break;
    }
    unsigned int wait = cPollWaitMs;
    if (mTimeoutMs != 0) {
        const std::uint64_t elapsed = mStarted.diff().toMSec();
        const std::uint64_t left = elapsed >= mTimeoutMs ? 0 : mTimeoutMs - elapsed;
        if (left < wait)
            wait = static_cast<unsigned int>(left);
    }
    pollfd watch{mFd, POLLOUT, 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(wait));
    if (ready <= 0 && !expired())
        return;
    if (complete()) {
        mAnnounceWork.stop();
        sigConnected(); // last: a slot may delete this client
        return;
    }
    throwFailure();
}

piVoid cNetTcpClient::sltWritable() {
    if (mState != State::Connecting) {
        mConnectWork.stop();
        return {};
    }
    if (complete())
        sigConnected(); // last: a slot may delete this client
    return {};
}

piVoid cNetTcpClient::sltAnnounce() {
    sigConnected();
    return {};
}

bool cNetTcpClient::complete() {
    if (mState != State::Connecting)
        return false;
    if (expired()) {
        // Announced by the timeout; a connection that came too late is not used.
        dropAttempt();
        mState = State::TimedOut;
        return false;
    }
    const int code = takeSocketError(mFd);
    if (code == 0) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(mFd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
            return false; // still connecting
        stopTimeout();
        mConnectWork.stop();
        establish();
        return true;
    }
    if (code == EINPROGRESS || code == EALREADY || code == EINTR)
        return false;
    stopTimeout();
    dropAttempt();
    fail("connect", code);
    return true;
}

void cNetTcpClient::abandonAttempt() {
    if (mState != State::Connecting)
        return;
    dropAttempt();
    mState = State::TimedOut;
}

void cNetTcpClient::establish() {
    kstd::tAutoPtr<kce::cNetAbstractSocket> socket(new cNetTcpSocket(mFd, mAddress));
    mFd = -1;
    mpConnection.reset(new kce::cNetAbstractConnection(socket));
    mState = State::Connected;
}

void cNetTcpClient::fail(const char* operation, int code) {
    mpFailure.reset(new kstd::cOSErrorException(kstd::cAsciiString(operation), code));
    mState = State::Failed;
}

void cNetTcpClient::dropAttempt() {
    closeDescriptor(mFd);
    mConnectWork.stop();
    if (kpi::cAbstractAIOData* const data = mConnectWork.hasAIOData())
        data->fdAIOData().fds()[0].fd = -1;
}

bool cNetTcpClient::expired() const {
    return mTimeoutMs != 0 && mStarted.diff().toMSec() >= mTimeoutMs;
}

void cNetTcpClient::throwFailure() const {
    if (mState == State::Failed && mpFailure)
        cNetSocketExceptions::throwConnectFailed(mAddress.toString(1), *mpFailure);
    if (mState == State::TimedOut)
        kce::cNETExceptions::throwConnectTimeout(mAddress.toString(0));
}

} // namespace knet
