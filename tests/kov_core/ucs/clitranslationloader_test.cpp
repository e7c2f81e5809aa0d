// Tests of kucs::cLITranslationLoader with real patch files: entries, comments, escapes,
// the keep-the-first rule and the line that parse errors report.
#include "../io/fstesthelpers.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/ucs/clifilerules.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clitranslationloader.h"
#include "kov_core/ucs/clitrtable.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using kovtest::str;
using kucs::cLITranslationLoader;
using kucs::cLITrTable;

/// The text stored for key; "(absent)" when there is none.
std::string textOf(const cLITrTable& table, const char* key) {
    const kucs::cLITrItem* item = table.hasTranslation(key);
    return item == nullptr ? "(absent)" : str(item->text);
}

std::string messageOf(const kstd::cAbstractException& e) {
    kstd::cAsciiString text;
    e.liMessage()->untranslated(text);
    return text.c_str();
}

TEST(cLITranslationLoaderTest, PatchAddsEntriesAndKeepsExistingKeys) {
    kovtest::cTempFolder tmp;
    tmp.file("patch.tr", "// header \"x\" = \"y\"\n"
                         "\"Save\" = \"new\";\"Open\"=\"Oeffnen\" \"Quit\"\t=\r\n\"Beenden\"\n"
                         "word = \"Url\" = \"http://host // kept\"\n"
                         "\"Esc \\\"q\\\"\" = \"a\\\\b\"\n"
                         "\"\xC3\xA4rger\" = \"\xC3\xA4\" // trailing comment");
    cLITrTable table;
    table.addTranslation("Save", "old");
    cLITranslationLoader::patchFromFile(tmp.path("patch.tr"), table);

    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Save", "old"},        {"Open", "Oeffnen"},
        {"Quit", "Beenden"},    {"Url", "http://host // kept"},
        {"Esc \"q\"", "a\\b"},  {"?rger", "?"},
        {"header", "(absent)"}, {"x", "(absent)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(textOf(table, c.key), c.text);
    }

    // loadFile starts from an empty table; an empty file adds nothing.
    tmp.file("empty.tr", "");
    cLITranslationLoader::loadFile(tmp.path("patch.tr"), table);
    EXPECT_EQ(textOf(table, "Save"), "new");
    cLITranslationLoader::loadFile(tmp.path("empty.tr"), table);
    EXPECT_EQ(textOf(table, "Open"), "(absent)");
}

TEST(cLITranslationLoaderTest, MalformedEntryNamesItsLineAndKeepsTheEntriesBefore) {
    const struct {
        const char* what;
        const char* content;
        unsigned int row;
        const char* message;
    } cases[] = {
        {"fifth line, LF", "\"a\"=\"1\"\n\"b\"=\"2\"\n\"c\"=\"3\"\n\"d\"=\"4\"\n\"e\" \"5\"\n", 4,
         "\"=\" expected!"},
        {"fifth line, CR LF", "\"a\"=\"1\"\r\n\"b\"=\"2\"\r\n\"c\"=\"3\"\r\n\"d\"=\"4\"\r\n\"e\"=5",
         4, "\" expected!"},
        {"locale statement", "\"a\"=\"1\"\nName = \"Deutsch\"\n", 2, "\"=\" expected!"},
        {"unterminated text", "\"a\"=\"1\"\n\"b\" = \"2", 1, "\" expected!"},
        {"empty key", "\"a\"=\"1\"\n\"\" = \"2\"", 1, "\" expected!"},
    };
    kovtest::cTempFolder tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.file("bad.tr", c.content);
        cLITrTable table;
        try {
            cLITranslationLoader::loadFile(tmp.path("bad.tr"), table);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cTextParseException& e) {
            EXPECT_EQ(messageOf(e), c.message);
            EXPECT_EQ(e.row(), c.row);
            EXPECT_EQ(e.column(), 0u);
            EXPECT_EQ(std::string(e.format().c_str()), "tr");
            EXPECT_TRUE(e.fileName() == tmp.path("bad.tr"));
        }
        EXPECT_EQ(textOf(table, "a"), "1");
    }
}

TEST(cLITranslationLoaderTest, MissingFileFailsAndLeavesTheTable) {
    kovtest::cTempFolder tmp;
    cLITrTable table;
    table.addTranslation("k", "v");
    EXPECT_THROW(cLITranslationLoader::patchFromFile(tmp.path("missing.tr"), table),
                 kstd::cAbstractException);
    EXPECT_EQ(textOf(table, "k"), "v");
}

} // namespace

namespace {

TEST(cLITranslationLoaderTest, OnlyRegularFilesUpToTheSizeCapAreRead) {
    kovtest::cTempFolder tmp;
    tmp.file("patch.tr", "\"k\" = \"" + std::string(32, 'x') + "\"\n"); // 41 bytes
    tmp.dir("folder.tr");
    const struct {
        std::string path;
        std::uint64_t cap;
        const char* fault; // the end of the message; null: loads
    } cases[] = {
        {tmp.at("patch.tr"), 41, nullptr},
        {tmp.at("patch.tr"), 40, "is larger than 40 bytes!"},
        {tmp.at("folder.tr"), 41, "is not a regular file!"},
        // Read for ever before.
        {"/dev/zero", kucs::cLIFileRules::cDefaultMaxFileSize, "is not a regular file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.cap));
        kucs::cLIFileRules rules;
        rules.maxFileSize = c.cap;
        cLITrTable table;
        if (c.fault == nullptr) {
            cLITranslationLoader::patchFromFile(kucs::cString(c.path.c_str()), table, rules);
            EXPECT_EQ(textOf(table, "k"), std::string(32, 'x'));
            continue;
        }
        try {
            cLITranslationLoader::patchFromFile(kucs::cString(c.path.c_str()), table, rules);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            const std::string message = messageOf(e);
            const std::string fault(c.fault);
            ASSERT_GE(message.size(), fault.size()) << message;
            EXPECT_EQ(message.substr(message.size() - fault.size()), fault);
        }
        EXPECT_EQ(textOf(table, "k"), "(absent)");
    }
}

} // namespace
