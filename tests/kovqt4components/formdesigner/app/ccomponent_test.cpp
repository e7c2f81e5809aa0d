// The form designer component on the application of each test, offscreen: the model "Ctrl"
// and its node "ShowEditor", the editor window it replaces (asking first when the form has
// unsaved changes), the question before the application exits, its end with the component,
// and the library's versions.
#include "../../../gui/guitest.h"
#include "../../../kovqt4/formtesthelpers.h"
#include "../../../kovqt4app/apptesthelpers.h"
#include "../../componenttest.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorcomponent/ccomponent.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdvfiledialogfolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kq4formdesigner::cComponent;

/// The editor windows among the top-level widgets.
int editorWindows() {
    int n = 0;
    for (QWidget* const widget : QApplication::topLevelWidgets())
        if (dynamic_cast<cQModelViewDialogEditorWidget*>(widget) != nullptr)
            ++n;
    return n;
}

/// Presses button on the next question about unsaved changes; counts the questions.
void answerQuestion(QMessageBox::StandardButton button, int& asked) {
    auto* const timer = new QTimer(QCoreApplication::instance()); // at the latest with the app
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, button, &asked]() {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->objectName() != QStringLiteral("uiUnsavedChanges"))
            return;
        timer->stop();
        timer->deleteLater();
        ++asked;
        box->button(button)->click();
    });
    timer->start();
}

/// Answers the next file dialog with file typed into its name field, or cancels it when file
/// is empty; counts the dialogs.
void answerFileDialog(const QString& file, int& dialogs) {
    auto* const timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, file, &dialogs]() {
        auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        ++dialogs;
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* const name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, protected there
    });
    timer->start();
}

/// Counts the exceptions that reach the application root's exception signal.
class cExceptionCount : public krmi::cConnectable {
public:
    piVoid sltException(const kstd::cAbstractException&) {
        ++count;
        return {};
    }
    int count = 0;
};

class cDesignerComponentTest : public kq4componenttest::tComponentTest<cComponent> {
protected:
    /// A change to the open editor's form: a box appended at the root.
    void change() {
        cQModelViewDialogEditorWidget& editor = *component->editor();
        editor.layoutTree().setCurrentItem(editor.layoutTree().topLevelItem(0));
        editor.palette().updateActions(editor.layoutTree().currentItem());
        for (const auto* const entry : editor.palette().entries())
            if (entry->factory == editor.registry().tryFindFactory("VBox"))
                editor.palette().uiMnuAppend(entry->appendAction);
        ASSERT_TRUE(editor.isModified());
    }
};

TEST_F(cDesignerComponentTest, PublishesTheControlModel) {
    make();
    EXPECT_EQ(component->model().name(), kstd::cAsciiString("Ctrl"));
    EXPECT_EQ(component->showEditorNode().name(), kstd::cAsciiString("ShowEditor"));
    EXPECT_EQ(component->info().description(),
              kstd::cAsciiString("Modelview dialog editor component."));
    EXPECT_EQ(component->editor(), nullptr);
    EXPECT_EQ(editorWindows(), 0);
}

TEST_F(cDesignerComponentTest, ShowEditorTwiceGivesOneNewWindowWithAnEmptyForm) {
    make();
    component->showEditorNode().submit();
    QPointer<cQModelViewDialogEditorWidget> first = component->editor();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle().toStdString(), "Form designer (untitled[*])");
    EXPECT_FALSE(first->isWindowModified());
    component->showEditorNode().submit();
    EXPECT_TRUE(first.isNull()) << "the first window is gone";
    ASSERT_NE(component->editor(), nullptr);
    EXPECT_TRUE(component->editor()->root().children().empty());
    EXPECT_EQ(editorWindows(), 1);
}

TEST_F(cDesignerComponentTest, ShowEditorAsksBeforeUnsavedChangesGo) {
    make();
    component->showEditorNode().submit();
    change();
    QPointer<cQModelViewDialogEditorWidget> first = component->editor();
    int asked = 0;
    answerQuestion(QMessageBox::Cancel, asked);
    component->showEditorNode().submit();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(component->editor(), first.data()) << "cancel keeps the window and its form";
    EXPECT_FALSE(component->editor()->root().children().empty());

    answerQuestion(QMessageBox::Discard, asked);
    component->showEditorNode().submit();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(component->editor(), nullptr);
    EXPECT_TRUE(component->editor()->root().children().empty());
    EXPECT_EQ(editorWindows(), 1);
}

