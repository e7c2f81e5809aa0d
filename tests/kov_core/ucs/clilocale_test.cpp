// Tests of kucs::cLILocale: translation along fallback chains, the missing-translation and
// change signals, linking, swapping and the debug-output operator of messages.
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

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

} // namespace
