// The demo device process's discovery port: requests read whole, answers sent to their
// sender.
#include "process/cdemobcpresponder.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

#include <cerrno>
#include <netinet/in.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

cDemoBCPResponder::cDemoBCPResponder(const cDemoIdentity& identity, cDemoNetIdentity net,
                                     std::string frameAddress, unsigned int port)
    : mIdentity(identity), mNet(std::move(net)), mFrameAddress(std::move(frameAddress)) {
    mFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mFd < 0)
        cDemoDeviceExceptions::throwBCPPort(port, "socket", errno);
    const int on = 1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::setsockopt(mFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(mFd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        const int code = errno;
        ::close(mFd);
        cDemoDeviceExceptions::throwBCPPort(port, "bind", code);
    }
    auto* data = new kpi::cFDAIOData();
    kstd::tAutoPtr<kpi::cAbstractAIOData> owned(data);
    data->addFd(mFd, kpi::cFDAIOData::Read);
    mReadable.setName("demo device BCP requests");
    mReadable.sigAction.connect(krmi::slotCall(*this, &cDemoBCPResponder::sltReadable), 1);
    mReadable.setAIOData(owned);
    kpi::system().workQueue.addJob(mReadable);
    if (!mReadable.isStarted())
        mReadable.start(0, kpi::cWork::AsynchronousIO);
}

cDemoBCPResponder::~cDemoBCPResponder() {
    mReadable.stop();
    ::close(mFd);
}

unsigned int cDemoBCPResponder::port() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(mFd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

piVoid cDemoBCPResponder::sltReadable() {
    char buffer[2048];
    for (;;) {
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const ssize_t got = ::recvfrom(mFd, buffer, sizeof buffer, MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&sender), &length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {}; // nothing more now; a failed read drops just that datagram
        const std::string reply =
            cDemoDiscovery::answer(std::string_view(buffer, static_cast<std::size_t>(got)),
                                   mIdentity, mNet, mFrameAddress);
        if (!reply.empty())
            ::sendto(mFd, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&sender), length);
    }
}
