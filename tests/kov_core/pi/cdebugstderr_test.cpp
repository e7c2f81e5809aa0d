// The standard-error debug output, written to a memory stream: the exact line format
// (base name, ":", line, ": ", indentation, text), buffering until the line end, flush,
// the PIDBG_FILTER word filter read at construction, the target and the user reports, and
// debug lines that the filter drops unformatted.
#include "kov_core/pi/cdebugstderr.h"

#include "kov_core/pi/csystem.h"
#include "kov_core/pi/debugline.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using kpi::cAbstractOut;
using kpi::cDebugStdErr;

namespace {

/// A memory FILE* and PIDBG_FILTER set (or unset for null) while the fixture lives.
class cDebugStdErrTest : public ::testing::Test {
protected:
    void TearDown() override {
        mStream.reset();
        if (mFile)
            std::fclose(mFile);
        std::free(mBuffer);
        unsetenv("PIDBG_FILTER");
    }

    /// A stream that writes to memory, built with the given filter variable.
    cDebugStdErr& stream(const char* filter) {
        if (filter)
            setenv("PIDBG_FILTER", filter, 1);
        else
            unsetenv("PIDBG_FILTER");
        mFile = open_memstream(&mBuffer, &mSize);
        mStream.emplace(mFile);
        return *mStream;
    }

    /// Everything written to the memory stream so far.
    std::string written() {
        std::fflush(mFile);
        return std::string(mBuffer, mSize);
    }

private:
    char* mBuffer = nullptr;
    std::size_t mSize = 0;
    std::FILE* mFile = nullptr;
    std::optional<cDebugStdErr> mStream;
};

void message(cAbstractOut& out, const char* file, unsigned int line, const char* text) {
    out.debugMessage(file, line) << text << cAbstractOut::endl << cAbstractOut::clearDebugMessage();
}

} // namespace

TEST_F(cDebugStdErrTest, TaggedLineShowsBaseNameLineAndIndentation) {
    cDebugStdErr& out = stream(nullptr);
    message(out, "src/kov_core/pi/cwork.cpp", 42, "started");
    out << cAbstractOut::indent() << cAbstractOut::indent();
    message(out, "C:\\build\\kov_core\\io\\cfile", 7, "open");
    message(out, "drive:name", 1, "x");
    EXPECT_EQ(written(), "cwork.cpp:42: started\n"
                         "cfile:7:     open\n"
                         "name:1:     x\n");
}

TEST_F(cDebugStdErrTest, UntaggedLinesHaveNoPrefix) {
    cDebugStdErr& out = stream(nullptr);
    out << "plain" << cAbstractOut::endl << cAbstractOut::indent() << "inner\n";
    EXPECT_EQ(written(), "plain\n  inner\n");
}

TEST_F(cDebugStdErrTest, TextWaitsForTheLineEndOrFlush) {
    cDebugStdErr& out = stream(nullptr);
    out << "a\nb";
    EXPECT_EQ(written(), "a\n");
    out << cAbstractOut::indent();
    out.debugMessage("kov_core/x", 3); // flush ignores tag and indentation
    out.flush();
    EXPECT_EQ(written(), "a\nb");
    out << "c\n";
    EXPECT_EQ(written(), "a\nbx:3:   c\n");
}

TEST_F(cDebugStdErrTest, FilterDropsTaggedLinesOfMatchingFiles) {
    cDebugStdErr& out = stream("alpha beta");
    message(out, "src/kov_core/beta/cfile.cpp", 10, "dropped");
    message(out, "src/alphabet/cdir.cpp", 11, "dropped too");
    message(out, "src/kov_core/gamma/cother.cpp", 12, "kept");
    message(out, "src/kov_core/Beta/cthird.cpp", 13, "kept: case counts");
    out << "untagged is never filtered\n";
    EXPECT_EQ(written(), "cother.cpp:12: kept\n"
                         "cthird.cpp:13: kept: case counts\n"
                         "untagged is never filtered\n");
}

TEST_F(cDebugStdErrTest, EmptyFilterWordsMatchNothing) {
    cDebugStdErr& out = stream("  ");
    message(out, "kov_core/pi/a b", 1, "kept");
    EXPECT_EQ(written(), "a b:1: kept\n");
}

TEST_F(cDebugStdErrTest, FilterIsReadOnceAtConstruction) {
    cDebugStdErr& out = stream(nullptr);
    setenv("PIDBG_FILTER", "kov_core", 1);
    message(out, "kov_core/pi/late", 2, "kept");
    EXPECT_EQ(written(), "late:2: kept\n");
}

