// cVSParser: the canonical layout read and written unchanged, the sections and keywords,
// line counting, and every syntax error with the line it names.
#include "kov_core/std/cruntimeexception.h"
#include "kvs/libkvs/cvsparser.h"
#include "kvstesthelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kvstest::readError;
using kvstest::readText;
using kvstest::str;
using kvstest::written;

namespace {

const char* const cCanonical = "Module: Script engine\n"
                               "  {\n"
                               "    Interpreter for the script language.\n"
                               "  }\n"
                               "\n"
                               "Dependencies:\n"
                               "  *  base.vsh\n"
                               "  *    tools/extra.vsh\n"
                               "\n"
                               "History:\n"
                               "F{20080212T101500} First version.\n"
                               "  B{20080301T120000} Crash on empty input.\n"
                               "    {\n"
                               "      Found by the nightly run.\n"
                               "    }\n"
                               "  S{20080302T090000} [#20080301T120000] Crash on empty input "
                               "fixed.\n";

std::vector<const cVSItem*> items(const cVSModule& module) {
    std::vector<const cVSItem*> out;
    for (const cVSItem& item : module.history().list())
        out.push_back(&item);
    return out;
}

std::vector<std::string> strings(const kstd::tList<kucs::cString>& list) {
    std::vector<std::string> out;
    for (const kucs::cString& s : list)
        out.push_back(str(s));
    return out;
}

} // namespace

TEST(cVSParserTest, CanonicalFileSurvivesReadAndWrite) {
    cVSModule module;
    readText(cCanonical, module);

    EXPECT_EQ(str(module.name()), "Script engine");
    EXPECT_EQ(strings(module.description()),
              std::vector<std::string>{"Interpreter for the script language."});
    std::vector<std::pair<std::string, unsigned int>> dependencies;
    for (const cVSDependency& d : module.dependencies())
        dependencies.emplace_back(str(d.name()), d.level());
    EXPECT_EQ(dependencies, (std::vector<std::pair<std::string, unsigned int>>{
                                {"base.vsh", 0}, {"tools/extra.vsh", 1}}));

    const std::vector<const cVSItem*> list = items(module);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->type(), cVSItem::B);
    EXPECT_EQ(list[1]->level(), 1u);
    EXPECT_EQ(str(list[1]->tsID()), "20080301T120000");
    EXPECT_EQ(strings(list[1]->description()),
              std::vector<std::string>{"Found by the nightly run."});
    EXPECT_EQ(str(list[2]->hasRefID()), "20080301T120000");
    EXPECT_EQ(str(list[2]->name()), "Crash on empty input fixed.");
    EXPECT_EQ(list[2]->itemSourceLine(), 16u);
    EXPECT_EQ(str(list[2]->itemSource()), "test.vsh");
    EXPECT_FALSE(list[2]->isNew());

    EXPECT_EQ(written(module), cCanonical);
    cVSModule again;
    readText(written(module), again);
    EXPECT_EQ(written(again), cCanonical);
}

TEST(cVSParserTest, WritesPlaceholdersAndRevertedItems) {
    cVSModule module;
    readText("History:\nF{20080212T101500} \xc3\xa4 first\n", module);
    (*module.history().list().begin()).setRevertTS();
    module.dependencies().insert(module.dependencies().end(),
                                 cVSDependency(kucs::cString("deep.vsh"), 2));
    const std::string text = written(module);
    EXPECT_EQ(text, "Module: PleaseSpecifyTheNameOfModule\n"
                    "\n"
                    "Dependencies:\n"
                    "  *      deep.vsh\n"
                    "\n"
                    "History:\n"
                    "F \xc3\xa4 first\n");

    cVSModule read;
    readText(text, read);
    EXPECT_EQ(str(read.name()), "PleaseSpecifyTheNameOfModule");
    EXPECT_EQ((*read.dependencies().begin()).level(), 2u);
    EXPECT_TRUE((*read.history().list().begin()).isNew()); // comes back as a new item
}

