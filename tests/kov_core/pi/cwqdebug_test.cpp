// The diagnostics of a work queue: the Graphviz graph (node lines by kind and state,
// edges from parents, acceptance by Graphviz itself) and the status dump written to the
// debug output. Queues are driven by hand with a fake events object.
#include "../manualmainqueue.h"
#include "../scopedtimezone.h"
#include "kov_core/pi/cabstractaiodata.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/cwqdebug.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/std/cstdexceptions.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using kovtest::cCounter;
using kovtest::cManualEvents;
using kpi::cWork;
using kpi::cWorkQueue;

namespace {

/// The node id of a work: its address in lower-case hex between double quotes.
std::string id(const cWork& work) {
    char text[32];
    std::snprintf(text, sizeof text, "\"%" PRIxPTR "\"", reinterpret_cast<std::uintptr_t>(&work));
    return text;
}

/// The expected node line of a work.
std::string node(const cWork& work, const std::string& label, const char* shape,
                 const char* colour) {
    return id(work) + " [ label=\"" + label + "\",shape=\"" + shape +
           "\",style=\"filled\",color=\"" + colour + "\" ];\n";
}

std::string graphOf(cWorkQueue& queue) { return kpi::cWqDebug::dot(&queue).c_str(); }

/// Makes work fail in three runs in a row, so that it is amuck.
void makeAmuck(cWork& work, cCounter& failing) {
    failing.action = [] { kstd::cSTDExceptions::throwUnexpectedEndOfInput(); };
    work.sigAction.connect(failing.slot(), 1);
    for (int run = 0; run < 3; ++run)
        EXPECT_THROW(work.action(), kstd::cRuntimeException);
    ASSERT_TRUE(work.isAmuck());
}

/// Asynchronous-I/O data whose event flag is set, so its work is due.
kstd::tAutoPtr<kpi::cAbstractAIOData> signalledData() {
    kstd::tAutoPtr<kpi::cAbstractAIOData> data(new kpi::cAbstractAIOData);
    data->setEvent(true);
    return data;
}

/// Collects what the system's debug output writes, line ends as plain line feeds.
class cCapture : public kpi::cAbstractOut {
public:
    cCapture() { kpi::system().debugOut.link(this); }
    ~cCapture() override { kpi::system().debugOut.link(nullptr); }
    void printChar(char c) override {
        if (c != '\r')
            text += c;
    }
    std::string text;
};

/// A stored UTC time as "HH:MM:SS" five hours east of Greenwich.
std::string clockFiveHoursEast(const kstd::cTime& utc) {
    const std::uint64_t seconds = utc.toSec() + 5 * 3600;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned(seconds / 3600 % 24),
                  unsigned(seconds / 60 % 60), unsigned(seconds % 60));
    return text;
}

} // namespace

TEST(cWqDebugTest, NodeLineShowsKindPlanAndState) {
    struct Case {
        const char* name;
        std::function<void(cWork&, cCounter&)> setup;
        const char* label;
        const char* colour;
    };
    const Case cases[] = {
        {"idle", [](cWork&, cCounter&) {}, "Single task\\nidle\\n(planned in 0ms)", "lightgrey"},
        {"due", [](cWork& w, cCounter&) { w.start(0, cWork::SingleTask); },
         "Single task\\ndue\\n(planned in 0ms, Active)", "grey"},
        {"", [](cWork& w, cCounter&) { w.start(0, cWork::SingleTask); },
         "Single task\\nNoName\\n(planned in 0ms, Active)", "grey"},
        {"tick", [](cWork& w, cCounter&) { w.start(500, cWork::Periodic); },
         "Periodic\\ntick\\n(500ms interval), Active, Keep)", "grey"},
        {"halted",
         [](cWork& w, cCounter&) {
             w.start(500, cWork::Periodic);
             w.stop();
         },
         "Periodic\\nhalted\\n(500ms interval), Keep)", "lightgrey"},
        {"io", [](cWork& w, cCounter&) { w.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>()); },
         "Asynchronous I/O\\nio\\n(Keep)", "PapayaWhip"},
        {"bad",
         [](cWork& w, cCounter& c) {
             w.start(0, cWork::SingleTask);
             makeAmuck(w, c);
         },
         "Single task\\nbad\\n(planned in 0ms, AMUCK)", "red"},
        {"badio",
         [](cWork& w, cCounter& c) {
             w.setAIOData(signalledData());
             makeAmuck(w, c);
         },
         "Asynchronous I/O\\nbadio\\n(AMUCK, Keep)", "PapayaWhip"},
        {"say \"hi\" \\", [](cWork&, cCounter&) {},
         "Single task\\nsay \\\"hi\\\" \\\\\\n(planned in 0ms)", "lightgrey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCounter counter;
        cWorkQueue queue;
        queue.setEvents(cManualEvents::make());
        const kstd::tSharedObject<cWork> work = queue.createJob();
        work->setName(c.name);
        c.setup(*work, counter);
        EXPECT_EQ(graphOf(queue),
                  "digraph G {\n" + node(*work, c.label, "ellipse", c.colour) + "}\n");
    }
}

