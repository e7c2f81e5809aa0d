// The form parameter dialog: the list of the global form arguments with their preview
// values, adding and removing parameters, and binding one to a model chosen in the menu of
// the registered models grouped by providing component.
#include "../../kov_core/debugcapture.h"
#include "accesskeys.h"
#include "datamodeltesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqkmvdialogprmdialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace kovmodelwintest;

/// The dialog with its model menu answered by the test: choose gets the menu and returns
/// the action to take (null: closed without a choice).
class cTestPrmDialog : public cQKMVDialogPrmDialog {
public:
    using cQKMVDialogPrmDialog::cQKMVDialogPrmDialog;
    std::function<QAction*(QMenu&)> choose;
    std::string shownMenu;

protected:
    QAction* execModelMenu(QMenu& menu) override {
        shownMenu = menuText(menu);
        return choose ? choose(menu) : nullptr;
    }
};

/// Counts the dialog's two signals in order ("assigned", "changed").
class cSignalRecorder : public krmi::cConnectable {
public:
    explicit cSignalRecorder(cQKMVDialogPrmDialog& dialog) {
        dialog.sigPreviewArgumentAssigned.connect(
            krmi::slotCall(*this, &cSignalRecorder::sltAssigned), 1);
        dialog.sigParametersChanged.connect(krmi::slotCall(*this, &cSignalRecorder::sltChanged), 1);
    }
    piVoid sltAssigned() {
        seen.push_back("assigned");
        return {};
    }
    piVoid sltChanged() {
        seen.push_back("changed");
        return {};
    }
    std::vector<std::string> seen;
};

class cQKMVDialogPrmDialogTest : public ::testing::Test {
protected:
    QTreeWidget& list() { return *dialog.findChild<QTreeWidget*>("mpLstParamters"); }
    QLineEdit& field() { return *dialog.findChild<QLineEdit*>("mpTxtParameter"); }
    void press(const char* button) { dialog.findChild<QPushButton*>(button)->click(); }
    /// The rows as "name = value".
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            texts.push_back(list().topLevelItem(i)->text(0).toStdString() + " = " +
                            list().topLevelItem(i)->text(1).toStdString());
        return texts;
    }
    /// The action of the menu path below the component sub-menu titled component.
    static std::function<QAction*(QMenu&)> pick(std::vector<std::string> path) {
        return [path](QMenu& menu) { return actionAt(menu, path); };
    }

    cModelTestApp app;
    cModelComponent& doc = app.add<cModelComponent>("Doc", "DocHub");
    cTestPrmDialog dialog{nullptr, app.views, app.global};
    cSignalRecorder recorder{dialog};
};

TEST_F(cQKMVDialogPrmDialogTest, BuildsItsControlsWithAnEmptyList) {
    EXPECT_EQ(list().headerItem()->text(0).toStdString(), "Parameter");
    EXPECT_EQ(list().headerItem()->text(1).toStdString(), "Value (Preview)");
    EXPECT_EQ(dialog.findChild<QPushButton*>("mpBtAssign")->text().toStdString(), "Assi&gn...");
    EXPECT_EQ(dialog.metaObject()->methodCount() - QWidget::staticMetaObject.methodCount(), 5);
    EXPECT_EQ(list().topLevelItemCount(), 0);
    // Every change of the list refreshes; an empty list leaves the field as it was.
    (void)app.global.addParameter("p");
    EXPECT_EQ(list().topLevelItemCount(), 1);
    field().setText(QStringLiteral("typed"));
    (void)app.global.removeParameter("p");
    EXPECT_EQ(list().topLevelItemCount(), 0);
    EXPECT_EQ(field().text().toStdString(), "typed");
}

