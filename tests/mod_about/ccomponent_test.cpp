// The about box "lcInfo": the about form it runs on the about text and the module tree, the
// depth of that tree and its delayed rebuild, a version file that cannot be read, and the
// version file and forms delivered with the program.
#include "../kov_core/debugcapture.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../servicehost/servicetesthelpers.h"
#include "../support/testpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/filereplace.h"
#include "kov_core/std/tptrvector.h"
#include "kvs/libkvs/cvsprojectdependencyhandler.h"
#include "mod_about/ccomponent.h"
#include "mod_about/chelpabout.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tStrings = std::vector<std::string>;

std::string text(const kucs::cLIMessage& m) {
    kstd::cAsciiString out;
    m.untranslated(out);
    return out.c_str();
}

/// The rows of the tree, depth first, two blanks per level, cells joined by "|".
void rows(const cTreeView::cRow& row, unsigned int depth, tStrings& out) {
    std::string line(2 * depth, ' ');
    for (unsigned int i = 0; i < row.itemCount(); ++i)
        line += (i ? "|" : "") + text(row.item(i).text());
    out.push_back(line);
    for (unsigned int i = 0; i < row.childCount(); ++i)
        rows(row.child(i), depth + 1, out);
}

tStrings rowsOf(const cTreeView& tree) {
    tStrings out;
    for (unsigned int i = 0; i < tree.root().childCount(); ++i)
        rows(tree.root().child(i), 0, out);
    return out;
}

/// Compiles the version file in (with the files it depends on) into the module record out,
/// as the build does for the program's version history.
void compileVersionFile(const std::string& in, const std::string& out) {
    const kucs::cString source(in.c_str());
    cVSModule module;
    module.fromSourceFile(source);
    kstd::tPtrVector<cVSAbstractDependencyHandler> handlers;
    handlers.setGuardMode(kstd::tPtrVector<cVSAbstractDependencyHandler>::DeleteObject);
    handlers.append(
        new cVSProjectDependencyHandler(cVSAbstractDependencyHandler::ResolveRecursive));
    const kovtest::cDebugCapture quiet;
    module.resolveDependencies(source, handlers);
    ksa::cSerializeBinary s;
    module.store(s);
    ksa::writeFileReplacing(kucs::cString(out.c_str()), s.data());
}

/// lcInfo on a headless application; a version history of App (version 1.2) that depends on
/// Base (which depends on Deep) and Lib.
class cAboutTest : public ::testing::Test {
protected:
    cAboutTest() {
        kovtest::writeFile(dir.path("app.vsh"), "Module: App\nDependencies:\n  *  base.vsh\n"
                                                "  *  lib.vsh\nHistory:\n"
                                                "F{20260105T090000} first\n"
                                                "  F{20260302T101500} second\n");
        kovtest::writeFile(dir.path("base.vsh"), "Module: Base\nDependencies:\n  *  deep.vsh\n"
                                                 "History:\nF{20250101T000000} b\n");
        kovtest::writeFile(dir.path("deep.vsh"), "Module: Deep\nHistory:\nF{20250101T000000} d\n"
                                                 "F{20250201T000000} e\n");
        kovtest::writeFile(dir.path("lib.vsh"), "Module: Lib\nHistory:\nF{20250101T000000} l\n");
        compileVersionFile(dir.path("app.vsh"), dir.path("quillon-vsh"));
        about.setVersionFile(dir.str("quillon-vsh"));
    }

    /// Writes "ShowAbout" through a view of the node, as a form or script does.
    void showAbout() {
        kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> view(about.showAbout());
        view = piVoid();
    }

    kovtest::cServiceTestApp app;
    kinfo::cComponent& about = app.add<kinfo::cComponent>();
    kovtest::cTempDir dir;
};

} // namespace

TEST_F(cAboutTest, PublishesItsCommandAndFindsTheHistoryBesideTheProgram) {
    EXPECT_EQ(std::string(about.info().name().c_str()), "lcInfo");
    EXPECT_EQ(std::string(about.info().description().c_str()),
              "Component to show information about this software.");
    EXPECT_EQ(app.views.root().tryFindModel("Ctrl", about.address()), &about.model());
    ksa::cReferenceFrame none;
    const kinfo::cComponent fresh(app.componentMgr(), none);
    EXPECT_EQ(std::string(fresh.versionFile().ascii('?').c_str()),
              std::string(KOV_PROGRAM_DIR) + "/res/quillon-vsh");
}

TEST_F(cAboutTest, ShowAboutRunsTheFormOnTheAboutModel) {
    std::string message;
    std::string info;
    tStrings header;
    tStrings tree;
    tStrings nodes;
    app.views.duringForm = [&](kovtest::cRunningForm& running) {
        kmva::cDMDataModel* model = running.args.tryFindParameter("Ctrl")->hasDM();
        ASSERT_NE(model, nullptr);
        for (const kmva::cAbstractNodeUI* node : model->lstNodes())
            nodes.push_back(node->name().c_str());
        kinfo::cHelpAbout::tMessageNode view(model->findNode("Message", kcs::cComponentAddr()));
        message = text(view.value());
        kinfo::cHelpAbout::tMessageNode caption(model->findNode("MsgInfo", kcs::cComponentAddr()));
        info = text(caption.value());
        tTreeViewNode list(model->findNode("mvsVersionList", kcs::cComponentAddr()));
        for (unsigned int i = 0; i < list.value().header().itemCount(); ++i)
            header.push_back(text(list.value().header().item(i).text()));
        tree = rowsOf(list.value());
    };
    showAbout();
    EXPECT_EQ(app.views.runFiles(), tStrings{"About/frmAbout.xui"});
    EXPECT_EQ(app.views.runs[0].arguments, tStrings{"Ctrl=Ctrl"});
    EXPECT_EQ(nodes, (tStrings{"Message", "MsgInfo", "mvsShowAll", "mvsShowWhatsNew",
                               "mvsVersionLevel", "mvsVersionList"}));
    // App 1.1 (two levels), Base 1 at level 0 and Lib 1 at level 0 with Deep 2 as Base's
    // prerequisite at level 1: "1" + "1" plus "0.2" gives 2.2; the date of the latest record.
    EXPECT_EQ(message, "App 1.1 (build 22, 2026-03-02)");
    EXPECT_EQ(info, "&Dependency levels shown: all");
    EXPECT_EQ(header, (tStrings{"Module", "Version"}));
    EXPECT_EQ(tree, (tStrings{"App|1.1", "  Base|1", "    Deep|2", "  Lib|1"}));
}

