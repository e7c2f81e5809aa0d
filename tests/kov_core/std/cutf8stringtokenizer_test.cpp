// cUTF8StringTokenizer with its context: byte matching of Unicode and C-string specials,
// decoding of tokens (and its errors), escapes given as Unicode text.
#include "../exceptiontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/cutf8stringtokenizer.h"
#include "kov_core/std/cutf8stringtokenizercontext.h"
#include "kov_core/ucs/cstring.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

using kstd::cUTF8StringTokenizer;
using kstd::cUTF8StringTokenizerContext;
using kucs::cString;
using tBytes = cUTF8StringTokenizer::tByteArray;
using tByteRef = cUTF8StringTokenizer::tByteRef;

namespace {

tBytes bytes(const char* s) { return tBytes(s, static_cast<unsigned int>(std::strlen(s))); }

cString points(std::initializer_list<unsigned int> cps) {
    cString s;
    for (unsigned int c : cps)
        s.append(c);
    return s;
}

} // namespace

static_assert(!std::is_constructible_v<cUTF8StringTokenizer, tBytes&&>);

TEST(cUTF8StringTokenizerTest, UnicodeKeySplitsUTF8AndTokensAreDecoded) {
    cUTF8StringTokenizerContext ctx;
    ctx.addKey(cString("="), 1);
    ctx.addSeparator(points({0xB7})); // middle dot, two bytes
    ctx.addSeparator(" ");            // C string, bytes unchanged
    const tBytes input = bytes("\xC3\xA4=\xC3\xB6\xC2\xB7 x");
    cUTF8StringTokenizer tok(input);
    tok.setContext(ctx);

    cString token;
    unsigned int id = 9;
    ASSERT_TRUE(tok.getNextToken(token, id));
    EXPECT_EQ(token, points({0xE4}));
    EXPECT_EQ(id, 0u);
    ASSERT_TRUE(tok.getNextToken(token, id));
    EXPECT_EQ(token, "=");
    EXPECT_EQ(id, 1u);
    tok >> token;
    EXPECT_EQ(token, points({0xF6}));
    ASSERT_TRUE(tok.getNextToken(token, id));
    EXPECT_EQ(token, "x");
    EXPECT_FALSE(tok.getNextToken(token, id));
    EXPECT_EQ(token, "x");
    EXPECT_EQ(ctx.special(1).numHints(), 1u);
}

TEST(cUTF8StringTokenizerTest, TokenCutInsideACharacterFailsToDecode) {
    cUTF8StringTokenizerContext ctx;
    ctx.addSeparator("\xA4"); // the second byte of U+00E4
    const tBytes input = bytes("\xC3\xA4");
    cUTF8StringTokenizer tok(input);
    tok.setContext(ctx);
    cString token("old");
    unsigned int id = 0;
    try {
        (void)tok.getNextToken(token, id);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "UTF8 decode error - unexpected end of data at index 1!");
    }
    EXPECT_TRUE(token.empty());
}

TEST(cUTF8StringTokenizerTest, ViewConstructorAndExpectToken) {
    cUTF8StringTokenizerContext ctx;
    ctx.addSeparator(",");
    ctx.addKey(points({0x2192}), 7); // arrow, three bytes
    const tBytes all = bytes("skip,a\xE2\x86\x92");
    cUTF8StringTokenizer tok(tByteRef(all, 5));
    tok.setContext(ctx);
    cString token;
    EXPECT_EQ(tok.expectToken(token), 0u);
    EXPECT_EQ(token, "a");
    EXPECT_EQ(tok.expectToken(token), 7u);
    EXPECT_EQ(token, points({0x2192}));
    EXPECT_THROW((void)tok.expectToken(token), kstd::cRuntimeException);

    const tBytes empty;
    cUTF8StringTokenizer none(empty);
    none.setContext(ctx);
    EXPECT_THROW((void)none.expectToken(token), kstd::cRuntimeException);
    none.process();
    EXPECT_TRUE(none.empty());
}

TEST(cUTF8StringTokenizerTest, UnicodeEscapeIsMatchedAsBytesAndRemovedAsCodePoints) {
    cUTF8StringTokenizerContext ctx;
    ctx.addSeparator(" ");
    ctx.setSingleQuote(points({0xA7})); // section sign, two bytes
    EXPECT_EQ(ctx.singleQuote(), bytes("\xC2\xA7"));
    const tBytes input = bytes("a\xC2\xA7 b\xC2\xA7\xC2\xA7 c");
    cUTF8StringTokenizer tok(input);
    tok.setContext(ctx);
    cString token;
    unsigned int id = 0;
    ASSERT_TRUE(tok.getNextToken(token, id));
    EXPECT_EQ(token.length(), 8u); // both blanks are escaped: one token
    tok.removeQuotes(token);
    EXPECT_EQ(token, points({'a', ' ', 'b', 0xA7, ' ', 'c'}));

    cUTF8StringTokenizer bare(input);
    cString kept("a\xC2");
    bare.removeQuotes(kept); // no context: unchanged
    EXPECT_EQ(kept, cString("a\xC2"));
}
