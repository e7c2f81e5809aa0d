// The script tools component "qtScriptKit": the scan of the scripts folder into "Scripts",
// running scripts through the command nodes, replacing and cancelling them, the cleanup work,
// settings and the auto-start script.
#include "../kov_core/debugcapture.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/ucs/clilocale.h"
#include "mod_lcscriptkit/ccomponent.h"
#include "scriptkittestapp.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using kscript::cComponent;
const kcs::cComponentAddr cAny(0, 0);
using tBytes = cComponent::tBytes;

std::string text(const kucs::cString& s) { return s.ascii('?').c_str(); }

/// The module parameter: labels (ASCII "Title", Unicode "ScriptsPath") in the binary format.
tBytes parameter(const char* title, const std::string* scriptsPath) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    if (title != nullptr)
        s.newLabel("Title").store(kstd::cAsciiString(title));
    if (scriptsPath != nullptr)
        s.newLabel("ScriptsPath").store(kucs::cString(scriptsPath->c_str()));
    tBytes bytes;
    s.swapData(bytes);
    return bytes;
}

/// A frame whose first value is bytes (borrowed).
void addParameter(ksa::cReferenceFrame& frame, const tBytes& bytes) {
    frame.addRef(bytes, false, false);
}

class cScriptKitTest : public ::testing::Test {
protected:
    /// The component on the scripts folder (as module parameter).
    void create() {
        ksa::cReferenceFrame frame;
        const std::string root = dir.root();
        const tBytes bytes = parameter("Tools", &root);
        addParameter(frame, bytes);
        kit = std::make_unique<cComponent>(app.componentMgr(), frame);
    }
    [[nodiscard]] kmva::cAbstractNodeUI& node(const char* name) {
        return kit->ctrl().findNode(name, cAny);
    }
    [[nodiscard]] bool enabled(const char* name) {
        return node(name).basicProperties().isEnabled();
    }
    [[nodiscard]] std::string stringNode(const char* name) {
        return text(cComponent::tStringNode(node(name)).value());
    }
    void launch(const char* modelPath) {
        cComponent::tStringNode(node("LaunchScriptModelPath")) = kucs::cString(modelPath);
    }
    void trigger(const char* name) { cComponent::tVoidNode(node(name)).submit(); }
    static void process(unsigned int passes = 300) {
        for (unsigned int i = 0; i < passes; ++i)
            kovtest::cManualMainQueue::process();
    }
    /// The names of the item models of model, sorted.
    static std::vector<std::string> names(const kmva::cDMDataModel& model) {
        std::vector<std::string> out;
        for (const kmva::cDMDataModel* m : model.lstModels())
            out.push_back(m->name().c_str());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string itemString(kmva::cDMDataModel& item, const char* name) {
        kmva::cAbstractNodeUI* n = cComponent::itemNode(item, name);
        return n ? text(cComponent::tStringNode(*n).value()) : std::string("-");
    }

    kovtest::cManualMainQueue queue;
    sktest::cScriptKitTestApp app;
    sktest::cScriptsDir dir;
    std::unique_ptr<cComponent> kit;
};

TEST_F(cScriptKitTest, ScanFillsTheScriptsModel) {
    dir.write("a.b.qns", "// MenuName: x.y\nprint(1);\n");
    dir.write("c.d.qns", "print(2);\n");
    dir.write("c.d.png", "PNG-of-cd");
    dir.write("UPPER.QNS", "print(3);\n");
    dir.write("notes.txt", "not a script");
    dir.write(".hidden.qns", "print(4);\n");
    dir.write("Tools/t.qns", "print(5);\n");
    dir.write("Tools.png", "PNG-of-tools");
    dir.write("Deep/Deeper/d.qns", "print(6);\n");
    dir.write("Empty/Inner/readme.txt", "no scripts here");
    kovtest::cDebugCapture debug;
    create();
    kmva::cDMDataModel& scripts = kit->scripts();
    EXPECT_EQ(names(scripts), (std::vector<std::string>{"Deep", "Tools", "cd", "xy"}));
    // Scripts come before folders.
    std::vector<std::string> inOrder;
    for (const kmva::cDMDataModel* m : scripts.lstModels())
        inOrder.push_back(m->name().c_str());
    ASSERT_EQ(inOrder.size(), 4u);
    EXPECT_EQ(std::set<std::string>(inOrder.begin(), inOrder.begin() + 2),
              (std::set<std::string>{"cd", "xy"}));

    kmva::cDMDataModel& xy = *scripts.tryFindModel("xy", cAny);
    EXPECT_EQ(itemString(xy, "label"), "x.y");
    EXPECT_EQ(itemString(xy, "scriptFilePath"), dir.path("a.b.qns"));
    kmva::cDMDataModel& cd = *scripts.tryFindModel("cd", cAny);
    EXPECT_EQ(itemString(cd, "label"), "c.d");
    const tBytes& cdIcon = cComponent::tIconNode(*cComponent::itemNode(cd, "icon")).value();
    EXPECT_EQ(std::string(cdIcon.data(), cdIcon.length()), "PNG-of-cd");

    kmva::cDMDataModel& tools = *scripts.tryFindModel("Tools", cAny);
    EXPECT_EQ(itemString(tools, "label"), "Tools");
    EXPECT_EQ(itemString(tools, "scriptFilePath"), "-");
    const tBytes& toolsIcon = cComponent::tIconNode(*cComponent::itemNode(tools, "icon")).value();
    EXPECT_EQ(std::string(toolsIcon.data(), toolsIcon.length()), "PNG-of-tools");
    EXPECT_EQ(itemString(*scripts.tryFindModel("Tools.t", cAny), "scriptFilePath"),
              dir.path("Tools/t.qns"));
    EXPECT_NE(scripts.tryFindModel("Deep.Deeper.d", cAny), nullptr);
    EXPECT_EQ(kit->scriptPathOf("Deep.Deeper.d"),
              kucs::cString(dir.path("Deep/Deeper/d.qns").c_str()));
    for (const char* missing : {"", "Tools", "nothing", "Tools.nothing"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(kit->scriptPathOf(missing), kucs::cString());
    }

    // Each skipped folder says so.
    EXPECT_TRUE(debug.contains("Nore: Not adding empty directory: " + dir.path("Empty/Inner") +
                               " to menu!"))
        << debug.text();
    EXPECT_TRUE(
        debug.contains("Nore: Not adding empty directory: " + dir.path("Empty") + " to menu!"));
}

TEST_F(cScriptKitTest, ScriptsAndThenFoldersAreSortedByTheirMenuText) {
    // Written in an order that no listing sorts by menu text.
    const std::pair<const char*, const char*> files[] = {
        {"m.qns", "// MenuName: beta\n"},  {"a.qns", "// MenuName: Gamma\n"},
        {"z.qns", "// MenuName: alpha\n"}, {"k.qns", "// MenuName: Beta\n"},
        {"b.qns", ""},                     {"Zeta/x.qns", ""},
        {"apps/x.qns", ""},                {"Mid/x.qns", ""}};
    for (const auto& [file, content] : files)
        dir.write(file, content);
    create();
    std::vector<std::string> inOrder;
    for (const kmva::cDMDataModel* m : kit->scripts().lstModels())
        inOrder.push_back(itemString(*const_cast<kmva::cDMDataModel*>(m), "label"));
    EXPECT_EQ(inOrder, (std::vector<std::string>{"alpha", "b", "Beta", "beta", "Gamma", "apps",
                                                 "Mid", "Zeta"}));
    struct cCase {
        const char* a;
        const char* b;
        bool before;
    };
    const cCase cases[] = {{"a", "B", true},   {"B", "a", false}, {"B", "b", true},
                           {"b", "B", false},  {"ab", "a", false}, {"a", "ab", true},
                           {"x", "x", false},  {"Z", "\xC3\xA4", true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        kucs::cString a;
        a.fromUTF8(kucs::cString::tConstByteRef(kstd::cConstCStringRef(c.a, std::strlen(c.a)), 0));
        kucs::cString b;
        b.fromUTF8(kucs::cString::tConstByteRef(kstd::cConstCStringRef(c.b, std::strlen(c.b)), 0));
        EXPECT_EQ(kscript::menuOrderBefore(a, b), c.before);
    }
}

TEST_F(cScriptKitTest, AFolderLinkedInsideItselfIsScannedOnce) {
    dir.write("top.qns", "print(1);\n");
    dir.write("Sub/s.qns", "print(2);\n");
    std::filesystem::create_directory_symlink(dir.root(), dir.path("Sub/Back"));
    std::filesystem::create_directory_symlink(dir.path("Sub"), dir.path("Same"));
    kovtest::cDebugCapture debug;
    create();
    EXPECT_EQ(names(kit->scripts()), (std::vector<std::string>{"Same", "Sub", "top"}));
    EXPECT_EQ(names(*kit->scripts().tryFindModel("Sub", cAny)), std::vector<std::string>{"s"});
    EXPECT_TRUE(debug.contains("Not scanning a folder inside itself: " + dir.path("Sub/Back")))
        << debug.text();
}

TEST_F(cScriptKitTest, ItemsWithoutIconShareTheDefaultIconNodes) {
    dir.write("one.qns", "print(1);\n");
    dir.write("two.qns", "print(2);\n");
    dir.write("F/three.qns", "print(3);\n");
    create();
    kmva::cDMDataModel& scripts = kit->scripts();
    kmva::cAbstractNodeUI* one = cComponent::itemNode(*scripts.tryFindModel("one", cAny), "icon");
    kmva::cAbstractNodeUI* two = cComponent::itemNode(*scripts.tryFindModel("two", cAny), "icon");
    kmva::cAbstractNodeUI* folder = cComponent::itemNode(*scripts.tryFindModel("F", cAny), "icon");
    ASSERT_TRUE(one && two && folder);
    EXPECT_EQ(one, two);
    EXPECT_NE(one, folder);
    // Changing the shared node changes the icon of every such item.
    cComponent::tIconNode view(*one);
    view = tBytes("new", 3);
    const tBytes& seen = cComponent::tIconNode(*two).value();
    EXPECT_EQ(std::string(seen.data(), seen.length()), "new");
}

TEST_F(cScriptKitTest, RescanRemovesEveryItemFirst) {
    dir.write("old.qns", "print(1);\n");
    create();
    EXPECT_EQ(names(kit->scripts()), std::vector<std::string>{"old"});
    std::filesystem::remove(dir.path("old.qns"));
    dir.write("new.qns", "print(1);\n");
    trigger("Rescan");
    EXPECT_EQ(names(kit->scripts()), std::vector<std::string>{"old"}) << "the scan is a work";
    EXPECT_EQ(kovtest::cManualMainQueue::count("Deploy tools scripts menu later..."), 1u);
    process(2);
    EXPECT_EQ(names(kit->scripts()), std::vector<std::string>{"new"});
}

TEST_F(cScriptKitTest, ModuleParameter) {
    ksa::cReferenceFrame none;
    cComponent byDefault(app.componentMgr(), none);
    EXPECT_EQ(text(byDefault.scriptsFolder()), "scriptsPath");
    EXPECT_TRUE(byDefault.scripts().lstModels().empty()) << "a missing folder is an empty menu";
    EXPECT_TRUE(byDefault.explicitLocal());

    ksa::cReferenceFrame empty;
    const tBytes nothing = parameter(nullptr, nullptr);
    addParameter(empty, nothing);
    EXPECT_EQ(text(cComponent(app.componentMgr(), empty).scriptsFolder()), "scriptsPath");

    // Each label is required once the parameter holds anything.
    const std::string folder = dir.root();
    const tBytes pathOnly = parameter(nullptr, &folder);
    const tBytes titleOnly = parameter("Tools", nullptr);
    for (const tBytes* bytes : {&pathOnly, &titleOnly}) {
        ksa::cReferenceFrame frame;
        addParameter(frame, *bytes);
        EXPECT_THROW(cComponent(app.componentMgr(), frame), kstd::cAbstractException);
    }
}

TEST_F(cScriptKitTest, LaunchingRunsTheScriptAndCleansUpAfterIt) {
    dir.write("hello.qns", "// MenuName: Say hello\nprint(\"hello\");\n");
    create();
    EXPECT_FALSE(enabled("ExecLastAgain"));
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Res&tart last script");
    EXPECT_FALSE(enabled("CancelScript"));
    launch("Say hello");
    EXPECT_TRUE(kit->isRunning());
    EXPECT_TRUE(enabled("CancelScript"));
    EXPECT_EQ(text(kit->lastScript()), dir.path("hello.qns"));
    EXPECT_NE(kit->currentScript().tryFindModel("Script", cAny), nullptr);
    process();
    EXPECT_TRUE(app.log.has("message hello"));
    EXPECT_TRUE(app.log.has("debug Script has been finished."));
    EXPECT_FALSE(kit->isRunning());
    EXPECT_EQ(kit->hostCount(), 0u);
    EXPECT_FALSE(enabled("CancelScript"));
    EXPECT_TRUE(enabled("ExecLastAgain"));
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Res&tart last script (hello.qns)");

    app.log.entries.clear();
    trigger("ExecLastAgain");
    process();
    EXPECT_TRUE(app.log.has("message hello"));

    // A path that names no script starts nothing.
    launch("nothing");
    EXPECT_FALSE(kit->isRunning());
}

// The restart entry shows the script's file name as written: its "&" marks no access key.
TEST_F(cScriptKitTest, TheRestartEntryShowsAFileNameWithAnAmpersandAsWritten) {
    dir.write("q&r.qns", "// MenuName: Quick test\nprint(\"quick\");\n");
    create();
    launch("Quick test");
    process();
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Res&tart last script (q&&r.qns)");
}

// The captions are texts of the language, made anew when the language changes.
TEST_F(cScriptKitTest, TheCaptionsFollowTheLanguage) {
    create();
    kucs::cLITrTable& table = app.liLocale().translator();
    table.addTranslation("Res&tart last script", kucs::cString("Letztes Skript &neu starten"));
    table.addTranslation("(no auto start)", kucs::cString("(kein Autostart)"));
    app.liLocale().sigLocaleChanged();
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Letztes Skript &neu starten");
    EXPECT_EQ(stringNode("AutoStartScriptName"), "(kein Autostart)");
    app.liLocale().translator().clear();
}

/// Records the text (its causes after blanks) of each exception the application reports.
class cExceptionRecorder : public krmi::cConnectable {
public:
    explicit cExceptionRecorder(cAbstractKovApp& app) {
        app.sigException.connect(krmi::slotCall(*this, &cExceptionRecorder::slt), 1);
    }
    std::vector<std::string> texts;

private:
    piVoid slt(const kstd::cAbstractException& e) {
        kucs::cString out;
        e.createMessage(out, kucs::cString(" "), 1, nullptr);
        texts.push_back(text(out));
        return {};
    }
};

TEST_F(cScriptKitTest, AnErrorNamesFileLineColumnAndReasonAndTheNextScriptCanRun) {
    struct cCase {
        const char* file;
        const char* item; // its menu item
        const char* script;
        const char* logged; // after "failed: ", "@" standing for the file's path
    };
    const cCase cases[] = {
        {"broken.qns", "Broken", "// MenuName: Broken\nint a = 1;\nint b = 2 +;\n",
         "Syntax Error #111: @: line 3 : column 12! Unexpected end of expression!"},
        {"empty.qns", "empty", "int[] a;\nint x = 1;\nx = a[5];\n",
         "Runtime Error 1411: Array index (5) for object \"a\" is out of range because the "
         "array is empty! At @: line 3 : column 9."},
    };
    dir.write("good.qns", "print(\"fine\");\n");
    for (const cCase& c : cases)
        dir.write(c.file, c.script);
    create();
    cExceptionRecorder shown(app);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.file);
        app.log.entries.clear();
        shown.texts.clear();
        kovtest::cDebugCapture debug;
        launch(c.item);
        process();
        const std::string path = dir.path(c.file);
        ASSERT_EQ(app.log.entries.size(), 1u);
        const std::string& logged = app.log.entries.front();
        std::string expected = std::string("error The tools script @ failed: ") + c.logged;
        for (std::size_t at = expected.find('@'); at != std::string::npos;
             at = expected.find('@', at))
            expected.replace(at, 1, path);
        EXPECT_EQ(logged, expected);
        ASSERT_EQ(shown.texts.size(), 1u) << "the error dialog";
        EXPECT_EQ("error " + shown.texts.front(), logged);
        EXPECT_TRUE(debug.contains("Will start script manage... in level: 1")) << debug.text();
        EXPECT_EQ(kit->hostCount(), 0u);
    }
    launch("good");
    process();
    EXPECT_TRUE(app.log.has("message fine"));
}

TEST_F(cScriptKitTest, CancelScriptBeforeStartNewReplacesWithoutAsking) {
    dir.write("loop.qns", "int i = 0; while (true) { i++; if (i % 50 == 0) print(\"loop\"); }\n");
    dir.write("other.qns", "print(\"other\");\n");
    create();
    kit->cancelScriptBeforeStartNew() = true;
    launch("loop");
    process(50);
    ASSERT_TRUE(app.log.has("message loop"));
    // While it runs, the restart entry names the script started last.
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Res&tart last script (loop.qns)");
    launch("other");
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Res&tart last script (other.qns)");
    EXPECT_TRUE(app.forms.forms.empty());
    app.log.entries.clear();
    process();
    EXPECT_TRUE(app.log.has("message other"));
    EXPECT_FALSE(app.log.has("message loop")) << "the first script is silent from the start";
    EXPECT_EQ(std::count(app.log.entries.begin(), app.log.entries.end(),
                         "debug Script has been finished."),
              1);
    EXPECT_EQ(kit->hostCount(), 0u);
}

TEST_F(cScriptKitTest, ASecondStartAsksFirst) {
    dir.write("loop.qns", "while (true) { }\n");
    dir.write("other.qns", "print(\"other\");\n");
    create();
    launch("loop");
    process(5);
    std::string question;
    app.forms.duringForm = [&](kmva::cDVDataViewArgList& args) {
        question = text(cComponent::tStringNode(
                            sktest::argNode(args, "Ctrl", "txtAskBeforeKillUserToolsScript"))
                            .value());
        // The form offers to skip the question from now on.
        cComponent::tBoolNode(sktest::argNode(args, "Ctrl", "CancelScriptBeforeStartNew")) = true;
    };
    app.forms.formResult = 0; // declined
    launch("other");
    EXPECT_EQ(app.forms.forms, std::vector<std::string>{"scriptKit/frmAskBeforeKill.xui"});
    EXPECT_EQ(question, "txtAskBeforeKillUserToolsScript " + dir.path("loop.qns"));
    EXPECT_EQ(kit->hostCount(), 1u) << "declined: nothing started";
    EXPECT_EQ(text(kit->lastScript()), dir.path("loop.qns")) << "the last script started";
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Res&tart last script (loop.qns)");
    EXPECT_TRUE(kit->cancelScriptBeforeStartNew().value());

    kit->cancelScriptBeforeStartNew() = false;
    app.forms.duringForm = nullptr;
    app.forms.formResult = 1; // agreed
    launch("other");
    EXPECT_EQ(app.forms.forms.size(), 2u);
    process();
    EXPECT_TRUE(app.log.has("message other"));
    EXPECT_EQ(kit->hostCount(), 0u);
}

TEST_F(cScriptKitTest, CancelScriptStopsTheScriptAndDisablesItself) {
    dir.write("loop.qns", "int i = 0; while (true) { i++; if (i % 50 == 0) print(\"loop\"); }\n");
    create();
    launch("loop");
    process(20);
    app.log.entries.clear();
    trigger("CancelScript");
    EXPECT_FALSE(kit->isRunning());
    EXPECT_FALSE(enabled("CancelScript"));
    EXPECT_EQ(app.log.entries,
              std::vector<std::string>{"message The tools script " + dir.path("loop.qns") +
                                       " was stopped."});
    app.log.entries.clear();
    process(20);
    EXPECT_TRUE(app.log.entries.empty());
    EXPECT_EQ(kit->hostCount(), 0u);
}

TEST_F(cScriptKitTest, CleanupWaitsWhileTheQueueNestsAtLevelTwo) {
    dir.write("short.qns", "print(\"short\");\n");
    create();
    unsigned int nestedLevel = 0;
    kovtest::cCounter nest;
    nest.action = [&] {
        // A modal form's loop inside a work: the script ends in there.
        nestedLevel = kpi::system().workQueue.level() + 1;
        for (unsigned int i = 0; i < 200; ++i)
            kovtest::cManualMainQueue::process();
    };
    // Due before the script's first step.
    const kstd::tSharedObject<kpi::cWork> nested = kpi::schedule(nest.slot(), 0, "nested loop");
    launch("short");
    kovtest::cManualMainQueue::process();
    EXPECT_EQ(nestedLevel, 2u);
    EXPECT_TRUE(app.log.has("debug Script has been finished."));
    EXPECT_EQ(kit->hostCount(), 1u) << "not deleted inside the nested loop";
    kpi::cWork* cleanup = kovtest::cManualMainQueue::find("Manage Local Scripts Later");
    ASSERT_NE(cleanup, nullptr);
    EXPECT_TRUE(cleanup->isStarted());
    EXPECT_EQ((cleanup->plannedTime() - cleanup->scheduledTime()).toMSec(), 100u)
        << "retried 100 ms later";
    cleanup->action(); // the retry, outside the nested loop
    EXPECT_EQ(kit->hostCount(), 0u);
    EXPECT_FALSE(enabled("CancelScript"));
}

TEST_F(cScriptKitTest, SettingsRoundTrip) {
    dir.write("auto.qns", "print(\"auto\");\n");
    create();
    kit->cancelScriptBeforeStartNew() = true;
    cComponent::tStringNode(node("AutoStartScriptFullPath")) =
        kucs::cString(dir.path("auto.qns").c_str());
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    kit->storeSettings(s);

    kit.reset();
    create();
    EXPECT_FALSE(enabled("ClearAutoStart"));
    EXPECT_EQ(stringNode("AutoStartScriptName"), "(no auto start)");
    tBytes stored;
    s.swapData(stored);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(stored, 0)};
    kit->loadSettings(d);
    EXPECT_TRUE(kit->cancelScriptBeforeStartNew().value());
    EXPECT_EQ(stringNode("AutoStartScriptFullPath"), dir.path("auto.qns"));
    EXPECT_EQ(stringNode("AutoStartScriptName"), "auto.qns");
    EXPECT_TRUE(enabled("ClearAutoStart"));
    EXPECT_FALSE(enabled("ExecLastAgain")) << "no last script stored";

