// The settings manager "KCDMPrefs": the settings file it writes and reads for the components
// the application deployed, its own flags, the question before the application quits, and a
// save that fails half way.
#include "../../kov_core/debugcapture.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../servicehost/servicetesthelpers.h"
#include "../../support/filefaults.h"
#include "../../support/scopedenv.h"
#include "../../support/testpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4components/src/dmsettings/ccomponent.h"
#include "mod_logger/ccomponent.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using kovtest::cScopedEnv;
using kovtest::readFile;

/// The settings manager with the module context "DMSettings".
class cTestPrefs : public kdmsettings::cComponent {
public:
    cTestPrefs(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kdmsettings::cComponent(mgr, frame) {
        moduleInfo().setContext("DMSettings");
    }
};

/// A component whose settings are one text under "Value"; counts its loads and can fail.
class cSettingsHolder : public kcs::cAbstractComponent {
public:
    cSettingsHolder(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame) {}

    void setContext(const char* context) { moduleInfo().setContext(context); }
    void storeSettings(ksa::cAbstractSerializer& s) const override {
        s.newLabel("Value");
        s.store(kucs::cString(value.c_str()));
    }
    void loadSettings(ksa::cAbstractDeserializer& d) override {
        ++loads;
        if (failLoad)
            throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$holder refuses", nullptr, 0);
        kucs::cString text;
        d.findLabel("Value");
        d.load(text);
        value = text.ascii('?').c_str();
    }

    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp&) override {
        ++closeQuestions;
        return closeAdvisable;
    }

    std::string value = "initial";
    int loads = 0;
    bool failLoad = false;
    bool closeAdvisable = true;
    int closeQuestions = 0;
};

/// Runs xmllint with args on file; its output without the last line feed, "exit <code>"
/// and the output when it fails.
std::string xmllint(const std::string& args, const std::string& file) {
    kovtest::cProgramRun run = kovtest::runProgram("xmllint " + args + " '" + file + "'");
    if (!run.output.empty() && run.output.back() == '\n')
        run.output.pop_back();
    return run.exitCode == 0 ? run.output : "exit " + std::to_string(run.exitCode) + run.output;
}

/// The module settings of the settings manager: the file name under "SettingsFileName".
kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> moduleSettings(const std::string& file) {
    ksa::cSerializeBinary s;
    s.newLabel("SettingsFileName");
    s.store(kucs::cString(file.c_str()));
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    return bytes;
}

/// Lowers the process's file size limit (as prlimit --fsize does) while it lives; a write
/// beyond it fails with EFBIG instead of raising SIGXFSZ.
class cFileSizeLimit {
public:
    explicit cFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &mOld);
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    cFileSizeLimit(const cFileSizeLimit&) = delete;
    cFileSizeLimit& operator=(const cFileSizeLimit&) = delete;
    ~cFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = nullptr;
};

/// The untranslated texts of the messages written to a log kind node.
class cLoggedTexts : public krmi::cConnectable {
public:
    using tKindNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

    cLoggedTexts(kjournal::cComponent& journal, const char* kind)
        : mNode(journal.model().findNode(kind, kcs::cComponentAddr(0, 0))) {
        mNode.sigValueChanged().connect(krmi::slotCall(*this, &cLoggedTexts::sltLogged), 1);
    }

    /// Whether a text holds part.
    [[nodiscard]] bool contains(const std::string& part) const {
        for (const std::string& text : texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> texts;

private:
    piVoid sltLogged(const kucs::cLIMessage& message) {
        kucs::cString text;
        message.untranslated(text);
        texts.emplace_back(text.ascii('?').c_str());
        return {};
    }

    tKindNode mNode;
};

/// The untranslated texts of the exceptions reported to the application.
class cNotices : public krmi::cConnectable {
public:
    explicit cNotices(kovtest::cServiceTestApp& app) {
        app.sigException.connect(krmi::slotCall(*this, &cNotices::sltReported), 1);
    }

    std::vector<std::string> texts;

private:
    piVoid sltReported(const kstd::cAbstractException& e) {
        texts.push_back(kovtest::exceptionText(e));
        return {};
    }
};

/// The mode bits of path.
unsigned int modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777u : 0u;
}

/// A headless application with the XML-Config extension, the settings manager ("DMSettings",
/// deployed by the application, its file "settings.xml" of a fresh folder), a component "A"
/// deployed by the application, one without context and one ("Nested") deployed by
/// another component.
class cDMSettingsTest : public ::testing::Test {
protected:
    cDMSettingsTest() {
        kce::cCoreExtensionMgr& extensions = kpi::system().coreExtensionMgr;
        if (extensions.hasExtension("XML-Config") == nullptr)
            extensions.load(kucs::cString(KOV_XMLCONFIG_EXTENSION));
        a.setContext("A");
        nested.setContext("Nested");
        const auto bytes = moduleSettings(file);
        ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
        kovtest::cDebugCapture quiet; // the file does not exist yet
        prefs.loadSettings(d);
    }

