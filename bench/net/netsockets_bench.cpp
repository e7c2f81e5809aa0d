// TCP over the loopback interface: the network core extension's connections (client and
// accepted server connection, both driven by the main work queue of this one thread)
// against plain blocking sockets (the benchmark thread and a helper thread: a sink for the
// throughput, an echo for the latency). Throughput moves 256 MiB per iteration in 1 MiB
// blocks (packet reception of 1 MiB on the receiving side); latency makes 10^4 round trips
// of 32-byte messages per iteration. Compare bytes/s (throughput) and items/s (round trips)
// of the Extension and Plain runs; both sides use TCP_NODELAY.
#include "../support/loopbackconnections.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr std::uint64_t cTotal = std::uint64_t(256) << 20;
constexpr unsigned int cBlock = 1u << 20;
constexpr int cRounds = 10000;
constexpr unsigned int cMessage = 32;

tByteArray patterned(unsigned int n) {
    tByteArray a;
    a.setSize(n);
    for (unsigned int i = 0; i < n; ++i)
        a[i] = static_cast<char>(i * 131 + 7);
    return a;
}

/// A connected client and server connection of the extension, scheduled on the main queue,
/// with the slots of both benchmarks.
class cExtensionPair : public krmi::cConnectable {
public:
    cExtensionPair() {
        kovbench::loadNetExtension(KOV_NET_EXTENSION);
        kovbench::connectOverLoopback(mpServer, mpNear, mpFar);
        mpNear->sigDataReceived.connect(krmi::slotCall(*this, &cExtensionPair::sltNearData), 1);
        mpFar->sigDataReceived.connect(krmi::slotCall(*this, &cExtensionPair::sltFarData), 1);
        mpNear->sigTxDone.connect(krmi::slotCall(*this, &cExtensionPair::sltNearTxDone), 1);
        mpNear->schedule(nullptr);
        mpFar->schedule(nullptr);
        mWake.setName("benchmark done");
        mWake.sigAction.connect(krmi::slotCall(*this, &cExtensionPair::sltWake), 1);
        kpi::system().workQueue.addJob(mWake);
    }
    ~cExtensionPair() override {
        mpNear.reset();
        mpFar.reset();
        mpServer.reset();
    }
    cExtensionPair(const cExtensionPair&) = delete;
    cExtensionPair& operator=(const cExtensionPair&) = delete;

    /// Sends cTotal bytes from the client to the server connection.
    void stream() {
        mStreaming = true;
        mSent = 0;
        mReceived = 0;
        mBlock = patterned(cBlock);
        mSink.setSize(cBlock);
        mpFar->receive(mSink);
        sendBlock();
        while (mReceived < cTotal)
            kpi::system().workQueue.process();
        mStreaming = false;
    }

    /// cRounds round trips of one message through the server connection's echo.
    void pingPong() {
        mRounds = 0;
        mMessage = patterned(cMessage);
        mReply.setSize(cMessage);
        mEcho.setSize(cMessage);
        mpFar->receive(mEcho);
        mpNear->receive(mReply);
        mpNear->send(mMessage);
        while (mRounds < cRounds)
            kpi::system().workQueue.process();
    }

private:
    /// Ends the queue's wait after the current round: a work started from an action may
    /// run in the same pass, so it plans itself once more from its own action.
    void wake() {
        mWakeAgain = true;
        mWake.start(0, kpi::cWork::SingleTask);
    }
    piVoid sltWake() {
        if (mWakeAgain) {
            mWakeAgain = false;
            mWake.start(0, kpi::cWork::SingleTask);
        }
        return {};
    }
    void sendBlock() {
        mSent += cBlock;
        mpNear->sendRef(kce::cNetAbstractConnection::tByteView(mBlock, 0));
    }
    piVoid sltNearTxDone() {
        if (mStreaming && mSent < cTotal)
            sendBlock();
        return {};
    }
    piVoid sltFarData(kce::cNetAbstractConnection& far, const tByteArray& data) {
        if (mStreaming) {
            mReceived += data.size();
            if (mReceived < cTotal)
                far.receive(mSink);
            else
                wake();
        } else {
            far.send(data);
            far.receive(mEcho);
        }
        return {};
    }
    piVoid sltNearData(kce::cNetAbstractConnection& near, const tByteArray&) {
        if (++mRounds < cRounds) {
            near.receive(mReply);
            near.send(mMessage);
        } else {
            wake();
        }
        return {};
    }

    kstd::tAutoPtr<kce::cNetAbstractServer> mpServer;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpNear;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpFar;
    bool mStreaming = false;
    std::uint64_t mSent = 0;
    std::uint64_t mReceived = 0;
    int mRounds = 0;
    tByteArray mBlock;
    tByteArray mSink;
    tByteArray mMessage;
    tByteArray mReply;
    tByteArray mEcho;
    /// Started when a run is complete, so that the queue's last wait ends at once.
    kpi::cWork mWake;
    bool mWakeAgain = false;
};

/// A connected pair of plain blocking TCP sockets on the loopback interface.
class cPlainPair {
public:
    cPlainPair() {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
        ::listen(listener, 1);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("plain connect failed");
        server = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~cPlainPair() {
        ::close(client);
        ::close(server);
    }
    cPlainPair(const cPlainPair&) = delete;
    cPlainPair& operator=(const cPlainPair&) = delete;

    int client = -1;
    int server = -1;
};

bool sendAll(int fd, const char* data, std::size_t n) {
    while (n != 0) {
        const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool receiveAll(int fd, char* data, std::size_t n) {
    while (n != 0) {
        const ssize_t got = ::recv(fd, data, n, 0);
        if (got <= 0)
            return false;
        data += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

void BM_TcpThroughput_Extension(benchmark::State& state) {
    cExtensionPair pair;
    for (auto _ : state)
        pair.stream();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cTotal));
}
BENCHMARK(BM_TcpThroughput_Extension)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TcpThroughput_Plain(benchmark::State& state) {
    cPlainPair pair;
    const tByteArray block = patterned(cBlock);
    for (auto _ : state) {
        std::thread sink([&] {
            std::string buffer(cBlock, '\0');
            for (std::uint64_t left = cTotal; left != 0; left -= cBlock)
                receiveAll(pair.server, buffer.data(), cBlock);
        });
        for (std::uint64_t left = cTotal; left != 0; left -= cBlock)
            sendAll(pair.client, block.data(), cBlock);
        sink.join();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cTotal));
}
BENCHMARK(BM_TcpThroughput_Plain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TcpRoundTrip_Extension(benchmark::State& state) {
    cExtensionPair pair;
    for (auto _ : state)
        pair.pingPong();
    state.SetItemsProcessed(state.iterations() * cRounds);
}
BENCHMARK(BM_TcpRoundTrip_Extension)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TcpRoundTrip_Plain(benchmark::State& state) {
    cPlainPair pair;
    const tByteArray message = patterned(cMessage);
    for (auto _ : state) {
        std::thread echo([&] {
            char buffer[cMessage];
            for (int i = 0; i < cRounds; ++i) {
                if (!receiveAll(pair.server, buffer, cMessage) ||
                    !sendAll(pair.server, buffer, cMessage))
                    return;
            }
        });
        char reply[cMessage];
        for (int i = 0; i < cRounds; ++i) {
            sendAll(pair.client, message.data(), cMessage);
            receiveAll(pair.client, reply, cMessage);
        }
        echo.join();
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations() * cRounds);
}
BENCHMARK(BM_TcpRoundTrip_Plain)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