namespace {

/// What a standard-error stream made with the given filter writes to memory during write.
std::string writtenBy(const char* filter, const std::function<void(cDebugStdErr&)>& write) {
    if (filter)
        setenv("PIDBG_FILTER", filter, 1);
    else
        unsetenv("PIDBG_FILTER");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    {
        cDebugStdErr out(file);
        write(out);
    }
    unsetenv("PIDBG_FILTER");
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

/// A stream of another kind; swallows what it gets.
class cSink : public cAbstractOut {
public:
    void printChar(char) override {}
};

} // namespace

TEST(cDebugStdErrBlockTest, TextWrittenAtOnceGivesTheLinesOfSingleCharacters) {
    // Each row is written once through the text operator and once character by character;
    // both must show the same lines, including a pending line that the first line feed
    // completes under the tag (and so is dropped with a filtered tag).
    const struct {
        const char* filter;
        const char* file;
        const char* text;
    } rows[] = {
        {nullptr, "kov_core/std/cstdexceptions", "\n\nframe\n  frame2\n\n"},
        {nullptr, nullptr, "one\ntwo\nrest"},
        {nullptr, "kov_core/pi/x", "no line end"},
        {"cstdexceptions", "kov_core/std/cstdexceptions", "\n\nframe\n  frame2\n\n"},
        {"other", "kov_core/std/cstdexceptions", "a\n\nb\n"},
        // Untagged lines pass a filter; a text may end in the middle of a line.
        {"cstdexceptions", nullptr, "a\n\nb\nc"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const std::string byChar = writtenBy(r.filter, [&r](cDebugStdErr& out) {
            out << cAbstractOut::indent();
            out.printChar('p');
            out.debugMessage(r.file, 9);
            for (const char* p = r.text; *p; ++p)
                out.printChar(*p);
            out << cAbstractOut::clearDebugMessage();
            out.printChar('\n');
        });
        const std::string atOnce = writtenBy(r.filter, [&r](cDebugStdErr& out) {
            out << cAbstractOut::indent() << "p";
            out.debugMessage(r.file, 9) << r.text << cAbstractOut::clearDebugMessage() << "\n";
        });
        EXPECT_EQ(atOnce, byChar);
        EXPECT_NE(atOnce, "");
    }
}

TEST(cDebugStdErrBlockTest, DropsLinesOfFollowsTheLinkedStream) {
    setenv("PIDBG_FILTER", "beta", 1);
    cDebugStdErr filtering(stderr);
    unsetenv("PIDBG_FILTER");
    cDebugStdErr plain(stderr);
    cSink other;
    EXPECT_TRUE(filtering.dropsLinesOf("src/beta/x"));
    EXPECT_FALSE(filtering.dropsLinesOf("src/gamma/x"));
    EXPECT_FALSE(filtering.dropsLinesOf(nullptr));
    EXPECT_FALSE(plain.dropsLinesOf("src/beta/x"));
    plain.link(&filtering);
    EXPECT_TRUE(plain.dropsLinesOf("src/beta/x"));
    // Another kind of stream at the end of the link: not known to drop anything.
    plain.link(&other);
    EXPECT_FALSE(plain.dropsLinesOf("src/beta/x"));
}

TEST(cDebugStdErrBlockTest, EndLineIfDroppedIsALineFeedOfADroppedMessage) {
    // Written directly and through a linked stream: where the message's lines are dropped,
    // the call does what a line feed does; elsewhere it does nothing.
    const struct {
        const char* file;
        bool dropped;
    } rows[] = {{"src/beta/x", true}, {"src/gamma/x", false}};
    for (const auto& r : rows) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(r.file) + (linked ? " linked" : ""));
            const auto written = [&](bool lineFeed) {
                return writtenBy("beta", [&](cDebugStdErr& out) {
                    cDebugStdErr front(stderr);
                    cDebugStdErr& to = linked ? front : out;
                    front.link(&out);
                    to << "partial";
                    to.debugMessage(r.file, 4);
                    if (lineFeed)
                        to << "\n";
                    else
                        EXPECT_EQ(to.endLineIfDropped(r.file), r.dropped);
                    to << cAbstractOut::clearDebugMessage() << "after\n";
                });
            };
            if (r.dropped)
                EXPECT_EQ(written(false), written(true));
            else
                EXPECT_EQ(written(false), "partialafter\n");
        }
    }
}