TEST(cWqDebugTest, SingleTaskShowsTheMillisecondsUntilItIsDue) {
    cWorkQueue queue;
    const kstd::tSharedObject<cWork> work = queue.createJob();
    work->start(60000, cWork::SingleTask);
    const std::string graph = graphOf(queue);
    const std::string::size_type at = graph.find("planned in ");
    ASSERT_NE(at, std::string::npos) << graph;
    const unsigned long ms = std::strtoul(graph.c_str() + at + 11, nullptr, 10);
    EXPECT_LE(ms, 60000u);
    EXPECT_GT(ms, 50000u);
}

TEST(cWqDebugTest, RunningWorkIsMarkedCurrent) {
    struct Case {
        const char* what;
        bool io;
        const char* label;
        const char* colour;
    };
    const Case cases[] = {
        {"periodic", false, "Periodic\\nrun\\n(0ms interval), Active, Keep, Current)",
         "LightSteelBlue"},
        {"asynchronous I/O", true, "Asynchronous I/O\\nrun\\n(Active, Keep, Current)",
         "PapayaWhip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cCounter counter;
        cWorkQueue queue;
        queue.setEvents(cManualEvents::make(false, true));
        const kstd::tSharedObject<cWork> work = queue.createJob();
        work->setName("run");
        std::string inside;
        counter.action = [&] { inside = graphOf(queue); };
        work->sigAction.connect(counter.slot(), 1);
        if (c.io)
            work->setAIOData(signalledData());
        else
            work->start(0, cWork::Periodic);
        queue.process();
        ASSERT_EQ(counter.calls, 1u);
        EXPECT_EQ(inside,
                  "digraph G {\n" + node(*work, c.label, "doubleoctagon", c.colour) + "}\n");
    }
}

TEST(cWqDebugTest, GraphHasNodesInListOrderThenEdgesFromParents) {
    cWorkQueue queue;
    queue.setEvents(cManualEvents::make());
    EXPECT_EQ(graphOf(queue), "digraph G {\n}\n");

    cCounter counter;
    cWork parent; // added by reference, so it stays listed after its run
    parent.setName("parent");
    queue.addJob(parent);
    const kstd::tSharedObject<cWork> loose = queue.createJob();
    loose->setName("loose");
    kstd::tSharedObject<cWork> first;
    kstd::tSharedObject<cWork> second;
    counter.action = [&] {
        first = queue.createJob();
        second = queue.createJob();
    };
    parent.sigAction.connect(counter.slot(), 1);
    parent.start(0, cWork::SingleTask);
    queue.process();
    ASSERT_TRUE(first && second);
    first->setName("first");
    second->setName("second");
    ASSERT_EQ(first->parent(), &parent);

    const std::string single = "\\n(planned in 0ms)";
    EXPECT_EQ(
        graphOf(queue),
        "digraph G {\n" +
            node(parent, "Single task\\nparent\\n(planned in 0ms, Keep)", "ellipse", "lightgrey") +
            node(*loose, "Single task\\nloose" + single, "ellipse", "lightgrey") +
            node(*first, "Single task\\nfirst" + single, "ellipse", "lightgrey") +
            node(*second, "Single task\\nsecond" + single, "ellipse", "lightgrey") + id(parent) +
            " -> " + id(*first) + ";\n" + id(parent) + " -> " + id(*second) + ";\n}\n");
}

TEST(cWqDebugTest, EmptyEntriesAreLeftOut) {
    cWorkQueue queue;
    const kstd::tSharedObject<cWork> kept = queue.createJob();
    const kstd::tSharedObject<cWork> dropped = queue.createJob();
    queue.removeJob(*dropped);
    EXPECT_EQ(graphOf(queue),
              "digraph G {\n" +
                  node(*kept, "Single task\\nNoName\\n(planned in 0ms)", "ellipse", "lightgrey") +
                  "}\n");
}

TEST(cWqDebugTest, NullQueueMeansTheMainQueue) {
    cWork work;
    kpi::schedule(work);
    const std::string graph = kpi::cWqDebug::dot(nullptr).c_str();
    EXPECT_NE(graph.find(id(work) + " [ label=\"Single task\\nNoName"), std::string::npos) << graph;
    kpi::unschedule(work);
}

TEST(cWqDebugTest, GraphvizAcceptsTheGraph) {
    if (std::system("command -v dot > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Graphviz dot is not on PATH";
    cCounter runner;
    cCounter failing;
    cWorkQueue queue;
    queue.setEvents(cManualEvents::make(false, true));
    const char* const names[] = {"",
                                 "plain",
                                 "with \"quotes\"",
                                 "back\\slash\\",
                                 "C:\\dir\\file.txt",
                                 "{braces} [brackets] ;->"};
    std::vector<kstd::tSharedObject<cWork>> works;
    for (const char* name : names) {
        works.push_back(queue.createJob());
        works.back()->setName(name);
    }
    works[1]->start(500, cWork::Periodic);
    works[2]->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>());
    makeAmuck(*works[3], failing);
    works[4]->start(60000, cWork::SingleTask);
    std::string graph;
    runner.action = [&] {
        works.push_back(queue.createJob()); // a child: gives an edge
        graph = graphOf(queue);
    };
    works[5]->sigAction.connect(runner.slot(), 1);
    works[5]->start(0, cWork::Periodic);
    queue.process();
    ASSERT_NE(graph.find(" -> "), std::string::npos) << graph;
    ASSERT_NE(graph.find("Current"), std::string::npos) << graph;

    const std::string file = ::testing::TempDir() + "cwqdebug_test_" + std::to_string(::getpid());
    {
        std::FILE* out = std::fopen((file + ".dot").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(graph.data(), 1, graph.size(), out);
        std::fclose(out);
    }
    const std::string command =
        "dot -Tsvg '" + file + ".dot' -o '" + file + ".svg' 2> '" + file + ".err'";
    const int status = std::system(command.c_str());
    std::string errors;
    if (std::FILE* in = std::fopen((file + ".err").c_str(), "rb")) {
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) != 0)
            errors.append(buffer, n);
        std::fclose(in);
    }
    std::error_code ignored;
    const bool svgMade = std::filesystem::file_size(file + ".svg", ignored) > 0;
    for (const char* suffix : {".dot", ".svg", ".err"})
        std::filesystem::remove(file + suffix, ignored);
    EXPECT_EQ(status, 0) << errors << "\n" << graph;
    EXPECT_EQ(errors, "") << graph;
    EXPECT_TRUE(svgMade);
}

TEST(cWqDebugTest, DumpHeadNamesTheEventsObject) {
    struct Case {
        const char* what;
        int events; // 0 none, 1 synchronous, 2 asynchronous
        const char* line;
    };
    const Case cases[] = {
        {"none", 0, "No event processor!"},
        {"synchronous", 1, "Have event object (synchronous event processor)"},
        {"asynchronous", 2, "Have event object (asynchronous event processor)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cWorkQueue queue;
        if (c.events != 0)
            queue.setEvents(cManualEvents::make(c.events == 2));
        const cCapture capture;
        queue.debugDump();
        EXPECT_EQ(capture.text, std::string("WorkQueue status:\n") + c.line + "\n\nTasks:\n");
    }
}

TEST(cWqDebugTest, DumpDescribesEveryEntryAndSwitchesDebuggingOn) {
    const kovtest::cScopedTimeZone zone("XXX-5"); // five hours east: local = UTC + 5 h
    cWorkQueue queue;
    queue.setEvents(cManualEvents::make());
    const kstd::tSharedObject<cWork> tick = queue.createJob();
    tick->setName("tick");
    tick->start(500, cWork::Periodic);
    const kstd::tSharedObject<cWork> unnamed = queue.createJob();
    cWork byReference;
    byReference.setName("ran");
    queue.addJob(byReference);
    byReference.start(0, cWork::SingleTask);
    queue.process();
    const kstd::tSharedObject<cWork> removed = queue.createJob();
    queue.removeJob(*removed);
    ASSERT_EQ(byReference.statistic().numTriggered(), 1u);

    const cCapture capture;
    queue.debugDump();

    // Every work now has a record; the expected text takes its times and trace from it.
    auto debugLines = [](const cWork& work) {
        const kpi::cWorkStat& stat = work.statistic();
        const kpi::cWorkStat::cDebugInfo* info = stat.hasDebugInfo();
        if (info == nullptr) {
            ADD_FAILURE() << "no debug record for " << work.name().c_str();
            return std::string();
        }
        std::string text;
        if (stat.numStarted() != 0)
            text += "   * Last start at: " + clockFiveHoursEast(info->lastStart) + "\n";
        if (stat.numTriggered() != 0)
            text += "   * Last triggered: " + clockFiveHoursEast(info->lastTrigger) + "\n";
        return text + info->enabledTrace.c_str() + "\n";
    };
    const std::string expected =
        std::string("WorkQueue status:\nHave event object (synchronous event processor)\n\n"
                    "Tasks:\n") +
        " * Work (tick)\n   * Periodic (500ms interval) (scheduled) (keep)\n"
        "   * Triggered: 0 / numStarted: 1\n" +
        debugLines(*tick) + "\n" +
        " * Work ()\n   * Single task (planned in 0ms)\n   * Triggered: 0 / numStarted: 0\n" +
        debugLines(*unnamed) + "\n" +
        " * Work (ran)\n   * Single task (planned in 0ms) (keep)\n"
        "   * Triggered: 1 / numStarted: 1\n" +
        debugLines(byReference) + "\n" + " * zero item\n";
    EXPECT_EQ(capture.text, expected);
    EXPECT_EQ(removed->statistic().hasDebugInfo(), nullptr) << "an empty entry is not touched";
    EXPECT_NE(expected.find("Last start at"), std::string::npos);
    EXPECT_NE(expected.find("Last triggered"), std::string::npos);
}