TEST_F(cAboutTest, TheLevelLimitsTheTreeAfterADelay) {
    std::ostringstream failures;
    tStrings trees;
    app.views.duringForm = [&](kovtest::cRunningForm& running) {
        kmva::cDMDataModel* model = running.args.tryFindParameter("Ctrl")->hasDM();
        kinfo::cHelpAbout::tLevelNode level(model->findNode("mvsVersionLevel", {}));
        kinfo::cHelpAbout::tMessageNode caption(model->findNode("MsgInfo", {}));
        tTreeViewNode list(model->findNode("mvsVersionList", {}));
        kpi::cWork* update = kovtest::cManualMainQueue::find("Update Later");
        if (update == nullptr) {
            failures << "no work \"Update Later\" on the main queue";
            return;
        }
        for (const std::int64_t wanted : {std::int64_t(3), std::int64_t(1)})
            level = wanted; // two changes in a row: one rebuild after the last
        trees.push_back(text(caption.value()));
        if (!update->isStarted() ||
            update->plannedTime().toMSec() - update->scheduledTime().toMSec() != 800)
            failures << "the rebuild is not planned 800 ms after the last change";
        // Not due yet: the queue leaves it.
        kovtest::cManualMainQueue::process();
        trees.push_back(text(caption.value()));
        (*update)(); // due
        trees.push_back(text(caption.value()));
        for (const std::string& row : rowsOf(list.value()))
            trees.push_back(row);
        level = 6;
        (*update)();
        trees.push_back(std::to_string(rowsOf(list.value()).size()));
        // Outside the range: refused, the tree stays.
        try {
            level = 7;
            failures << "level 7 accepted";
        } catch (const kstd::cAbstractException&) {
        }
    };
    showAbout();
    EXPECT_EQ(failures.str(), "");
    EXPECT_EQ(
        trees,
        (tStrings{"&Dependency levels shown: updating...", "&Dependency levels shown: updating...",
                  "&Dependency levels shown: 1", "App|1.1", "  Base|1", "  Lib|1", "4"}));
    // The about model and its work are gone with the form.
    EXPECT_EQ(kovtest::cManualMainQueue::find("Update Later"), nullptr);
}

TEST_F(cAboutTest, TheCommandsWithoutEffectChangeNothing) {
    kinfo::cHelpAbout box(dir.str("quillon-vsh"));
    const std::string message = text(box.message().value());
    const tStrings tree = rowsOf(box.versionList().value());
    for (const char* name : {"mvsShowAll", "mvsShowWhatsNew"}) {
        kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> command(
            box.model().findNode(name, {}));
        command = piVoid();
    }
    EXPECT_EQ(text(box.message().value()), message);
    EXPECT_EQ(rowsOf(box.versionList().value()), tree);
    EXPECT_EQ(text(box.msgInfo().value()), "&Dependency levels shown: all");
}

TEST_F(cAboutTest, AnUnreadableHistoryFailsTheWriterAndShowsNoForm) {
    kovtest::writeFile(dir.path("garbage"), "not a version record");
    kovtest::writeFile(dir.path("empty"), "");
    const std::string whole = kovtest::readFile(dir.path("quillon-vsh"));
    kovtest::writeFile(dir.path("cut"), whole.substr(0, whole.size() / 2));
    const kovtest::cDebugCapture quiet; // the readers' stack traces
    for (const char* file : {"missing", "garbage", "empty", "cut"}) {
        SCOPED_TRACE(file);
        about.setVersionFile(dir.str(file));
        EXPECT_THROW(showAbout(), kstd::cAbstractException);
        EXPECT_TRUE(app.views.runs.empty());
    }
}

TEST_F(cAboutTest, WithoutAGUITheTextGoesToTheDebugOutput) {
    app.views.setSuppressGUI(true);
    kovtest::cDebugCapture debug;
    showAbout();
    EXPECT_TRUE(app.views.runs.empty());
    EXPECT_TRUE(debug.contains("lcInfo: App 1.1 (build ")) << debug.text();
}

TEST_F(cAboutTest, TheDeliveredHistoryAndFormsFitTheModels) {
    kinfo::cHelpAbout box(
        kucs::cString((std::string(KOV_PROGRAM_DIR) + "/res/quillon-vsh").c_str()));
    const tStrings tree = rowsOf(box.versionList().value());
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0].substr(0, tree[0].find('|')), "Quillon");
    // Every node the delivered form names exists in the about model.
    app.views.setFormsRoot(KOV_PROGRAM_DIR);
    EXPECT_TRUE(app.views.formExists(kinfo::cComponent::cAboutForm));
    const tStrings names = kovtest::formElements(
        std::string(KOV_PROGRAM_DIR) + "/" + kinfo::cComponent::cAboutForm, "Ctrl");
    EXPECT_EQ(names.size(), 4u);
    for (const std::string& name : names)
        EXPECT_NE(box.model().tryFindNode(kstd::cAsciiString(name.c_str()), {}), nullptr) << name;
}