TEST_F(cDesignerComponentTest, AnUnsavedFormAsksBeforeTheApplicationExits) {
    make();
    int asked = 0;
    answerQuestion(QMessageBox::Cancel, asked);
    EXPECT_TRUE(component->applicationCloseAdvisable(*app)) << "no window";
    component->showEditorNode().submit();
    EXPECT_TRUE(component->applicationCloseAdvisable(*app)) << "no changes";
    EXPECT_EQ(asked, 0);

    change();
    EXPECT_FALSE(component->applicationCloseAdvisable(*app));
    EXPECT_EQ(asked, 1);
    ASSERT_NE(component->editor(), nullptr);
    EXPECT_TRUE(component->editor()->isModified()) << "cancel keeps the form";

    // Save of the untitled form asks for a name: cancelling it keeps the application open.
    int dialogs = 0;
    answerQuestion(QMessageBox::Save, asked);
    answerFileDialog({}, dialogs);
    EXPECT_FALSE(component->applicationCloseAdvisable(*app));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(component->editor()->isModified());

    // Saved under a name, it lets the application close.
    kovformtest::loadXmlConfig();
    auto folder = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(folder->isValid());
    const QString file = folder->filePath("unsaved.xui");
    answerQuestion(QMessageBox::Save, asked);
    answerFileDialog(file, dialogs);
    EXPECT_TRUE(component->applicationCloseAdvisable(*app));
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(component->editor()->isModified());

    // A save that fails keeps it open; the failure is reported.
    component->editor()->sltPropertiesEdited();
    ASSERT_TRUE(component->editor()->isModified());
    folder.reset();
    cExceptionCount failures;
    app->sigException.connect(krmi::slotCall(failures, &cExceptionCount::sltException), 1);
    answerQuestion(QMessageBox::Save, asked);
    EXPECT_FALSE(component->applicationCloseAdvisable(*app));
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(failures.count, 1);
    EXPECT_TRUE(component->editor()->isModified());

    answerQuestion(QMessageBox::Discard, asked);
    EXPECT_TRUE(component->applicationCloseAdvisable(*app));
    EXPECT_EQ(asked, 5);
    // The window's own close asks no more.
    EXPECT_TRUE(component->editor()->close());
    EXPECT_EQ(asked, 5);
}

TEST_F(cDesignerComponentTest, DestroyingTheComponentClosesTheWindow) {
    make();
    component->showEditorNode().submit();
    QPointer<cQModelViewDialogEditorWidget> window = component->editor();
    ASSERT_FALSE(window.isNull());
    component.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(editorWindows(), 0);
}

TEST_F(cDesignerComponentTest, TheLibraryReportsModuleVersionZeroOneAndFrameworkTwoZero) {
    void* const library =
        ::dlopen(kovqttest::modulePath("KQ4KMVFormDesigner").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using tVersion = void (*)(unsigned int&, unsigned int&);
    auto* const module = reinterpret_cast<tVersion>(::dlsym(library, "moduleVersion"));
    auto* const kov = reinterpret_cast<tVersion>(::dlsym(library, "kovVersion"));
    ASSERT_NE(module, nullptr);
    ASSERT_NE(kov, nullptr);
    EXPECT_NE(::dlsym(library, "moduleInitComponent"), nullptr);
    unsigned int major = 9;
    unsigned int minor = 9;
    module(major, minor);
    EXPECT_EQ(major, 0U);
    EXPECT_EQ(minor, 1U);
    kov(major, minor);
    EXPECT_EQ(major, 2U);
    EXPECT_EQ(minor, 0U);
    ::dlclose(library);
}

} // namespace

namespace {

// The window's size and docks and the folder last used for forms go into the settings and
// come back with them, in the next window of another run; a layout Qt cannot read is left out.
TEST_F(cDesignerComponentTest, KeepsTheWindowLayoutAndTheFormsFolderInTheSettings) {
    make();
    component->showEditorNode().submit();
    cQModelViewDialogEditorWidget* editor = component->editor();
    ASSERT_NE(editor, nullptr);
    editor->resize(913, 641);
    editor->locationDock().hide();
    kmva::rememberFileDialogFolder(cQModelViewDialogEditorWidget::cFormFiles,
                                   kucs::cString("/srv/forms/panel.xui"));
    const QString folder = qstr(kmva::fileDialogFolder(cQModelViewDialogEditorWidget::cFormFiles));
    ASSERT_TRUE(folder.startsWith("/srv/forms")) << folder.toStdString();
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    component->storeSettings(s);
    kovformtest::tBytes settings;
    s.swapData(settings);

    // Another run: the folder is elsewhere, the component new.
    kmva::rememberFileDialogFolder(cQModelViewDialogEditorWidget::cFormFiles,
                                   kucs::cString("/elsewhere/x.xui"));
    component.reset();
    make();
    ksa::cDeserializeBinary d = kovformtest::reader(settings);
    component->loadSettings(d);
    EXPECT_EQ(qstr(kmva::fileDialogFolder(cQModelViewDialogEditorWidget::cFormFiles)), folder);
    component->showEditorNode().submit();
    editor = component->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->size(), QSize(913, 641));
    EXPECT_FALSE(editor->locationDock().isVisible());

    // Settings whose layout is no layout: the window opens as it always does.
    ksa::cSerializeBinary bad;
    bad.setPreferNoLabels(false);
    bad.newLabel("EditorGeometry").store(kstd::cAsciiString("bm90IGEgbGF5b3V0"));
    bad.newLabel("EditorDocks").store(kstd::cAsciiString("!!"));
    kovformtest::tBytes badBytes;
    bad.swapData(badBytes);
    component.reset();
    make();
    ksa::cDeserializeBinary badReader = kovformtest::reader(badBytes);
    component->loadSettings(badReader);
    component->showEditorNode().submit();
    ASSERT_NE(component->editor(), nullptr);
    EXPECT_TRUE(component->editor()->locationDock().isVisible());
}

} // namespace
