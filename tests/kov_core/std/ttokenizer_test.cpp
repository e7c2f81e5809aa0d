// tTokenizer and tTokenizerContext: separator skipping, nearest-special search with
// priorities and its window, escapes, hints, positions, context sharing, escape removal.
#include "../exceptiontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/ttokenizer.h"
#include "kov_core/std/ttokenizercontext.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using kstd::cAbstractTokenSpec;
using kstd::cAsciiString;

namespace {

using tView = kstd::tConstArrayRef<char, kstd::tArrayAsciiStringTraits<char>>;
using tContext = kstd::tTokenizerContext<cAsciiString>;
using tTok = kstd::tTokenizer<tView, cAsciiString>;

std::string str(const tView& v) {
    std::string s;
    for (unsigned int i = 0; i < v.length(); ++i)
        s += v[i];
    return s;
}

std::string str(const cAsciiString& s) { return std::string(s.c_str(), s.length()); }

/// Reads every token as "text" or "text#id" (id not 0), and checks the final read.
std::vector<std::string> readAll(tTok& tok) {
    std::vector<std::string> out;
    tView token;
    unsigned int id = 99;
    while (tok.getNext(token, id)) {
        out.push_back(id == 0 ? str(token) : str(token) + "#" + std::to_string(id));
        id = 99;
    }
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(token.length(), 0u);
    EXPECT_TRUE(tok.empty());
    return out;
}

} // namespace

TEST(tTokenizerTest, SplitsAtSeparatorsAndKeysAndHintsEachSpecialMet) {
    tContext ctx;
    cAbstractTokenSpec& blank = ctx.addSeparator(" ", 0);
    cAbstractTokenSpec& comma = ctx.addSeparator(",", 0);
    cAbstractTokenSpec& equals = ctx.addKey("=", 1, 0);
    unsigned int separatorsMet = 0;
    blank.leaveCount(&separatorsMet);
    comma.leaveCount(&separatorsMet);

    const cAsciiString text("a = b,,c");
    tTok tok{tView(text, 0)};
    tok.setContext(ctx);
    EXPECT_EQ(readAll(tok), (std::vector<std::string>{"a", "=#1", "b", "c"}));
    EXPECT_EQ(tok.pos(), text.length());
    EXPECT_EQ(blank.numHints(), 2u);
    EXPECT_EQ(comma.numHints(), 2u);
    EXPECT_EQ(equals.numHints(), 1u);
    EXPECT_EQ(separatorsMet, 4u);
    EXPECT_EQ(blank.type(), cAbstractTokenSpec::Separator);
    EXPECT_EQ(equals.type(), cAbstractTokenSpec::Key);

    blank.setHints(7);
    blank.leaveCount(nullptr);
    blank.hint();
    EXPECT_EQ(blank.numHints(), 8u);
    EXPECT_EQ(separatorsMet, 4u);
}

