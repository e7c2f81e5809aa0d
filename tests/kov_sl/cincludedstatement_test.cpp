// The include directive: files found in the local and global search paths, the names it
// refuses, errors inside included files and the include depth limit.
#include "ksltestsupport.h"
#include "scripttestsupport.h"

#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

class cIncludeTest : public ksltest::cScratchScriptTest {
protected:
    cIncludeTest() {
        writeFile("local/lib.ksl", "int twice(int a) { return a * 2; }\n");
        writeFile("global/sys.ksl", "int inc(int a) { return a + 1; }\n");
        writeFile("local/sub/nested.ksl", "#include \"lib.ksl\"\nint three = 3;\n");
        interpreter.localIncludeSearchPaths().addPath(ucs(folder("local")));
        interpreter.localIncludeSearchPaths().addPath(ucs(folder("local/sub")));
        interpreter.globalIncludeSearchPaths().addPath(ucs(folder("global")));
    }

    /// A fan-out of includes: fan0.ksl to fan<levels-1>.ksl each include the next twice,
    /// the last holds a comment.
    void writeFanOut(unsigned int levels) {
        for (unsigned int i = 0; i + 1 < levels; ++i) {
            const std::string next = "#include \"fan" + std::to_string(i + 1) + ".ksl\"\n";
            writeFile("local/fan" + std::to_string(i) + ".ksl", next + next);
        }
        writeFile("local/fan" + std::to_string(levels - 1) + ".ksl", "// leaf\n");
    }
};

