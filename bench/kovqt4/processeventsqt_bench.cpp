// The main work queue run by Qt's event loop (cProcessEventsQt) against the plain ways of the
// same work, in one run: 10^5 zero-delay works in a chain (each step plans the next) against
// a chain of QTimer::singleShot(0) and against the POSIX events object; 10^4 round trips of
// 32-byte messages through the network extension on the loopback interface, driven by Qt's
// loop and by the POSIX events object. Compare items/s of the runs of one kind; the Qt runs
// should stay within 2x of the others. Build with -DKOV_BUILD_BENCH=ON (optimised).
#include "../support/loopbackconnections.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/cprocesseventsqt.h"

#include <QCoreApplication>
#include <QTimer>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr unsigned int cWorks = 100000;
constexpr int cRounds = 10000;
constexpr unsigned int cMessage = 32;

kpi::cWorkQueue& queue() { return kpi::system().workQueue; }

void useQtEvents() {
    queue().setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new cProcessEventsQt));
}

void usePosixEvents() { queue().setEvents(kpi::cPlatform::createProcessEvents()); }

/// A chain of zero-delay works: each run plans the next as a new work; done() after n.
class cWorkChain : public krmi::cConnectable {
public:
    explicit cWorkChain(std::function<void()> done) : mDone(std::move(done)) {}

    void start(unsigned int n) {
        mLeft = n;
        next();
    }
    [[nodiscard]] bool finished() const { return mLeft == 0; }

private:
    void next() {
        (void)kpi::schedule(krmi::slotCall(*this, &cWorkChain::slt), 0, "benchmark chain step");
    }
    piVoid slt() {
        if (--mLeft == 0)
            mDone();
        else
            next();
        return {};
    }

    std::function<void()> mDone;
    unsigned int mLeft = 0;
};

void BM_ZeroDelayWorks_ProcessEventsQt(benchmark::State& state) {
    useQtEvents();
    cWorkChain chain([] { QCoreApplication::quit(); });
    for (auto _ : state) {
        chain.start(cWorks);
        QCoreApplication::exec();
    }
    usePosixEvents();
    state.SetItemsProcessed(state.iterations() * cWorks);
}
BENCHMARK(BM_ZeroDelayWorks_ProcessEventsQt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZeroDelayWorks_QTimerSingleShot(benchmark::State& state) {
    unsigned int left = 0;
    std::function<void()> step = [&] {
        if (--left == 0)
            QCoreApplication::quit();
        else
            QTimer::singleShot(0, step);
    };
    for (auto _ : state) {
        left = cWorks;
        QTimer::singleShot(0, step);
        QCoreApplication::exec();
    }
    state.SetItemsProcessed(state.iterations() * cWorks);
}
BENCHMARK(BM_ZeroDelayWorks_QTimerSingleShot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZeroDelayWorks_PosixProcessEvents(benchmark::State& state) {
    usePosixEvents();
    cWorkChain chain([] {});
    for (auto _ : state) {
        chain.start(cWorks);
        while (!chain.finished())
            queue().process();
    }
    state.SetItemsProcessed(state.iterations() * cWorks);
}
BENCHMARK(BM_ZeroDelayWorks_PosixProcessEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A connected client and server connection of the extension on the main queue (made with
/// the POSIX events object installed); the server side echoes, the client counts round trips
/// and calls done() after the last.
class cEchoPair : public krmi::cConnectable {
public:
    explicit cEchoPair(std::function<void()> done) : mDone(std::move(done)) {
        kovbench::loadNetExtension(KOV_NET_EXTENSION);
        kovbench::connectOverLoopback(mpServer, mpNear, mpFar);
        mpNear->sigDataReceived.connect(krmi::slotCall(*this, &cEchoPair::sltNearData), 1);
        mpFar->sigDataReceived.connect(krmi::slotCall(*this, &cEchoPair::sltFarData), 1);
        mpNear->schedule(nullptr);
        mpFar->schedule(nullptr);
        mMessage.setSize(cMessage);
        for (unsigned int i = 0; i < cMessage; ++i)
            mMessage[i] = static_cast<char>(i * 131 + 7);
        mReply.setSize(cMessage);
        mEcho.setSize(cMessage);
    }
    ~cEchoPair() override {
        mpNear.reset();
        mpFar.reset();
        mpServer.reset();
    }
    cEchoPair(const cEchoPair&) = delete;
    cEchoPair& operator=(const cEchoPair&) = delete;

    /// Starts cRounds round trips.
    void start() {
        mRounds = 0;
        mpFar->receive(mEcho);
        mpNear->receive(mReply);
        mpNear->send(mMessage);
    }
    [[nodiscard]] bool finished() const { return mRounds >= cRounds; }

private:
    piVoid sltFarData(kce::cNetAbstractConnection& far, const tByteArray& data) {
        far.send(data);
        far.receive(mEcho);
        return {};
    }
    piVoid sltNearData(kce::cNetAbstractConnection& near, const tByteArray&) {
        if (++mRounds < cRounds) {
            near.receive(mReply);
            near.send(mMessage);
        } else {
            mDone();
        }
        return {};
    }

    std::function<void()> mDone;
    kstd::tAutoPtr<kce::cNetAbstractServer> mpServer;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpNear;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpFar;
    int mRounds = 0;
    tByteArray mMessage;
    tByteArray mReply;
    tByteArray mEcho;
};

void BM_EchoRoundTrips_ProcessEventsQt(benchmark::State& state) {
    usePosixEvents();
    cEchoPair pair([] { QCoreApplication::quit(); });
    useQtEvents();
    for (auto _ : state) {
        pair.start();
        QCoreApplication::exec();
        if (!pair.finished())
            state.SkipWithError("the round trips did not finish");
    }
    usePosixEvents();
    state.SetItemsProcessed(state.iterations() * cRounds);
}
BENCHMARK(BM_EchoRoundTrips_ProcessEventsQt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EchoRoundTrips_PosixProcessEvents(benchmark::State& state) {
    usePosixEvents();
    cEchoPair pair([] {});
    for (auto _ : state) {
        pair.start();
        while (!pair.finished())
            queue().process();
    }
    state.SetItemsProcessed(state.iterations() * cRounds);
}
BENCHMARK(BM_EchoRoundTrips_PosixProcessEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