TEST(tTokenizerTest, SpecialsDecideTokensByPositionPriorityOrderAndEscape) {
    struct Spec {
        const char* text;
        bool key;
        unsigned int id;
        unsigned int priority;
    };
    const struct Case {
        const char* name;
        std::vector<Spec> specs;
        const char* quote;
        const char* input;
        std::vector<std::string> tokens;
    } cases[] = {
        {"empty input", {{" ", false, 0, 0}}, "", "", {}},
        {"separators only", {{" ", false, 0, 0}, {",", false, 0, 0}}, "", " ,, ,", {}},
        {"leading and trailing separators", {{" ", false, 0, 0}}, "", "  a  b  ", {"a", "b"}},
        {"multi-character separator", {{"--", false, 0, 0}}, "", "a----b-c", {"a", "b-c"}},
        {"key inside a word", {{"=", true, 1, 0}}, "", "a=b==", {"a", "=#1", "b", "=#1", "=#1"}},
        {"prefix key first wins at equal priority",
         {{":", true, 1, 0}, {":=", true, 2, 0}},
         "",
         "x:=y",
         {"x", ":#1", "=y"}},
        {"longer key with higher priority",
         {{":", true, 1, 0}, {":=", true, 2, 1}},
         "",
         "x:=y",
         {"x", ":=#2", "y"}},
        // Neither text is a single character: the later, higher special is not tried at
        // the best candidate's position.
        {"window hides a later multi-character key",
         {{"ab", true, 1, 0}, {"abc", true, 2, 1}},
         "",
         "xabcx",
         {"x", "ab#1", "cx"}},
        // A single-character special is found at the best candidate's position.
        {"single-character key wins by priority",
         {{"==", true, 1, 0}, {"=", true, 2, 1}},
         "",
         "a==b",
         {"a", "=#2", "=#2", "b"}},
        {"single-character best lets a longer key in",
         {{"=", true, 1, 0}, {"==", true, 2, 1}},
         "",
         "a==b",
         {"a", "==#2", "b"}},
        {"earlier start beats priority",
         {{",", false, 0, 0}, {";", true, 5, 9}},
         "",
         "a;b,c",
         {"a", ";#5", "b", "c"}},
        {"equal texts: first added wins",
         {{"=", true, 1, 0}, {"=", true, 2, 0}},
         "",
         "a=b",
         {"a", "=#1", "b"}},
        {"escaped separator is text", {{" ", false, 0, 0}}, "\\", "a\\ b c", {"a\\ b", "c"}},
        {"escaped escape still escapes", {{" ", false, 0, 0}}, "\\", "a\\\\ b", {"a\\\\ b"}},
        {"escaped key is text", {{"=", true, 1, 0}}, "\\", "a\\=b=c", {"a\\=b", "=#1", "c"}},
        {"search goes on behind an escaped match",
         {{"ab", true, 1, 0}},
         "\\",
         "x\\abab",
         {"x\\ab", "ab#1"}},
        // Not at the next character: the overlapping "aa" at index 3 is never tried.
        {"search resumes behind the whole escaped match",
         {{"aa", true, 1, 0}},
         "\\",
         "x\\aaa",
         {"x\\aaa"}},
        // At the position behind the key "\" the blank is escaped: it is neither skipped nor
        // a token end.
        {"escaped separator at the position is not skipped",
         {{"\\", true, 5, 0}, {" ", false, 0, 0}},
         "\\",
         "\\ a",
         {"\\#5", " a"}},
        {"multi-character escape", {{",", false, 0, 0}}, "''", "a'',b,c", {"a'',b", "c"}},
        {"empty special never matches",
         {{"", false, 0, 0}, {"", true, 3, 0}, {"=", true, 1, 0}},
         "",
         "a=b",
         {"a", "=#1", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tContext ctx;
        for (const Spec& s : c.specs) {
            if (s.key)
                ctx.addKey(s.text, s.id, s.priority);
            else
                ctx.addSeparator(s.text, s.priority);
        }
        ctx.setSingleQuote(c.quote);
        const cAsciiString input(c.input);
        tTok tok{tView(input, 0)};
        tok.setContext(ctx);
        EXPECT_EQ(readAll(tok), c.tokens);
        EXPECT_EQ(tok.pos(), input.length());
    }
}

TEST(tTokenizerTest, SeparatorHintsCountOnlySkippedOnes) {
    tContext ctx;
    cAbstractTokenSpec& blank = ctx.addSeparator(" ");
    cAbstractTokenSpec& key = ctx.addKey("=", 1);
    const cAsciiString input("a  =b ");
    tTok tok{tView(input, 0)};
    tok.setContext(ctx);
    tView token;
    ASSERT_TRUE(tok.getNext(token));
    EXPECT_EQ(blank.numHints(), 0u); // ended the token, left for the next read
    ASSERT_TRUE(tok.getNext(token));
    EXPECT_EQ(str(token), "=");
    EXPECT_EQ(blank.numHints(), 2u);
    EXPECT_EQ(key.numHints(), 1u);
    ASSERT_TRUE(tok.getNext(token));
    EXPECT_FALSE(tok.getNext(token));
    EXPECT_EQ(blank.numHints(), 3u);
}

TEST(tTokenizerTest, PositionLeftOverSetAndContextSwitch) {
    tContext blanks;
    blanks.addSeparator(" ");
    tContext commas;
    commas.addSeparator(",");
    const cAsciiString input("a b,c d");
    tTok tok{tView(input, 0)};
    tok.setContext(blanks);
    EXPECT_EQ(str(tok.string()), "a b,c d");

    tView token;
    ASSERT_TRUE(tok.getNext(token));
    EXPECT_EQ(str(token), "a");
    EXPECT_EQ(tok.pos(), 1u);
    EXPECT_EQ(str(tok.leftOver()), " b,c d");

    // The view token is a window into the input, not a copy.
    EXPECT_EQ(token.offset(), 0u);
    unsigned int base = 99;
    EXPECT_EQ(token.constProxyPhysical(base), &input);

    tTok copy(tok); // continues from the same position
    tok.setContext(commas);
    ASSERT_TRUE(tok.getNext(token));
    EXPECT_EQ(str(token), " b");
    ASSERT_TRUE(copy.getNext(token));
    EXPECT_EQ(str(token), "b,c");

    tok.setPos(6);
    EXPECT_EQ(&(tok >> token), &token);
    EXPECT_EQ(str(token), "d");
    EXPECT_TRUE(tok.empty());
    EXPECT_EQ(tok.leftOver().length(), 0u);

    tok.setPos(100); // behind the end: nothing to read
    EXPECT_TRUE(tok.empty());
    EXPECT_FALSE(tok.getNext(token));
    EXPECT_EQ(tok.pos(), 100u);

    const cAsciiString other("x y");
    tok.set(tView(other, 0));
    EXPECT_EQ(tok.pos(), 0u);
    EXPECT_EQ(tok.context(), &commas);
    ASSERT_TRUE(tok.getNext(token, nullptr));
    EXPECT_EQ(str(token), "x y");
}

TEST(tTokenizerTest, WithoutContextTheRestIsOneTokenAndCurrentContextFails) {
    const cAsciiString input("a b=c");
    tTok tok{tView(input, 0)};
    EXPECT_EQ(tok.context(), nullptr);
    tok.setPos(2);
    EXPECT_EQ(readAll(tok), (std::vector<std::string>{"b=c"}));
    try {
        (void)tok.currentContext();
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Assertion failed in file kov_core/std/ttokenizer:188. "
                  "(mpDynamicContext != 0)!");
    }
    tContext ctx;
    tok.setContext(ctx);
    EXPECT_EQ(&tok.currentContext(), &ctx);

    const tTok none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.leftOver().length(), 0u);
}

