// Tests of kucs::cLILocale::loadFromFile with real files: statements, includes, fromFile
// values, escapes, the lines that parse errors name, and the include depth limit.
#include "../io/fstesthelpers.h"
#include "kov_core/io/cpath.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/ucs/clifilerules.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using kovtest::str;
using kucs::cLILocale;
using kucs::cString;

/// "<type>: <untranslated message>" for every element of the chain.
std::vector<std::string> chainOf(const kstd::cAbstractException& e) {
    std::vector<std::string> out;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history()) {
        std::string text;
        if (const kucs::cLIMessage* m = p->liMessage()) {
            kstd::cAsciiString a;
            m->untranslated(a);
            text.assign(a.c_str(), a.length());
        }
        out.push_back(std::string(p->typeName().c_str()) + ": " + text);
    }
    return out;
}

/// The chain of the exception that loading path into locale throws; empty when none.
std::vector<std::string> loadFailure(cLILocale& locale, const cString& path,
                                     const kstd::cTextParseException** parseError = nullptr,
                                     kstd::cAbstractException** keep = nullptr) {
    try {
        locale.loadFromFile(path);
    } catch (const kstd::cAbstractException& e) {
        if (keep != nullptr) {
            *keep = e.createObject();
            if (parseError != nullptr) {
                const kstd::cAbstractException* found = (*keep)->has("cTextParseException");
                *parseError = dynamic_cast<const kstd::cTextParseException*>(found);
            }
        }
        return chainOf(e);
    }
    return {};
}

std::string translated(const cLILocale& locale, const char* key) {
    return str(locale.translate(kstd::cAsciiString(key)));
}

TEST(cLILocaleFileTest, LoadsNameFlagEntriesIncludesAndTextsFromFiles) {
    kovtest::cTempFolder tmp;
    tmp.dir("lang");
    tmp.file("lang/de.lng", "\xEF\xBB\xBF// German ( ) =\n"
                            "Name = \"Deutsch\"; Flag=\"de.png\"\r\n"
                            "stray ( ) = words\n"
                            "\"Save\" = \"Speichern\" // first one wins\n"
                            "include \"common.lng\"\n"
                            "\"Cancel\" = \"Abbrechen (de)\"\n"
                            "\"Long\" = fromFile ( \"long.txt\" )\n"
                            "\"Quote \\\"x\\\" \\\\ end\" = \"A \\\\ B \\\"q\\\"\"\n"
                            "\"Caf\xC3\xA9\"=\"Kaffee\";\"Multi\"=\"a\nb // c\"\n");
    tmp.file("lang/common.lng", "\"Save\" = \"ignored\"\n\"Cancel\" = \"Abbrechen (common)\"\n"
                                "\"%a% and %b%\" = \"%b% / %a%\"\n");
    tmp.file("lang/long.txt", "Line \"1\" \\ kept\n// not a comment\n");

    cLILocale fallback("fallback");
    fallback.translator().addTranslation("Only", "from fallback");
    cLILocale locale("mine");
    locale.link(&fallback);
    locale.translator().addTranslation("Stale", "gone after the load");
    const cString path = tmp.path("lang/de.lng");
    ASSERT_EQ(loadFailure(locale, path), std::vector<std::string>{});

    EXPECT_EQ(str(locale.name()), "Deutsch");
    EXPECT_EQ(str(locale.flag()), str(kio::cPath(path, true).path()) + "de.png");
    EXPECT_TRUE(locale.fileName() == path);
    EXPECT_EQ(std::string(locale.debugName().c_str()), "mine");
    EXPECT_EQ(locale.fallback(), &fallback);

    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Save", "Speichern"},
        {"Cancel", "Abbrechen (common)"}, // the include counts at its place
        {"Long", "Line \"1\" \\ kept\n// not a comment\n"},
        {"Quote \"x\" \\ end", "A \\ B \"q\""},
        {"Caf?", "Kaffee"},
        {"Multi", "a\nb // c"},
    };
    // The stored texts: rendering would take their backslashes as escapes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const kucs::cLITrItem* item = locale.translator().hasTranslation(c.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(str(item->text), c.text);
    }
    EXPECT_EQ(translated(locale, "Only"), "from fallback");
    EXPECT_EQ(translated(locale, "Stale"), "Stale");

    kucs::cLIMessage message;
    message << "$KTR$%a% and %b%"
            << "1"
            << "2";
    EXPECT_EQ(str(locale.translate(message)), "2 / 1");
}

