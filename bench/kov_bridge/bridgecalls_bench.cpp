// Remote slot calls over the component bridge on 127.0.0.1 against a plain TCP echo of the
// same sizes in the same run. The bridge server with a service component runs in a forked
// child process (its own work queue); this process runs the bridge client component and
// calls the service through its proxy. Cases: a call without arguments, a call with a 64 KiB
// argument, 10^4 sequential small calls, and a call the peer answers after 1 s (compare its
// CPU time with its real time: the wait must sleep in poll(), not spin). The echo runs a
// blocking echo thread; each round trip sends and receives the size of the matching bridge
// frame. Compare items/s of BM_Bridge_* with BM_Echo_* of the same size (target: small calls
// within 5x of the echo).
#include "kov_cc/kov_bridge/client/cbridgeclientinterface.h"
#include "kov_cc/kov_bridge/client/cclientmodule.h"
#include "kov_cc/kov_bridge/server/cservermodule.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr unsigned int cLarge = 64u * 1024u;
constexpr int cSequential = 10000;
constexpr unsigned int cSlowMs = 1000;

/// The served interface: "ping" (no arguments), "blob" (a byte array; its size back) and
/// "slow" (answers after ms milliseconds).
class cServiceInterface : public kcs::cAbstractInterface {
public:
    cServiceInterface()
        : kcs::cAbstractInterface(
              kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, "BenchService", "Kov", 1, "")) {
        krmi::cDirectSlotCall0<cServiceInterface, int>(*this, &cServiceInterface::ping)
            .exportSlot("ping", "");
        krmi::cDirectSlotCall1<cServiceInterface, unsigned int, const tByteArray&>(
            *this, &cServiceInterface::blob)
            .exportSlot("blob", "");
        krmi::cDirectSlotCall1<cServiceInterface, int, unsigned int>(*this,
                                                                     &cServiceInterface::slow)
            .exportSlot("slow", "");
    }
    void connect(kcs::cAbstractInterface&) override {}
    void disconnect() override {}

    int ping() { return 1; }
    unsigned int blob(const tByteArray& data) { return data.size(); }
    int slow(unsigned int ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return 2;
    }
};

class cServiceComponent : public kcs::cAbstractComponent {
public:
    explicit cServiceComponent(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {
        moduleInfo().setName("BenchService");
        moduleInfo().setContext("Main");
        addInterface(mInterface);
    }
    ~cServiceComponent() override { removeInterface(mInterface); }
    [[nodiscard]] unsigned int fixedModuleID() const override { return 7; }

private:
    cServiceInterface mInterface;
};

struct cParameters {
    explicit cParameters(ksa::cSerializeBinary& writer) {
        writer.swapData(bytes);
        frame.addRef(static_cast<const tByteArray&>(bytes), false, true);
    }
    tByteArray bytes;
    ksa::cReferenceFrame frame;
};

/// Runs the server side in a child: writes the chosen port to the pipe and serves forever.
[[noreturn]] void runServerProcess(int portPipe) {
    kpi::system().coreExtensionMgr.load(kucs::cString(KOV_NET_EXTENSION));
    kcs::cModuleMgr mgr(kpi::system().coreExtensionMgr);
    mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(new cServiceComponent(mgr)),
                     kcs::cComponentAddr());
    ksa::cSerializeBinary writer;
    writer.newLabel("ServerAddress");
    writer.store(kstd::cAsciiString("127.0.0.1:0"));
    writer.newLabel("StartService");
    writer.store(true);
    cParameters p(writer);
    auto* server = new cServerModule(mgr, p.frame);
    mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(server), kcs::cComponentAddr());
    const unsigned int port = server->serverInterface().listenAddress()->ipAddress().port();
    (void)!::write(portPipe, &port, sizeof port);
    ::close(portPipe);
    for (;;)
        kpi::system().workQueue.process();
}

/// The bridge client of this process, connected to the child's server, and the proxy of
/// the child's service interface.
class cBridge {
public:
    cBridge() {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        mChild = ::fork();
        if (mChild == 0) {
            ::close(fds[0]);
            runServerProcess(fds[1]);
        }
        ::close(fds[1]);
        unsigned int port = 0;
        if (::read(fds[0], &port, sizeof port) != sizeof port)
            throw std::runtime_error("the server child did not start");
        ::close(fds[0]);

        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_NET_EXTENSION));
        mpMgr = std::make_unique<kcs::cModuleMgr>(kpi::system().coreExtensionMgr);
        ksa::cSerializeBinary writer;
        writer.newLabel("connectToAddress");
        writer.store(kucs::cString(("127.0.0.1:" + std::to_string(port)).c_str()));
        writer.newLabel("modelName");
        writer.store(kucs::cString(""));
        cParameters p(writer);
        mpClient = new cClientModule(*mpMgr, p.frame);
        mpMgr->addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(mpClient),
                            kcs::cComponentAddr());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(mpService = findService()) && std::chrono::steady_clock::now() < deadline)
            kpi::system().workQueue.process();
        if (!mpService)
            throw std::runtime_error("no proxy of the service arrived");
    }
    ~cBridge() {
        ::kill(mChild, SIGKILL);
        ::waitpid(mChild, nullptr, 0);
    }
    cBridge(const cBridge&) = delete;
    cBridge& operator=(const cBridge&) = delete;

    kcs::cAbstractInterface& service() { return *mpService; }