TEST(tTokenizerTest, ContextOwnsItsSpecialsAndCopiesShareThem) {
    tContext ctx;
    ctx.addSeparator(" ");
    ctx.addKey("=", 4, 2);
    ctx.setSingleQuote("\\");
    ASSERT_EQ(ctx.numSpecials(), 2u);
    EXPECT_EQ(str(ctx.special(1).text()), "=");
    EXPECT_EQ(ctx.special(1).id(), 4u);
    EXPECT_EQ(ctx.special(1).priority(), 2u);
    EXPECT_EQ(ctx.special(0).id(), 0u);
    EXPECT_THROW((void)ctx.special(2), kstd::cOutOfRangeException);

    {
        tContext shared(ctx); // shares: hints land on ctx's specials
        EXPECT_EQ(&shared.special(1), &ctx.special(1));
        EXPECT_EQ(str(shared.singleQuote()), "\\");
        const cAsciiString input("a=b");
        tTok tok{tView(input, 0)};
        tok.setContext(shared);
        EXPECT_EQ(readAll(tok), (std::vector<std::string>{"a", "=#4", "b"}));
        tContext assigned;
        assigned.addSeparator(","); // owned, released by the assignment
        assigned = ctx;
        EXPECT_EQ(&assigned.special(0), &ctx.special(0));
        shared.clear(); // drops the shared pointers only
        EXPECT_EQ(shared.numSpecials(), 0u);
        EXPECT_EQ(str(shared.singleQuote()), "\\");
    }
    ASSERT_EQ(ctx.numSpecials(), 2u);
    EXPECT_EQ(ctx.special(1).numHints(), 1u);
    ctx.clear();
    EXPECT_EQ(ctx.numSpecials(), 0u);
    EXPECT_EQ(str(ctx.singleQuote()), "\\");
}

