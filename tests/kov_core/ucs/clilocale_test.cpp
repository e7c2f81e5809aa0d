// Tests of kucs::cLILocale: translation along fallback chains, the missing-translation and
// change signals, linking, swapping, the debug-output operator of messages and the system's
// error texts in the locale's language.
#include "../../support/scopedenv.h"
#include "../../support/testpaths.h"
#include "../io/iotesthelpers.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || KOVTEST_HAS_FEATURE(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KOVTEST_LEAKS_IGNORED_HERE __lsan::ScopedDisabler leaksIgnoredHere
#else
#define KOVTEST_LEAKS_IGNORED_HERE
#endif

namespace {

using kucs::cLILocale;
using kucs::cLIMessage;
using kucs::cString;

std::string str(const cString& s) {
    const kstd::cAsciiString a = s.ascii('?');
    return std::string(a.c_str(), a.length());
}

/// Records the emissions of the signals it is connected to.
class cListener : public krmi::cConnectable {
public:
    piVoid sltChanged() {
        ++changes;
        return {};
    }
    piVoid sltMissing(const cLILocale& asking, const cLIMessage& message) {
        missing.push_back(std::string(asking.debugName().c_str()) + ":" + message.key().c_str());
        return {};
    }

    int changes = 0;
    std::vector<std::string> missing;
};

void listenForChanges(cLILocale& locale, cListener& listener) {
    locale.sigLocaleChanged.connect(krmi::slotCall(listener, &cListener::sltChanged), 1);
}

void listenForMissing(cLILocale& locale, cListener& listener) {
    locale.sigMissingTranslation.reset(new cLILocale::tMissingTranslationSignal);
    locale.sigMissingTranslation->connect(krmi::slotCall(listener, &cListener::sltMissing), 1);
}

/// Every test starts with the chain a -> b -> c; only c knows "Save" and the placeholder
/// swap.
class cLILocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        a.link(&b);
        b.link(&c);
        c.translator().addTranslation("Save", "Speichern");
        c.translator().addTranslation("%a% and %b%", "%b% / %a%");
        b.translator().addTranslation("Open", "Oeffnen (b)");
        a.translator().addTranslation("Open", "Oeffnen (a)");
    }

    cLILocale c{"c"};
    cLILocale b{"b"};
    cLILocale a{"a"};
};

TEST_F(cLILocaleTest, TranslatesFromTheFirstLocaleOfTheChainThatHasTheKey) {
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"Save", "Speichern"}, {"Open", "Oeffnen (a)"}, {"$KTR$Save", "Speichern"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        cString out;
        EXPECT_TRUE(a.translate(kstd::cAsciiString(k.key), out, nullptr));
        EXPECT_EQ(str(out), k.text);
    }
    EXPECT_EQ(str(b.translate(kstd::cAsciiString("Open"))), "Oeffnen (b)");

    cLIMessage message;
    message << "$KTR$%a% and %b%"
            << "1"
            << "2";
    cString out;
    EXPECT_TRUE(a.translate(message, out, nullptr));
    EXPECT_EQ(str(out), "2 / 1");
}

// A message bound into another (a reader's reason behind "<file>, line <n>:") is translated
// with it, each with its own values; without a translation its key stays. The copy keeps it
// through serialization.
TEST_F(cLILocaleTest, ABoundMessageIsTranslatedWithTheMessageAroundIt) {
    c.translator().addTranslation("%file%, line %line%: %reason%", "%file%, Zeile %line%: %reason%");
    c.translator().addTranslation("cut after %found% of %need% digits (%file%)",
                                  "nach %found% von %need% Ziffern zu kurz (%file%)");
    const auto placed = [](const char* reasonKey) {
        cLIMessage reason;
        reason << reasonKey << "18" << "42" << "inner.hex";
        cLIMessage message;
        message << "$KTR$%file%, line %line%: %reason%" << "a.hex" << 1;
        message.bindMessage(reason);
        return message;
    };
    const cLIMessage known = placed("$KTR$cut after %found% of %need% digits (%file%)");
    cString out;
    known.untranslated(out);
    EXPECT_EQ(str(out), "a.hex, line 1: cut after 18 of 42 digits (inner.hex)");
    EXPECT_EQ(known.untranslatedLength(), out.length());
    EXPECT_TRUE(a.translate(known, out, nullptr));
    EXPECT_EQ(str(out), "a.hex, Zeile 1: nach 18 von 42 Ziffern zu kurz (inner.hex)");
    const cLIMessage unknown = placed("$KTR$no German for %found% / %need%");
    EXPECT_TRUE(a.translate(unknown, out, nullptr));
    EXPECT_EQ(str(out), "a.hex, Zeile 1: no German for 18 / 42");
    // One level: a message bound into the reason goes in as its text.
    cLIMessage deep;
    deep << "$KTR$%file%, line %line%: %reason%" << "b.hex" << 2;
    deep.bindMessage(known);
    EXPECT_TRUE(a.translate(deep, out, nullptr));
    EXPECT_EQ(str(out), "b.hex, Zeile 2: a.hex, Zeile 1: cut after 18 of 42 digits (inner.hex)");
}