private:
    kcs::cAbstractInterface* findService() {
        for (kcs::cManagedComponent* m : mpMgr->components()) {
            kcs::cAbstractComponent& c = m->component();
            if (c.announced() && !c.isLocal())
                if (kcs::cAbstractInterface* found = c.tryFindInterface("BenchService"))
                    return found;
        }
        return nullptr;
    }

    pid_t mChild = -1;
    std::unique_ptr<kcs::cModuleMgr> mpMgr;
    cClientModule* mpClient = nullptr;
    kcs::cAbstractInterface* mpService = nullptr;
};

cBridge& bridge() {
    static cBridge instance;
    return instance;
}

void callPing(kcs::cAbstractInterface& service) {
    int result = 0;
    ksa::cReferenceFrame frame;
    frame.addRef(result, true, false);
    service.invokeIndirectSlot("ping", frame);
    if (result != 1)
        throw std::runtime_error("ping answered wrong");
}

void BM_Bridge_Call_NoArguments(benchmark::State& state) {
    kcs::cAbstractInterface& service = bridge().service();
    for (auto _ : state)
        callPing(service);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Bridge_Call_NoArguments)->UseRealTime();

void BM_Bridge_Call_64KiBArgument(benchmark::State& state) {
    kcs::cAbstractInterface& service = bridge().service();
    tByteArray data;
    data.setSize(cLarge);
    for (unsigned int i = 0; i < cLarge; ++i)
        data[i] = static_cast<char>(i * 131 + 7);
    for (auto _ : state) {
        unsigned int result = 0;
        ksa::cReferenceFrame frame;
        frame.addRef(static_cast<const tByteArray&>(data), false, true);
        frame.addRef(result, true, false);
        service.invokeIndirectSlot("blob", frame);
        if (result != cLarge)
            throw std::runtime_error("blob answered wrong");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * cLarge);
}
BENCHMARK(BM_Bridge_Call_64KiBArgument)->UseRealTime();

void BM_Bridge_Call_Sequential10k(benchmark::State& state) {
    kcs::cAbstractInterface& service = bridge().service();
    for (auto _ : state)
        for (int i = 0; i < cSequential; ++i)
            callPing(service);
    state.SetItemsProcessed(state.iterations() * cSequential);
}
BENCHMARK(BM_Bridge_Call_Sequential10k)->Unit(benchmark::kMillisecond)->UseRealTime();

/// CPU time against real time: the client waits 1 s for the answer.
void BM_Bridge_Call_SlowPeer1s(benchmark::State& state) {
    kcs::cAbstractInterface& service = bridge().service();
    for (auto _ : state) {
        int result = 0;
        unsigned int ms = cSlowMs;
        ksa::cReferenceFrame frame;
        frame.addRef(ms, false, true);
        frame.addRef(result, true, false);
        service.invokeIndirectSlot("slow", frame);
    }
}
BENCHMARK(BM_Bridge_Call_SlowPeer1s)->Iterations(2)->Unit(benchmark::kMillisecond);

/// A blocking echo on 127.0.0.1 served by a child process, and a client socket to it.
class cEcho {
public:
    cEcho() {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener, 1) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            throw std::runtime_error("echo listen");
        // A child process, as the bridge server is: both baselines cross the same boundary.
        mChild = ::fork();
        if (mChild == 0) {
            const int peer = ::accept(listener, nullptr, nullptr);
            const int on = 1;
            ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            static char buffer[1 << 16];
            for (ssize_t n; (n = ::recv(peer, buffer, sizeof buffer, 0)) > 0;)
                for (ssize_t sent = 0; sent < n;) {
                    const ssize_t k = ::send(peer, buffer + sent, static_cast<size_t>(n - sent), 0);
                    if (k <= 0)
                        ::_exit(0);
                    sent += k;
                }
            ::_exit(0);
        }
        ::close(listener);
        mFd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(mFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("echo connect");
    }
    ~cEcho() {
        ::close(mFd);
        ::waitpid(mChild, nullptr, 0);
    }
    cEcho(const cEcho&) = delete;
    cEcho& operator=(const cEcho&) = delete;

    /// Sends size bytes of data and reads them back.
    void roundTrip(const std::string& data) {
        if (::send(mFd, data.data(), data.size(), 0) != static_cast<ssize_t>(data.size()))
            throw std::runtime_error("echo send");
        std::string back(data.size(), '\0');
        for (std::size_t got = 0; got < back.size();) {
            const ssize_t n = ::recv(mFd, back.data() + got, back.size() - got, 0);
            if (n <= 0)
                throw std::runtime_error("echo recv");
            got += static_cast<std::size_t>(n);
        }
    }

private:
    int mFd = -1;
    pid_t mChild = -1;
};

/// The echo sizes: what a bridge call without arguments and one with 64 KiB send.
void BM_Echo_RoundTrip(benchmark::State& state) {
    cEcho echo;
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state)
        echo.roundTrip(data);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Echo_RoundTrip)->Arg(128)->Arg(cLarge + 128)->UseRealTime();

void BM_Echo_Sequential10k(benchmark::State& state) {
    cEcho echo;
    const std::string data(128, 'x');
    for (auto _ : state)
        for (int i = 0; i < cSequential; ++i)
            echo.roundTrip(data);
    state.SetItemsProcessed(state.iterations() * cSequential);
}
BENCHMARK(BM_Echo_Sequential10k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