TEST_F(cQKMVDialogPrmDialogTest, ARefreshShowsTheValuesAndMakesTheLastRowCurrent) {
    (void)app.global.addParameter("free");
    app.global.changeParameter("free", kcs::cComponentAddr(0, 0), "");
    (void)app.global.setParameter("job", kcs::cComponentAddr(1, 5), "Job.State");
    (void)app.global.addParameter("last");
    (void)dialog.sltUpdateParameterList();
    EXPECT_EQ(rows(), (std::vector<std::string>{"free = <unset>", "job = 1:5 : Job.State",
                                                "last = <unset>"}));
    EXPECT_EQ(list().currentItem(), list().topLevelItem(2));
    EXPECT_EQ(field().text().toStdString(), "last");
    // Choosing a row shows its name.
    list().setCurrentItem(list().topLevelItem(1));
    EXPECT_EQ(field().text().toStdString(), "job");
}

TEST_F(cQKMVDialogPrmDialogTest, NewAndRemoveChangeTheListByTheTypedName) {
    field().setText(QStringLiteral("doc"));
    press("mpBtNew");
    field().setText(QStringLiteral("b\u00fcffer"));
    press("mpBtNew");
    EXPECT_NE(app.global.tryFindParameter("b?ffer"), nullptr);
    EXPECT_EQ(rows(), (std::vector<std::string>{"doc = <unset>", "b?ffer = <unset>"}));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"changed", "changed"}));
    field().setText(QStringLiteral("doc"));
    press("mpBtRemove");
    EXPECT_EQ(rows(), std::vector<std::string>{"b?ffer = <unset>"});
    // An empty field does nothing.
    field().clear();
    press("mpBtNew");
    press("mpBtRemove");
    EXPECT_EQ(countOf(app.global.arguments()), 1U);
    EXPECT_EQ(recorder.seen.size(), 3U);
}

TEST_F(cQKMVDialogPrmDialogTest, ADuplicateNameIsRefusedAndNothingChanges) {
    field().setText(QStringLiteral("doc"));
    press("mpBtNew");
    recorder.seen.clear();
    kovtest::cDebugCapture debug;
    field().setText(QStringLiteral("doc"));
    press("mpBtNew");
    EXPECT_EQ(countOf(app.global.arguments()), 1U);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(debug.contains("is not unique")) << debug.text();
}

TEST_F(cQKMVDialogPrmDialogTest, AssignWithANewNameAddsAndBindsIt) {
    kmva::cDMDataModel& job = doc.addModel("Job");
    (void)doc.addSubModel(job, "Buffer");
    (void)doc.addSubModel(job, "State");
    (void)doc.addModel("Log");
    const std::string component =
        "\"Doc\" (" + std::string(doc.address().toString().c_str()) + " )";
    dialog.choose = pick({component, "Job", "State"});
    field().setText(QStringLiteral("job"));
    press("mpBtAssign");
    EXPECT_EQ(dialog.shownMenu, "ModuleContext!, -, " + component +
                                    "[Datamodel!, -, Job[Buffer, State, -, Model Job], Log]");
    const kmva::cDVDataViewArgList::cArgument* const bound = app.global.tryFindParameter("job");
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->isSet());
    EXPECT_EQ(bound->location(), doc.address());
    EXPECT_EQ(std::string(bound->modelName().c_str()), "Job.State");
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"changed", "assigned", "changed"}));
    EXPECT_EQ(rows(),
              std::vector<std::string>{"job = " + std::string(doc.address().toString().c_str()) +
                                       " : Job.State"});
    // The model with sub-models as a whole.
    dialog.choose = pick({component, "Job", "Model Job"});
    press("mpBtAssign");
    EXPECT_EQ(std::string(app.global.tryFindParameter("job")->modelName().c_str()), "Job");
}

