// Tests of the lexer: the token tables of its contexts, a randomized comparison of its scan
// with a plain model of the reading rule, comments, look-ahead, and string and number
// literals.
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/types/cbitstring.h"
#include "kslvaluetypes.h"
#include "lexertestsupport.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using ksl::cLexer;

using ksltest::str;

/// A lexer over its own copy of a text.
class cLexerFixture : public ksltest::cValueTypesTest, public ksltest::cLexerReader {
protected:
    cLexerFixture() { typeMgr.notifyType(stringType); }

    /// All tokens to the end as "text|id" items.
    std::vector<std::string> tokens() {
        std::vector<std::string> out;
        cLexer::tText token;
        unsigned int id = 0;
        while (lexer.getNext(token, id))
            out.push_back(str(token) + "|" + std::to_string(id));
        EXPECT_EQ(id, 0u);
        EXPECT_EQ(token.length(), 0u);
        return out;
    }
    static int syntaxCode(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const ksl::cSyntaxErrorException& e) {
            return e.errorCode();
        }
        return 0;
    }

    ksl::cBITString stringType{typeMgr};
};

using cLexerTest = cLexerFixture;

TEST_F(cLexerTest, ExpressionTokens) {
    struct tCase {
        const char* text;
        std::vector<std::string> tokens;
    };
    const tCase cases[] = {
        {"a==b", {"a|0", "==|1013", "b|0"}},
        {"x<<=2", {"x|0", "<<=|1005", "2|0"}},
        {"a::b", {"a|0", "::|1025", "b|0"}}, // never ":" twice
        {"c ? d : e", {"c|0", "?|63", "d|0", ":|58", "e|0"}},
        {"++i", {"++|1015", "i|0"}},
        {"i++", {"i|0", "++|1015"}},
        // keys match inside words, case-sensitively
        {"construe", {"cons|0", "true|1000"}},
        {"falsehood", {"false|1001", "hood|0"}},
        {"isTrue", {"isTrue|0"}},
        // no "//" key in expressions
        {"a // b", {"a|0", "/|47", "/|47", "b|0"}},
        // no character literals
        {"'a'", {"'a'|0"}},
        {"1.5e-3", {"1|0", ".|46", "5e|0", "-|45", "3|0"}},
        {" \t\r\n f ( x ) ;", {"f|0", "(|40", "x|0", ")|41", ";|59"}},
        {"s=\"a b\"", {"s|0", "=|61", "\"|34", "a|0", "b|0", "\"|34"}},
        {"a[1]{}", {"a|0", "[|91", "1|0", "]|93", "{|123", "}|125"}},
        {"   ", {}},
        {"", {}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text, lexer.mCtxExpression);
        EXPECT_EQ(tokens(), c.tokens);
        EXPECT_TRUE(lexer.isEmpty());
    }
}

