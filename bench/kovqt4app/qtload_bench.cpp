// Loading an application configuration of n demo components (KovDemoEcho, each with a name
// parameter and a message setting), n = 10 and 50, from an XML-Config file step by step:
// BM_Load_QtRun inside the Qt application's run (one loader step per pass of the main work
// queue in Qt's event loop, offscreen), BM_Load_Headless in the application without a GUI
// polled as kovhost polls it (one step, then one pass of the queue). Only the loading is
// timed, from loadFromFile to the loader's end; making the applications (for the Qt one
// also handling the events its construction posted) and ending them is not.
// BM_Load_QtRunOverHeadless runs both in turn and reports the ratio of their times. Target:
// the Qt run within 1.5x of the headless one for the same n (ratio at most 1.5).
#include "../support/echoappconfig.h"
#include "kov_app/ckovapp.h"
#include "kov_app/ckovapploader.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4application.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using tClock = std::chrono::steady_clock;

/// The configuration of n echo components as an XML-Config file, removed at the end.
class cConfigFile {
public:
    explicit cConfigFile(unsigned int n)
        : mPath("/tmp/kq4app_load_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) +
                ".xml") {
        std::ofstream(mPath) << kovbench::echoConfigDocument(n);
    }
    cConfigFile(const cConfigFile&) = delete;
    cConfigFile& operator=(const cConfigFile&) = delete;
    ~cConfigFile() { std::remove(mPath.c_str()); }

    [[nodiscard]] kucs::cString name() const { return kucs::cString(mPath.c_str()); }

private:
    std::string mPath;
};

/// Notes the time the loader reports its end and quits the application.
class cEndWatch : public krmi::cConnectable {
public:
    explicit cEndWatch(cKQ4Application& app) : mApp(app) {
        app.sigInitProgress.connect(krmi::slotCall(*this, &cEndWatch::sltProgress), 1);
    }
    piVoid sltProgress(const cKovAppLoader& loader) {
        if (loader.isError()) {
            failed = true;
            mApp.quitLater(true);
        } else if (loader.state() == cKovAppLoader::Finished && !ended) {
            end = tClock::now();
            ended = true;
            mApp.quitLater(true);
        }
        return {};
    }

    tClock::time_point end;
    bool ended = false;
    bool failed = false;

private:
    cKQ4Application& mApp;
};

/// The command line of the Qt applications (Qt keeps a reference to the count).
int gArgc = 1;
char gName[] = "KQ4AppBench";
char* gArgv[] = {gName, nullptr};

/// Seconds the Qt application took to load config inside run; negative when it failed.
double loadInQtRun(const cConfigFile& config) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    cKQ4Application app(gArgc, gArgv);
    app.processQtEvents();
    const cEndWatch watch(app);
    const kovbench::cQuietStdout quiet;
    const tClock::time_point start = tClock::now();
    app.loadFromFile(config.name());
    (void)app.run();
    return watch.ended ? std::chrono::duration<double>(watch.end - start).count() : -1.0;
}

/// Seconds the application without a GUI took to load config, polled as kovhost polls it;
/// negative when it failed.
double loadHeadless(const cConfigFile& config) {
    // A Qt application that ended left the queue without events object.
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    if (queue.hasEvents() == nullptr)
        queue.setEvents(kpi::cPlatform::createProcessEvents());
    cKovApp app;
    if (app.coreExtensionMgr().hasExtension("XML-Config") == nullptr) {
        ksa::cReferenceFrame none;
        app.loadExtension(app.modulePath(kucs::cString("KCESAXmlSettings")), none);
    }
    const kovbench::cQuietStdout quiet;
    const tClock::time_point start = tClock::now();
    app.loadFromFile(config.name());
    // As kovhost: a work due at every pass keeps the queue from sleeping between steps.
    kstd::tSharedObject<kpi::cWork> loading = queue.createJob();
    loading->setName("KQ4AppBench loading");
    loading->start(0, kpi::cWork::Periodic);
    bool failed = false;
    try {
        while (app.loader() != nullptr) {
            (void)app.poll();
            kpi::system().exec();
        }
    } catch (const kstd::cAbstractException&) {
        failed = true;
    }
    const tClock::time_point end = tClock::now();
    queue.removeJob(*loading);
    return failed ? -1.0 : std::chrono::duration<double>(end - start).count();
}

/// Times load(config) per iteration.
template <class F> void measure(benchmark::State& state, F load) {
    const auto n = static_cast<unsigned int>(state.range(0));
    const cConfigFile config(n);
    for (auto _ : state) {
        const double seconds = load(config);
        if (seconds < 0) {
            state.SkipWithError("loading failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

void BM_Load_QtRun(benchmark::State& state) { measure(state, loadInQtRun); }

void BM_Load_Headless(benchmark::State& state) { measure(state, loadHeadless); }

/// Both loads in turn in every iteration, so that a changing load of the machine hits both
/// alike; the time is the Qt run's, the counter "ratio" the Qt runs' total over the
/// headless runs' total.
void BM_Load_QtRunOverHeadless(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    const cConfigFile config(n);
    double qt = 0;
    double headless = 0;
    for (auto _ : state) {
        const double a = loadInQtRun(config);
        const double b = loadHeadless(config);
        if (a < 0 || b < 0) {
            state.SkipWithError("loading failed");
            break;
        }
        qt += a;
        headless += b;
        state.SetIterationTime(a);
    }
    state.counters["ratio"] = headless > 0 ? qt / headless : 0.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

} // namespace

BENCHMARK(BM_Load_QtRun)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_Headless)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_QtRunOverHeadless)
    ->Arg(10)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