TEST(cLILocaleFileTest, EmptyFileLeavesAnEmptyLocale) {
    kovtest::cTempFolder tmp;
    tmp.file("empty.lng", "");
    tmp.file("full.lng", "Name = \"Full\" Flag = \"f\" \"k\" = \"v\"");
    cLILocale locale;
    ASSERT_EQ(loadFailure(locale, tmp.path("full.lng")), std::vector<std::string>{});
    ASSERT_EQ(loadFailure(locale, tmp.path("empty.lng")), std::vector<std::string>{});
    EXPECT_TRUE(locale.name().empty());
    EXPECT_TRUE(locale.flag().empty());
    EXPECT_EQ(locale.translator().hasTranslation("k"), nullptr);
    EXPECT_TRUE(locale.fileName() == tmp.path("empty.lng"));
}

TEST(cLILocaleFileTest, ParseErrorsNameTheLineOfTheFault) {
    const struct {
        const char* what;
        const char* content;
        unsigned int line;
        const char* message;
    } cases[] = {
        {"CR LF", "\"a\" = \"b\"\r\n\"c\" = \"d\"\r\nName \"x\"\r\n", 2, "\"=\" expected!"},
        {"LF", "\"a\" = \"b\"\n\"c\" = \"d\"\nName \"x\"\n", 2, "\"=\" expected!"},
        {"CR", "\"a\" = \"b\"\r\"c\" = \"d\"\rName \"x\"\r", 2, "\"=\" expected!"},
        {"comments", "// one\r\n//\n\n\"k\" = \"v\"\nName = x", 4, "\" expected!"},
        {"first line", "Name \"Deutsch\"", 0, "\"=\" expected!"},
        {"line break in a string", "\"a\" = \"1\n2\n3\"\nFlag \"x\"", 1, "\"=\" expected!"},
        {"unterminated", "\"a\" = \"b", 0, "\" expected!"},
        {"escaped end", "\"a\" = \"b\\\"", 0, "\" expected!"},
        {"empty string", "\"\" = \"v\"", 0, "\" expected!"},
        {"no value", "\"a\" =", 0, "\" expected!"},
        {"key without =", "\n\"a\" \"b\"", 1, "\"=\" expected!"},
        {"fromFile without (", "\"k\" = fromFile \"x\")", 0, "\"(\" expected!"},
        {"fromFile without )", "\"k\" = fromFile(\"x\" ]", 0, "\")\" expected!"},
        {"fromFile name with a blank", "\"k\" = fromFile(\"my file\")", 0, "\" expected!"},
        {"fromFile name starting with a key", "\"k\" = fromFile(\"Namefile\")", 0,
         "Filename expected!"},
        {"fromFile name holding a key", "\"k\" = fromFile(\"myName\")", 0, "\" expected!"},
        {"fromFile empty name", "\"k\" = fromFile(\"\")", 0, "Filename expected!"},
        {"cut after fromFile", "\"k\" = fromFile", 0, "\"(\" expected!"},
    };
    kovtest::cTempFolder tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.file("bad.lng", c.content);
        const cString path = tmp.path("bad.lng");
        const std::string file = tmp.at("bad.lng");
        cLILocale locale;
        const kstd::cTextParseException* parseError = nullptr;
        kstd::cAbstractException* kept = nullptr;
        const std::vector<std::string> chain = loadFailure(locale, path, &parseError, &kept);
        const kstd::tAutoPtr<kstd::cAbstractException> owner(kept);
        EXPECT_EQ(chain, (std::vector<std::string>{
                             "cRuntimeException: Unable to read translation file (" + file + ")!",
                             "cRuntimeException: Unable to parse translation file (" + file +
                                 ") line " + std::to_string(c.line) + "!",
                             std::string("cTextParseException: ") + c.message}));
        ASSERT_NE(parseError, nullptr);
        EXPECT_EQ(parseError->row(), c.line);
        EXPECT_EQ(parseError->column(), 0u);
        EXPECT_TRUE(parseError->fileName() == path);
        EXPECT_EQ(std::string(parseError->format().c_str()), "tr");
    }
}

TEST(cLILocaleFileTest, FailedLoadLeavesTheLocaleAsItWas) {
    kovtest::cTempFolder tmp;
    tmp.file("good.lng", "Name = \"Good\"\n\"k\" = \"v\"\n");
    tmp.file("bad.lng", "Name = \"Bad\"\n\"k\" = \"w\"\n\"x\" = fromFile(\"missing.txt\")\n");
    tmp.file("badutf8.lng", "\"k\" = \"\xF8\x88\x80\x80\x80\"\n");
    cLILocale locale;
    ASSERT_EQ(loadFailure(locale, tmp.path("good.lng")), std::vector<std::string>{});

    const std::string names[] = {"bad.lng", "badutf8.lng", "missing.lng"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<std::string> chain = loadFailure(locale, tmp.path(name));
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain[0],
                  "cRuntimeException: Unable to read translation file (" + tmp.at(name) + ")!");
        EXPECT_EQ(str(locale.name()), "Good");
        EXPECT_EQ(translated(locale, "k"), "v");
        EXPECT_TRUE(locale.fileName() == tmp.path("good.lng"));
    }
}