    kovtest::cServiceTestApp app;
    kovtest::cTempDir dir;
    const std::string file = dir.path("settings.xml");
    cTestPrefs& prefs = app.add<cTestPrefs>();
    cSettingsHolder& a = app.add<cSettingsHolder>();
    cSettingsHolder& noContext = app.add<cSettingsHolder>();
    cSettingsHolder& nested = app.add<cSettingsHolder>(kcs::cComponentAddr(1, 99));

    /// Gives the settings manager name as its settings file.
    void useFile(const std::string& name) {
        const auto bytes = moduleSettings(name);
        ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
        prefs.loadSettings(d);
    }
    /// The journal, bound as the form argument "log", and what reaches its "warning" node.
    cLoggedTexts& logWarnings() {
        kjournal::cComponent& journal = app.add<kjournal::cComponent>();
        app.global.setParameter("log", journal.model());
        mpWarnings = std::make_unique<cLoggedTexts>(journal, "warning");
        return *mpWarnings;
    }

private:
    std::unique_ptr<cLoggedTexts> mpWarnings;
};

} // namespace

TEST_F(cDMSettingsTest, PublishesItsModelWithBothFlagsOn) {
    EXPECT_EQ(std::string(prefs.info().name().c_str()),
              "Kov model based application settings manager.");
    EXPECT_EQ(std::string(prefs.info().description().c_str()),
              "Kov model based application settings manager.");
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* node : prefs.model().lstNodes())
        names.push_back(node->name().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"load", "save", "saveOnExit", "showDialog"}));
    EXPECT_EQ(app.views.root().tryFindModel("1", prefs.address()), &prefs.model());
    EXPECT_TRUE(prefs.saveOnExit().value());
    EXPECT_TRUE(prefs.showDialog().value());
    EXPECT_EQ(std::string(prefs.settingsFileName().ascii('?').c_str()), file);
}

TEST_F(cDMSettingsTest, ASaveWritesOneSectionPerDeployedComponentWithContext) {
    a.value = "alpha";
    prefs.saveNode() = piVoid();
    EXPECT_FALSE(prefs.showDialog().value());
    EXPECT_EQ(xmllint("--noout", file), "");
    EXPECT_EQ(xmllint("--xpath 'name(/*)'", file), "Settings");
    EXPECT_EQ(xmllint("--xpath 'count(/Settings/*)'", file), "2");
    EXPECT_EQ(xmllint("--xpath 'count(/Settings/*[@ContextType=\"Section\"])'", file), "2");
    EXPECT_EQ(xmllint("--xpath 'name(/Settings/*[1])'", file), "DMSettings");
    EXPECT_EQ(xmllint("--xpath 'name(/Settings/*[2])'", file), "A");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), "alpha");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/DMSettings/AutoSaveSettings)'", file), "true");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/DMSettings/AutoSaveSettings/@Type)'", file),
              "Bool");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/DMSettings/ShowDialogOnExit)'", file), "false");
    // The file name stays in the module settings only.
    EXPECT_EQ(readFile(file).find("SettingsFileName"), std::string::npos);
    ksa::cSerializeBinary s;
    prefs.storeSettings(s);
    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(s.data(), 0));
    kucs::cString stored;
    d.findLabel("SettingsFileName");
    d.load(stored);
    EXPECT_EQ(std::string(stored.ascii('?').c_str()), file);
}

TEST_F(cDMSettingsTest, ReadingGivesEachDeployedComponentItsSection) {
    kovtest::writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                             "<Settings>\n"
                             "  <Ghost ContextType=\"Section\"><Value Type=\"UCString\">boo"
                             "</Value></Ghost>\n"
                             "  <Nested ContextType=\"Section\"><Value Type=\"UCString\">no"
                             "</Value></Nested>\n"
                             "  <A ContextType=\"Section\"><Value Type=\"UCString\">from file"
                             "</Value></A>\n"
                             "  <DMSettings ContextType=\"Section\"><AutoSaveSettings "
                             "Type=\"Bool\">true</AutoSaveSettings></DMSettings>\n"
                             "</Settings>\n");
    prefs.saveOnExit() = false;
    prefs.showDialog() = false;
    const std::string before = readFile(file);
    prefs.loadNode() = piVoid();
    EXPECT_EQ(a.value, "from file");
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(nested.loads, 0);
    EXPECT_EQ(noContext.loads, 0);
    // "AutoSaveSettings" alone sets both flags; switching saveOnExit on while reading saves
    // nothing.
    EXPECT_TRUE(prefs.saveOnExit().value());
    EXPECT_TRUE(prefs.showDialog().value());
    EXPECT_EQ(readFile(file), before);
}

