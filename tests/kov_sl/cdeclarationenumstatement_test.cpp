// Enums declared in scripts: the numbering of the constants, values computed from earlier
// constants, the enum type in declarations and comparisons, and the parse errors.
#include "kov_sl/statements/cdeclarationenumstatement.h"
#include "kslscripttest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using cEnumTest = ksltest::cScriptTest;

TEST_F(cEnumTest, ConstantsAreNumberedInListOrder) {
    struct {
        const char* script;
        const char* values; // of A, B and C
    } const cases[] = {
        {"enum E { A, B, C };", "0 1 2"},
        {"enum E { A, B = 5, C };", "0 5 6"},            // counting goes on from a value
        {"enum E { A = 2, B = A * 3, C };", "2 6 7"},     // earlier constants by name
        {"enum E { A = 0x10, B, C = 1 };", "16 17 1"},
        {"enum E { // first\n A, // second\n B, C, };", "0 1 2"}, // comments, trailing ","
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(global("A") + " " + global("B") + " " + global("C"), c.values);
    }
}

TEST_F(cEnumTest, TheEnumTypeDeclaresAndComparesValues) {
    struct {
        const char* script;
        const char* r;
    } const cases[] = {
        {"enum Color { Red, Green }; Color c = Green; Color r = c == Green;", "1"},
        {"enum Color { Red, Green }; Color c = Green; Color r = c != Red;", "1"},
        {"enum Color { Red, Green }; Color c; c = Green; Color r = c == Red;", "0"},
        {"enum Empty { }; Empty r;", "0"}, // an empty list declares the type
        {"int f() { enum L { X = 3 }; return X; } int r = f();", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(global("r"), c.r);
    }
}

TEST_F(cEnumTest, ParseErrors) {
    struct {
        const char* script;
        int code;
    } const cases[] = {
        {"enum E { 1, 2 };", 105},   // a constant that is no name
        {"enum E { A B };", 105},    // a missing ","
        {"enum E { A, B }", 104},    // no ";"
        {"enum E A, B };", 116},     // no "{"
        {"enum E { A, B", 111},      // the text ends
        {"enum E { A = };", 113},    // an empty value
        {"enum E { A = B };", 1300}, // a later constant is not known yet
        {"enum E { A }; enum E { B };", 1418},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(errorOf(c.script), c.code);
    }
}

} // namespace