TEST(cLILocaleFileTest, IncludesNestTenFilesDeepAndCyclesFailAtTheLimit) {
    kovtest::cTempFolder tmp;
    // f1 includes f2 ... f9 includes f10: ten files, all read.
    for (int i = 1; i <= 10; ++i) {
        const std::string next =
            i < 10 ? "include \"f" + std::to_string(i + 1) + ".lng\"\n" : std::string();
        tmp.file("f" + std::to_string(i) + ".lng",
                 "\"k" + std::to_string(i) + "\" = \"v\"\n" + next);
    }
    cLILocale locale;
    ASSERT_EQ(loadFailure(locale, tmp.path("f1.lng")), std::vector<std::string>{});
    EXPECT_EQ(translated(locale, "k10"), "v");

    // One more level, a file that includes itself and two that include each other.
    tmp.file("f10.lng", "\"k10\" = \"v\"\n\ninclude \"f11.lng\"\n");
    tmp.file("f11.lng", "");
    tmp.file("self.lng", "include \"self.lng\"");
    tmp.file("a.lng", "include \"b.lng\"");
    tmp.file("b.lng", "\n\ninclude \"a.lng\"");
    const struct {
        const char* start;
        const char* last; // the file whose include statement exceeds the limit
        unsigned int line;
    } cases[] = {{"f1.lng", "f10.lng", 2}, {"self.lng", "self.lng", 0}, {"a.lng", "b.lng", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const kstd::cTextParseException* depthError = nullptr;
        kstd::cAbstractException* kept = nullptr;
        const std::vector<std::string> chain =
            loadFailure(locale, tmp.path(c.start), &depthError, &kept);
        const kstd::tAutoPtr<kstd::cAbstractException> owner(kept);
        // Ten pairs of read and parse wrappers on top of the depth error.
        ASSERT_EQ(chain.size(), 21u);
        for (std::size_t i = 0; i < 20; i += 2) {
            EXPECT_EQ(chain[i].rfind("cRuntimeException: Unable to read translation file (", 0),
                      0u);
            EXPECT_EQ(
                chain[i + 1].rfind("cRuntimeException: Unable to parse translation file (", 0), 0u);
        }
        EXPECT_EQ(chain[20], "cTextParseException: Maximum include depth exceeded!");
        ASSERT_NE(depthError, nullptr);
        EXPECT_TRUE(depthError->fileName() == tmp.path(c.last));
        EXPECT_EQ(depthError->row(), c.line);
        EXPECT_EQ(translated(locale, "k10"), "v"); // unchanged
    }
}

TEST(cLILocaleFileTest, FallbackChainOfLoadedLocalesReportsMissingTranslations) {
    kovtest::cTempFolder tmp;
    tmp.file("c.lng", "Name = \"C\"\n\"Save\" = \"Speichern\"\n");
    tmp.file("b.lng", "Name = \"B\"\n\"Open\" = \"Oeffnen\"\n");
    tmp.file("a.lng", "Name = \"A\"\n");
    cLILocale c("c");
    cLILocale b("b");
    cLILocale a("a");
    b.link(&c);
    a.link(&b);
    const std::pair<cLILocale*, const char*> loads[] = {
        {&a, "a.lng"}, {&b, "b.lng"}, {&c, "c.lng"}};
    for (const auto& [locale, file] : loads)
        ASSERT_EQ(loadFailure(*locale, tmp.path(file)), std::vector<std::string>{});

    class cListener : public krmi::cConnectable {
    public:
        piVoid sltMissing(const cLILocale& asking, const kucs::cLIMessage& message) {
            missing.push_back(str(asking.name()) + ":" + message.key().c_str());
            return {};
        }
        std::vector<std::string> missing;
    } listener;
    c.sigMissingTranslation.reset(new cLILocale::tMissingTranslationSignal);
    c.sigMissingTranslation->connect(krmi::slotCall(listener, &cListener::sltMissing), 1);

    EXPECT_EQ(translated(a, "Save"), "Speichern");
    EXPECT_EQ(translated(a, "Open"), "Oeffnen");
    EXPECT_TRUE(listener.missing.empty());
    EXPECT_EQ(translated(a, "Quit"), "Quit");
    EXPECT_EQ(listener.missing, std::vector<std::string>{"B:Quit"});
}

} // namespace

