// The standard-error debug output, written to a memory stream: the exact line format
// (base name, ":", line, ": ", indentation, text), buffering until the line end, flush,
// and the PIDBG_FILTER word filter read at construction.
#include "kov_core/pi/cdebugstderr.h"

#include <cstdio>
#include <cstdlib>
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