TEST_F(cDMSettingsTest, TheOwnSectionSetsBothFlags) {
    struct cCase {
        const char* name;
        const char* section;
        bool saveOnExit;
        bool showDialog;
    };
    const cCase cases[] = {
        {"both",
         "<AutoSaveSettings Type=\"Bool\">false</AutoSaveSettings>"
         "<ShowDialogOnExit Type=\"Bool\">true</ShowDialogOnExit>",
         false, true},
        {"show dialog follows auto save", "<AutoSaveSettings Type=\"Bool\">true</AutoSaveSettings>",
         true, true},
        {"show dialog alone", "<ShowDialogOnExit Type=\"Bool\">true</ShowDialogOnExit>", false,
         true},
        {"neither", "", false, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::writeFile(file, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                             "<Settings><DMSettings ContextType=\"Section\">") +
                                     c.section + "</DMSettings></Settings>\n");
        prefs.readSettings();
        EXPECT_EQ(prefs.saveOnExit().value(), c.saveOnExit);
        EXPECT_EQ(prefs.showDialog().value(), c.showDialog);
    }
}

TEST_F(cDMSettingsTest, WhatIsSavedIsReadBack) {
    a.value = "saved";
    prefs.saveSettings();
    a.value = "changed";
    prefs.showDialog() = true;
    prefs.readSettings();
    EXPECT_EQ(a.value, "saved");
    EXPECT_TRUE(prefs.saveOnExit().value());
    // Every saved file offers no question at the next quit.
    EXPECT_FALSE(prefs.showDialog().value());
}

TEST_F(cDMSettingsTest, FailedReadsNameTheFile) {
    const std::string message = "Unable to read application settings (" + file + ")!";
    // A missing file, written through the node: the writer gets it.
    try {
        prefs.loadNode() = piVoid();
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::chainText(e).find(message), std::string::npos) << kovtest::chainText(e);
    }
    struct cCase {
        const char* name;
        std::string text;
        bool holderFails;
    };
    const cCase cases[] = {
        {"not XML", "<Settings><A>", false},
        {"a component refuses its section",
         "<?xml version=\"1.0\" ?>\n<Settings><A ContextType=\"Section\"><Value Type="
         "\"UCString\">x</Value></A></Settings>\n",
         true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::writeFile(file, c.text);
        a.failLoad = c.holderFails;
        try {
            prefs.readSettings();
            FAIL() << "no error";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), message);
            ASSERT_NE(e.history(), nullptr);
            if (c.holderFails) {
                EXPECT_EQ(kovtest::exceptionText(*e.history()), "holder refuses");
            }
        }
    }
}

TEST_F(cDMSettingsTest, ModuleSettingsReadTheFileWhenItExists) {
    a.value = "on disk";
    prefs.saveSettings();
    a.value = "changed";
    {
        kovtest::cDebugCapture debug;
        const auto bytes = moduleSettings(dir.path("missing.xml"));
        ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
        prefs.loadSettings(d);
        EXPECT_TRUE(debug.contains("DMSettings Warning: Skipping configuration (config file not "
                                   "exists)\n"));
        EXPECT_EQ(a.value, "changed");
    }
    const auto bytes = moduleSettings(file);
    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
    prefs.loadSettings(d);
    EXPECT_EQ(a.value, "on disk");

    ksa::cSerializeBinary empty;
    empty.newLabel("Other");
    empty.store(true);
    ksa::cDeserializeBinary without(kstd::tConstArrayRef<char>(empty.data(), 0));
    EXPECT_THROW(prefs.loadSettings(without), kstd::cAbstractException);
}

TEST_F(cDMSettingsTest, SwitchingSaveOnExitOnSaves) {
    prefs.saveOnExit() = false;
    EXPECT_EQ(readFile(file), "<missing>");
    prefs.saveOnExit() = true;
    EXPECT_FALSE(prefs.showDialog().value());
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/DMSettings/AutoSaveSettings)'", file), "true");
}

TEST_F(cDMSettingsTest, TheComponentsRemovalSavesWhenAsked) {
    prefs.saveOnExit() = false;
    app.componentMgr().submitShortlyRemove();
    EXPECT_EQ(readFile(file), "<missing>");
    prefs.saveOnExit().object() = true; // no handler: only the flag
    a.value = "at the end";
    app.componentMgr().submitShortlyRemove();
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), "at the end");
}

