// The TCP server: listening, accepting without blocking, the address check, and the list of
// admitted connections that wait for accept().
#include "kovextensions/src/kce/netsockets/cnettcpserver.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"
#include "kovextensions/src/kce/netsockets/cnettcpsocket.h"
#include "kovextensions/src/kce/netsockets/sockettools.h"

#include <cerrno>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace knet {

namespace {

constexpr const char* cNetTcpServerModule = "kovextensions/src/kce/netsockets/cnettcpserver";
constexpr unsigned int cAcceptsPerRun = 16;
constexpr std::size_t cMaxPending = 64;
constexpr unsigned int cRetryMs = 100;

/// Closes fd and throws the error of operation on address.
[[noreturn]] void failListen(int& fd, const char* operation, int code,
                             const cNetIPv4Address& address) {
    closeDescriptor(fd);
    cNetSocketExceptions::throwSocketError(operation, code, address.toString(1));
}

} // namespace

struct cNetTcpServer::cLifeFrame {
    explicit cLifeFrame(cNetTcpServer& s) noexcept : server(&s), outer(s.mpLifeFrame) {
        s.mpLifeFrame = this;
    }
    ~cLifeFrame() {
        if (!gone)
            server->mpLifeFrame = outer;
    }
    cLifeFrame(const cLifeFrame&) = delete;
    cLifeFrame& operator=(const cLifeFrame&) = delete;

    cNetTcpServer* server;
    cLifeFrame* outer;
    /// Set by the server's destructor.
    bool gone = false;
};

cNetTcpServer::cNetTcpServer(const cNetIPv4Address& address, kpi::cWorkQueue* queue)
    : kce::cNetAbstractServer(queue), mAddress(address) {
    auto* watch = new kpi::cFDAIOData();
    kstd::tAutoPtr<kpi::cAbstractAIOData> owned(watch);
    watch->addFd(-1, kpi::cFDAIOData::Read);
    mListenWork.setAIOData(owned);
    mListenWork.setName(kstd::cAsciiString("network server accept on ") + mAddress.toString(1));
    mListenWork.sigAction.connect(krmi::slotCall(*this, &cNetTcpServer::sltAcceptReady), 1);
    mRetryWork.setName(kstd::cAsciiString("network server retry on ") + mAddress.toString(1));
    mRetryWork.sigAction.connect(krmi::slotCall(*this, &cNetTcpServer::sltRetry), 1);
    wq().addJob(mListenWork);
    wq().addJob(mRetryWork);
}

cNetTcpServer::~cNetTcpServer() {
    for (cLifeFrame* f = mpLifeFrame; f; f = f->outer)
        f->gone = true;
    mpLifeFrame = nullptr;
    mListenWork.stop();
    closeDescriptor(mFd);
}

void cNetTcpServer::listen() {
    if (mFd >= 0)
        cNetSocketExceptions::throwAlreadyListening(mAddress.toString(1));
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        cNetSocketExceptions::throwSocketError("socket", errno, mAddress.toString(1));
    if (const int code = setSocketOption(fd, SOL_SOCKET, SO_REUSEADDR, 1))
        failListen(fd, "setsockopt", code, mAddress);
    sockaddr_in local = mAddress.toSockAddr();
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        failListen(fd, "bind", errno, mAddress);
    if (::listen(fd, SOMAXCONN) != 0)
        failListen(fd, "listen", errno, mAddress);
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        mAddress.setSockAddr(local); // the port the system chose for port 0
    mFd = fd;
    mListenWork.aioData().fdAIOData().fds()[0].fd = fd;
    mListenWork.start();
}

kstd::tAutoPtr<kce::cNetAbstractConnection> cNetTcpServer::accept() {
    if (mPending.empty())
        cNetSocketExceptions::throwNoPendingConnection(mAddress.toString(1));
    kstd::tAutoPtr<kce::cNetAbstractConnection> next(mPending.front().release());
    mPending.pop_front();
    resume();
    return next;
}

piVoid cNetTcpServer::sltAcceptReady() {
    cLifeFrame frame(*this);
    for (unsigned int run = 0; run < cAcceptsPerRun && mPending.size() < cMaxPending; ++run) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(mFd, reinterpret_cast<sockaddr*>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            const int code = errno;
            if (code == EINTR || code == ECONNABORTED || code == EPROTO)
                continue; // that peer is gone; others may wait
            if (code == EAGAIN || code == EWOULDBLOCK)
                return {};
            if (code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM) {
                // The peer stays in the system's queue, which would wake the work at once.
                mListenWork.stop();
                mRetryWork.start(cRetryMs, kpi::cWork::SingleTask);
                kpi::cDebugStdErr& out = kpi::system().debugOut;
                const kp::cLocker::cLock lock(out.mutex().lock());
                out.debugMessage(cNetTcpServerModule, __LINE__)
                    << "network server on " << mAddress.toString(1)
                    << ": out of resources, accepting again later\n"
                    << kpi::cAbstractOut::clearDebugMessage();
                return {};
            }
            cNetSocketExceptions::throwSocketError("accept", code, mAddress.toString(1));
        }
        (void)setSocketOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
        const cNetIPv4Address peerAddress(cNetIPv4Address::Kind::Stream, peer);
        kstd::tAutoPtr<kce::cNetAbstractSocket> socket(new cNetTcpSocket(fd, peerAddress));
        const bool admitted = admitPeer(*socket);
        if (frame.gone)
            return {};
        if (!admitted)
            continue; // closed by the check, deleted here
        mPending.push_back(std::make_unique<kce::cNetAbstractConnection>(socket));
        sigNewConnection(peerAddress);
        if (frame.gone)
            return {};
    }
    if (mPending.size() >= cMaxPending)
        mListenWork.stop();
    return {};
}

piVoid cNetTcpServer::sltRetry() {
    resume();
    return {};
}

void cNetTcpServer::resume() {
    if (mFd >= 0 && mPending.size() < cMaxPending && !mRetryWork.isStarted() &&
        !mListenWork.isStarted())
        mListenWork.start();
}

} // namespace knet