TEST(tTokenizerTest, OtherInstancesSplitBytesAndCodePoints) {
    // 8-bit specials over a byte view.
    using tByteView = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;
    tContext ctx;
    ctx.addSeparator(" ");
    ctx.addKey("::", 7);
    const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes("a::b c", 6);
    kstd::tTokenizer<tByteView, cAsciiString> byteTok{tByteView(bytes, 0)};
    byteTok.setContext(ctx);
    std::vector<std::string> got;
    tByteView token;
    unsigned int id = 0;
    while (byteTok.getNext(token, id)) {
        std::string s(token.proxyProvideData(0, token.length()), token.length());
        got.push_back(s + "#" + std::to_string(id));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"a#0", "::#7", "b#0", "c#0"}));

    // Unicode strings: input and tokens are owning strings (copies).
    kstd::tTokenizerContext<kucs::cString> uctx;
    kucs::cString dot;
    dot.append(0xB7u);
    uctx.addKey(dot, 3);
    uctx.addSeparator(" ");
    uctx.setSingleQuote("\\");
    kucs::cString input("x ");
    input.append(0x1F600u);
    input.append(dot);
    input += kucs::cString("y\\");
    input.append(dot);
    kstd::tTokenizer<kucs::cString, kucs::cString> utok(input);
    utok.setContext(uctx);
    kucs::cString utoken;
    ASSERT_TRUE(utok.getNext(utoken, id));
    EXPECT_EQ(utoken, "x");
    ASSERT_TRUE(utok.getNext(utoken, id));
    ASSERT_EQ(utoken.length(), 1u);
    EXPECT_EQ(utoken[0], 0x1F600u);
    ASSERT_TRUE(utok.getNext(utoken, id));
    EXPECT_EQ(utoken, dot);
    EXPECT_EQ(id, 3u);
    ASSERT_TRUE(utok.getNext(utoken, id));
    EXPECT_EQ(utoken.length(), 3u); // y, backslash, escaped dot
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(utok.getNext(utoken, id));
    EXPECT_TRUE(utoken.empty());
}

