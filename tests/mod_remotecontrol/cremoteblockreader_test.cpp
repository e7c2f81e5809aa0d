// Cutting remote-control input into script blocks: NUL ends, bursts without NUL, the cap and
// the refusal of HTTP requests.
#include "mod_remotecontrol/cremoteblockreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tStatus = cRemoteBlockReader::Status;

/// Feeds the pieces in order and ends the burst; "|"-joined blocks, or the first bad status.
std::string cut(const std::vector<std::string>& pieces, bool endBurst = true) {
    cRemoteBlockReader reader;
    std::vector<std::string> blocks;
    for (const std::string& piece : pieces) {
        const tStatus status = reader.feed(piece.data(), piece.size(), blocks);
        if (status == tStatus::Http)
            return "<http>";
        if (status == tStatus::TooLarge)
            return "<too large>";
    }
    if (endBurst && reader.endOfBurst(blocks) == tStatus::Http)
        return "<http>";
    std::string out;
    for (const std::string& b : blocks)
        out += (out.empty() ? "" : "|") + b;
    return out;
}

TEST(cRemoteBlockReaderTest, Blocks) {
    using namespace std::string_literals;
    struct {
        std::vector<std::string> pieces;
        bool endBurst;
        const char* blocks;
    } const cases[] = {
        // Without NUL a burst is one block, however it was cut.
        {{"print(1);"}, true, "print(1);"},
        {{"pri", "nt(1);"}, true, "print(1);"},
        {{"print(1);"}, false, ""},
        // NUL ends a script; what follows waits for its own NUL, also at the burst's end.
        {{"a\0b\0c"s}, true, "a|b"},
        {{"aa", "aa\0"s, "bb"}, true, "aaaa"},
        {{"aa\0"s, "bb", "\0"s}, true, "aa|bb"},
        {{"keep\0"s}, true, "keep"},
        // HTTP requests, also with "keep" before them or split over receives.
        {{"GET / HTTP/1.1\r\nHost: a\r\n\r\n"}, false, "<http>"},
        {{"POST /x HTTP/1.0\r\n"}, false, "<http>"},
        {{"keepGET / HTTP/1.1\n"}, false, "<http>"},
        {{"GE", "T / HT", "TP/1.1\n"}, false, "<http>"},
        {{"print(1);\nhost: x\n"}, false, "<http>"},
        {{"GET / HTTP/1.1"}, true, "<http>"},
        // Not HTTP: a lower-case word, HTTP/1. not on the first line, a "Host:" inside a line.
        {{"get / HTTP/1.1\n"}, true, "get / HTTP/1.1\n"},
        {{"print(1);\nGET / HTTP/1.1\n"}, true, "print(1);\nGET / HTTP/1.1\n"},
        {{"print(\"Host: x\");"}, true, "print(\"Host: x\");"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces.front());
        EXPECT_EQ(cut(c.pieces, c.endBurst), c.blocks);
    }
}

TEST(cRemoteBlockReaderTest, TextIsCapped) {
    const std::string piece(64 * 1024, 'x');
    std::vector<std::string> pieces(cRemoteBlockReader::cMaxText / piece.size(), piece);
    EXPECT_EQ(cut(pieces).size(), cRemoteBlockReader::cMaxText);
    pieces.push_back("y");
    EXPECT_EQ(cut(pieces), "<too large>");
}

TEST(cRemoteBlockReaderTest, ReadersShareTheBudget) {
    cRemoteTextBudget budget(8192);
    std::vector<std::string> blocks;
    const std::string text(3000, 'x');
    {
        cRemoteBlockReader first(budget);
        cRemoteBlockReader second(budget);
        ASSERT_EQ(first.feed(text.data(), text.size(), blocks), tStatus::Ok);
        EXPECT_GE(budget.held(), text.size());
        ASSERT_EQ(second.feed(text.data(), text.size(), blocks), tStatus::Ok);
        // Room for the held text grows geometrically: the next piece does not fit.
        EXPECT_EQ(second.feed(text.data(), text.size(), blocks), tStatus::OverBudget);
        EXPECT_FALSE(second.hasPending());
        EXPECT_LE(budget.held(), budget.limit());
        // A block cut by NUL leaves the held text and gives its memory back.
        const char nul = '\0';
        ASSERT_EQ(first.feed(&nul, 1, blocks), tStatus::Ok);
        ASSERT_EQ(blocks.size(), 1U);
        EXPECT_EQ(blocks[0].size(), text.size());
        EXPECT_EQ(budget.held(), 0U);
        ASSERT_EQ(second.feed(text.data(), text.size(), blocks), tStatus::Ok);
        EXPECT_GE(budget.held(), text.size());
    }
    EXPECT_EQ(budget.held(), 0U); // readers give their share back when they go
}

} // namespace