TEST_F(cLexerTest, OtherContextTokens) {
    struct tCase {
        const char* name;
        const cLexer::cContext& context;
        const char* text;
        std::vector<std::string> tokens;
    };
    const tCase cases[] = {
        {"statement: keywords are plain text, comment key",
         lexer.mCtxStatement,
         "if (a) x = 1; // c",
         {"if|0", "(|40", "a|0", ")|41", "x|0", "=|61", "1|0", ";|59", "//|1004", "c|0"}},
        {"statement: operators are not keys",
         lexer.mCtxStatement,
         "a==b",
         {"a|0", "=|61", "=|61", "b|0"}},
        {"block: white space is text",
         lexer.mCtxBlock,
         "{ a; {b} }",
         {"{|123", " a; |0", "{|123", "b|0", "}|125", " |0", "}|125"}},
        {"line end",
         lexer.mCtxLineEnd,
         "rest of line\n\nx",
         {"rest of line|0", "\n|1", "\n|1", "x|0"}},
        {"include",
         lexer.mCtxInclude,
         "<dir/a b.h> \"c\"",
         {"<|60", "dir/a|0", "b.h|0", ">|62", "\"|34", "c|0", "\"|34"}},
        {"string: escaped quote does not end it",
         lexer.mCtxString,
         "a\\\"b\" c",
         {"a\\\"b|0", "\"|34", " c|0"}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        read(c.text, c.context);
        EXPECT_EQ(tokens(), c.tokens);
    }
}

/// The reading rule written out plainly: each special searched on its own from the start,
/// the nearest occurrence winning, the one registered first at equal positions.
struct cModelToken {
    bool found = false;
    unsigned int start = 0;
    unsigned int end = 0;
    unsigned int id = 0;
};

cModelToken modelNext(const std::string& text, unsigned int& pos,
                      const cLexer::cContext::tSpecials& context) {
    cModelToken token;
    const std::string quote(context.singleQuote().c_str(), context.singleQuote().length());
    auto escaped = [&](std::size_t at) { // behind an odd number of escape texts
        bool odd = false;
        for (; !quote.empty() && at >= quote.size() &&
               text.compare(at - quote.size(), quote.size(), quote) == 0;
             at -= quote.size())
            odd = !odd;
        return odd;
    };
    auto specialText = [&](unsigned int i) {
        const auto& s = context.special(i).text();
        return std::string(s.c_str(), s.length());
    };
    if (pos >= text.size())
        return token;
    std::size_t start = pos;
    for (bool skipped = true; skipped;) {
        skipped = false;
        for (unsigned int i = 0; i < context.numSpecials(); ++i) {
            if (context.special(i).type() != kstd::cAbstractTokenSpec::Separator)
                continue;
            const std::string s = specialText(i);
            if (text.compare(start, s.size(), s) == 0 && !escaped(start)) {
                start += s.size();
                skipped = true;
                break;
            }
        }
        if (start >= text.size()) {
            pos = static_cast<unsigned int>(start);
            return token;
        }
    }
    std::size_t best = std::string::npos;
    unsigned int bestIndex = 0;
    for (unsigned int i = 0; i < context.numSpecials(); ++i) {
        const std::string s = specialText(i);
        std::size_t at = text.find(s, start);
        while (at != std::string::npos && escaped(at))
            at = text.find(s, at + s.size());
        if (at < best) {
            best = at;
            bestIndex = i;
        }
    }
    token.found = true;
    token.start = static_cast<unsigned int>(start);
    if (best == start) {
        token.end = static_cast<unsigned int>(start + specialText(bestIndex).size());
        token.id = context.special(bestIndex).id();
    } else {
        token.end = static_cast<unsigned int>(best == std::string::npos ? text.size() : best);
    }
    pos = token.end;
    return token;
}

TEST_F(cLexerTest, ScanMatchesPlainModelOnRandomTexts) {
    const cLexer::cContext* contexts[] = {&lexer.mCtxExpression, &lexer.mCtxString,
                                          &lexer.mCtxBlock,      &lexer.mCtxStatement,
                                          &lexer.mCtxLineEnd,    &lexer.mCtxInclude};
    // Pieces of specials, prefixes of longer ones, white space, escapes and plain text.
    const char* pieces[] = {"a",  "b1",  "1",  " ",  "\t", "\n",   "\r", "\\",   "\"",    "<",
                            "<<", "<<=", "=",  "==", "&",  "&&",   "|",  "/",    "//",    ":",
                            "::", "-",   "->", ".",  "tr", "true", "ue", "fals", "false", "(",
                            ")",  "{",   "}",  "[",  "]",  ";",    "!",  "~",    "%",     "^",
                            "*",  "+",   "++", "?",  ",",  ">",    ">>="};
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        read(text, *contexts[random() % 6]);
        unsigned int modelPos = 0;
        std::vector<unsigned int> seen{0};
        for (int step = 0; step < 80; ++step) {
            SCOPED_TRACE("text \"" + text + "\" step " + std::to_string(step));
            const unsigned int choice = random() % 10;
            if (choice == 0) {
                lexer.setContext(*contexts[random() % 6]);
            } else if (choice == 1) {
                modelPos = seen[random() % seen.size()];
                lexer.setPos(modelPos);
            }
            cLexer::tText token;
            unsigned int id = 7;
            const bool found = lexer.getNext(token, id);
            const cModelToken model = modelNext(text, modelPos, lexer.context()->specials());
            ASSERT_EQ(found, model.found);
            ASSERT_EQ(lexer.pos(), modelPos);
            ASSERT_EQ(id, model.id);
            ASSERT_EQ(str(token), text.substr(model.start, model.end - model.start));
            if (found) {
                ASSERT_EQ(token.offset(), model.start); // a view into the text, not a copy
            }
            seen.push_back(modelPos);
        }
    }
}