TEST(tTokenizerTest, RemovingTheEscapeDropsEachEscapeOnce) {
    const struct Case {
        const char* quote;
        const char* text;
        const char* expected;
    } cases[] = {
        {"\\", "a\\ b", "a b"},     {"\\", "\\\\", "\\"},       {"\\", "\\n", "n"},
        {"\\", "a\\\\ b", "a\\ b"}, {"\\", "\\\\\\\\", "\\\\"}, {"\\", "\\\\\\x", "\\x"},
        {"\\", "ab\\", "ab"},       {"''", "x''''y''", "x''y"}, {"", "a\\b", "a\\b"},
        {"ab", "aabb", "ab"},       {"ab", "abab", "ab"},       {"ab", "ababab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quote) + " in " + c.text);
        cAsciiString text(c.text);
        const cAsciiString quote(c.quote);
        kstd::removeEscapeText(text, quote.c_str(), quote.length());
        EXPECT_EQ(str(text), c.expected);
    }
    kucs::cString points("a\\\\b\\c");
    const kucs::cString quote("\\");
    kstd::removeEscapeText(points, quote.data(), quote.length());
    EXPECT_EQ(points, "a\\bc");
}

namespace {

/// One special of the model below.
struct cModelSpecial {
    std::string text;
    bool key;
    unsigned int id;
    unsigned int priority;
};

/// The tokenizer's rules written plainly, searching every special afresh on every read with
/// the window of the best candidate so far: the model that the remembered searches of
/// tTokenizer must agree with.
class cTokenizerModel {
public:
    cTokenizerModel(std::string input, std::string escape)
        : mInput(std::move(input)), mEscape(std::move(escape)) {}

    bool next(const std::vector<cModelSpecial>& specials, std::string& token, unsigned int& id) {
        id = 0;
        token.clear();
        const std::size_t len = mInput.size();
        if (mPos >= len)
            return false;
        std::size_t start = mPos;
        std::size_t at = 0;
        while (const cModelSpecial* separator = find(specials, start, true, false, at)) {
            start += separator->text.size();
            if (start >= len) {
                mPos = start;
                return false;
            }
        }
        std::size_t end = len;
        if (const cModelSpecial* special = find(specials, start, false, true, at)) {
            if (at == start) {
                end = start + special->text.size();
                id = special->id;
            } else {
                end = at;
            }
        }
        token = mInput.substr(start, end - start);
        mPos = end;
        return true;
    }

private:
    bool escaped(std::size_t r) const {
        const std::size_t m = mEscape.size();
        return m != 0 && r >= m && mInput.compare(r - m, m, mEscape) == 0;
    }

    const cModelSpecial* find(const std::vector<cModelSpecial>& specials, std::size_t from,
                              bool atPosition, bool withKeys, std::size_t& pos) const {
        const cModelSpecial* best = nullptr;
        std::size_t bestPos = 0;
        for (const cModelSpecial& special : specials) {
            if (special.key && !withKeys)
                continue;
            const std::size_t m = special.text.size();
            std::size_t s = from;
            for (;;) {
                std::size_t windowEnd = mInput.size();
                if (atPosition)
                    windowEnd = s + m;
                else if (best != nullptr)
                    windowEnd = bestPos + 1 + (m > best->text.size() ? m - best->text.size() : 0);
                windowEnd = std::min(windowEnd, mInput.size());
                if (windowEnd < s + m)
                    break;
                const std::size_t r = mInput.find(special.text, s);
                if (r == std::string::npos || r + m > windowEnd)
                    break;
                if (escaped(r)) {
                    if (atPosition)
                        break;
                    s = r + m;
                    continue;
                }
                if (best == nullptr || r < bestPos || atPosition ||
                    best->priority < special.priority) {
                    best = &special;
                    bestPos = r;
                }
                break;
            }
            if (atPosition && best != nullptr)
                break;
        }
        pos = bestPos;
        return best;
    }

    std::string mInput;
    std::string mEscape;
    std::size_t mPos = 0;
};

void addTo(tContext& ctx, const std::vector<cModelSpecial>& specials) {
    for (const cModelSpecial& special : specials) {
        if (special.key)
            ctx.addKey(special.text.c_str(), special.id, special.priority);
        else
            ctx.addSeparator(special.text.c_str(), special.priority);
    }
}

} // namespace

TEST(tTokenizerTest, RememberedSearchesGiveTheTokensOfAFreshSearch) {
    // Inputs over a small alphabet so that specials, self-overlapping ones ("aa", "aba")
    // and escapes meet often; two contexts are switched at random, and the second one is
    // changed half-way through.
    const char alphabet[] = {'a', 'b', '\\', ' ', '(', '/'};
    const std::vector<std::vector<cModelSpecial>> sets = {
        {{" ", false, 0, 0}, {"(", true, 40, 0}, {"aa", true, 1, 0}, {"//", true, 4, 1}},
        {{"a", false, 0, 0}, {"aba", true, 2, 0}, {"b", true, 3, 1}, {"(/", true, 5, 2}},
        {{"/", true, 6, 0}, {"ab", true, 7, 1}, {"\\(", true, 8, 0}},
    };
    unsigned int seed = 12345;
    const auto random = [&seed](unsigned int n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::string input;
        const unsigned int length = random(60);
        for (unsigned int i = 0; i < length; ++i)
            input += alphabet[random(sizeof(alphabet))];
        const std::string escape = random(3) == 0 ? "" : (random(4) == 0 ? "\\\\" : "\\");
        std::vector<cModelSpecial> first = sets[random(3)];
        std::vector<cModelSpecial> second = sets[random(3)];
        tContext ctxFirst;
        tContext ctxSecond;
        addTo(ctxFirst, first);
        addTo(ctxSecond, second);
        ctxFirst.setSingleQuote(escape.c_str());
        ctxSecond.setSingleQuote(escape.c_str());

        const cAsciiString text(input.c_str());
        tTok tok{tView(text, 0)};
        cTokenizerModel model(input, escape);
        for (int read = 0; read < 80; ++read) {
            const bool useFirst = random(2) == 0;
            if (read == 20) {
                second = sets[random(3)];
                ctxSecond.clear();
                addTo(ctxSecond, second);
            }
            tok.setContext(useFirst ? ctxFirst : ctxSecond);
            std::string expected;
            unsigned int expectedId = 0;
            const bool more = model.next(useFirst ? first : second, expected, expectedId);
            tView token;
            unsigned int id = 99;
            ASSERT_EQ(tok.getNext(token, id), more) << input;
            ASSERT_EQ(str(token), expected) << input;
            ASSERT_EQ(id, expectedId) << input;
            if (!more)
                break;
        }
    }
}