TEST_F(cQKMVDialogPrmDialogTest, AssignWithAnExistingNameBindsTheCurrentRow) {
    (void)doc.addModel("Log");
    const std::string component =
        "\"Doc\" (" + std::string(doc.address().toString().c_str()) + " )";
    (void)app.global.addParameter("first");
    (void)app.global.addParameter("second");
    list().setCurrentItem(list().topLevelItem(1));
    field().setText(QStringLiteral("first"));
    dialog.choose = pick({component, "Log"});
    press("mpBtAssign");
    EXPECT_FALSE(app.global.tryFindParameter("first")->isSet());
    EXPECT_EQ(std::string(app.global.tryFindParameter("second")->modelName().c_str()), "Log");
    // An empty field binds the current row too; without a current row nothing happens.
    app.global.unsetParameter("second");
    field().clear();
    list().setCurrentItem(list().topLevelItem(1));
    field().clear();
    press("mpBtAssign");
    EXPECT_TRUE(app.global.tryFindParameter("second")->isSet());
    dialog.shownMenu.clear();
    list().setCurrentItem(nullptr);
    field().clear();
    press("mpBtAssign");
    EXPECT_TRUE(dialog.shownMenu.empty());
}

TEST_F(cQKMVDialogPrmDialogTest, ClosingTheMenuOrChoosingAHeadingChangesNothing) {
    (void)doc.addModel("Log");
    (void)app.global.addParameter("p");
    recorder.seen.clear();
    field().setText(QStringLiteral("p"));
    press("mpBtAssign");
    ASSERT_FALSE(dialog.shownMenu.empty());
    dialog.choose = pick({"ModuleContext"});
    press("mpBtAssign");
    EXPECT_FALSE(app.global.tryFindParameter("p")->isSet());
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(cQKMVDialogPrmDialogTest, TheModelMenuGroupsByComponentAndLeavesOutModelsWithoutOne) {
    auto& plain = app.add<cModelComponent>("", "Plain");
    (void)doc.addModel("Job");
    (void)plain.addModel("Settings");
    (void)doc.addModel("Log");
    // A provider that is not in the module manager.
    ksa::cReferenceFrame none;
    cModelComponent stray(app.componentMgr(), none, "Stray", "Stray");
    (void)stray.addModel("Orphan");
    QMenu menu;
    cQKMVDialogPrmDialog::tModelPairs pairs;
    pairs.setGuardMode(cQKMVDialogPrmDialog::tModelPairs::DeleteObject);
    kovtest::cDebugCapture debug;
    cQKMVDialogPrmDialog::buildModelMenu(app.views, app.views.root(), menu, pairs);
    const std::string docTitle = "\"Doc\" (" + std::string(doc.address().toString().c_str()) + " )";
    const std::string plainTitle =
        "\"Untitled\" (" + std::string(plain.address().toString().c_str()) + " )";
    EXPECT_EQ(menuText(menu),
              docTitle + "[Datamodel!, -, Job, Log], " + plainTitle + "[Datamodel!, -, Settings]");
    EXPECT_TRUE(debug.contains("** WARNING: Datamodel named \"Orphan\" is not assigned to a "
                               "component!\n"))
        << debug.text();
    ASSERT_EQ(countOf(pairs), 3U);
    std::vector<std::string> paths;
    for (const cQKMVDialogPrmDialog::tModelPrmKeyPair* const pair : pairs)
        paths.push_back(pair->action->text().toStdString() + "@" +
                        pair->location.toString().c_str() + ":" + pair->modelPath.c_str());
    const std::string d = doc.address().toString().c_str();
    const std::string p = plain.address().toString().c_str();
    EXPECT_EQ(paths, (std::vector<std::string>{"Job@" + d + ":Job", "Settings@" + p + ":Settings",
                                               "Log@" + d + ":Log"}));
}

// In English and in German every button and the label of the parameter field have their
// own access keys.
TEST_F(cQKMVDialogPrmDialogTest, AccessKeysAreWholeAndDistinctInBothLanguages) {
    EXPECT_EQ(kaccesskeytest::accessKeyFaults(dialog), std::vector<std::string>());
    const kaccesskeytest::cGermanTexts german;
    cTestPrmDialog inGerman{nullptr, app.views, app.global};
    EXPECT_EQ(inGerman.findChild<QPushButton*>("mpBtAssign")->text().toStdString(), "&Zuordnen...");
    EXPECT_EQ(kaccesskeytest::accessKeyFaults(inGerman), std::vector<std::string>());
}

} // namespace