TEST_F(cLexerTest, ContextStack) {
    read("a(", lexer.mCtxBlock);
    lexer.popContext(); // empty stack: nothing changes
    EXPECT_EQ(lexer.context(), &lexer.mCtxBlock);
    lexer.pushContext(lexer.mCtxExpression);
    lexer.pushContext(lexer.mCtxStatement);
    EXPECT_EQ(lexer.context(), &lexer.mCtxStatement);
    lexer.setContext(lexer.mCtxLineEnd);
    lexer.popContext();
    EXPECT_EQ(lexer.context(), &lexer.mCtxExpression);
    lexer.popContext();
    EXPECT_EQ(lexer.context(), &lexer.mCtxBlock);
    lexer.popContext();
    EXPECT_EQ(lexer.context(), &lexer.mCtxBlock);

    // A new text keeps the context and starts at 0.
    EXPECT_EQ(next(), "a(|0");
    read("x", lexer.mCtxStatement);
    lexer.pushContext(lexer.mCtxExpression);
    mText = kstd::cAsciiString("f (");
    lexer.set(cLexer::tText(mText, 0, mText.length()));
    EXPECT_EQ(lexer.pos(), 0u);
    EXPECT_EQ(lexer.context(), &lexer.mCtxExpression);
    EXPECT_EQ(&lexer.string().proxyAt(0), &mText.at(0));
}

TEST_F(cLexerTest, LookAheadForOpeningBrace) {
    struct tCase {
        const char* text;
        unsigned int pos;
        bool ahead;
    };
    const tCase cases[] = {
        {"f (x)", 1, true}, // separators before the bracket are skipped
        {"f(x)", 1, true},  {"f x", 1, false}, {"f", 1, false}, {"f[", 1, false}, {"(", 0, true},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text, lexer.mCtxExpression);
        lexer.setPos(c.pos);
        EXPECT_EQ(lexer.isOpeningBraceAhead(), c.ahead);
        EXPECT_EQ(lexer.pos(), c.pos);
    }
}

TEST_F(cLexerTest, SkipsLineComments) {
    struct tCase {
        const char* text;
        unsigned int pos; ///< behind the last comment
    };
    const tCase cases[] = {
        {"x", 0},
        {"  // one\n  // two\n\n\t x", 17}, // in front of the separators behind the last
        {"//\n//\nx", 6},
        {"// to the end", 13},
        {"/ / x", 0},
        {"a // b", 0}, // only comments at the position
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text, lexer.mCtxExpression);
        lexer.skipCPPComment();
        EXPECT_EQ(lexer.pos(), c.pos);
        EXPECT_EQ(lexer.context(), &lexer.mCtxExpression);
    }
    // With no context selected before, the statement context stays current.
    cLexer fresh;
    fresh.set(cLexer::tText(mText, 0, mText.length()));
    fresh.skipCPPComment();
    EXPECT_EQ(fresh.context(), &fresh.mCtxStatement);
}

TEST_F(cLexerTest, StringLiterals) {
    struct tCase {
        const char* text; ///< behind the opening quote
        const char* value;
        const char* after; ///< the next token in the expression context
    };
    const tCase cases[] = {
        {"\" x", "", "x|0"},
        {"ab\";", "ab", ";|59"},
        {"a\\\"b\"", "a\"b", "|0"},       // backslash, quote
        {"a\\\\b\"", "a\\b", "|0"},       // two backslashes give one
        {"a\\nb\"", "anb", "|0"},         // no escape sequences
        {"a\\\\\\\"b\"", "a\\\"b", "|0"}, // escaped backslash, escaped quote
        {"C:\\\\dir\\\\\"", "C:\\dir\\", "|0"}, // an escaped backslash before the quote
        {"\\\\\";", "\\", ";|59"},
        {"a\\\\\\\\\" x", "a\\\\", "x|0"},     // two escaped backslashes
        {"\\\\\\\"\"", "\\\"", "|0"},            // escaped backslash, escaped quote, end
        {" two\n lines \"", " two\n lines ", "|0"},
        {"caf\xc3\xa9\"", "caf\xc3\xa9", "|0"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text, lexer.mCtxExpression);
        kstd::tAutoPtr<ksl::cAbstractObject> object = lexer.parseQuotedString(typeMgr);
        EXPECT_EQ(object->type().typeId(), ksl::cTypeManager::String);
        EXPECT_TRUE(object->isConst());
        kstd::tArray<char> utf8;
        object->varData().mText.toUTF8(utf8);
        std::string value;
        for (unsigned int i = 0; i < utf8.length(); ++i)
            value += utf8.at(i);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(lexer.context(), &lexer.mCtxExpression);
        EXPECT_EQ(next(), c.after);
    }
}

