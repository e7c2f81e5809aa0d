// The form editor window offscreen: its layout and actions, the document commands with their
// file dialogs and the question before unsaved changes go, the layout tree's answers to
// edits, the property binding, the form parameters and the previews.
#include "../../kov_core/debugcapture.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../kovqt4/formtesthelpers.h"
#include "accesskeys.h"
#include "formdesignertesthelpers.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqemptypreview.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqkmvformdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditoredit.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmvviewlocationdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqpreviewwidgetview.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using eAnswer = cQModelViewDialogEditorWidget::eDropAnswer;

/// The editor with its questions and pop-ups answered by the test.
class cTestEditor : public cQModelViewDialogEditorWidget {
public:
    using cQModelViewDialogEditorWidget::cQModelViewDialogEditorWidget;

    eAnswer answer = eAnswer::Cancel;
    int questions = 0;
    /// The texts of the sub-menus of each pop-up shown.
    std::vector<std::vector<std::string>> popups;
    /// The access-key faults of each pop-up shown (its headings left out).
    std::vector<std::vector<std::string>> popupKeyFaults;

protected:
    eAnswer askDropChanges() override {
        ++questions;
        return answer;
    }
    QAction* execPopup(QMenu& popup) override {
        std::vector<std::string> texts;
        for (QAction* const action : popup.actions())
            if (action->menu() != nullptr)
                texts.push_back(action->menu()->title().toStdString());
        popups.push_back(texts);
        popupKeyFaults.push_back(
            kaccesskeytest::menuKeyFaults(popup.actions(), QStringLiteral("popup"), false));
        return nullptr;
    }
};

/// Runs answer on the next modal file dialog once it is open (in the caller's nested loop),
/// and again while that dialog stays open (it may not have taken the answer yet).
void onFileDialog(std::function<void(QFileDialog&)> answer) {
    auto* const timer = new QTimer(QCoreApplication::instance()); // at the latest with the app
    timer->setInterval(50);
    auto answered = std::make_shared<QPointer<QFileDialog>>();
    auto started = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, answered, started]() {
        if (*started) {
            if (answered->isNull() || !(*answered)->isVisible()) {
                timer->stop();
                timer->deleteLater();
            } else {
                answer(**answered);
            }
            return;
        }
        auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        *started = true;
        *answered = dialog;
        answer(*dialog);
    });
    timer->start();
}

/// Types file (a path) into the dialog's name field and accepts it.
void choose(QFileDialog& dialog, const QString& file) {
    auto* const name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(file);
    QMetaObject::invokeMethod(&dialog, "accept");
}

/// The folder a file dialog shows, canonical.
std::string folderOf(const QFileDialog& dialog) {
    return QDir(dialog.directory()).canonicalPath().toStdString();
}

class cEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env.mgr.setUIRootPath(qstr(dir.path()));
        kovformtest::addTestFactories(env.mgr);
        editor = std::make_unique<cTestEditor>(env.mgr, locale, env.args);
    }
    void TearDown() override { editor.reset(); }

    [[nodiscard]] std::string rootPath() const {
        return QDir(dir.path()).canonicalPath().toStdString();
    }
    [[nodiscard]] QString path(const char* name) const { return dir.filePath(name); }

    /// Selects element in the layout tree as the delayed activation would.
    void select(const cQAbstractDialogLayoutItem* element) {
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(&editor->layoutTree()); *it != nullptr; ++it)
            if (cQModelViewDialogLayoutTreeItem::elementOf(*it) == element)
                found = *it;
        ASSERT_NE(found, nullptr);
        editor->layoutTree().setCurrentItem(found);
        editor->editCommands().updateActions(found);
        editor->palette().updateActions(found);
        editor->sltNotifyDialogLayoutItemActivated(found);
    }
    /// Appends an element of type to parent through the palette, with label when given.
    cQAbstractDialogLayoutItem& append(cQAbstractDialogLayoutItem& parent, const char* type,
                                       const char* label = "") {
        select(&parent);
        const cAbstractDialogItemFactory* const factory = editor->registry().tryFindFactory(type);
        EXPECT_NE(factory, nullptr) << type;
        for (const auto* const entry : editor->palette().entries())
            if (entry->factory == factory)
                editor->palette().uiMnuAppend(entry->appendAction);
        cQAbstractDialogLayoutItem* added = nullptr;
        for (cQAbstractDialogLayoutItem* const child : parent.children())
            added = child;
        EXPECT_NE(added, nullptr) << type;
        if (*label != 0)
            setLabel(*added, label);
        return *added;
    }
    /// Writes the element's "Label" as the property table does.
    void setLabel(cQAbstractDialogLayoutItem& element, const char* label) {
        kmva::cDVIAbstractProperty* const property = element.tryFindProperty("Label");
        ASSERT_NE(property, nullptr);
        ASSERT_NE(property->isString(), nullptr);
        property->isString()->setValue(label);
        editor->sltPropertiesEdited();
    }
    /// The element's layout tree text.
    [[nodiscard]] std::string textOf(const cQAbstractDialogLayoutItem* element) const {
        for (QTreeWidgetItemIterator it(&editor->layoutTree()); *it != nullptr; ++it)
            if (cQModelViewDialogLayoutTreeItem::elementOf(*it) == element)
                return (*it)->text(0).toStdString();
        return "<none>";
    }
    [[nodiscard]] QWidget* page() const {
        return editor->previewArea().pageStack()->currentWidget();
    }
    [[nodiscard]] QAction* action(const char* name) const {
        auto* const found = editor->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    /// A dialog form VBox { TestLabel "One", TestLabel "Two" } saved as name.
    void writeForm(const QString& file, const char* parameter = nullptr) {
        cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
        cQAbstractDialogLayoutItem& one = append(box, "TestLabel", "One");
        append(box, "TestLabel", "Two");
        if (parameter != nullptr) {
            kmva::cDVIAbstractProperty* const model = one.tryFindProperty("Model");
            ASSERT_NE(model, nullptr);
            model->setBinding(kmva::cDMDataModelDescriptor(parameter, "Value"));
        }
        onFileDialog([file](QFileDialog& dialog) { choose(dialog, file); });
        editor->uiSaveCurrentDocument(false);
        ASSERT_TRUE(QFileInfo::exists(file));
    }

    kovtest::cManualMainQueue queue;
    QTemporaryDir dir;
    kovformtest::cFormEnv env;
    kucs::cLILocale locale;
    std::unique_ptr<cTestEditor> editor;
};