TEST_F(cDMSettingsTest, TheQuestionFormDecidesTheQuit) {
    const std::string form = "DMSettings/frmSaveSettingsBeforeQuit.dlg";
    app.global.setParameter("DMSettings", prefs.model());
    struct cCase {
        const char* name;
        bool showDialog;
        bool formMissing;
        bool suppressGUI;
        unsigned int result;
        bool quits;
        bool runs;
        bool saves = false;
    };
    // Without the question the close saves (where a failure can still be asked about).
    const cCase cases[] = {
        {"no question wanted", false, false, false, 0, true, false, true},
        {"no form", true, true, false, 0, true, false, true},
        {"no GUI", true, false, true, 0, true, false},
        {"cancelled", true, false, false, 0, false, true},
        {"quit without saving", true, false, false, 1, true, true},
        {"save and quit", true, false, false, 2, true, true, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cRecordingViewMgr& views = app.views;
        views.runs.clear();
        views.setSuppressGUI(c.suppressGUI);
        // A forms root without the form hides it.
        views.setFormsRoot(c.formMissing ? dir.root() : "");
        views.defaultResult = c.result;
        prefs.showDialog().object() = c.showDialog;
        EXPECT_EQ(app.componentMgr().applicationCloseAdvisable(app), c.quits);
        ASSERT_EQ(views.runs.size(), c.runs ? 1u : 0u);
        if (c.runs) {
            EXPECT_EQ(views.runs[0].file, form);
            EXPECT_EQ(views.runs[0].arguments, std::vector<std::string>{"DMSettings=1"});
        }
        views.setSuppressGUI(false);
        // The manager saves here only when asked to.
        if (c.saves) {
            EXPECT_EQ(xmllint("--xpath 'string(/Settings/DMSettings/ShowDialogOnExit)'", file),
                      "false");
            std::filesystem::remove(file);
        } else {
            EXPECT_EQ(readFile(file), "<missing>");
        }
    }
}

TEST_F(cDMSettingsTest, TheSettingsAreAskedAndSavedOnlyOnceTheOthersAgreed) {
    app.global.setParameter("DMSettings", prefs.model());
    app.views.defaultResult = kdmsettings::cComponent::cSaveAndQuit;
    // A component deployed after the settings manager refuses: its Cancel ends the quit.
    a.closeAdvisable = false;
    EXPECT_FALSE(app.componentMgr().applicationCloseAdvisable(app));
    EXPECT_EQ(a.closeQuestions, 1);
    EXPECT_TRUE(app.views.runs.empty()) << "the settings question came after a Cancel";
    EXPECT_EQ(readFile(file), "<missing>");
    // It agrees: the settings question comes last and its Save and quit saves.
    a.closeAdvisable = true;
    EXPECT_TRUE(app.componentMgr().applicationCloseAdvisable(app));
    EXPECT_EQ(a.closeQuestions, 2);
    EXPECT_EQ(app.views.runs.size(), 1u);
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), "initial");
}

TEST_F(cDMSettingsTest, QuittingWithoutSavingSkipsTheSaveAtTheRemoval) {
    app.global.setParameter("DMSettings", prefs.model());
    ASSERT_TRUE(prefs.saveOnExit().value());
    app.views.defaultResult = kdmsettings::cComponent::cQuitWithoutSaving;
    EXPECT_TRUE(app.componentMgr().applicationCloseAdvisable(app));
    app.componentMgr().submitShortlyRemove();
    EXPECT_EQ(readFile(file), "<missing>");
}

TEST_F(cDMSettingsTest, AFailedSaveAndQuitKeepsTheApplication) {
    app.global.setParameter("DMSettings", prefs.model());
    a.value = std::string(64 * 1024, 'x');
    app.views.defaultResult = kdmsettings::cComponent::cSaveAndQuit;
    {
        const cFileSizeLimit limit(4096);
        EXPECT_FALSE(app.componentMgr().applicationCloseAdvisable(app));
    }
    EXPECT_EQ(readFile(file), "<missing>");
}

TEST_F(cDMSettingsTest, TheFormSavesThroughTheModel) {
    app.global.setParameter("DMSettings", prefs.model());
    app.views.duringForm = [](kovtest::cRunningForm& running) {
        kmva::cDMDataModel* model = running.args.tryFindParameter("DMSettings")->hasDM();
        kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> save(
            model->findNode("save", kcs::cComponentAddr(0, 0)));
        save = piVoid();
        running.form.requestClose(1);
    };
    EXPECT_TRUE(prefs.applicationCloseAdvisable(app));
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/DMSettings/ShowDialogOnExit)'", file), "false");
}