TEST_F(cLexerTest, StringLiteralErrors) {
    struct tCase {
        const char* text;
        unsigned int pos; ///< where reading stopped
    };
    const tCase cases[] = {
        {"", 0},           {"abc", 3}, {"ab\\\"", 4}, // the escaped quote does not close it
        {"ab\\\\\\\"", 6},                          // escaped backslash, escaped quote
        {"ab\n cd \\", 8},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text, lexer.mCtxStatement);
        try {
            (void)lexer.parseQuotedString(typeMgr);
            ADD_FAILURE() << "no error";
        } catch (const ksl::cSyntaxErrorException& e) {
            EXPECT_EQ(e.errorCode(), 108);
            EXPECT_EQ(lexer.pos(), c.pos);
        }
        EXPECT_EQ(lexer.context(), &lexer.mCtxStatement);
    }
    // Content that is no UTF-8: the decode error passes through.
    read("\xff\"", lexer.mCtxExpression);
    try {
        (void)lexer.parseQuotedString(typeMgr);
        ADD_FAILURE() << "no error";
    } catch (const ksl::cSyntaxErrorException&) {
        ADD_FAILURE() << "a syntax error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_NE(ksltest::keyOf(e).find("UTF8"), std::string::npos) << ksltest::keyOf(e);
    }
}

TEST_F(cLexerTest, NumberLiterals) {
    struct tCase {
        const char* text;
        bool isDouble;
        std::int64_t integer;
        double real;
        const char* after; ///< the next token
    };
    const tCase cases[] = {
        {"42", false, 42, 0, "|0"},    {"0x1F", false, 31, 0, "|0"},
        {"0b101", false, 5, 0, "|0"},  {"0d19+", false, 19, 0, "+|43"},
        {"1.5", true, 0, 1.5, "|0"},   {"1 . 5;", true, 0, 1.5, ";|59"},
        {"1.;", true, 0, 1.0, ";|59"}, {"1.)", true, 0, 1.0, ")|41"},
        {"1.x", false, 1, 0, ".|46"},  {"1.", false, 1, 0, ".|46"},
        {"7 x", false, 7, 0, "x|0"},   {"9223372036854775807", false, 9223372036854775807, 0, "|0"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text, lexer.mCtxExpression);
        cLexer::tText first;
        unsigned int id = 0;
        ASSERT_TRUE(lexer.getNext(first, id));
        kstd::tAutoPtr<ksl::cAbstractObject> object = lexer.parseNumber(typeMgr, first);
        EXPECT_TRUE(object->isConst());
        if (c.isDouble) {
            EXPECT_EQ(object->type().typeId(), ksl::cTypeManager::Double);
            EXPECT_EQ(object->varData().mdReal, c.real);
        } else {
            EXPECT_EQ(object->type().typeId(), ksl::cTypeManager::Int);
            EXPECT_EQ(object->type().width(), 64u);
            EXPECT_EQ(object->varData().miInteger, c.integer);
        }
        EXPECT_EQ(next(), c.after);
    }
}

TEST_F(cLexerTest, InvalidNumbers) {
    for (const char* text : {"12ab", "1.5x", "0x", "9z.5", "0b102"}) {
        SCOPED_TRACE(text);
        read(text, lexer.mCtxExpression);
        cLexer::tText first;
        unsigned int id = 0;
        ASSERT_TRUE(lexer.getNext(first, id));
        EXPECT_EQ(syntaxCode([&] { (void)lexer.parseNumber(typeMgr, first); }), 109);
    }
}

} // namespace