TEST(cDebugStdErrBlockTest, RepeatedTextsGiveTheLinesOfAFreshStream) {
    // Messages of whole lines, several repeating the one before: one stream must write
    // what a fresh stream writes for each message on its own.
    const struct {
        const char* file;
        unsigned int line, indent;
        const char* text;
    } rows[] = {
        {"kov_core/a", 3, 0, "one\ntwo\n"},      {"kov_core/a", 3, 0, "one\ntwo\n"},
        {"kov_core/a", 4, 0, "one\ntwo\n"},      {"kov_core/b", 4, 0, "one\ntwo\n"},
        {"kov_core/b", 4, 1, "one\ntwo\n"},      {"kov_core/b", 4, 1, "one\ntwx\n"},
        {"kov_core/b", 4, 1, "one\ntwx\n"},      {nullptr, 0, 0, "one\ntwx\n"},
        {"kov_core/beta/c", 4, 0, "one\ntwx\n"}, {"kov_core/b", 4, 1, "one\ntwx\n"},
    };
    const auto write = [](cDebugStdErr& out, const auto& r) {
        for (unsigned int i = 0; i < r.indent; ++i)
            out << cAbstractOut::indent();
        if (r.file != nullptr)
            out.debugMessage(r.file, r.line);
        out << r.text << cAbstractOut::clearDebugMessage();
        for (unsigned int i = 0; i < r.indent; ++i)
            out << cAbstractOut::unindent();
    };
    std::string expected;
    for (const auto& r : rows)
        expected += writtenBy("beta", [&](cDebugStdErr& out) { write(out, r); });
    const std::string written = writtenBy("beta", [&](cDebugStdErr& out) {
        for (const auto& r : rows)
            write(out, r);
    });
    EXPECT_EQ(written, expected);
}

namespace {

/// A memory FILE* and what was written to it.
class cMemoryFile {
public:
    cMemoryFile() : mFile(open_memstream(&mBuffer, &mSize)) {}
    ~cMemoryFile() {
        std::fclose(mFile);
        std::free(mBuffer);
    }
    cMemoryFile(const cMemoryFile&) = delete;
    cMemoryFile& operator=(const cMemoryFile&) = delete;

    [[nodiscard]] std::FILE* file() const { return mFile; }
    [[nodiscard]] std::string text() {
        std::fflush(mFile);
        return std::string(mBuffer, mSize);
    }

private:
    char* mBuffer = nullptr;
    std::size_t mSize = 0;
    std::FILE* mFile;
};

} // namespace

TEST(cDebugStdErrTargetTest, LinesFollowTheTargetAndUserReportsReachTheErrorTarget) {
    unsetenv("PIDBG_FILTER");
    cMemoryFile first;
    cMemoryFile log;
    cMemoryFile terminal;
    cDebugStdErr out(first.file());
    out << "to the first\nhalf ";
    out.setTarget(log.file());
    out.setErrorTarget(terminal.file());
    // The unfinished line moves with the stream.
    message(out, "src/a.cpp", 1, "debug");
    {
        const cDebugStdErr::cUserReport report(out);
        message(out, "src/a.cpp", 2, "error");
        {
            const cDebugStdErr::cUserReport inner(out);
            out << "chain\n";
        }
        out << "still\n";
    }
    message(out, "src/a.cpp", 3, "debug again");
    EXPECT_EQ(first.text(), "to the first\n");
    EXPECT_EQ(log.text(), "a.cpp:1: half debug\na.cpp:2: error\nchain\nstill\na.cpp:3: debug again\n");
    EXPECT_EQ(terminal.text(), "a.cpp:2: error\nchain\nstill\n");
    // With the error target as target nothing is written twice; null is standard error.
    out.setTarget(terminal.file());
    {
        const cDebugStdErr::cUserReport report(out);
        out << "once\n";
    }
    EXPECT_EQ(terminal.text(), "a.cpp:2: error\nchain\nstill\nonce\n");
    out.setTarget(nullptr);
    EXPECT_EQ(out.target(), stderr);
}

namespace {

/// A debug-output item that counts how often it is formatted.
struct cCountedItem {
    mutable int formatted = 0;
};

cAbstractOut& operator<<(cAbstractOut& out, const cCountedItem& item) {
    ++item.formatted;
    return out << "item";
}

} // namespace

TEST(cDebugLineTest, ALineTheFilterDropsFormatsNothing) {
    setenv("PIDBG_FILTER", "paint", 1);
    cMemoryFile memory;
    cDebugStdErr filtering(memory.file());
    unsetenv("PIDBG_FILTER");
    cDebugStdErr& system = kpi::system().debugOut;
    system.link(&filtering);
    const cCountedItem item;
    kpi::debugLine("2dplot/cwfmscreenpaint.cpp", 7, "x = ", item, 42);
    EXPECT_EQ(item.formatted, 0);
    kpi::debugLine("2dplot/cwfmscreen.cpp", 8, "x = ", item, 42);
    system.link(nullptr);
    EXPECT_EQ(item.formatted, 1);
    EXPECT_EQ(memory.text(), "cwfmscreen.cpp:8: x = item42\n");
}