TEST_F(cDMSettingsTest, AFailedSaveLeavesTheOldFileWhole) {
    a.value = "old";
    prefs.saveSettings();
    const std::string before = readFile(file);
    ASSERT_LT(before.size(), 4096u);
    a.value = std::string(64 * 1024, 'x');
    prefs.showDialog() = true;
    {
        const cFileSizeLimit limit(4096);
        EXPECT_THROW(prefs.saveSettings(), kstd::cAbstractException);
    }
    EXPECT_EQ(readFile(file), before);
    EXPECT_FALSE(prefs.showDialog().value());
    // Nothing left beside it but the lock.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.xml", "settings.xml.lock"}));
}

TEST_F(cDMSettingsTest, TheDeliveredQuestionFormUsesTheModel) {
    app.views.setFormsRoot(KOV_PROGRAM_DIR);
    EXPECT_TRUE(app.views.formExists(kdmsettings::cComponent::cQuitForm));
    const std::vector<std::string> names = kovtest::formElements(
        std::string(KOV_PROGRAM_DIR) + "/" + kdmsettings::cComponent::cQuitForm, "DMSettings");
    EXPECT_EQ(names, (std::vector<std::string>{"saveOnExit"}));
    for (const std::string& name : names)
        EXPECT_NE(prefs.model().tryFindNode(kstd::cAsciiString(name.c_str()), {}), nullptr);
}

TEST(cDMSettingsCloseTest, AnApplicationWithoutViewsQuitsWithoutQuestion) {
    class cNoViewsApp : public kovtest::cServiceTestApp {
    public:
        [[nodiscard]] bool supportsDataViewManagement() const override { return false; }
    };
    cNoViewsApp app;
    cTestPrefs& prefs = app.add<cTestPrefs>();
    EXPECT_TRUE(prefs.applicationCloseAdvisable(app));
    EXPECT_TRUE(app.views.runs.empty());
}

TEST_F(cDMSettingsTest, ARelativeNameLivesInTheUsersConfigurationFolder) {
    const std::string program =
        std::filesystem::read_symlink("/proc/self/exe").filename().string();
    const cScopedEnv home("HOME", dir.path("home").c_str());
    const std::string absolute = dir.path("xdg");
    struct cCase {
        const char* name;
        const char* xdg;
        std::string folder;
    };
    const cCase cases[] = {
        {"XDG_CONFIG_HOME", absolute.c_str(), dir.path("xdg/" + program)},
        {"a relative XDG_CONFIG_HOME counts as none", "xdg", dir.path("home/.config/" + program)},
        {"no XDG_CONFIG_HOME", nullptr, dir.path("home/.config/" + program)},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        {
            kovtest::cDebugCapture quiet; // no file yet
            useFile("rel-settings.xml");
        }
        EXPECT_EQ(std::string(prefs.settingsFileName().ascii('?').c_str()), "rel-settings.xml");
        const std::string path = c.folder + "/rel-settings.xml";
        EXPECT_EQ(std::string(prefs.settingsPath().ascii('?').c_str()), path);
        a.value = c.name;
        prefs.saveSettings();
        EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", path), c.name);
        EXPECT_EQ(modeOf(c.folder), 0700u);
        a.value = "changed";
        prefs.readSettings();
        EXPECT_EQ(a.value, c.name);
    }
    EXPECT_EQ(modeOf(dir.path("home/.config")), 0700u);
    // The current folder gets nothing.
    EXPECT_FALSE(std::filesystem::exists("rel-settings.xml"));
}

TEST_F(cDMSettingsTest, AFileOfAnotherUserOrThatOthersMayChangeIsNeitherReadNorReplaced) {
    const std::string planted = "<?xml version=\"1.0\" ?>\n<Settings><A ContextType=\"Section\">"
                                "<Value Type=\"UCString\">planted</Value></A></Settings>\n";
    struct cCase {
        const char* name;
        unsigned int mode;
        bool otherOwner;
    };
    const cCase cases[] = {
        {"group may write", 0660, false},
        {"others may write", 0606, false},
        {"another user's", 0644, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::geteuid() != 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": chown needs root\n";
            continue;
        }
        kovtest::writeFile(file, planted);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        }
        a.value = "default";
        {
            kovtest::cDebugCapture debug;
            useFile(file);
            EXPECT_TRUE(debug.contains("DMSettings Warning: Refusing the settings file \"" + file +
                                       "\": it belongs to another user or others may change "
                                       "it. Starting with default settings."))
                << debug.text();
        }
        EXPECT_EQ(a.value, "default");
        const std::string refused = "Refusing the settings file \"" + file +
                                    "\": it belongs to another user or others may change it!";
        for (const auto& action : {+[](cTestPrefs& p) { p.readSettings(); },
                                   +[](cTestPrefs& p) { p.saveSettings(); }}) {
            try {
                action(prefs);
                ADD_FAILURE() << "no error";
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), refused);
            }
        }
        EXPECT_EQ(a.value, "default");
        EXPECT_EQ(readFile(file), planted);
        std::filesystem::remove(file);
    }
}

