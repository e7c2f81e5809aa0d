// The pick dialogs of the script tools (manage scripts, select the auto-start script), run
// through the component's command nodes with a view manager that lets the test act as the
// form: documentation of the focused item, accepting, rescanning.
#include "../kov_core/debugcapture.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "mod_lcscriptkit/ccomponent.h"
#include "scriptkittestapp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kscript::cComponent;
using tStringNode = cComponent::tStringNode;
using tVoidNode = cComponent::tVoidNode;
const kcs::cComponentAddr cAny(0, 0);

std::string text(const kucs::cString& s) { return s.ascii('?').c_str(); }

/// What the test sees of a running pick dialog: its arguments and how often the tree was
/// told to expand.
class cDialogTest : public ::testing::Test, public krmi::cConnectable {
protected:
    cDialogTest() {
        dir.write("a.qns", "// MenuName: Alpha\n// Documentation: first\n// second\n//third\n\n"
                           "print(\"alpha\");\n");
        dir.write("plain.qns", "print(\"plain\");\n");
        dir.write("Tools/t.qns", "print(\"t\");\n");
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        s.newLabel("Title").store(kstd::cAsciiString("Tools"));
        s.newLabel("ScriptsPath").store(kucs::cString(dir.root().c_str()));
        s.swapData(mParameter);
        ksa::cReferenceFrame frame;
        frame.addRef(static_cast<const cComponent::tBytes&>(mParameter), false, false);
        kit = std::make_unique<cComponent>(app.componentMgr(), frame);
    }

    /// Runs command with act as the user while the form is up.
    void open(const char* command, const std::function<void()>& act) {
        app.forms.beforeShown = [this](kmva::cDVDataViewArgList& args) {
            args.findParameter("Ctrl")
                .dm()
                .findNode("ExpandTree", cAny)
                .sigChanged()
                .connect(krmi::slotCall(*this, &cDialogTest::sltExpand), 1);
        };
        app.forms.duringForm = [this, act](kmva::cDVDataViewArgList& args) {
            mpArgs = &args;
            if (act)
                act();
            mpArgs = nullptr;
        };
        tVoidNode(kit->ctrl().findNode(command, cAny)).submit();
    }
    [[nodiscard]] kmva::cDMDataModel& ctrl() { return mpArgs->findParameter("Ctrl").dm(); }
    [[nodiscard]] kmva::cAbstractNodeUI& node(const char* name) {
        return ctrl().findNode(name, cAny);
    }
    void focus(const char* path) { tStringNode(node("FocusedPath")) = kucs::cString(path); }
    [[nodiscard]] std::string documentation() {
        return text(tStringNode(node("ScriptDocumentation")).value());
    }
    /// The model bound as "CurrentScript", or null.
    [[nodiscard]] const kmva::cDMDataModel* currentScript() const {
        const kmva::cDVDataViewArgList::cArgument* a = mpArgs->tryFindParameter("CurrentScript");
        return a ? a->hasDM() : nullptr;
    }
    piVoid sltExpand() {
        ++expands;
        return {};
    }

    kovtest::cManualMainQueue queue;
    sktest::cScriptKitTestApp app;
    sktest::cScriptsDir dir;
    cComponent::tBytes mParameter;
    std::unique_ptr<cComponent> kit;
    kmva::cDVDataViewArgList* mpArgs = nullptr;
    unsigned int expands = 0;
};