TEST_F(cEditorTest, BuildsTheWindowWithItsMenusActionsAndDocks) {
    EXPECT_EQ(kovformdesignertest::shownTitle(*editor), "Form designer (untitled)");
    std::vector<std::string> menus;
    for (QAction* const entry : editor->menuBar()->actions())
        menus.push_back(entry->text().toStdString());
    EXPECT_EQ(menus,
              (std::vector<std::string>{"&File", "&Edit", "&Add (letter)", "&Models", "&Preview"}));
    struct cAction {
        const char* name;
        const char* text;
        const char* shortcut;
        bool checkable;
        bool checked;
    };
    for (const cAction& a : {cAction{"mpActNewDocument", "&New", "Ctrl+N", false, false},
                             cAction{"mpActLoadDocument", "&Load...", "F3", false, false},
                             cAction{"mpActSaveDocument", "Save &as...", "F2", false, false},
                             cAction{"mpActSaveCurrentDocument", "&Save", "Ctrl+S", false, false},
                             cAction{"mpActLoadUiPlugIn", "Load Ui &PlugIn...", "", false, false},
                             cAction{"mpActShowAllModels", "Show &all...", "F7", false, false},
                             cAction{"mpActShowParameters", "Show &Parameters", "", true, false},
                             cAction{"mpActTopLevelPreview", "&TopLevel", "F9", false, false},
                             cAction{"mpActUpdatePreview", "&Update", "F4", false, false},
                             cAction{"mpActAutoUpdatePreview", "&Auto Update", "", true, true},
                             cAction{"mpActEmbeddedPreview", "&Embedded Preview", "", true, true},
                             cAction{"mpActUndo", "&Undo", "Ctrl+Z", false, false},
                             cAction{"mpActRedo", "&Redo", "Ctrl+Y", false, false}}) {
        QAction* const found = action(a.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text().toStdString(), a.text) << a.name;
        EXPECT_EQ(found->shortcut().toString().toStdString(), a.shortcut) << a.name;
        EXPECT_EQ(found->isCheckable(), a.checkable) << a.name;
        EXPECT_EQ(found->isChecked(), a.checked) << a.name;
    }
    std::vector<std::string> docks;
    for (QDockWidget* const dock : editor->findChildren<QDockWidget*>())
        docks.push_back(dock->windowTitle().toStdString());
    EXPECT_EQ(docks, (std::vector<std::string>{"Dialog layout", "Properties", "Datamodel Location",
                                               "Dialog parameters"}));
    EXPECT_FALSE(editor->locationEditor().isEnabled());
    EXPECT_TRUE(editor->parameterDock().isHidden());
    EXPECT_TRUE(editor->locationDock().features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_EQ(editor->layoutTree().topLevelItem(0)->text(0).toStdString(), "/");
    EXPECT_FALSE(editor->isModified());
}

TEST_F(cEditorTest, ShowParametersShowsAndHidesTheParameterDock) {
    editor->show();
    action("mpActShowParameters")->trigger();
    EXPECT_FALSE(editor->parameterDock().isHidden());
    action("mpActShowParameters")->trigger();
    EXPECT_TRUE(editor->parameterDock().isHidden());
}

TEST_F(cEditorTest, SaveOfAnUntitledFormAsksForANameAndCancelWritesNothing) {
    append(editor->root(), "VBox");
    std::string folder;
    onFileDialog([&](QFileDialog& dialog) {
        folder = folderOf(dialog);
        dialog.reject();
    });
    editor->uiSaveCurrentDocument(false);
    EXPECT_EQ(folder, rootPath()) << "the dialog starts in the forms root";
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(editor->fileName().empty());
    EXPECT_TRUE(editor->isModified());
}

TEST_F(cEditorTest, SaveAsAppendsDlgOnlyToANameWithoutExtension) {
    struct cCase {
        const char* chosen;
        const char* written;
        const char* title;
    };
    for (const cCase& c :
         {cCase{"form", "form.dlg", "form"}, cCase{"menu.xui", "menu.xui", "menu"}}) {
        append(editor->root(), "VBox");
        onFileDialog([&](QFileDialog& dialog) { choose(dialog, path(c.chosen)); });
        editor->uiSaveDocument(false);
        EXPECT_TRUE(QFileInfo::exists(path(c.written))) << c.chosen;
        EXPECT_EQ(qstr(editor->fileName()), path(c.written));
        EXPECT_EQ(kovformdesignertest::shownTitle(*editor),
                  std::string("Form designer (") + c.title + ")");
        EXPECT_FALSE(editor->isModified());
        editor->uiNewDocument(false);
    }
    EXPECT_FALSE(QFileInfo::exists(path("form")));
}

TEST_F(cEditorTest, FileDialogsStartAtTheLastFileOnceOneWasSaved) {
    std::string folder;
    onFileDialog([&](QFileDialog& dialog) {
        folder = folderOf(dialog);
        dialog.reject();
    });
    editor->uiLoadDocument(false);
    EXPECT_EQ(folder, rootPath());
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    writeForm(dir.filePath("sub/panel.dlg"));
    QStringList selected;
    onFileDialog([&](QFileDialog& dialog) {
        folder = folderOf(dialog);
        selected = dialog.selectedFiles();
        dialog.reject();
    });
    editor->uiLoadDocument(false);
    EXPECT_EQ(folder, rootPath() + "/sub");
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(QFileInfo(selected.first()).fileName().toStdString(), "panel.dlg");
}

TEST_F(cEditorTest, LoadReadsTheFormBackAndSaveWritesItAgain) {
    writeForm(path("panel.dlg"));
    editor->uiNewDocument(false);
    EXPECT_TRUE(editor->root().children().empty());
    EXPECT_EQ(kovformdesignertest::shownTitle(*editor), "Form designer (untitled)");
    editor->loadDocument(qstr(path("panel.dlg")), true);
    ASSERT_FALSE(editor->root().children().empty());
    const cQAbstractDialogLayoutItem* const box = *editor->root().children().begin();
    std::vector<std::string> texts;
    for (const cQAbstractDialogLayoutItem* const child : box->children())
        texts.push_back(textOf(child));
    EXPECT_EQ(texts, (std::vector<std::string>{"Test Label (\"One\")", "Test Label (\"Two\")"}));
    EXPECT_EQ(editor->formPage().formType().c_str(), std::string("Dialog"));
    EXPECT_EQ(kovformdesignertest::shownTitle(*editor), "Form designer (panel)");
    EXPECT_FALSE(editor->isModified());
    // A failing load keeps the document.
    QFile broken(path("broken.dlg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<Form><ViewElement");
    broken.close();
    EXPECT_ANY_THROW(editor->loadDocument(qstr(path("broken.dlg")), true));
    EXPECT_EQ(qstr(editor->fileName()), path("panel.dlg"));
    EXPECT_EQ(textOf(*box->children().begin()), "Test Label (\"One\")");
}

// The stamp of the save shows with two-digit fields; a load, its preview and the previews
// after it show the file's stamp and change nothing of the form.
TEST_F(cEditorTest, LoadingShowsTheSavedStampAndChangesNothing) {
    const kovformdesignertest::cPinnedClock zone("UTC0");
    editor->formPage().setClock(&kovformdesignertest::cPinnedClock::clock);
    kovformdesignertest::cPinnedClock::setUtc(2026, 12, 17, 12, 0, 12);
    writeForm(path("stamped.dlg"));
    auto* const lastEdited = editor->formPage().findChild<QLineEdit*>("mpTxtLastEdited");
    ASSERT_NE(lastEdited, nullptr);
    EXPECT_EQ(lastEdited->text().toStdString(), "2026-12-17 12:00:12");
    const std::string saved = kovtest::readFile(path("stamped.dlg").toStdString());

    kovformdesignertest::cPinnedClock::setUtc(2027, 1, 2, 3, 4, 5);
    editor->uiNewDocument(false);
    editor->loadDocument(qstr(path("stamped.dlg")), true);
    editor->uiCreateEmbeddedPreview(false);
    EXPECT_EQ(lastEdited->text().toStdString(), "2026-12-17 12:00:12");
    EXPECT_EQ(editor->findChild<QLineEdit*>("mpTxtVersion")->text().toStdString(), "0.1");
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(kovtest::readFile(path("stamped.dlg").toStdString()), saved);
}

TEST_F(cEditorTest, ElementsOfAnUnloadedPlugInAreLeftOutUntilItIsLoaded) {
    writeForm(path("panel.dlg"));
    editor.reset();
    // A manager without the label's plug-in.
    kovformtest::cFormEnv bare(false);
    cKQ4StaticItemFactories::addTo(bare.mgr);
    cTestEditor other(bare.mgr, locale, bare.args);
    {
        const kovtest::cDebugCapture capture;
        other.loadDocument(qstr(path("panel.dlg")), true);
        EXPECT_TRUE(capture.contains("WARNING")) << capture.text();
        EXPECT_TRUE(capture.contains("not loaded: TestLabel\n")) << capture.text();
    }
    ASSERT_FALSE(other.root().children().empty());
    const cQAbstractDialogLayoutItem* box = *other.root().children().begin();
    EXPECT_TRUE(box->children().empty());
    EXPECT_TRUE(other.isModified()) << "saving now would lose the labels";

    onFileDialog([](QFileDialog& dialog) { choose(dialog, qstr(kovformtest::testLeafPath())); });
    other.uiLoadUiPlugIn(false);
    EXPECT_NE(other.registry().tryFindFactory("TestLabel"), nullptr);
    other.answer = eAnswer::Discard;
    other.loadDocument(qstr(path("panel.dlg")), true);
    box = *other.root().children().begin();
    std::vector<std::string> types;
    for (const cQAbstractDialogLayoutItem* const child : box->children())
        types.push_back(child->elementTypeName().c_str());
    EXPECT_EQ(types, (std::vector<std::string>{"TestLabel", "TestLabel"}));
    EXPECT_FALSE(other.isModified());
}

TEST_F(cEditorTest, RemovingAnElementSelectsItsNeighbourOrItsContainer) {
    cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
    cQAbstractDialogLayoutItem& only = append(box, "HBox");
    cQAbstractDialogLayoutItem& a = append(only, "TestLabel", "A");
    cQAbstractDialogLayoutItem& b = append(box, "TestLabel", "B");
    cQAbstractDialogLayoutItem& c = append(box, "TestLabel", "C");
    struct cCase {
        cQAbstractDialogLayoutItem* removed;
        cQAbstractDialogLayoutItem* selected;
    };
    // The only child, one with a following sibling, the last of several.
    for (const cCase& step : {cCase{&a, &only}, cCase{&only, &b}, cCase{&c, &b}}) {
        select(step.removed);
        editor->editCommands().uiActRemove(false);
        EXPECT_EQ(editor->currentElement(), step.selected) << textOf(step.selected);
        EXPECT_EQ(editor->connectorTable().properties(), nullptr);
    }
    EXPECT_TRUE(editor->isModified());
}

TEST_F(cEditorTest, TheTreeShowsTheLabelAndFollowsItsEditsWithoutARebuild) {
    cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
    cQAbstractDialogLayoutItem& label = append(box, "TestLabel");
    EXPECT_EQ(textOf(&label), "Test Label");
    select(&label);
    QTreeWidgetItem* const before = editor->layoutTree().currentItem();
    ASSERT_EQ(cQModelViewDialogLayoutTreeItem::elementOf(before), &label);
    setLabel(label, "Port");
    EXPECT_EQ(editor->layoutTree().currentItem(), before) << "the same items";
    EXPECT_EQ(before->text(0).toStdString(), "Test Label (\"Port\")");
}

TEST_F(cEditorTest, AutoUpdateRebuildsThePreviewOncePerQueuePass) {
    QWidget* const before = page();
    cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
    append(box, "TestLabel", "One");
    EXPECT_TRUE(editor->previewPending());
    EXPECT_EQ(page(), before) << "not before the queue runs";
    queue.process();
    EXPECT_FALSE(editor->previewPending());
    auto* const built = dynamic_cast<cKQ4AppWidget*>(page());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(editor->formPage().formType().c_str(), std::string("Dialog"));
    queue.process();
    EXPECT_EQ(page(), built) << "nothing more to build";
}

TEST_F(cEditorTest, WithoutAutoUpdateOnlyUpdateRebuildsThePreview) {
    action("mpActAutoUpdatePreview")->trigger();
    ASSERT_FALSE(action("mpActAutoUpdatePreview")->isChecked());
    QWidget* const empty = page();
    cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
    append(box, "TestLabel", "One");
    EXPECT_FALSE(editor->previewPending());
    queue.process();
    EXPECT_EQ(page(), empty);
    // The page names the type a save would write, also without a preview.
    EXPECT_EQ(editor->formPage().formType().c_str(), std::string("Dialog"));
    action("mpActUpdatePreview")->trigger();
    EXPECT_NE(dynamic_cast<cKQ4AppWidget*>(page()), nullptr);
}

TEST_F(cEditorTest, EmbeddedPreviewOffShowsTheEmptyPageAndOnBuildsAtOnce) {
    append(editor->root(), "VBox");
    queue.process();
    ASSERT_NE(dynamic_cast<cKQ4AppWidget*>(page()), nullptr);
    action("mpActEmbeddedPreview")->trigger();
    EXPECT_NE(dynamic_cast<cQEmptyPreview*>(page()), nullptr);
    EXPECT_FALSE(editor->previewArea().isEnabled());
    action("mpActEmbeddedPreview")->trigger();
    EXPECT_NE(dynamic_cast<cKQ4AppWidget*>(page()), nullptr);
}

TEST_F(cEditorTest, AMenuFormShowsAMenuBarAndPopsUpAsTopLevelPreview) {
    append(editor->root(), "VBox");
    action("mpActTopLevelPreview")->trigger();
    ASSERT_NE(editor->topLevelPreview(), nullptr);
    EXPECT_TRUE(editor->topLevelPreview()->isVisible());
    editor->answer = eAnswer::Discard;
    editor->uiNewDocument(false);
    // The tests' menu type is not offered by the palette: it goes in directly.
    cQDialogLayoutRootItem& root = editor->root();
    const cAbstractDialogItemFactory* const factory = editor->registry().tryFindFactory("Menu");
    ASSERT_NE(factory, nullptr);
    kstd::tAutoPtr<cQAbstractDialogLayoutItem> menu = factory->createItem(&root, &env.mgr);
    cQAbstractDialogLayoutItem& added = *menu;
    root.insertChild(nullptr, menu);
    editor->sltElementAdded(added);
    action("mpActUpdatePreview")->trigger();
    ASSERT_NE(page(), nullptr);
    auto* const bar = page()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_NE(bar->actions().first()->menu(), nullptr);

    action("mpActTopLevelPreview")->trigger();
    EXPECT_EQ(editor->topLevelPreview(), nullptr) << "the open preview is closed";
    ASSERT_EQ(editor->popups.size(), 1U) << "the menu pops up instead";
    EXPECT_EQ(editor->popups.front().size(), 1U);
}

TEST_F(cEditorTest, ChoosingAPropertyEnablesTheLocationEditorOnlyForAnElement) {
    editor->layoutTree().setCurrentItem(nullptr);
    editor->sltNotifyDialogConnectorSelected("Label");
    EXPECT_FALSE(editor->locationEditor().isEnabled());
    EXPECT_EQ(editor->locationDock().windowTitle().toStdString(), "Datamodel Location");

    cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
    cQAbstractDialogLayoutItem& label = append(box, "TestLabel");
    label.tryFindProperty("Model")->setBinding(kmva::cDMDataModelDescriptor("dev", "State"));
    select(&label);
    editor->sltNotifyDialogConnectorSelected("Model");
    EXPECT_TRUE(editor->locationEditor().isEnabled());
    EXPECT_EQ(editor->locationDock().windowTitle().toStdString(), "Datamodel Location (Model)");
    EXPECT_EQ(editor->locationEditor().location().parameterName().c_str(), std::string("dev"));
    EXPECT_EQ(editor->locationEditor().location().elementName().c_str(), std::string("State"));

    // A location set in the editor binds the property.
    editor->locationEditor().sltSetLocation("Model", "plot", "Value");
    EXPECT_EQ(label.tryFindProperty("Model")->binding().parameterName().c_str(),
              std::string("plot"));
    EXPECT_TRUE(editor->previewPending());
}

TEST_F(cEditorTest, ARightClickOffersEditViewsAndTheModelMenu) {
    cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
    cQAbstractDialogLayoutItem& label = append(box, "TestLabel");
    select(&box);
    editor->sltNotifyDialogLayoutItemRightClick(editor->layoutTree().currentItem());
    select(&label);
    editor->sltNotifyDialogLayoutItemRightClick(editor->layoutTree().currentItem());
    ASSERT_EQ(editor->popups.size(), 2U);
    EXPECT_EQ(editor->popups[0], (std::vector<std::string>{"&Edit", "&Add (letter)"}));
    EXPECT_EQ(editor->popups[1],
              (std::vector<std::string>{"&Edit", "&Add (letter)", "Assign to &model"}));
    EXPECT_EQ(editor->locationDock().windowTitle().toStdString(), "Datamodel Location (Model)");
}

TEST_F(cEditorTest, LoadingAFormBoundToAParameterAddsItOnce) {
    writeForm(path("plot.dlg"), "plot");
    for (int i = 0; i < 2; ++i) {
        editor->loadDocument(qstr(path("plot.dlg")), true);
        std::vector<std::string> names;
        for (const auto* const argument : env.args.arguments())
            names.push_back(argument->parameterName().c_str());
        EXPECT_EQ(names, (std::vector<std::string>{"plot"}));
    }
}

TEST_F(cEditorTest, UnsavedChangesAreDroppedOnlyAfterAsking) {
    // Nothing changed: no question.
    editor->uiNewDocument(false);
    EXPECT_EQ(editor->questions, 0);
    append(editor->root(), "VBox");
    ASSERT_TRUE(editor->isModified());

    editor->answer = eAnswer::Cancel;
    editor->uiNewDocument(false);
    EXPECT_FALSE(editor->root().children().empty()) << "cancel keeps the form";
    editor->uiLoadDocument(false);
    EXPECT_EQ(editor->questions, 2) << "Load asks before its file dialog";
    editor->show();
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->questions, 3);

    editor->answer = eAnswer::Save;
    onFileDialog([this](QFileDialog& dialog) { choose(dialog, path("kept")); });
    editor->uiNewDocument(false);
    EXPECT_TRUE(QFileInfo::exists(path("kept.dlg")));
    EXPECT_TRUE(editor->root().children().empty());

    append(editor->root(), "VBox");
    editor->answer = eAnswer::Discard;
    EXPECT_TRUE(editor->close());
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(editor->questions, 5);
}

// The element's name is the first row of its property table, under "Element" and without
// a location; Undo, Redo, a preview and Save keep it. The title marks unsaved changes.
TEST_F(cEditorTest, TheNameIsAPropertyOfTheElementThatUndoPreviewAndSaveKeep) {
    cQAbstractDialogLayoutItem& box = append(editor->root(), "VBox");
    cQAbstractDialogLayoutItem& label = append(box, "TestLabel", "One");
    EXPECT_EQ(kovformdesignertest::shownTitle(*editor), "Form designer (untitled*)");
    select(&label);
    cQVEConnectorTreeWidget& table = editor->connectorTable();
    ASSERT_GE(table.rowCount(), 3);
    auto* const topic = qobject_cast<QLabel*>(table.cellWidget(0, 0));
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->text().toStdString(), "Element");
    auto* const nameRow = qobject_cast<cQPWStackedItem*>(table.cellWidget(1, 1));
    ASSERT_NE(nameRow, nullptr);
    EXPECT_EQ(&nameRow->property(), &label.nameProperty());
    EXPECT_EQ(table.cellWidget(1, 2), nullptr) << "a name has no model";
    table.sltCellActivated(1, 0);
    EXPECT_FALSE(editor->locationEditor().isEnabled());

    label.nameProperty().setValue("question");
    editor->sltPropertiesEdited();
    editor->uiUndo(false);
    const cQAbstractDialogLayoutItem* restored =
        *(*editor->root().children().begin())->children().begin();
    EXPECT_STREQ(restored->name().c_str(), "");
    editor->uiRedo(false);
    restored = *(*editor->root().children().begin())->children().begin();
    EXPECT_STREQ(restored->name().c_str(), "question");
    action("mpActUpdatePreview")->trigger();
    ASSERT_NE(dynamic_cast<cKQ4AppWidget*>(page()), nullptr);
    EXPECT_NE(page()->findChild<QWidget*>(qstr(restored->previewName())), nullptr)
        << "the preview finds the element by its preview name";

    onFileDialog([this](QFileDialog& dialog) { choose(dialog, path("named.dlg")); });
    editor->uiSaveCurrentDocument(false);
    EXPECT_EQ(kovformdesignertest::shownTitle(*editor), "Form designer (named)");
    editor->loadDocument(qstr(path("named.dlg")), true);
    restored = *(*editor->root().children().begin())->children().begin();
    EXPECT_STREQ(restored->name().c_str(), "question");
}

