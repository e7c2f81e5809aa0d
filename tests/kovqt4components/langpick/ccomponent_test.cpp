// The language selection component: loading locale files from the settings, the module
// parameter and the model, the watch polled on idle signals the tests emit, the reload and
// every Qt component's re-translation, and the failures.
#include "../../kov_core/debugcapture.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../componenttest.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4components/src/q4langselect/ccomponent.h"
#include "kovqt4components/src/q4langselect/clanguagefilewatch.h"

#include <QCoreApplication>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using kq4langselect::cComponent;
using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

const char* const cGerman = "Name = \"Deutsch\"\n\"Save\" = \"Speichern\"\n";
const char* const cGermanNew = "Name = \"Deutsch\"\n\"Save\" = \"Sichern\"\n";
const char* const cEnglish = "Name = \"English\"\n\"Save\" = \"Save\"\n";

/// A Qt component of the tests that counts its re-translations.
class cCounter : public cKQ4AbstractComponent {
public:
    cCounter(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : cKQ4AbstractComponent(mgr, frame) {}
    void languageChanged() override { ++count; }
    int count = 0;
};

/// The modification time of path in nanoseconds.
std::int64_t modifiedNs(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

/// Writes text into path and sets its modification time to ns.
void writeAt(const std::string& path, const std::string& text, std::int64_t ns) {
    kq4apptest::writeText(path, text);
    const timespec times[2] = {{0, UTIME_OMIT}, {ns / 1000000000, ns % 1000000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

/// Rewrites path with text, its modification time one millisecond later than before: a
/// change that a watch in whole seconds would not see.
void rewrite(const std::string& path, const std::string& text) {
    writeAt(path, text, modifiedNs(path) + 1000000);
}

/// A component and a counting Qt component per test on the application of the test; the
/// locale files of the tests in a folder of their own.
class cLanguagePickTest : public kq4componenttest::tComponentTest<cComponent> {
protected:
    void SetUp() override {
        cAppTest::SetUp();
        // Whole seconds, so that one millisecond later is still the same second.
        writeAt(de, cGerman, 1700000000LL * 1000000000);
        writeAt(en, cEnglish, 1700000000LL * 1000000000);
        counterExchange = cKQ4Exchange(*app);
        counterFrame.addRef(counterExchangePointer, false, true);
        counter = std::make_unique<cCounter>(app->componentMgr(), counterFrame);
    }
    void TearDown() override {
        component.reset();
        counter.reset();
        tComponentTest::TearDown();
    }
    /// loadSettings with "Language" (unless null) and "WatchFile" (unless absent).
    void loadSettings(const std::string* language, std::optional<bool> watch) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        if (language)
            s.newLabel("Language").store(kucs::cString(language->c_str()));
        if (watch)
            s.newLabel("WatchFile").store(*watch);
        tByteArray bytes;
        s.swapData(bytes);
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        component->loadSettings(d);
    }
    void idle(int times = 1) {
        for (int i = 0; i < times; ++i)
            app->componentMgr().sigIdle();
    }
    std::string translated(const char* key) {
        return app->liLocale().translate(kstd::cAsciiString(key)).ascii('?').c_str();
    }
    std::string localeName() { return app->liLocale().name().ascii('?').c_str(); }
    std::string watched() {
        return component->fileWatch() ? component->fileWatch()->path().ascii('?').c_str() : "";
    }

    kovtest::cTempDir dir;
    const std::string de = dir.path("de.lng");
    const std::string en = dir.path("en.lng");
    cKQ4Exchange counterExchange;
    cKQ4Exchange* counterExchangePointer = &counterExchange;
    ksa::cReferenceFrame counterFrame;
    std::unique_ptr<cCounter> counter;
};

TEST_F(cLanguagePickTest, TheModelHoldsLanguageAndWatch) {
    make();
    EXPECT_EQ(component->info().name(), "Kov Qt4 Language selector");
    EXPECT_EQ(component->info().description(), "Provides a language selector");
    EXPECT_EQ(component->model().name(), "1");
    EXPECT_TRUE(component->language().value().empty());
    EXPECT_FALSE(component->watch().value());
    EXPECT_EQ(component->fileWatch(), nullptr);
}

TEST_F(cLanguagePickTest, SettingsWithLanguageAndWatchLoadTwiceAndWatch) {
    make();
    const int before = counter->count;
    const kovtest::cDebugCapture debug;
    loadSettings(&de, true);
    EXPECT_EQ(counter->count - before, 2);
    EXPECT_EQ(localeName(), "Deutsch");
    EXPECT_EQ(translated("$KTR$Save"), "Speichern");
    EXPECT_EQ(component->language().value().ascii('?'), de.c_str());
    EXPECT_TRUE(component->watch().value());
    EXPECT_EQ(watched(), de);
    EXPECT_TRUE(debug.contains("LangSelect: Watching file: "));
}

TEST_F(cLanguagePickTest, AChangedFileIsReloadedAtTheNextPollAndEveryComponentRetranslatesOnce) {
    make();
    loadSettings(&de, true);
    int before = counter->count;
    // The first idle signal after watching starts polls: the file is unchanged.
    idle();
    EXPECT_EQ(counter->count, before);
    rewrite(de, cGermanNew);
    // The next 100 idle signals skip the watch, the 101st polls it.
    idle(100);
    EXPECT_EQ(counter->count, before);
    EXPECT_EQ(translated("$KTR$Save"), "Speichern");
    const kovtest::cDebugCapture debug;
    idle();
    EXPECT_EQ(counter->count - before, 1);
    EXPECT_EQ(translated("$KTR$Save"), "Sichern");
    EXPECT_TRUE(debug.contains("cComponent::sltReloadTranslation()"));
    // One change is reported once.
    before = counter->count;
    idle(202);
    EXPECT_EQ(counter->count, before);
}

// Qt code's texts follow the locale: our classes' tr(...) texts from the locale file, Qt's own
// dialogs and buttons from Qt's catalogue of the language, gone again with English.
TEST_F(cLanguagePickTest, QtTextsFollowTheLocaleAndQtsCatalogueOfItsLanguage) {
    make();
    const auto text = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
    component->language() = kucs::cString(de.c_str());
    EXPECT_EQ(text("cQModelViewDialogEditorWidget", "Save"), "Speichern");
    EXPECT_EQ(text("cQModelViewDialogEditorWidget", "Not in the file"), "Not in the file");
    EXPECT_EQ(text("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(text("QPlatformTheme", "Cancel"), "Abbrechen");
    // A Qt context is left to Qt's catalogue, even for a key of the locale file.
    EXPECT_EQ(text("QNoSuchDialog", "Save"), "Save");
    component->language() = kucs::cString(en.c_str());
    EXPECT_EQ(text("cQModelViewDialogEditorWidget", "Save"), "Save");
    EXPECT_EQ(text("QFileDialog", "Look in:"), "Look in:");
    EXPECT_EQ(text("QPlatformTheme", "Cancel"), "Cancel");
}

TEST_F(cLanguagePickTest, SettingWatchThroughTheModelStartsAndStopsWatching) {
    make();
    loadSettings(&de, std::nullopt);
    EXPECT_EQ(component->fileWatch(), nullptr);
    component->watch() = true;
    EXPECT_EQ(watched(), de);
    component->watch() = false;
    EXPECT_EQ(component->fileWatch(), nullptr);
    // Not watching: idle signals see no change.
    const int before = counter->count;
    rewrite(de, cGermanNew);
    idle(3);
    EXPECT_EQ(counter->count, before);
}

TEST_F(cLanguagePickTest, WithAnEmptyLanguageIdleSignalsDoNothing) {
    make();
    loadSettings(&de, true);
    // The empty path loads nothing; the watch stays on the file it was started on.
    component->language() = kucs::cString();
    EXPECT_EQ(watched(), de);
    const int before = counter->count;
    rewrite(de, cGermanNew);
    idle(300);
    EXPECT_EQ(counter->count, before);
    EXPECT_EQ(translated("$KTR$Save"), "Speichern");
}

TEST_F(cLanguagePickTest, ALanguageSetThroughTheModelDoesNotMoveTheWatch) {
    make();
    loadSettings(&de, true);
    const int before = counter->count;
    component->language() = kucs::cString(en.c_str());
    EXPECT_EQ(counter->count - before, 1);
    EXPECT_EQ(localeName(), "English");
    EXPECT_EQ(watched(), de);
    // A change of the watched file reloads the file that "language" names.
    idle();
    rewrite(de, cGermanNew);
    idle(101);
    EXPECT_EQ(counter->count - before, 2);
    EXPECT_EQ(localeName(), "English");
}

TEST_F(cLanguagePickTest, AModuleParameterWithSeveralStringsLoadsTheLast) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(true);
    s.store(kucs::cString(de.c_str()));
    s.store(kucs::cString(dir.path("missing.lng").c_str()));
    s.store(kucs::cString(en.c_str()));
    tByteArray blob;
    s.swapData(blob);
    const int before = counter->count;
    make(&blob);
    EXPECT_EQ(localeName(), "English");
    EXPECT_EQ(component->language().value().ascii('?'), en.c_str());
    // Loaded once, and the node's change once more; the constructor's own call counts for
    // the component itself only.
    EXPECT_EQ(counter->count - before, 2);
}

TEST_F(cLanguagePickTest, AnEmptyParameterOrEmptyLastStringLoadsNothing) {
    for (const bool withString : {false, true}) {
        SCOPED_TRACE(withString);
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(true);
        if (withString) {
            s.store(kucs::cString(de.c_str()));
            s.store(kucs::cString());
        }
        tByteArray blob;
        s.swapData(blob);
        const int before = counter->count;
        make(&blob);
        EXPECT_EQ(counter->count, before);
        EXPECT_TRUE(component->language().value().empty());
        component.reset();
        frame = ksa::cReferenceFrame();
    }
}

TEST_F(cLanguagePickTest, AFileThatCannotBeLoadedLeavesTheLocaleAndPasses) {
    make();
    loadSettings(&de, std::nullopt);
    kq4apptest::writeText(en, "Name = \"English\"\n\"Save\" Save\n");
    const std::string missing = dir.path("missing.lng");
    for (const std::string* path : {&en, &missing}) {
        SCOPED_TRACE(*path);
        const int before = counter->count;
        try {
            loadSettings(path, std::nullopt);
            ADD_FAILURE() << "no failure";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kq4apptest::chainOf(e).front(),
                      "Unable to read translation file (" + *path + ")!");
        }
        EXPECT_EQ(counter->count, before);
        EXPECT_EQ(localeName(), "Deutsch");
        EXPECT_EQ(component->language().value().ascii('?'), de.c_str());
    }
}

TEST_F(cLanguagePickTest, AFailedReloadSwitchesTheWatchOffAndPasses) {
    make();
    loadSettings(&de, true);
    idle();
    rewrite(de, "Name = \"Deutsch\"\n\"Save\" = \"Sichern\n");
    const int before = counter->count;
    EXPECT_THROW(idle(101), kstd::cRuntimeException);
    EXPECT_FALSE(component->watch().value());
    EXPECT_EQ(component->fileWatch(), nullptr);
    EXPECT_EQ(counter->count, before);
    EXPECT_EQ(translated("$KTR$Save"), "Speichern");
    // Not watching any more: a later good file is not reloaded.
    rewrite(de, cGermanNew);
    idle(300);
    EXPECT_EQ(translated("$KTR$Save"), "Speichern");
}

TEST_F(cLanguagePickTest, TheSettingsRoundTrip) {
    make();
    loadSettings(&de, true);
    ksa::cSerializeBinary out;
    out.setPreferNoLabels(false);
    component->storeSettings(out);
    tByteArray stored;
    out.swapData(stored);
    ksa::cDeserializeBinary back{ksa::cDeserializeBinary::tConstByteRef(stored, 0)};
    kucs::cString language;
    bool watch = false;
    back.findLabel("Language").load(language);
    back.findLabel("WatchFile").load(watch);
    EXPECT_EQ(language.ascii('?'), de.c_str());
    EXPECT_TRUE(watch);
}

TEST_F(cLanguagePickTest, SettingsOfARunWithoutLanguageLoadNothingAndWatchNothing) {
    make();
    const int before = counter->count;
    const std::string empty;
    loadSettings(&empty, true);
    EXPECT_EQ(counter->count, before);
    EXPECT_TRUE(component->watch().value());
    EXPECT_EQ(component->fileWatch(), nullptr);
}

TEST(cLanguageFileWatchTest, ReportsAChangeOfAMillisecondOnceAndNothingWhileTheFileIsGone) {
    kovtest::cTempDir dir;
    const std::string path = dir.path("x.lng");
    writeAt(path, "a", 1700000000LL * 1000000000);
    kq4langselect::cLanguageFileWatch watch(kucs::cString(path.c_str()));
    int changes = 0;
    class cCount : public krmi::cConnectable {
    public:
        explicit cCount(int& n) : mN(n) {}
        piVoid sltChanged() {
            ++mN;
            return {};
        }

    private:
        int& mN;
    } count(changes);
    watch.sigChanged.connect(krmi::slotCall(count, &cCount::sltChanged), 1);
    (void)watch.poll();
    EXPECT_EQ(changes, 0);
    rewrite(path, "b");
    (void)watch.poll();
    (void)watch.poll();
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    (void)watch.poll();
    EXPECT_EQ(changes, 1);
    writeAt(path, "c", 1700000005LL * 1000000000);
    (void)watch.poll();
    EXPECT_EQ(changes, 2);
    try {
        kq4langselect::cLanguageFileWatch missing(kucs::cString(dir.path("none").c_str()));
        ADD_FAILURE() << "no failure";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to open file \"" + dir.path("none") + "\"!");
    }
}

} // namespace