TEST_F(cDMSettingsTest, AFailedSaveAtTheEndIsAWarningOnTheTerminalAndInTheLog) {
    cLoggedTexts& warnings = logWarnings();
    a.value = std::string(64 * 1024, 'x');
    kovtest::cDebugCapture debug;
    {
        const cFileSizeLimit limit(4096);
        EXPECT_NO_THROW(app.componentMgr().submitShortlyRemove());
    }
    const std::string warning = "Unable to save application settings (" + file + "): ";
    EXPECT_TRUE(debug.contains("DMSettings Warning: " + warning)) << debug.text();
    EXPECT_TRUE(warnings.contains(warning)) << warnings.texts.size();
    EXPECT_EQ(readFile(file), "<missing>");
}

TEST_F(cDMSettingsTest, ADamagedFileIsKeptAsideAtTheStartWithDefaults) {
    cLoggedTexts& warnings = logWarnings();
    cNotices notices(app);
    const std::string damaged = file + ".damaged";
    a.value = "saved";
    prefs.saveSettings();
    const std::string whole = readFile(file);
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    struct cCase {
        const char* name;
        std::string text; // empty: a folder
    };
    const cCase cases[] = {
        {"random bytes", noise},
        {"cut to half", whole.substr(0, whole.size() / 2)},
        {"a folder", ""},
        {"a component refuses its section", whole},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        if (c.text.empty())
            std::filesystem::create_directory(file);
        else
            kovtest::writeFile(file, c.text);
        a.failLoad = c.text == whole;
        a.value = "default";
        notices.texts.clear();
        {
            kovtest::cDebugCapture debug;
            EXPECT_NO_THROW(useFile(file));
            app.settle();
            const std::string warning = "The settings file \"" + file + "\" could not be read (";
            const std::string kept = "; it is kept as \"" + damaged +
                                     "\". Starting with default settings.";
            EXPECT_TRUE(debug.contains("DMSettings Warning: " + warning)) << debug.text();
            EXPECT_TRUE(debug.contains(kept)) << debug.text();
            EXPECT_TRUE(warnings.contains(kept));
            ASSERT_EQ(notices.texts.size(), 1u);
            EXPECT_NE(notices.texts[0].find(warning), std::string::npos) << notices.texts[0];
            EXPECT_NE(notices.texts[0].find(kept), std::string::npos) << notices.texts[0];
        }
        a.failLoad = false;
        EXPECT_EQ(a.value, "default");
        // Kept at once, whole; the next save writes a new file.
        EXPECT_FALSE(std::filesystem::exists(file));
        if (c.text.empty())
            EXPECT_TRUE(std::filesystem::is_directory(damaged));
        else
            EXPECT_EQ(readFile(damaged), c.text);
        prefs.saveSettings();
        EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), "default");
        std::filesystem::remove_all(damaged);
    }
    // A second damaged file is kept beside the first, which stays as it was.
    kovtest::writeFile(file, noise);
    useFile(file);
    app.settle();
    kovtest::writeFile(file, whole.substr(0, 10));
    {
        kovtest::cDebugCapture debug;
        useFile(file);
        app.settle();
        EXPECT_TRUE(debug.contains("; it is kept as \"" + file + ".damaged-2\".")) << debug.text();
    }
    EXPECT_EQ(readFile(damaged), noise);
    EXPECT_EQ(readFile(file + ".damaged-2"), whole.substr(0, 10));
}

TEST_F(cDMSettingsTest, AFileDamagedLaterIsKeptBesideTheNewOneAtTheSave) {
    cLoggedTexts& warnings = logWarnings();
    // The second damaged file is kept beside the first.
    const std::string kept[] = {file + ".damaged", file + ".damaged-2"};
    const std::string texts[] = {"<Settings><A ContextType=\"Section\">", "<Settings"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(texts[i]);
        kovtest::writeFile(file, texts[i]);
        a.value = "after";
        {
            kovtest::cDebugCapture debug;
            prefs.saveSettings();
            EXPECT_TRUE(debug.contains("DMSettings Warning: The settings file \"" + file +
                                       "\" could not be read"))
                << debug.text();
        }
        EXPECT_TRUE(warnings.contains("; it is kept as \"" + kept[i] + "\"."));
        EXPECT_EQ(readFile(kept[i]), texts[i]);
        EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), "after");
    }
    EXPECT_EQ(readFile(kept[0]), texts[0]);
}