TEST_F(cEditorTest, NewAndLoadEmptyThePropertyTableFirst) {
    writeForm(path("panel.dlg"));
    const cQAbstractDialogLayoutItem* const box = *editor->root().children().begin();
    select(*box->children().begin());
    ASSERT_NE(editor->connectorTable().properties(), nullptr);
    editor->loadDocument(qstr(path("panel.dlg")), true);
    EXPECT_EQ(editor->connectorTable().properties(), nullptr);
    select(*(*editor->root().children().begin())->children().begin());
    ASSERT_NE(editor->connectorTable().properties(), nullptr);
    editor->uiNewDocument(false);
    EXPECT_EQ(editor->connectorTable().properties(), nullptr);
}

/// The titles of window's menu bar.
QStringList menuTitles(const QMainWindow& window) {
    QStringList titles;
    for (const QAction* const menu : window.menuBar()->actions())
        titles.push_back(menu->text());
    return titles;
}

// The form information page shows while the form itself is chosen: the fields and buttons of
// every dock shown with it (the page, the location and the parameter dock) and of an
// element's property table have access keys of their own, in both languages, which the menu
// bar does not use, and the palette's keys (Alt and a letter inserts) work only in the layout
// tree and the preview, not on the page. Every menu, submenu and the layout tree's pop-up
// (with its model menu) give each entry an access key of its own in its menu, in both
// languages.
TEST_F(cEditorTest, TheFormPageKeepsItsAccessKeysAndThePalettesKeysWorkInTheFormViews) {
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    action("mpActShowParameters")->trigger();
    select(&editor->root());
    cQKMVFormDialog& page = editor->formPage();
    ASSERT_TRUE(page.isVisible());
    const auto checkKeys = [](const QMainWindow& window, const QWidget& formPage) {
        ASSERT_TRUE(formPage.isVisible());
        for (const char* dock : {"Datamodel Location", "Dialog parameters"})
            ASSERT_TRUE(window.findChild<QDockWidget*>(dock) != nullptr &&
                        window.findChild<QDockWidget*>(dock)->isVisible())
                << dock;
        EXPECT_EQ(kaccesskeytest::accessKeyFaults(window, menuTitles(window)),
                  std::vector<std::string>());
    };
    checkKeys(*editor, page);
    const auto checkMenus = [](cTestEditor& window) {
        EXPECT_EQ(kaccesskeytest::menuKeyFaults(window.menuBar()->actions(), "menu bar"),
                  std::vector<std::string>());
        cQAbstractDialogLayoutItem* const label =
            *(*window.root().children().begin())->children().begin();
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(&window.layoutTree()); *it != nullptr; ++it)
            if (cQModelViewDialogLayoutTreeItem::elementOf(*it) == label)
                found = *it;
        ASSERT_NE(found, nullptr);
        window.layoutTree().setCurrentItem(found);
        window.sltNotifyDialogLayoutItemRightClick(found);
        ASSERT_FALSE(window.popupKeyFaults.empty());
        EXPECT_EQ(window.popupKeyFaults.back(), std::vector<std::string>());
        ASSERT_FALSE(window.popups.empty());
        EXPECT_EQ(window.popups.back().size(), 3U) << "Edit, Add and the model menu";
    };

    const auto* const box = [&]() -> const cQModelViewDialogEditorViewItems::tViewItemActions* {
        for (const auto* const entry : editor->palette().entries())
            if (entry->factory == editor->registry().tryFindFactory("VBox"))
                return entry;
        return nullptr;
    }();
    ASSERT_NE(box, nullptr);
    const QKeySequence insert = box->insertKey;
    ASSERT_TRUE(insert[0].keyboardModifiers().testFlag(Qt::AltModifier));
    ASSERT_TRUE(box->insertAction->isEnabled());
    auto* const name = page.findChild<QLineEdit*>(QStringLiteral("mpTxtName"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keySequence(name, insert);
    EXPECT_TRUE(editor->root().children().empty());
    editor->layoutTree().setFocus();
    QTest::keySequence(&editor->layoutTree(), insert);
    ASSERT_FALSE(editor->root().children().empty());
    // With an element chosen, its property table takes the page's place.
    select(*editor->root().children().begin());
    ASSERT_TRUE(editor->connectorTable().isVisible());
    EXPECT_EQ(kaccesskeytest::accessKeyFaults(*editor, menuTitles(*editor)),
              std::vector<std::string>());
    append(**editor->root().children().begin(), "TestLabel", "One");
    checkMenus(*editor);

    const kaccesskeytest::cGermanTexts german;
    cTestEditor inGerman(env.mgr, locale, env.args);
    inGerman.show();
    inGerman.findChild<QAction*>(QStringLiteral("mpActShowParameters"))->trigger();
    ASSERT_TRUE(inGerman.formPage().isVisible());
    EXPECT_EQ(
        inGerman.formPage().findChild<QLabel*>(QStringLiteral("label_4"))->text().toStdString(),
        "Zu&letzt bearbeitet:");
    checkKeys(inGerman, inGerman.formPage());
    for (const auto* const entry : inGerman.palette().entries())
        if (entry->factory == inGerman.registry().tryFindFactory("VBox"))
            entry->insertAction->trigger();
    ASSERT_FALSE(inGerman.root().children().empty());
    QTreeWidgetItemIterator boxItem(&inGerman.layoutTree());
    ++boxItem;
    ASSERT_NE(*boxItem, nullptr);
    inGerman.layoutTree().setCurrentItem(*boxItem);
    inGerman.palette().updateActions(*boxItem);
    for (const auto* const entry : inGerman.palette().entries())
        if (entry->factory == inGerman.registry().tryFindFactory("TestLabel"))
            entry->appendAction->trigger();
    checkMenus(inGerman);
    EXPECT_EQ(QString(inGerman.menuBar()->actions().at(1)->menu()->title()).toStdString(),
              "&Bearbeiten");
}

} // namespace