TEST_F(cIncludeTest, IncludedDefinitionsTakeEffectWhereTheDirectiveStands) {
    struct {
        const char* script;
        const char* x;
    } const cases[] = {
        {"#include \"lib.ksl\"\nint x = twice(21);", "42"},
        {"#include <sys.ksl>\nint x = inc(41);", "42"},
        {"int x = twice(4); #include \"lib.ksl\"", "8"}, // functions are set up before the run
        {"#include \"nested.ksl\" int x = twice(three);", "6"}, // includes inside includes
        {"#include \"sub/../lib.ksl\" int x = twice(1);", "2"}, // ".." inside the path is fine
        {"int x = 0; { #include \"lib.ksl\" x = twice(5); }", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(global("x"), c.x);
    }
}

TEST_F(cIncludeTest, IncludedFunctionsAreFoundAgainInEveryCall) {
    struct {
        const char* script;
        const char* x;
    } const cases[] = {
        {"#include \"lib.ksl\"\nint f(int n) { int r = 0; for (int i = 1; i <= n; i++) "
         "{ r = r + twice(i); } return r; } int x = f(3) * 100 + f(2);",
         "1206"},
        // the block's included function hides the global one in the block only
        {"int twice(int a) { return a; } int g(int a) { return twice(a); } int x = g(5); "
         "{ #include \"lib.ksl\" x = x * 100 + twice(5) * 10 + g(5); } x = x * 10 + g(1);",
         "6051"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(global("x"), c.x);
    }
}

TEST_F(cIncludeTest, MalformedOrEscapingNamesRaise127) {
    writeFile("outside.ksl", "int y = 1;");
    const std::string cases[] = {
        "#include \"lib.ksl>",     // mixed delimiters
        "#include <sys.ksl\"",     // the other way round
        "#include lib.ksl",        // no delimiters
        "#include \"lib.ksl",      // no closing delimiter
        "#include \"../outside.ksl\"", // leaves the search path
        "#include \"sub/../../outside.ksl\"",
        "#include \"" + folder() + "/outside.ksl\"", // absolute
    };
    for (const std::string& script : cases) {
        SCOPED_TRACE(script);
        EXPECT_EQ(errorOf(script), 127);
    }
}

TEST_F(cIncludeTest, NamesFoundInNoSearchPathAreNotOpened) {
    // A file of that name in the working directory or the other list is never taken. The
    // error names the directive's place and the file that was asked for.
    const std::string cases[] = {"#include \"sys.ksl\"", "#include <lib.ksl>",
                                 "#include \"missing.ksl\"", "#include \"lib\""};
    for (const std::string& script : cases) {
        SCOPED_TRACE(script);
        try {
            run("int a = 1;\n  " + script);
            ADD_FAILURE() << "no error";
        } catch (const ksl::cSyntaxErrorException& e) {
            EXPECT_EQ(e.errorCode(), 137);
            EXPECT_EQ(e.line(), 2u);
            ASSERT_NE(e.history(), nullptr);
            EXPECT_EQ(ksltest::keyOf(*e.history()), "Unable to open include file \"%name%\"!");
            EXPECT_EQ(ksltest::bound(*e.history()->liMessage(), "%name%"),
                      script.substr(10, script.size() - 11));
        }
    }
}

TEST_F(cIncludeTest, ErrorsInTheFileAreWrappedWithTheDirectivesPosition) {
    writeFile("local/bad.ksl", "int a = 1;\nint b = (2;\n");
    try {
        run("int x;\n  #include \"bad.ksl\"\n");
        FAIL() << "no error";
    } catch (const ksl::cSyntaxErrorException&) {
        FAIL() << "not wrapped";
    } catch (const kstd::cAbstractException& e) {
        ASSERT_NE(e.liMessage(), nullptr);
        EXPECT_EQ(ksltest::keyOf(e),
                  "In include file \"%name%\" included at %line%:%col%.");
        EXPECT_EQ(ksltest::bound(*e.liMessage(), "%name%|%line%|%col%"), "bad.ksl|2|13");
        const auto* inner = dynamic_cast<const ksl::cSyntaxErrorException*>(e.history());
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->line(), 2u);
    }
}

TEST_F(cIncludeTest, UnbalancedBlocksInTheFileRaise115Unwrapped) {
    writeFile("local/open.ksl", "int a = 1; {\n");
    writeFile("local/close.ksl", "int a = 1; }\n");
    for (const char* script : {"#include \"open.ksl\"", "{ #include \"close.ksl\" }"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(errorOf(script), 115);
    }
}

TEST_F(cIncludeTest, SelfIncludeRaises128NamingEachPlaceOnce) {
    // Levels 1 to 20 open the files; the include at level 21 is refused. The wrappers name
    // each place once, with the including file: the program's directive and those of the
    // ring, not 20 copies.
    writeFile("local/self.ksl", "int s = 1;\n#include \"self.ksl\"\n");
    writeFile("local/ping.ksl", "#include \"pong.ksl\"\n");
    writeFile("local/pong.ksl", "\n#include \"ping.ksl\"\n");
    const std::string self = folder("local") + "/self.ksl";
    const std::string ping = folder("local") + "/ping.ksl";
    const std::string pong = folder("local") + "/pong.ksl";
    const struct {
        const char* script;
        std::string places;
    } cases[] = {
        {"#include \"self.ksl\"", "self.ksl|main.ksl|1|11 self.ksl|" + self + "|2|11 "},
        {"int p;\n#include \"ping.ksl\"",
         "ping.ksl|main.ksl|2|11 ping.ksl|" + pong + "|2|11 pong.ksl|" + ping + "|1|11 "},
    };
    interpreter.setSourceName("main.ksl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            run(c.script);
            ADD_FAILURE() << "no error";
        } catch (const kstd::cAbstractException& e) {
            std::string places;
            const kstd::cAbstractException* link = &e;
            for (; link && dynamic_cast<const ksl::cSyntaxErrorException*>(link) == nullptr;
                 link = link->history()) {
                EXPECT_EQ(ksltest::keyOf(*link),
                          "In include file \"%name%\" included at %file%:%line%:%col%.");
                places += ksltest::bound(*link->liMessage(), "%name%|%file%|%line%|%col%") + " ";
            }
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(dynamic_cast<const ksl::cSyntaxErrorException*>(link)->errorCode(), 128);
            EXPECT_EQ(places, c.places);
        }
    }
}

/// The innermost error of type T in e's chain; null when there is none.
template <class T> const T* innermost(const kstd::cAbstractException& e) {
    const T* found = nullptr;
    for (const kstd::cAbstractException* x = &e; x != nullptr; x = x->history())
        if (const auto* error = dynamic_cast<const T*>(x))
            found = error;
    return found;
}

TEST_F(cIncludeTest, AllScriptTextCountsAgainstTheTextLimitWithEveryInclude) {
    writeFanOut(12);
    writeFile("local/big.ksl", std::string(5000, ' '));
    const std::string lib = "int twice(int a) { return a * 2; }\n";
    const std::string program = "#include \"lib.ksl\"\nint x = twice(21);";
    const struct {
        const char* name;
        std::string script;
        std::uint64_t limit;
        /// The start of the include's name the error gives; "" for the program, nullptr
        /// for no error.
        const char* refused;
    } cases[] = {
        {"ExactlyTheLimit", program, program.size() + lib.size(), nullptr},
        {"OneByteMore", program, program.size() + lib.size() - 1, "lib.ksl"},
        {"Program", program, program.size() - 1, ""},
        // 2^11 leaf parses: far more than the text of the files
        {"FanOut", "#include \"fan0.ksl\"", 20000, "fan"},
        {"FanOutWithinTheDefault", "#include \"fan0.ksl\"", 0, nullptr},
        // refused before it is read
        {"LargeFile", "#include \"big.ksl\"", 4096, "big.ksl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ksl::cScriptLimits limits;
        if (c.limit != 0)
            limits.miMaxParsedBytes = c.limit;
        interpreter.setLimits(limits);
        try {
            run(c.script);
            EXPECT_EQ(c.refused, nullptr) << "no error";
        } catch (const kstd::cAbstractException& e) {
            ASSERT_NE(c.refused, nullptr) << ksltest::keyOf(e);
            const auto* syntax = innermost<ksl::cSyntaxErrorException>(e);
            ASSERT_NE(syntax, nullptr) << ksltest::keyOf(e);
            EXPECT_EQ(syntax->errorCode(), 136);
            // The reason follows the error's place.
            const kstd::cAbstractException* reason = syntax->history();
            ASSERT_NE(reason, nullptr);
            if (*c.refused == '\0') {
                EXPECT_EQ(ksltest::keyOf(*reason), "Script text larger than %limit% bytes!");
            } else {
                EXPECT_EQ(ksltest::keyOf(*reason),
                          "Include \"%name%\" takes the script text past %limit% bytes!");
                EXPECT_EQ(ksltest::bound(*reason->liMessage(), "%name%").rfind(c.refused, 0), 0u);
            }
        }
    }
}

TEST_F(cIncludeTest, ParsingIncludesCountsAgainstTheTimeLimit) {
    // 2^16 leaf parses take far longer than the limit.
    writeFanOut(17);
    // The texts outlive the interpreter.
    static const kstd::cAsciiString program("#include \"fan0.ksl\" int x = 1;");
    try {
        interpreter.reset(kstd::tConstArrayRef<char>(program, 0, program.length()), 50);
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        const auto* runtime = innermost<ksl::cRuntimeErrorException>(e);
        ASSERT_NE(runtime, nullptr) << ksltest::keyOf(e);
        EXPECT_EQ(runtime->errorCode(), 1601);
    }
    // The same includes parsed inside a function body count against execute's limit.
    static const kstd::cAsciiString inFunction(
        "int f() { #include \"fan0.ksl\" return 1; } int x = f();");
    interpreter.reset(kstd::tConstArrayRef<char>(inFunction, 0, inFunction.length()));
    try {
        interpreter.execute(50);
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        const auto* runtime = innermost<ksl::cRuntimeErrorException>(e);
        ASSERT_NE(runtime, nullptr) << ksltest::keyOf(e);
        EXPECT_EQ(runtime->errorCode(), 1601);
    }
}

TEST_F(cIncludeTest, IncludeCannotStandInAStructBody) {
    EXPECT_EQ(errorOf("struct S { #include \"lib.ksl\" };"), 1304);
}

} // namespace
