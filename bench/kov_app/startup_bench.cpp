// Cost of assembling an application at start-up from n configured components (the demo
// library KovDemoEcho, each with a name parameter and a message setting), n = 750 and 3,000.
// BM_StartUp_Loader: the start-up loader over a configuration built in memory, polled with
// one pass of the main queue between two polls as kovhost does, until it has finished.
// BM_StartUp_XmlFile: the same, read first from a generated XML-Config file (loadFromFile),
// which adds the XML reader. Tearing the application down is not timed there.
// BM_TearDown_Loader: only the destruction of an application started by the loader (all
// components removed at once, then the module manager). Counters: items (components) per
// second and "MB", the resident memory one start-up added. Start-up and teardown are
// linear when the 3,000 run takes at most 5x the time of the 750 run.
#include "../../tests/kov_core/manualmainqueue.h"
#include "../support/echoappconfig.h"
#include "kov_app/ckovapp.h"
#include "kov_app/ckovappconfig.h"
#include "kov_app/ckovapploader.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

/// A synchronous events object that never waits, so that only the start-up is measured.
using cNoWaitEvents = kovtest::cManualEvents;

/// Resident memory of the process in MB.
double residentMB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

/// A labelled binary blob with one text.
cKovAppConfig::tByteArray blob(const char* label, const std::string& text) {
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    writer.newLabel(label);
    writer.store(kucs::cString(text.c_str()));
    cKovAppConfig::tByteArray bytes;
    writer.swapData(bytes);
    return bytes;
}

/// The configuration of n echo components, in memory.
void fill(cKovAppConfig& config, unsigned int n) {
    for (unsigned int i = 0; i < n; ++i) {
        const std::string id = std::to_string(i);
        config.addLoadable(kucs::cString("KovDemoEcho"), kstd::cAsciiString(("echo" + id).c_str()),
                           blob("Name", "e" + id), blob("Message", "m" + id),
                           cKovAppConfig::Component, kstd::cAsciiString());
    }
}

/// Runs loader to its end as the host does; false (and the benchmark skipped) on a failed
/// step.
bool runLoader(benchmark::State& state, cKovAppLoader& loader) {
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    try {
        while (loader.poll())
            queue.process();
    } catch (const kstd::cAbstractException& e) {
        state.SkipWithError(e.what());
        return false;
    }
    return true;
}

/// The main queue without waiting and the XML-Config extension, for one benchmark.
class cStartUpSetup {
public:
    cStartUpSetup() {
        kpi::system().workQueue.setEvents(
            kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new cNoWaitEvents()));
        kce::cCoreExtensionMgr& extensions = kpi::system().coreExtensionMgr;
        if (extensions.hasExtension("XML-Config") == nullptr) {
            cKovApp app;
            ksa::cReferenceFrame none;
            app.loadExtension(app.modulePath(kucs::cString("KCESAXmlSettings")), none);
        }
    }
    cStartUpSetup(const cStartUpSetup&) = delete;
    cStartUpSetup& operator=(const cStartUpSetup&) = delete;
    ~cStartUpSetup() { kpi::system().workQueue.setEvents(kpi::cPlatform::createProcessEvents()); }
};

/// Times one start-up per iteration; start(app) makes the loader of app and returns it.
template <class F> void measure(benchmark::State& state, unsigned int n, F start) {
    const cStartUpSetup setup;
    double grown = 0;
    for (auto _ : state) {
        std::unique_ptr<cKovApp> app;
        std::unique_ptr<cKovAppLoader> owned;
        const double before = residentMB();
        {
            const kovbench::cQuietStdout quiet;
            app = std::make_unique<cKovApp>();
            if (!runLoader(state, start(*app, owned)))
                break;
        }
        grown = std::max(grown, residentMB() - before);
        state.PauseTiming();
        owned.reset();
        app.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
    state.counters["MB"] = grown;
}

void BM_StartUp_Loader(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    cKovAppConfig config;
    fill(config, n);
    measure(state, n, [&](cKovApp& app, std::unique_ptr<cKovAppLoader>& owned) -> cKovAppLoader& {
        owned = std::make_unique<cKovAppLoader>(app, config);
        return *owned;
    });
}

void BM_StartUp_XmlFile(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    const std::string file = "/tmp/kovapp_startup_bench_" + std::to_string(::getpid()) + "_" +
                             std::to_string(n) + ".xml";
    std::ofstream(file) << kovbench::echoConfigDocument(n);
    const kucs::cString fileName(file.c_str());
    measure(state, n, [&](cKovApp& app, std::unique_ptr<cKovAppLoader>&) -> cKovAppLoader& {
        app.loadFromFile(fileName);
        return *app.loader();
    });
    std::remove(file.c_str());
}

void BM_TearDown_Loader(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    cKovAppConfig config;
    fill(config, n);
    const cStartUpSetup setup;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<cKovApp>();
        {
            const kovbench::cQuietStdout quiet;
            cKovAppLoader loader(*app, config);
            if (!runLoader(state, loader))
                break;
        }
        state.ResumeTiming();
        app.reset();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

} // namespace

BENCHMARK(BM_StartUp_Loader)->Arg(750)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_XmlFile)->Arg(750)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TearDown_Loader)->Arg(750)->Arg(3000)->Unit(benchmark::kMillisecond);