TEST(cLILocaleFileTest, NamesResolveOnlyInsideTheFolderAndTheSearchPaths) {
    kovtest::cTempFolder tmp;
    tmp.dir("lang/sub");
    tmp.dir("shared");
    tmp.file("secret.txt", "\"stolen\" = \"yes\"\n");
    tmp.file("lang/sub/inner.lng", "\"inner\" = \"v\"\n");
    tmp.file("lang/text.txt", "long text");
    tmp.file("shared/common.lng", "\"common\" = \"v\"\n");
    tmp.file("shared/escape.lng", "include \"../secret.txt\"\n");
    tmp.link(tmp.at("secret.txt"), "lang/link.lng");
    tmp.link("sub/inner.lng", "lang/inside-link.lng");
    const std::string outside = "leaves the folders a translation file may read from!";
    const struct {
        const char* what;
        std::string text;
        std::string fault; // the end of the innermost message; empty: loads
    } cases[] = {
        // Climbed out of the folder, this read /dev/zero for ever.
        {"dev zero", "include \"../../../../../../../../dev/zero\"", outside},
        {"parent", "include \"../secret.txt\"", outside},
        {"absolute", "include \"" + tmp.at("secret.txt") + "\"", outside},
        {"absolute inside", "include \"" + tmp.at("lang/sub/inner.lng") + "\"", ""},
        {"down and up again", "include \"sub/../sub/inner.lng\"", ""},
        {"link leading out", "include \"link.lng\"", outside},
        {"link staying inside", "include \"inside-link.lng\"", ""},
        {"fromFile parent", "\"k\" = fromFile(\"../secret.txt\")", outside},
        {"fromFile inside", "\"k\" = fromFile(\"text.txt\")", ""},
        {"search path", "include \"common.lng\"", ""},
        {"search path left by its file", "include \"escape.lng\"", outside},
        {"directory", "include \"sub\"", "is not a regular file!"},
    };
    cLILocale locale;
    kucs::cLIFileRules rules;
    rules.searchPaths.push_back(tmp.path("shared"));
    locale.setFileRules(rules);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.file("lang/main.lng", c.text + "\n");
        const std::vector<std::string> chain = loadFailure(locale, tmp.path("lang/main.lng"));
        if (c.fault.empty()) {
            EXPECT_EQ(chain, std::vector<std::string>{});
            continue;
        }
        ASSERT_GE(chain.size(), 3u);
        const std::string& last = chain.back();
        EXPECT_EQ(last.substr(0, 18), "cRuntimeException:");
        EXPECT_GE(last.size(), c.fault.size());
        EXPECT_EQ(last.substr(last.size() - std::min(last.size(), c.fault.size())), c.fault);
        EXPECT_EQ(translated(locale, "stolen"), "stolen");
    }
}

TEST(cLILocaleFileTest, OnlyRegularFilesUpToTheSizeCapAreRead) {
    kovtest::cTempFolder tmp;
    tmp.file("small.lng", "\"k\" = fromFile(\"text.txt\")\n");
    tmp.file("text.txt", std::string(40, 'x'));
    tmp.file("big.lng", "\"k\" = \"" + std::string(40, 'x') + "\"\n");
    tmp.file("includes.lng", "include \"big.lng\"\n");
    tmp.dir("folder.lng");
    const struct {
        std::string file;
        std::uint64_t cap;
        const char* fault; // the end of the innermost message; null: loads
    } cases[] = {
        {"small.lng", 40, nullptr},
        {"small.lng", 39, "is larger than 39 bytes!"}, // the fromFile text
        {"big.lng", 39, "is larger than 39 bytes!"},
        {"includes.lng", 39, "is larger than 39 bytes!"},
        {"big.lng", kucs::cLIFileRules::cDefaultMaxFileSize, nullptr},
        {"folder.lng", 40, "is not a regular file!"},
        {"/dev/zero", 40, "is not a regular file!"}, // read for ever before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.cap));
        cLILocale locale;
        kucs::cLIFileRules rules;
        rules.maxFileSize = c.cap;
        locale.setFileRules(rules);
        const cString path = c.file[0] == '/' ? cString(c.file.c_str()) : tmp.path(c.file);
        const std::vector<std::string> chain = loadFailure(locale, path);
        if (c.fault == nullptr) {
            EXPECT_EQ(chain, std::vector<std::string>{});
            continue;
        }
        ASSERT_GE(chain.size(), 2u);
        const std::string fault(c.fault);
        const std::string& last = chain.back();
        ASSERT_GE(last.size(), fault.size()) << last;
        EXPECT_EQ(last.substr(last.size() - fault.size()), fault);
    }
    EXPECT_EQ(kucs::cLIFileRules().maxFileSize, std::uint64_t(16) << 20);
}