TEST(cVSParserTest, ReadsSectionsAndKeywords) {
    {
        SCOPED_TRACE("no keyword: all history");
        cVSModule module;
        readText("F First\n..F Second\n\n . \n", module);
        const std::vector<const cVSItem*> list = items(module);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0]->level(), 0u);
        EXPECT_EQ(list[1]->level(), 1u);
        EXPECT_EQ(list[1]->itemSourceLine(), 2u);
        EXPECT_TRUE(list[0]->isNew());
    }
    {
        SCOPED_TRACE("lower-case keywords, CR LF and CR line ends");
        cVSModule module;
        readText("module:  A  b \r\n\r\n  {\r\n  x \r\n\r\n}\r\ndependencies:\r\n"
                 "*dep.vsh*skipped.vsh *  other.vsh\rhistory:\r\n\rF{20080212T101500}   [ #x ]  [] "
                 "[y]  name  \r\n",
                 module);
        EXPECT_EQ(str(module.name()), "A b");
        EXPECT_EQ(strings(module.description()), std::vector<std::string>{"x "});
        // The token behind a file name is passed over: a "*" right after it starts no entry.
        std::vector<std::string> names;
        for (const cVSDependency& d : module.dependencies()) {
            names.push_back(str(d.name()));
            EXPECT_EQ(d.level(), 0u);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"dep.vsh", "other.vsh"}));
        const std::vector<const cVSItem*> list = items(module);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(strings(list[0]->lstFlags()), (std::vector<std::string>{"#x", "", "y"}));
        EXPECT_EQ(str(list[0]->name()), "name  ");
        EXPECT_EQ(list[0]->itemSourceLine(), 11u);
    }
    {
        SCOPED_TRACE("Module: inside a history line renames the module");
        cVSModule module;
        readText("Module: Old\nHistory:\nF{20080212T101500} see Module: New name\n", module);
        EXPECT_EQ(str(module.name()), "New name");
        EXPECT_EQ(items(module).size(), 1u);
    }
    {
        SCOPED_TRACE("keywords inside the history read no line twice");
        cVSModule module;
        readText("History:\n"
                 "F{20080212T101500} History:\n"
                 "F{20080213T101500} Dependencies: * x\n"
                 "  {\n    see History: below\n  }\n"
                 "F{20080214T101500} last\n",
                 module);
        EXPECT_EQ(items(module).size(), 3u);
        EXPECT_TRUE(module.dependencies().empty());
    }
    {
        SCOPED_TRACE("a dependency keyword inside the dependency section");
        cVSModule module;
        readText("Dependencies:\n  *  a.vsh\nDependencies:\n  *  b.vsh\nHistory:\nF x\n", module);
        unsigned int n = 0;
        for (const cVSDependency& d : module.dependencies()) {
            (void)d;
            ++n;
        }
        EXPECT_EQ(n, 2u);
    }
}

TEST(cVSParserTest, ReportsSyntaxErrorsWithTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"History:\nF a\n\tF b\n",
         "Syntax error! Tabs are not allowed in version files. (See line 3)!"},
        {"F a\n..\tF b\n", "Syntax error! Tabs are not allowed in version files. (See line 2)!"},
        {"F a\n   F b\n",
         "Invalid version level at line 2! Please use an appropriate indention level!"},
        {"History:\nF a\n  {\n    text\n", "Unclosed long description. (Start at line 3!)"},
        {"F a\n{\n x\n{\n}\n",
         "Unexpected nested description block at line 4! (Current block starts at line 2."},
        {"F a\n{ { x }\n", ""}, // "{" on the opening line is ignored
        {"History:\n\n  {\n    text\n  }\nF a\n",
         "Unable to handle description (start at: 3)! No previous item!"},
        {"F a\n}\n", "Unexpected description block close at line 2!"},
        {"F a\nF [x y] b\n",
         "Syntax error in history description line 2! (Unable to parse tag flag.)"},
        {"F [x\n", "Syntax error in history description line 1! (Unable to parse tag flag.)"},
        {"F a\nF\n", "Please write at least a short description for tag in line 2!"},
        {"F a\nF [x]\n", "Please write at least a short description for tag in line 2!"},
        {"History:\nF a\nDependencies:\n  *  a.vsh\n",
         "Please write at least a short description for tag in line 3!"},
        {"[x] F a\n", "Invalid vs tag!"},
        {"F{20081302T101500} a\n", "Unable to use invalid timestamp \"20081302T101500\"!"},
        {"Module: M\nDependencies:\n  *   a.vsh\n",
         "Wrong indention in dependency section (line 3) in module \"M\"!"},
        {"Module: M\nDependencies:\n\n  *\n", "Wrong indention in dependency section (line 4) "
                                              "in module \"M\"!"},
        {"Module: M\nDependencies:\n  *  **a.vsh\n",
         "Wrong indention in dependency section (line 3) in module \"M\"!"},
        {"F a\r\n\r\n\tF b\r\n",
         "Syntax error! Tabs are not allowed in version files. (See line 3)!"},
        {"F a\r\r\tF b\r", "Syntax error! Tabs are not allowed in version files. (See line 3)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readError(c.text), c.message);
    }
}

TEST(cVSParserTest, KeepsWhatWasReadBeforeAFault) {
    cVSModule module;
    EXPECT_THROW(readText("Module: M\nHistory:\nF a\nF b\n   F c\n", module),
                 kstd::cRuntimeException);
    EXPECT_EQ(str(module.name()), "M");
    EXPECT_EQ(items(module).size(), 2u);

    // Bytes that are no UTF-8 raise the decoder's error, not a crash.
    cVSModule bad;
    EXPECT_THROW(readText("F \xff\xfe\n", bad), kstd::cRuntimeException);
    EXPECT_TRUE(bad.history().list().empty());
}