TEST_F(cLILocaleTest, MissingKeyGivesTheUntranslatedTextAndIsReportedWithTheAskingLocale) {
    cListener listener;
    listenForMissing(c, listener);
    listenForMissing(b, listener); // not the end of the chain: never emits

    cLIMessage message;
    message << "$KTR$Open %file% now"
            << "x.txt";
    cString out;
    EXPECT_FALSE(a.translate(message, out, nullptr));
    EXPECT_EQ(str(out), "Open x.txt now");
    EXPECT_EQ(listener.missing, (std::vector<std::string>{"b:Open %file% now"}));

    // Asked directly, the end of the chain names itself.
    listener.missing.clear();
    EXPECT_FALSE(c.translate(kstd::cAsciiString("Nothing"), out, nullptr));
    EXPECT_EQ(listener.missing, (std::vector<std::string>{"c:Nothing"}));
    EXPECT_EQ(str(c.translate(kstd::cAsciiString("Nothing"))), "Nothing");
}

TEST_F(cLILocaleTest, UntranslatableKeyIsFoundButShownUntranslated) {
    c.translator().addTranslation("Version %v%", "Fassung %v%");
    cString out;
    EXPECT_TRUE(a.translate(kstd::cAsciiString("$KNTR$Version %v%"), out, nullptr));
    EXPECT_EQ(str(out), "Version ???");
}

TEST_F(cLILocaleTest, UnlinkedLocaleAnswersFromItsOwnTableOnly) {
    a.link(nullptr);
    EXPECT_EQ(a.fallback(), nullptr);
    cString out;
    EXPECT_FALSE(a.translate(kstd::cAsciiString("Save"), out, nullptr));
    EXPECT_EQ(str(out), "Save");
    EXPECT_TRUE(a.translate(kstd::cAsciiString("Open"), out, nullptr));
}

TEST_F(cLILocaleTest, ChangeOfAFallbackTravelsDownTheChainOnce) {
    cListener onA;
    cListener onB;
    listenForChanges(a, onA);
    listenForChanges(b, onB);
    c.sigLocaleChanged();
    EXPECT_EQ(onA.changes, 1);
    EXPECT_EQ(onB.changes, 1);

    a.link(nullptr);
    c.sigLocaleChanged();
    EXPECT_EQ(onA.changes, 1);
    EXPECT_EQ(onB.changes, 2);

    // Without any slot the emission is ignored.
    cLILocale alone;
    EXPECT_NO_THROW(alone.sigLocaleChanged());
}

TEST_F(cLILocaleTest, LinkThatWouldCloseALoopIsRefused) {
    EXPECT_THROW(c.link(&a), kstd::cBugException);
    EXPECT_THROW(c.link(&c), kstd::cBugException);
    EXPECT_EQ(c.fallback(), nullptr);
    EXPECT_THROW(b.swap(c), kstd::cBugException); // b would fall back to itself
    EXPECT_EQ(b.fallback(), &c);
    EXPECT_EQ(str(b.translate(kstd::cAsciiString("Open"))), "Oeffnen (b)");

    // Relinking along the chain is fine, and so is a chain that stays open.
    cLILocale d("d");
    EXPECT_NO_THROW(c.link(&d));
    EXPECT_NO_THROW(a.link(&c));
    EXPECT_EQ(str(a.translate(kstd::cAsciiString("Save"))), "Speichern");
    c.link(nullptr); // d goes first
}

TEST_F(cLILocaleTest, SwapExchangesContentAndLinksButNotSignals) {
    cLILocale x("x");
    cLILocale y("y");
    x.translator().addTranslation("Key", "from x");
    y.translator().addTranslation("Key", "from y");
    cLILocale first("first");
    cLILocale second("second");
    first.link(&x);
    second.link(&y);
    first.translator().addTranslation("Own", "first");
    cListener onFirst;
    cListener onSecond;
    listenForChanges(first, onFirst);
    listenForChanges(second, onSecond);

    first.swap(second);
    EXPECT_EQ(first.fallback(), &y);
    EXPECT_EQ(second.fallback(), &x);
    EXPECT_EQ(std::string(first.debugName().c_str()), "second");
    EXPECT_EQ(str(first.translate(kstd::cAsciiString("Key"))), "from y");
    EXPECT_EQ(str(second.translate(kstd::cAsciiString("Own"))), "first");
    EXPECT_EQ(str(first.translate(kstd::cAsciiString("Own"))), "Own");

    // Each link now serves the locale that holds it.
    y.sigLocaleChanged();
    EXPECT_EQ(onFirst.changes, 1);
    EXPECT_EQ(onSecond.changes, 0);
    x.sigLocaleChanged();
    EXPECT_EQ(onSecond.changes, 1);
}