TEST_F(cDMSettingsTest, SectionsOfComponentsNotLoadedAreWrittenBackUnchanged) {
    kovtest::writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Settings>\n"
                             "  <Ghost ContextType=\"Section\"><Value Type=\"UCString\">boo"
                             "</Value><Deep ContextType=\"Section\"><N Type=\"Int32\">7</N>"
                             "</Deep></Ghost>\n"
                             "  <A ContextType=\"Section\"><Value Type=\"UCString\">old"
                             "</Value></A>\n"
                             "  <Nested ContextType=\"Section\"><Value Type=\"UCString\">n"
                             "</Value></Nested>\n"
                             "  <A ContextType=\"Section\"><Value Type=\"UCString\">twice"
                             "</Value></A>\n"
                             "</Settings>\n");
    a.value = "new";
    prefs.saveSettings();
    const std::string names = "concat(name(/Settings/*[1]),',',name(/Settings/*[2]),',',"
                              "name(/Settings/*[3]),',',name(/Settings/*[4]),',',"
                              "count(/Settings/*))";
    EXPECT_EQ(xmllint("--xpath \"" + names + "\"", file), "DMSettings,A,Ghost,Nested,4");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), "new");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/Ghost/Value)'", file), "boo");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/Ghost/Deep/N)'", file), "7");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/Ghost/Deep/N/@Type)'", file), "Int32");
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/Nested/Value)'", file), "n");
    // A second save keeps them again.
    prefs.saveSettings();
    EXPECT_EQ(xmllint("--xpath \"" + names + "\"", file), "DMSettings,A,Ghost,Nested,4");
}

namespace {

/// What the failed save's question shows: the text of "prm.sMessage" of the running form.
std::string questionText(kovtest::cRunningForm& running) {
    kmva::cDMDataModel* model = running.args.tryFindParameter("prm")->hasDM();
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> message(
        model->findNode("sMessage", kcs::cComponentAddr(0, 0)));
    kucs::cString text;
    message.value().untranslated(text);
    return text.ascii('?').c_str();
}

} // namespace