    // Applying starts the auto-start script from its work, logged when it starts.
    kit->applySettings();
    EXPECT_FALSE(kit->isRunning());
    process();
    EXPECT_TRUE(app.log.has("message Starting auto-start script " + dir.path("auto.qns") + "."));
    EXPECT_TRUE(app.log.has("message auto"));

    trigger("ClearAutoStart");
    EXPECT_EQ(stringNode("AutoStartScriptName"), "(no auto start)");
    EXPECT_EQ(stringNode("AutoStartScriptFullPath"), "");
    EXPECT_FALSE(enabled("ClearAutoStart"));
}

TEST_F(cScriptKitTest, LoadedLastScriptEnablesExecLastAgain) {
    create();
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("LastScriptExecuted").store(kucs::cString("/x/last.qns"));
    tBytes stored;
    s.swapData(stored);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(stored, 0)};
    kit->loadSettings(d);
    EXPECT_TRUE(enabled("ExecLastAgain"));
    EXPECT_EQ(stringNode("ExecLastAgainCaption"), "Res&tart last script (last.qns)");
    EXPECT_FALSE(kit->cancelScriptBeforeStartNew().value()) << "missing labels keep values";
}

TEST_F(cScriptKitTest, AnUnreadableScriptFailsTheLaunchAndKeepsTheRunningOne) {
    dir.write("loop.qns", "while (true) { }\n");
    dir.write("gone.qns", "print(1);\n");
    create();
    kit->cancelScriptBeforeStartNew() = true;
    launch("loop");
    std::filesystem::remove(dir.path("gone.qns"));
    EXPECT_THROW(launch("gone"), kstd::cAbstractException);
    EXPECT_TRUE(kit->isRunning());
    EXPECT_EQ(kit->hostCount(), 1u);
}

} // namespace
