// Tests of reading type references from script text: telling a declaration from an
// expression, and parsing the words, bracket pairs and reference mark.
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/core/ctypespecification.h"
#include "ksltestsupport.h"
#include "lexertestsupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ksltest::str;

class cTypeSpecificationTest : public testing::Test, public ksltest::cLexerReader {
protected:
    void read(const char* text) { cLexerReader::read(text, lexer.mCtxExpression); }

    ksltest::cEnvironment env;
};

TEST_F(cTypeSpecificationTest, TellsDeclarationsFromExpressions) {
    struct tCase {
        const char* text;
        bool declaration;
    };
    const tCase cases[] = {
        {"int x", true},
        {"const x", true}, // the words alone decide
        {"static int x;", true},
        {"int[][] a;", true},
        {"int [ ] [ ] a", true},
        {"int & r = x", true},
        {"int[] & r = x", true},
        {"a & b;", false},
        {"int & r;", false},
        {"x = 1", false},
        {"f(1)", false},
        {"a[1]", false},
        {"a[]", false},
        {"int[", false},
        {"int[]", false},
        {"int", false}, // a lone word at the end of the text
        {"", false},
        {"(int) x", false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text);
        EXPECT_EQ(ksl::cTypeSpecification::isTypeSpecification(env.typeMgr, lexer), c.declaration);
        EXPECT_EQ(lexer.pos(), 0u);
    }
    // From a position inside the text, which stays.
    read("x; int y");
    lexer.setPos(2);
    EXPECT_TRUE(ksl::cTypeSpecification::isTypeSpecification(env.typeMgr, lexer));
    EXPECT_EQ(lexer.pos(), 2u);
}

TEST_F(cTypeSpecificationTest, ParsesWordsGradeAndReference) {
    struct tCase {
        const char* text;
        const char* name;
        unsigned int grade;
        bool isConst, isStatic, isReference;
        const char* next; ///< the first unread token
    };
    const tCase cases[] = {
        {"int x", "int", 0, false, false, false, "x|0"},
        {"const static int x", "int", 0, true, true, false, "x|0"},
        {"static const int x", "int", 0, true, true, false, "x|0"},
        {"const const int x", "int", 0, true, false, false, "x|0"},
        {"int[][] a", "int", 2, false, false, false, "a|0"},
        {"int [ ] [ ]a", "int", 2, false, false, false, "a|0"},
        {"int& r = x", "int", 0, false, false, true, "r|0"},
        {"string[]& r", "string", 1, false, false, true, "r|0"},
        {"int = 1", "int", 0, false, false, false, "=|61"},
        {"int", "int", 0, false, false, false, "|0"},
        {"", "", 0, false, false, false, "|0"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text);
        ksl::cTypeSpecification typeRef;
        typeRef.parse(lexer);
        EXPECT_EQ(str(typeRef.name()), c.name);
        EXPECT_EQ(typeRef.isEmpty(), c.name[0] == 0);
        EXPECT_EQ(typeRef.arrayGrade(), c.grade);
        EXPECT_EQ(typeRef.isConst(), c.isConst);
        EXPECT_EQ(typeRef.isStatic(), c.isStatic);
        EXPECT_EQ(typeRef.isReference(), c.isReference);
        EXPECT_EQ(next(), c.next);
        if (!typeRef.isEmpty()) {
            // A view into the text, not a copy.
            EXPECT_EQ(typeRef.name().offset(), std::string(c.text).find(c.name));
        }
    }
}

TEST_F(cTypeSpecificationTest, SizedOrOpenBracketIsSyntaxError) {
    struct tCase {
        const char* text;
        unsigned int pos; ///< behind the offending token
    };
    const tCase cases[] = {
        {"int[3] a", 5},
        {"int[", 4}, // end of the text
        {"int[][x", 7},
        {"int[[]]", 5},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text);
        ksl::cTypeSpecification typeRef;
        try {
            typeRef.parse(lexer);
            ADD_FAILURE() << "no error";
        } catch (const ksl::cSyntaxErrorException& e) {
            EXPECT_EQ(e.errorCode(), 120);
            EXPECT_EQ(lexer.pos(), c.pos);
        }
    }
}

} // namespace