TEST_F(cDMSettingsTest, ASaveThatFailsAtTheQuitAsksWithTheReason) {
    cLoggedTexts& warnings = logWarnings();
    const std::string failed = kdmsettings::cComponent::cSaveFailedForm;
    // As after any save: no question before quitting, saved whenever it quits.
    prefs.showDialog() = false;
    a.value = std::string(64 * 1024, 'x');
    const std::string reason = "Unable to save application settings (" + file + "): ";
    struct cCase {
        const char* name;
        std::vector<unsigned int> answers;
        bool quits;
        bool savedAtClose;
        bool savedAtRemoval;
    };
    const cCase cases[] = {
        {"cancel", {0}, false, false, false},
        {"quit without saving", {kdmsettings::cComponent::cQuitWithoutSaving}, true, false, false},
        {"retry, then the save works", {kdmsettings::cComponent::cRetry}, true, true, false},
        {"no question form: the removal tries again", {}, true, false, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        app.views.runs.clear();
        warnings.texts.clear();
        if (c.answers.empty())
            app.views.markMissing(failed);
        std::vector<std::string> shown;
        std::size_t asked = 0;
        std::optional<cFileSizeLimit> limit(std::in_place, 4096);
        app.views.duringForm = [&](kovtest::cRunningForm& running) {
            shown.push_back(questionText(running));
            const unsigned int answer = c.answers[asked++];
            // The user made room before Retry.
            if (answer == kdmsettings::cComponent::cRetry)
                limit.reset();
            running.form.requestClose(answer);
        };
        {
            kovtest::cDebugCapture debug;
            EXPECT_EQ(app.componentMgr().applicationCloseAdvisable(app), c.quits);
            EXPECT_TRUE(debug.contains("DMSettings Warning: " + reason)) << debug.text();
        }
        EXPECT_TRUE(warnings.contains(reason));
        ASSERT_EQ(shown.size(), c.answers.size());
        for (const std::string& text : shown)
            EXPECT_EQ(text.rfind(reason, 0), 0u) << text;
        for (const kovtest::cModalRun& run : app.views.runs) {
            EXPECT_EQ(run.file, failed);
            EXPECT_EQ(run.arguments, std::vector<std::string>{"prm=Prm"});
        }
        EXPECT_EQ(std::filesystem::exists(file), c.savedAtClose);
        limit.reset();
        if (c.quits) {
            kovtest::cDebugCapture quiet;
            app.componentMgr().submitShortlyRemove();
        }
        EXPECT_EQ(std::filesystem::exists(file), c.savedAtClose || c.savedAtRemoval);
    }
}

TEST_F(cDMSettingsTest, AnotherInstanceOnTheSameSettingsIsToldAtTheStart) {
    cLoggedTexts& warnings = logWarnings();
    cNotices notices(app);
    const std::string warning = "Another instance of the program uses the settings file \"" +
                                file + "\" already";
    // This run alone: its own lock is no other instance.
    {
        kovtest::cDebugCapture debug;
        useFile(file);
        app.settle();
        EXPECT_FALSE(debug.contains(warning)) << debug.text();
    }
    EXPECT_TRUE(notices.texts.empty());
    // Another process holds the lock as a running instance does (an open file description
    // of its own).
    const int other = ::open((file + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &shared), 0);
    {
        kovtest::cDebugCapture debug;
        useFile(file);
        app.settle();
        EXPECT_TRUE(debug.contains("DMSettings Warning: " + warning)) << debug.text();
    }
    EXPECT_TRUE(warnings.contains(warning));
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0].rfind(warning, 0), 0u) << notices.texts[0];
    ::close(other);
    // It has gone: the next start is alone again.
    notices.texts.clear();
    useFile(file);
    app.settle();
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(cDMSettingsTest, AFileAnotherInstanceSavedIsNotReplacedWithoutAWord) {
    cLoggedTexts& warnings = logWarnings();
    prefs.showDialog() = false;
    const std::string theirs = "<?xml version=\"1.0\" ?>\n<Settings><A ContextType=\"Section\">"
                               "<Value Type=\"UCString\">theirs</Value></A></Settings>\n";
    const std::string warning = "Another instance of the program saved the settings file \"" +
                                file + "\" after this one read it";
    // A quit without anybody to ask replaces it, and says so on the terminal and in the log.
    a.value = "ours";
    prefs.saveSettings();
    kovtest::writeFile(file, theirs);
    {
        kovtest::cDebugCapture debug;
        app.componentMgr().submitShortlyRemove();
        EXPECT_TRUE(debug.contains("DMSettings Warning: " + warning)) << debug.text();
    }
    EXPECT_TRUE(warnings.contains(warning));
    EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), "ours");
    warnings.texts.clear();
    // With a user to ask:
    struct cCase {
        const char* name;
        unsigned int answer;
        bool quits;
        const char* value; // in the file afterwards
    };
    const cCase cases[] = {
        {"cancel", 0, false, "theirs"},
        {"quit without saving", kdmsettings::cComponent::cQuitWithoutSaving, true, "theirs"},
        {"retry saves over it", kdmsettings::cComponent::cRetry, true, "ours"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        a.value = "ours";
        prefs.saveSettings();
        // Another instance quits after this one saved.
        kovtest::writeFile(file, theirs);
        app.views.runs.clear();
        std::vector<std::string> shown;
        app.views.duringForm = [&](kovtest::cRunningForm& running) {
            shown.push_back(questionText(running));
            running.form.requestClose(c.answer);
        };
        {
            kovtest::cDebugCapture debug;
            EXPECT_EQ(app.componentMgr().applicationCloseAdvisable(app), c.quits);
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind(warning, 0), 0u) << shown[0];
        EXPECT_TRUE(warnings.contains(warning));
        if (c.quits)
            app.componentMgr().submitShortlyRemove();
        EXPECT_EQ(xmllint("--xpath 'string(/Settings/A/Value)'", file), c.value);
    }
}

// Every fault of the file layer's table while the settings are saved: the old settings stay
// and the failure names the file and the system's reason, or the new file is there whole.
TEST_F(cDMSettingsTest, EveryFileFaultKeepsTheOldSettingsAndNamesTheFileAndTheReason) {
    a.value = "old";
    prefs.saveSettings();
    const std::string old = readFile(file);
    a.value = "new";
    kovtest::runFaultTable(
        file, old,
        [&] {
            try {
                prefs.saveSettings();
            } catch (const kstd::cAbstractException& e) {
                kucs::cString text;
                e.createMessage(text, kucs::cString(" "), 1, nullptr);
                return std::string(text.ascii('?').c_str());
            }
            return std::string();
        },
        [](const std::string& text) { return text.find(">new</Value>") != std::string::npos; });
}
