// The header lines of tools scripts: "MenuName:" and "Documentation:".
#include "mod_lcscriptkit/cscriptheader.h"

#include "kov_core/std/casciistring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string menu(const std::string& bytes) {
    kucs::cString name;
    return kscript::menuNameOf(bytes, name) ? name.ascii('?').c_str() : "<none>";
}

std::string doc(const std::string& bytes) {
    kucs::cString text;
    return kscript::documentationOf(bytes, text) ? text.ascii('?').c_str() : "<none>";
}

TEST(cScriptHeaderTest, MenuName) {
    EXPECT_EQ(menu("// MenuName: Erase chip\nprint(1);\n"), "Erase chip");
    EXPECT_EQ(menu("//MenuName:   a b\n// MenuName: later wins\r\n"), "later wins");
    EXPECT_EQ(menu("print(1);\n"), "<none>");
    EXPECT_EQ(menu("// MenuName: S\xC3\xA9rie\n"), "S?rie");
    // A bad UTF-8 line ends the search with what was found.
    EXPECT_EQ(menu("// MenuName: one\n// MenuName: \xff\n"), "one");
}

TEST(cScriptHeaderTest, ALanguageHasItsOwnLinesElseTheCommonOnes) {
    const std::string both = "// MenuName: Erase chip\n// MenuName[de]: Baustein l\xC3\xB6schen\n"
                             "// Documentation: Erases.\n\n// Documentation[de]: L\xC3\xB6scht.\n";
    kucs::cString text;
    ASSERT_TRUE(kscript::menuNameOf(both, text, "de"));
    EXPECT_EQ(text, kucs::cString(u"Baustein l\u00f6schen"));
    EXPECT_TRUE(kscript::menuNameOf(both, text, "fr"));
    EXPECT_EQ(text, kucs::cString("Erase chip"));
    EXPECT_TRUE(kscript::menuNameOf(both, text));
    EXPECT_EQ(text, kucs::cString("Erase chip"));
    kucs::cString doc;
    ASSERT_TRUE(kscript::documentationOf(both, doc, "de"));
    EXPECT_EQ(doc, kucs::cString(u"L\u00f6scht."));
    doc = kucs::cString();
    ASSERT_TRUE(kscript::documentationOf(both, doc));
    EXPECT_EQ(doc, kucs::cString("Erases."));
    EXPECT_EQ(kscript::languageOfLocaleFile("gui/lang/de.lng"), "de");
    EXPECT_EQ(kscript::languageOfLocaleFile("en.lng"), "en");
    EXPECT_EQ(kscript::languageOfLocaleFile(""), "");
}

TEST(cScriptHeaderTest, Documentation) {
    struct {
        const char* bytes;
        const char* text;
    } const cases[] = {
        {"// Documentation: first\n// second\n//third\n\nprint(1);", "firstsecondthird"},
        {"// Documentation: first\r\n// second\r\n//third\r\n\r\n", "first"},
        // The empty rest of the keyword's line does not end the block; a "//" line does.
        {"// Documentation:\n// a\n//\n// b\n", "a"},
        {"// Documentation: a\n    // b\n\n", "a// b"},
        {"////Documentation: x\n////y\n\n", "xy"},
        // Every block appends.
        {"// Documentation: a\n\n// Documentation: b\n", "ab"},
        {"print(1);\n", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(doc(c.bytes), c.text);
    }
}

} // namespace
