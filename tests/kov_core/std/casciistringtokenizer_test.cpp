// cAsciiStringTokenizer with its context: copied tokens, the unchanged token at the end,
// expectToken's end-of-input error, process, and escape removal.
#include "../exceptiontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/casciistringtokenizer.h"
#include "kov_core/std/casciistringtokenizercontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

using kstd::cAsciiString;
using kstd::cAsciiStringTokenizer;
using kstd::cAsciiStringTokenizerContext;

namespace {
std::string str(const cAsciiString& s) { return std::string(s.c_str(), s.length()); }

} // namespace

// The tokenizer views the text: a temporary would be gone before the first read.
static_assert(!std::is_constructible_v<cAsciiStringTokenizer, cAsciiString&&>);
static_assert(!std::is_constructible_v<cAsciiStringTokenizer, const char*>);

TEST(cAsciiStringTokenizerTest, TokensAreCopiesAndTheLastStaysAtTheEnd) {
    cAsciiStringTokenizerContext ctx;
    kstd::cAbstractTokenSpec& blank = ctx.addSeparator(" ");
    kstd::cAbstractTokenSpec& equals = ctx.addKey("=", 3);
    EXPECT_EQ(ctx.special(1).priority(), 0u);

    cAsciiString text("a  b=");
    cAsciiStringTokenizer tok(text);
    tok.setContext(ctx);
    cAsciiString token("old");
    unsigned int id = 9;
    ASSERT_TRUE(tok.getNextToken(token, id));
    EXPECT_EQ(str(token), "a");
    EXPECT_EQ(id, 0u);
    tok >> token;
    EXPECT_EQ(str(token), "b");
    ASSERT_TRUE(tok.getNextToken(token, id));
    EXPECT_EQ(str(token), "=");
    EXPECT_EQ(id, 3u);
    text[0] = 'z'; // copies do not follow the text
    EXPECT_EQ(str(token), "=");

    id = 9;
    EXPECT_FALSE(tok.getNextToken(token, id));
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(str(token), "=");
    EXPECT_EQ(blank.numHints(), 2u);
    EXPECT_EQ(equals.numHints(), 1u);

    // Only separators left: false, token unchanged, position at the end.
    const cAsciiString tail("x  ");
    cAsciiStringTokenizer rest(tail);
    rest.setContext(ctx);
    ASSERT_TRUE(rest.getNextToken(token, id));
    EXPECT_FALSE(rest.getNextToken(token, id));
    EXPECT_EQ(str(token), "x");
    EXPECT_TRUE(rest.empty());
}

TEST(cAsciiStringTokenizerTest, ExpectTokenRaisesUnexpectedEndOfInput) {
    cAsciiStringTokenizerContext ctx;
    ctx.addSeparator(" ");
    ctx.addKey("=", 5);
    const struct Case {
        const char* input;
        bool throws;
        unsigned int id;
    } cases[] = {
        {"", true, 0},
        {"   ", true, 0},
        {"=", false, 5},
        {" word ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const cAsciiString text(c.input);
        cAsciiStringTokenizer tok(text);
        tok.setContext(ctx);
        cAsciiString token;
        if (c.throws) {
            try {
                (void)tok.expectToken(token);
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), "Unexpected end of input!");
            }
        } else {
            EXPECT_EQ(tok.expectToken(token), c.id);
            EXPECT_FALSE(token.empty());
        }
    }
}

TEST(cAsciiStringTokenizerTest, ProcessOnlyCountsHints) {
    cAsciiStringTokenizerContext ctx;
    kstd::cAbstractTokenSpec& nl = ctx.addKey("\n", 1);
    kstd::cAbstractTokenSpec& blank = ctx.addSeparator(" ");
    const cAsciiString text("a b\nc\n\nd ");
    cAsciiStringTokenizer tok(text);
    tok.setContext(ctx);
    tok.process();
    EXPECT_TRUE(tok.empty());
    EXPECT_EQ(nl.numHints(), 3u);
    EXPECT_EQ(blank.numHints(), 2u);

    const cAsciiString plain("no context");
    cAsciiStringTokenizer bare(plain);
    bare.process();
    EXPECT_TRUE(bare.empty());
}

TEST(cAsciiStringTokenizerTest, RemoveQuotesUsesTheContextEscape) {
    cAsciiStringTokenizerContext ctx;
    ctx.addSeparator(" ");
    ctx.setSingleQuote("\\");
    const cAsciiString text("a\\ b\\\\ c d");
    cAsciiStringTokenizer tok(text);

    cAsciiString untouched("a\\ b");
    tok.removeQuotes(untouched); // no context yet
    EXPECT_EQ(str(untouched), "a\\ b");

    tok.setContext(ctx);
    cAsciiString token;
    unsigned int id = 0;
    ASSERT_TRUE(tok.getNextToken(token, id));
    EXPECT_EQ(str(token), "a\\ b\\\\ c");
    tok.removeQuotes(token);
    EXPECT_EQ(str(token), "a b\\ c");
}
