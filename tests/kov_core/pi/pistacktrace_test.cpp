// Stack traces: the clamping and zero-termination of raw traces, the layout of readable
// traces, symbol names of frames in the core library, address texts and the dump to
// standard error.
#include "kov_core/kp/cabstractrunnable.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/pistacktrace.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned int cUntouched = 0xA5A5A5A5u;

/// Lines of a trace after its two leading line feeds.
std::vector<std::string> traceLines(const std::string& trace) {
    std::vector<std::string> lines;
    std::size_t start = 2;
    while (start < trace.size()) {
        const std::size_t end = trace.find('\n', start);
        lines.push_back(trace.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// Takes a trace from inside run(), so the thread entry of the core library is a frame.
class cTracingRunnable : public kp::cAbstractRunnable {
public:
    ~cTracingRunnable() override { stop(); }
    std::string trace;

protected:
    void run() override { trace = piStackTrace(128).c_str(); }
};

/// Both kinds of trace taken from the same frame: piStackTrace's text, or the message
/// piWriteStackTrace writes to out. noinline keeps the frames of both the same.
[[gnu::noinline]] std::string traceFromHere(kpi::cDebugStdErr* out) {
    if (out != nullptr) {
        piWriteStackTrace(*out, "kov_core/std/cstdexceptions", 25);
        return {};
    }
    return piStackTrace(128).c_str();
}

/// What a standard-error stream made with the PIDBG_FILTER value filter (unset for null)
/// writes when a trace is written to it after the pending text "partial"; trace, when
/// given, receives piStackTrace's text taken at the same depth.
std::string writtenTrace(const char* filter, std::string* trace = nullptr) {
    if (filter)
        setenv("PIDBG_FILTER", filter, 1);
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    {
        kpi::cDebugStdErr out(file);
        unsetenv("PIDBG_FILTER");
        out << "partial";
        (void)traceFromHere(&out);
        if (trace != nullptr)
            *trace = traceFromHere(nullptr);
        out << "after\n";
    }
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

/// What a trace taken at the end of a call chain saw, and the return addresses the chain's
/// functions saw themselves.
struct cChainTrace {
    std::string trace;
    const void* leafCfa = nullptr;
    const void* intoMid = nullptr;
    const void* intoOuter = nullptr;
};

volatile int gChainSide = 0; // keeps the chain functions apart

[[gnu::noinline]] void chainLeaf(cChainTrace& t) {
    t.trace = piStackTrace(3).c_str();
    t.leafCfa = __builtin_dwarf_cfa();
    t.intoMid = __builtin_return_address(0);
    asm volatile("");
}

/// Two middle functions of the same frame size, and two outer ones: chains that reach the
/// leaf at the same stack depth but through other frames.
[[gnu::noinline]] void chainMidA(cChainTrace& t) {
    gChainSide = 1;
    chainLeaf(t);
    t.intoOuter = __builtin_return_address(0);
    asm volatile("");
}

[[gnu::noinline]] void chainMidB(cChainTrace& t) {
    gChainSide = 2;
    chainLeaf(t);
    t.intoOuter = __builtin_return_address(0);
    asm volatile("");
}

[[gnu::noinline]] void chainOuterA(cChainTrace& t, bool midB) {
    gChainSide = 3;
    if (midB)
        chainMidB(t);
    else
        chainMidA(t);
    asm volatile("");
}

[[gnu::noinline]] void chainOuterB(cChainTrace& t, bool midB) {
    gChainSide = 4;
    if (midB)
        chainMidB(t);
    else
        chainMidA(t);
    asm volatile("");
}

std::string hexText(const void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", address);
    return text;
}

/// Addresses differ between two call sites in one function; names do not.
std::string withoutAddresses(const std::string& text) {
    return std::regex_replace(text, std::regex("0x[0-9a-f]+"), "0x?");
}

} // namespace

TEST(piStackTraceTest, WrittenTraceIsTheTaggedTextOfTheTrace) {
    std::string trace;
    const std::string written = writtenTrace(nullptr, &trace);
    // Every line of the trace and of the final line feed carries the tag; the pending text
    // is completed by the first line.
    std::string expected = "cstdexceptions:25: partial\ncstdexceptions:25: \n";
    for (const std::string& line : traceLines(trace))
        expected += "cstdexceptions:25: " + line + "\n";
    expected += "cstdexceptions:25: \nafter\n";
    EXPECT_EQ(withoutAddresses(written), withoutAddresses(expected));
    // The trace starts at the caller: the trace functions' own frames are not shown.
    EXPECT_EQ(written.find("StackTrace("), std::string::npos) << written;
    EXPECT_EQ(withoutAddresses(writtenTrace("other words")), withoutAddresses(expected));
}

TEST(piStackTraceTest, FilteredTraceWritesNothingAndDropsThePendingText) {
    EXPECT_EQ(writtenTrace("kov_core/std/cstdexceptions"), "after\n");
    EXPECT_EQ(writtenTrace("none cstdexc"), "after\n");
}

TEST(piStackTraceTest, BackTraceClampsCountAndEndsWithZero) {
    struct Row {
        unsigned int count, written;
    } rows[] = {{0, 1}, {1, 1}, {5, 5}, {128, 128}, {200, 128}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.count);
        std::vector<unsigned int> buffer(r.written + 2, cUntouched);
        piBackTrace(buffer.data(), r.count);
        EXPECT_EQ(buffer[r.written - 1], 0u);
        for (unsigned int i = 0; i + 1 < r.written; ++i)
            EXPECT_NE(buffer[i], cUntouched) << i;
        EXPECT_EQ(buffer[r.written], cUntouched);
        EXPECT_EQ(buffer[r.written + 1], cUntouched);
    }
}

TEST(piStackTraceTest, TraceIndentsEachFrameDeeper) {
    const std::string trace = piStackTrace(128).c_str();
    ASSERT_EQ(trace.substr(0, 2), "\n\n");
    ASSERT_EQ(trace.back(), '\n');
    const std::vector<std::string> lines = traceLines(trace);
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(lines[i].substr(0, 2 * i), std::string(2 * i, ' '));
        EXPECT_NE(lines[i].size(), 2 * i) << "frame without text";
        EXPECT_NE(lines[i][2 * i], ' ');
    }
    EXPECT_EQ(traceLines(piStackTrace(1).c_str()).size(), 1u);
    EXPECT_EQ(traceLines(piStackTrace(0).c_str()).size(), 1u);
    EXPECT_EQ(traceLines(piStackTrace(3).c_str()).size(), 3u);
}

TEST(piStackTraceTest, FramesOfTheCoreLibraryShowDemangledNames) {
    cTracingRunnable r;
    r.start();
    r.stop();
    EXPECT_NE(r.trace.find("kp::cAbstractRunnable::threadEntry(void*)"), std::string::npos)
        << r.trace;
}

TEST(piStackTraceTest, UnresolvedAddressIsWrittenInHex) {
    struct Row {
        unsigned int address;
        const char* text;
    } rows[] = {{4096, "0x1000"}, {255, "0xff"}, {0, "0x0"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        kstd::cAsciiString out("previous");
        EXPECT_FALSE(piResolveAddress(r.address, out));
        EXPECT_EQ(std::string(out.c_str()), r.text);
    }
}

TEST(piStackTraceTest, DumpWritesTheTraceToStandardError) {
    std::FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    dup2(fileno(capture), fileno(stderr));
    piStackDump();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);

    std::rewind(capture);
    std::string text;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, capture))
        text += chunk;
    std::fclose(capture);
    EXPECT_EQ(text.substr(0, 14), "Stackdump: \n\n\n");
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST(piStackTraceTest, TraceFollowsTheCallersOfEachCall) {
    // Traces taken in turn at the same depth through chains that differ near the leaf or
    // only further out: each trace shows the frames of its own chain.
    struct Row {
        bool outerB, midB;
    } rows[] = {{false, false}, {false, true}, {false, false}, {true, false},
                {true, true},   {false, true}, {false, true},  {true, true}};
    const void* leafCfa = nullptr;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.outerB) + std::to_string(r.midB));
        cChainTrace t;
        if (r.outerB)
            chainOuterB(t, r.midB);
        else
            chainOuterA(t, r.midB);
        // The chains meet the leaf at the same depth, or the test shows nothing.
        if (leafCfa == nullptr)
            leafCfa = t.leafCfa;
        ASSERT_EQ(t.leafCfa, leafCfa);
        const std::vector<std::string> lines = traceLines(t.trace);
        ASSERT_EQ(lines.size(), 3u) << t.trace;
        EXPECT_EQ(lines[1], "  " + hexText(t.intoMid)) << t.trace;
        EXPECT_EQ(lines[2], "    " + hexText(t.intoOuter)) << t.trace;
    }
}