TEST_F(cDialogTest, ManageDialogShowsTheFocusedScriptsDocumentationAndRunsIt) {
    open("ShowScriptDialog", [&] {
        EXPECT_EQ(mpArgs->findParameter("Scripts").hasDM(), &kit->scripts());
        EXPECT_FALSE(node("Run").basicProperties().isEnabled());
        EXPECT_FALSE(node("ScriptDocumentation").basicProperties().isWritable());
        struct cCase {
            const char* path;
            const char* documentation;
            bool runEnabled;
            const char* current; // "-": unset
        };
        const cCase cases[] = {
            {"Alpha", "firstsecondthird", true, "Alpha"},
            {"Tools", "", false, "Tools"}, // a folder
            {"plain", "This script has no documentation.", true, "plain"},
            {"nothing", "", false, "-"}, // no such item
            {"Tools.t", "This script has no documentation.", true, "t"},
        };
        for (const cCase& c : cases) {
            SCOPED_TRACE(c.path);
            focus(c.path);
            EXPECT_EQ(documentation(), c.documentation);
            EXPECT_EQ(node("Run").basicProperties().isEnabled(), c.runEnabled);
            const kmva::cDMDataModel* current = currentScript();
            EXPECT_EQ(current ? current->name().c_str() : std::string("-"), c.current);
        }
        focus("Alpha");
        tVoidNode(node("Run")).submit();
        EXPECT_EQ(app.forms.form.closes, std::vector<unsigned int>{2});
    });
    EXPECT_EQ(app.forms.forms, std::vector<std::string>{"scriptKit/uiFrmManageScripts.xui"});
    EXPECT_EQ(expands, 1u) << "the tree expands once the form is up";
    EXPECT_EQ(text(kit->lastScript()), dir.path("a.qns"));
    for (unsigned int i = 0; i < 300; ++i)
        kovtest::cManualMainQueue::process();
    EXPECT_TRUE(app.log.has("message alpha"));
}

TEST_F(cDialogTest, AcceptingAFolderOrNothingKeepsTheDialogOpen) {
    open("ShowScriptDialog", [&] {
        tVoidNode(node("Run")).submit(); // nothing focused
        focus("Tools");
        tVoidNode(node("Run")).submit();
        EXPECT_TRUE(app.forms.form.closes.empty());
    });
    EXPECT_FALSE(kit->isRunning()) << "left without a choice";
    EXPECT_EQ(text(kit->lastScript()), "");
}

TEST_F(cDialogTest, SelectedPathAcceptsTheFocusedItem) {
    open("ShowScriptDialog", [&] {
        focus("plain");
        tStringNode(node("SelectedPath")) = kucs::cString("Alpha");
        EXPECT_EQ(app.forms.form.closes, std::vector<unsigned int>{2});
    });
    EXPECT_EQ(text(kit->lastScript()), dir.path("plain.qns"));
}

TEST_F(cDialogTest, RescanScansAtOnceAndExpandsTheTree) {
    open("ShowScriptDialog", [&] {
        dir.write("late.qns", "print(1);\n");
        tVoidNode(node("Rescan")).submit();
        EXPECT_NE(kit->scripts().tryFindModel("late", cAny), nullptr);
        EXPECT_EQ(expands, 2u);
        // "CollapseTree" is the form's own.
        tVoidNode(node("CollapseTree")).submit();
        EXPECT_EQ(expands, 2u);
    });
}

TEST_F(cDialogTest, SelectAutoStartSetsTheAutoStartScript) {
    kovtest::cDebugCapture debug;
    std::vector<std::string> shown; // "AutoStartScript" of each dialog
    const auto choose = [&](const char* path) {
        return [this, &shown, path] {
            shown.push_back(text(tStringNode(node("AutoStartScript")).value()));
            if (path == nullptr)
                return;
            focus(path);
            tVoidNode(node("SelectAutoStart")).submit();
        };
    };
    open("SelectAutoStart", choose("Tools.t"));
    EXPECT_TRUE(debug.contains("TODO: Launch select dialog..."));
    EXPECT_EQ(app.forms.forms,
              std::vector<std::string>{"scriptKit/uiFrmSelectAutoStartScript.xui"});
    EXPECT_EQ(text(tStringNode(kit->ctrl().findNode("AutoStartScriptFullPath", cAny)).value()),
              dir.path("Tools/t.qns"));
    EXPECT_EQ(text(tStringNode(kit->ctrl().findNode("AutoStartScriptName", cAny)).value()),
              "t.qns");
    EXPECT_FALSE(kit->isRunning()) << "choosing does not run it";

    // Left without a choice: the auto-start script stays.
    open("SelectAutoStart", choose(nullptr));
    EXPECT_EQ(text(tStringNode(kit->ctrl().findNode("AutoStartScriptFullPath", cAny)).value()),
              dir.path("Tools/t.qns"));
    // Named by its menu text, in the manage dialog too.
    open("SelectAutoStart", choose("Alpha"));
    open("ShowScriptDialog", choose(nullptr));
    EXPECT_EQ(shown, (std::vector<std::string>{"No script starts automatically.",
                                               "Starts automatically: t", "Starts automatically: t",
                                               "Starts automatically: Alpha"}));
}

} // namespace