TEST_F(cLILocaleTest, ClearEmptiesTheContentButKeepsDebugNameAndFallback) {
    cLILocale fallback("fb");
    fallback.translator().addTranslation("Save", "Speichern");
    cLILocale locale("mine");
    locale.link(&fallback);
    locale.translator().addTranslation("Open", "Oeffnen");
    locale.clear();
    EXPECT_EQ(locale.translator().hasTranslation("Open"), nullptr);
    EXPECT_EQ(std::string(locale.debugName().c_str()), "mine");
    EXPECT_EQ(str(locale.translate(kstd::cAsciiString("Save"))), "Speichern");
}

TEST_F(cLILocaleTest, DebugOutputShowsMessagesThroughTheSystemLocale) {
    class cCapture : public kpi::cAbstractOut {
    public:
        void printChar(char c) override { text += c; }
        std::string text;
    } capture;
    cLILocale& locale = kpi::system().locale;
    locale.translator().addTranslation("File %name% not found!", "Datei %name% fehlt!");
    kpi::system().debugOut.link(&capture);
    cLIMessage found;
    found << "$KTR$File %name% not found!"
          << "a.txt";
    cLIMessage missing;
    missing << "$KTR$Other %n%" << 5;
    kpi::system().debugOut << found << " | " << missing;
    kpi::system().debugOut.link(nullptr);
    locale.clear();
    EXPECT_EQ(capture.text, "Datei a.txt fehlt! | Other 5");
}

// The system's error texts follow the language of the locale that shows the message, when
// the exception was made long before: the text of an installed system locale of the language,
// else the locale's own text for a common error, else the system's English text.
TEST(cLILocaleOSErrorTest, ErrorTextsComeFromTheLanguagesSystemLocaleElseTheOwnTableElseEnglish) {
    // A German system locale made for this test; under a second name without system
    // messages of its language it answers in English.
    const kovtest::cTempDir dir;
    const kovtest::cProgramRun made =
        kovtest::runProgram("localedef -i de_DE -f UTF-8 '" + dir.path("de_DE.UTF-8") + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    std::filesystem::create_directory_symlink("de_DE.UTF-8", dir.path("zz_ZZ.UTF-8"));
    const kovtest::cScopedEnv localePath("LOCPATH", dir.root());
    const kovtest::cScopedEnv language("LANGUAGE", nullptr);
    // glibc's newlocale does not free its copy of LOCPATH.
    KOVTEST_LEAKS_IGNORED_HERE;

    const kstd::cOSErrorException missing("open", ENOENT, kucs::cString("a.txt"));
    const kstd::cOSErrorException full("write", ENOSPC);
    const kstd::cOSErrorException crossing("rename", EXDEV);
    const char* const namesKey =
        "System locales of this language (blank-separated), for the system's error texts";
    const struct {
        const char* names; // null: the locale names none
        const kstd::cOSErrorException& error;
        const char* shown;
    } rows[] = {
        // The first installed locale of the list, in UTF-8.
        {"xx_XX.UTF-8 de_DE.UTF-8", missing, "Fehler: Datei oder Verzeichnis nicht gefunden"},
        {"xx_XX.UTF-8 de_DE.UTF-8", full,
         "Fehler: Auf dem Ger\xC3\xA4t ist kein Speicherplatz mehr verf\xC3\xBCgbar"},
        {"xx_XX.UTF-8 de_DE.UTF-8", crossing, "Fehler: Ung\xC3\xBCltiger Link \xC3\xBC" "ber Ger\xC3\xA4tegrenzen hinweg"},
        // Installed but answering in English, not installed, or a path: the own table.
        {"zz_ZZ.UTF-8", missing, "Fehler: eigener Text"},
        {"xx_XX.UTF-8", missing, "Fehler: eigener Text"},
        {"../../de_DE.UTF-8", missing, "Fehler: eigener Text"},
        // Neither: English.
        {"zz_ZZ.UTF-8", crossing, "Fehler: Invalid cross-device link"},
        {nullptr, crossing, "Fehler: Invalid cross-device link"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.names != nullptr ? row.names : "(none)");
        cLILocale german("german");
        german.translator().addTranslation("Error: \"%error%\"!", "Fehler: %error%");
        german.translator().addTranslation("No such file or directory", "eigener Text");
        if (row.names != nullptr)
            german.translator().addTranslation(namesKey, row.names);
        const kucs::cLIMessage& message = *row.error.history()->liMessage();
        EXPECT_EQ(kovtest::utf8(german.translate(message)), row.shown);
        // The same exception shown in English afterwards.
        const cLILocale english("english");
        EXPECT_EQ(str(english.translate(message)),
                  "Error: \"" +
                      std::string(kpi::cPlatform::osFileIOErrorString(row.error.osErrorCode())
                                      .c_str()) +
                      "\"!");
    }
}

// The shipped German texts: the common errors are German without any system locale.
TEST(cLILocaleOSErrorTest, TheShippedGermanTextsHaveTheCommonErrors) {
    cLILocale german;
    german.loadFromFile(
        kucs::fromSystemBytes(std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng"));
    const kstd::cOSErrorException error("open", ENOENT, kucs::cString("a.txt"));
    EXPECT_EQ(kovtest::utf8(german.translate(*error.history()->liMessage())),
              "Fehler: \"Datei oder Verzeichnis nicht gefunden\"!");
}

} // namespace
