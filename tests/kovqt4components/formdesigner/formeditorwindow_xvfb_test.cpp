// The form editor window under Xvfb, driven with real input (xdotool): the palette's
// shortcut letters build a box with two labels, Ctrl+S saves the form through the Save as
// dialog under a typed ".xui" name, and the saved file, built again by the dialog builder,
// looks like the embedded preview. The window and both pages are kept as screenshots.
#include "../../gui/guitest.h"
#include "../../gui/inkcompare.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4/formtesthelpers.h"
#include "../../kovqt4/qttesthelpers.h"
#include "filedialoganswer.h"
#include "formdesignertesthelpers.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqpreviewwidgetview.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

/// The palette's entry for type, or null.
const cQModelViewDialogEditorViewItems::tViewItemActions*
entryOf(cQModelViewDialogEditorWidget& editor, const char* type) {
    const cAbstractDialogItemFactory* const factory = editor.registry().tryFindFactory(type);
    for (const auto* const entry : editor.palette().entries())
        if (entry->factory == factory && factory != nullptr)
            return entry;
    return nullptr;
}

/// The xdotool key of the palette's append letter for type.
QString letterOf(cQModelViewDialogEditorWidget& editor, const char* type) {
    const auto* const entry = entryOf(editor, type);
    return entry != nullptr ? entry->appendKey.toString().toLower() : QString();
}

// As the component opens it: the window's own size shows every text whole, and on the new
// form, with the form itself current, Insert (Alt and the letter) puts an element into it.
TEST(FormEditorWindowXvfb, OpensShowingItsTextsWholeAndInsertsIntoANewForm) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    kovformtest::cFormEnv env;
    kucs::cLILocale locale;
    cQModelViewDialogEditorWidget editor(env.mgr, locale, env.args);
    editor.show();
    ASSERT_TRUE(kovqttest::waitForWindow(editor));
    const QString window = QString::number(editor.winId());
    ASSERT_TRUE(kovqttest::runXdotool({"windowfocus", "--sync", window}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QTest::qWait(300);
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(editor), "formeditor-opened"));
    const QRect screen = editor.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(editor.frameGeometry()))
        << editor.width() << " x " << editor.height();
    // A text as drawn: an access key's "&" takes no room.
    const auto shown = [](QString text) {
        return text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    };
    for (QWidget* const widget : editor.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&editor))
            continue;
        if (auto* const label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
            const int text = label->fontMetrics().horizontalAdvance(shown(label->text()));
            EXPECT_GE(label->contentsRect().width(), text) << label->text().toStdString();
        } else if (auto* const button = qobject_cast<QPushButton*>(widget)) {
            const int text = button->fontMetrics().horizontalAdvance(shown(button->text()));
            EXPECT_GE(button->width(), text + 8) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }

    const auto* const box = entryOf(editor, "VBox");
    ASSERT_NE(box, nullptr);
    // The palette follows the tree's delayed activation of the form.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->insertAction->isEnabled(); }, 5000));
    const QString insert = box->insertKey.toString().toLower();
    ASSERT_TRUE(insert.startsWith("alt+")) << insert.toStdString();
    ASSERT_TRUE(kovqttest::runXdotool({"key", insert}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.root().children().empty(); }, 5000));
    EXPECT_EQ(std::string((*editor.root().children().begin())->elementTypeName().c_str()), "VBox");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.previewPending(); }, 5000));
    QTest::qWait(300);
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(editor), "formeditor-inserted"));
}

TEST(FormEditorWindowXvfb, BuildsAFormByShortcutsAndSavesItAsXui) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    // The tree's delayed activation and the preview refresh run inside Qt's loop.
    kovqttest::cQtMainQueue queue;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kovformtest::cFormEnv env;
    env.mgr.setUIRootPath(qstr(dir.path()));
    kucs::cLILocale locale;
    cQModelViewDialogEditorWidget editor(env.mgr, locale, env.args);
    editor.move(30, 30);
    editor.resize(1100, 760);
    editor.show();
    ASSERT_TRUE(kovqttest::waitForWindow(editor));
    const QString window = QString::number(editor.winId());
    ASSERT_TRUE(kovqttest::runXdotool({"windowfocus", "--sync", window}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));

    const QString box = letterOf(editor, "VBox");
    const QString label = letterOf(editor, "TestLabel");
    ASSERT_FALSE(box.isEmpty());
    ASSERT_FALSE(label.isEmpty());
    // The palette follows the tree's delayed activation of the root.
    const cAbstractDialogItemFactory* const boxType = editor.registry().tryFindFactory("VBox");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto* const entry : editor.palette().entries())
                if (entry->factory == boxType)
                    return entry->appendAction->isEnabled();
            return false;
        },
        5000));
    ASSERT_TRUE(kovqttest::runXdotool({"key", box}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.root().children().empty(); }, 5000));
    cQAbstractDialogLayoutItem& vbox = **editor.root().children().begin();
    for (int i = 0; i < 2; ++i) {
        // Each label keeps the box selected; the next letter waits for its activation.
        QTest::qWait(400);
        ASSERT_TRUE(kovqttest::runXdotool({"key", label}));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                int n = 0;
                for (const cQAbstractDialogLayoutItem* const child : vbox.children()) {
                    (void)child;
                    ++n;
                }
                return n == i + 1;
            },
            5000));
    }
    // The texts, as the property table writes them.
    const char* const texts[] = {"Programmer: connected", "Chip: AT29C256"};
    int i = 0;
    for (cQAbstractDialogLayoutItem* const child : vbox.children()) {
        child->tryFindProperty("Label")->isString()->setValue(texts[i++]);
        editor.sltPropertiesEdited();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.previewPending(); }, 5000));
    QTest::qWait(300);
    QWidget* const page = editor.previewArea().pageStack()->currentWidget();
    ASSERT_NE(dynamic_cast<cKQ4AppWidget*>(page), nullptr);
    EXPECT_TRUE(kovqttest::saveScreenshot(editor.grab().toImage(), "formeditor-window"));

    // Ctrl+S on the untitled form asks for the name.
    const QString file = dir.filePath("status.xui");
    const kovformeditortest::cFileAnswer answer(file);
    ASSERT_TRUE(kovqttest::runXdotool({"key", "ctrl+s"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file); }, 10000));
    EXPECT_EQ(kovformdesignertest::shownTitle(editor), "Form designer (status)");
    EXPECT_FALSE(editor.isModified());

    // The saved form, built as a deployed form is, looks like the preview page.
    const kstd::tAutoPtr<ksa::cAbstractDeserializer> d =
        env.moduleMgr.coreExtensions().createDeserializer("XML-Config", qstr(file));
    d->setPreferNoLabels(false);
    cKQ4KMVDialogFactory builder(env.mgr, nullptr);
    kstd::tAutoPtr<cKQ4AppWidget> deployed = builder.createDialog(nullptr, env.args, *d, nullptr);
    ASSERT_TRUE(deployed);
    deployed->setWindowTitle("status.xui");
    deployed->resize(page->size());
    deployed->move(30, 820);
    deployed->show();
    ASSERT_TRUE(kovqttest::waitForWindow(*deployed));
    QTest::qWait(300);
    // The preview shows the page in its own dark colours: the texts are compared.
    const QImage shown = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage built = deployed->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(kovqttest::saveScreenshot(shown, "formeditor-preview"));
    EXPECT_TRUE(kovqttest::saveScreenshot(built, "formeditor-saved-form"));
    EXPECT_LT(kovqttest::inkDifference(shown, built), 0.03);
    // And a different form does not pass for it.
    QImage blank = built.copy();
    blank.fill(built.pixel(0, 0));
    EXPECT_GT(kovqttest::inkDifference(blank, built), 0.03);
}

// F3 on an XML file that is no form (a window layout) refuses it: the form stays the new one,
// and Ctrl+S then asks for a name instead of replacing that file.
TEST(FormEditorWindowXvfb, AnXmlFileThatIsNoFormIsRefusedAndNeverReplaced) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString window = dir.filePath("window.xml");
    const std::string layout = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Window>\n"
                               "  <Geometry Type=\"AsciiString\">AdnQywADAAA</Geometry>\n"
                               "</Window>\n";
    kovtest::writeFile(window.toStdString(), layout);
    kovformtest::cFormEnv env;
    env.mgr.setUIRootPath(qstr(dir.path()));
    kucs::cLILocale locale;
    cQModelViewDialogEditorWidget editor(env.mgr, locale, env.args);
    editor.move(30, 30);
    editor.resize(1100, 760);
    editor.show();
    ASSERT_TRUE(kovqttest::waitForWindow(editor));
    const QString id = QString::number(editor.winId());
    ASSERT_TRUE(kovqttest::runXdotool({"windowfocus", "--sync", id}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    {
        const kovformeditortest::cFileAnswer answer(window);
        ASSERT_TRUE(kovqttest::runXdotool({"key", "F3"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 10000));
        // The file dialog goes; the refusal goes to the application's error report.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 10000));
        ASSERT_TRUE(kovqttest::runXdotool({"windowfocus", "--sync", id}));
    }
    EXPECT_EQ(kovformdesignertest::shownTitle(editor), "Form designer (untitled)");
    EXPECT_TRUE(editor.fileName().empty());
    // An element, then Ctrl+S: the Save as dialog comes, cancelled with Escape.
    const auto* const box = entryOf(editor, "VBox");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->appendAction->isEnabled(); }, 5000));
    ASSERT_TRUE(kovqttest::runXdotool({"key", box->appendKey.toString().toLower()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.root().children().empty(); }, 5000));
    // The dialog runs its own loop: it is looked at and cancelled from a timer.
    std::string asked;
    QTimer escape;
    escape.setInterval(50);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        QWidget* const dialog = QApplication::activeModalWidget();
        if (!asked.empty() || dialog == nullptr || !dialog->isVisible())
            return;
        asked = dialog->windowTitle().toStdString();
        escape.stop();
        EXPECT_TRUE(kovqttest::saveScreenshot(
            QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "formeditor-no-form-save"));
        EXPECT_TRUE(
            kovqttest::runXdotool({"windowfocus", "--sync", QString::number(dialog->winId())}));
        EXPECT_TRUE(kovqttest::runXdotool({"key", "Escape"}));
    });
    escape.start();
    ASSERT_TRUE(kovqttest::runXdotool({"key", "ctrl+s"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !asked.empty() && QApplication::activeModalWidget() == nullptr; }, 20000));
    EXPECT_EQ(asked, "Specify a name for the Form");
    EXPECT_EQ(kovtest::readFile(window.toStdString()), layout);
}

// The palette offers the group box from the start (its plug-in is loaded with the others of
// the installation); with a group box chosen, the letter of a check box puts the check box
// into the box, in a new vertical box, and the entry's status tip says so before.
TEST(FormEditorWindowXvfb, GroupBoxesAreInThePaletteAndTakeWhatIsAddedToThem) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    kovformtest::cFormEnv env;
    kucs::cLILocale locale;
    cQModelViewDialogEditorWidget editor(env.mgr, locale, env.args);
    editor.move(30, 30);
    editor.resize(1100, 760);
    editor.show();
    ASSERT_TRUE(kovqttest::waitForWindow(editor));
    const QString id = QString::number(editor.winId());
    ASSERT_TRUE(kovqttest::runXdotool({"windowfocus", "--sync", id}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const auto* const group = entryOf(editor, "GroupBox");
    const auto* const check = entryOf(editor, "ToggleButton");
    ASSERT_NE(group, nullptr) << "no group box in the palette at start";
    ASSERT_NE(check, nullptr);
    // The form's box, the group box in it, chosen as it is added.
    const auto* const box = entryOf(editor, "VBox");
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->appendAction->isEnabled(); }, 5000));
    ASSERT_TRUE(kovqttest::runXdotool({"key", box->appendKey.toString().toLower()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.root().children().empty(); }, 5000));
    cQAbstractDialogLayoutItem& vbox = **editor.root().children().begin();
    QTest::qWait(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return group->appendAction->isEnabled(); }, 5000));
    ASSERT_TRUE(kovqttest::runXdotool({"key", group->appendKey.toString().toLower()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vbox.children().empty(); }, 5000));
    cQAbstractDialogLayoutItem& groupBox = **vbox.children().begin();
    ASSERT_EQ(std::string(groupBox.elementTypeName().c_str()), "GroupBox");
    // The group box chosen by a click on its row of the layout tree.
    QTreeWidgetItem* row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QTreeWidgetItemIterator it(&editor.layoutTree()); *it != nullptr && !row; ++it)
                if (cQModelViewDialogLayoutTreeItem::elementOf(*it) == &groupBox)
                    row = *it;
            return row != nullptr;
        },
        5000));
    editor.layoutTree().scrollToItem(row);
    const QPoint at = editor.layoutTree().viewport()->mapToGlobal(
        editor.layoutTree().visualItemRect(row).center());
    ASSERT_TRUE(kovqttest::runXdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.currentElement() == &groupBox; }, 5000));
    // The palette follows the tree's delayed activation of the group box.
    const std::string into = "Adds Checkbox into a new Vertical Box in GroupBox";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return check->appendAction->statusTip().toStdString() == into; }, 5000));
    EXPECT_EQ(check->appendAction->statusTip().toStdString(),
              "Adds Checkbox into a new Vertical Box in GroupBox");
    EXPECT_EQ(check->insertAction->statusTip().toStdString(),
              "Adds Checkbox into Vertical Box, in front of GroupBox");
    // The Add menu with the entry hovered shows the tip in the status bar.
    ASSERT_TRUE(kovqttest::runXdotool({"key", "alt+a"}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    QTest::qWait(300);
    EXPECT_TRUE(kovqttest::saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                          "formeditor-add-menu"));
    ASSERT_TRUE(kovqttest::runXdotool({"key", "Escape"}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    // The menu bar keeps its titles chosen until Escape gives the focus back to the tree.
    ASSERT_TRUE(kovqttest::runXdotool({"key", "Escape"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.layoutTree().hasFocus(); }, 5000));
    ASSERT_TRUE(kovqttest::runXdotool({"windowfocus", "--sync", id}));
    ASSERT_TRUE(kovqttest::runXdotool({"key", check->appendKey.toString().toLower()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !groupBox.children().empty(); }, 5000));
    const cQAbstractDialogLayoutItem& inner = **groupBox.children().begin();
    EXPECT_EQ(std::string(inner.elementTypeName().c_str()), "VBox");
    ASSERT_FALSE(inner.children().empty());
    EXPECT_EQ(std::string((*inner.children().begin())->elementTypeName().c_str()), "ToggleButton");
    int outside = 0;
    for (const cQAbstractDialogLayoutItem* const child : vbox.children())
        outside += child != &groupBox ? 1 : 0;
    EXPECT_EQ(outside, 0) << "the check box went in front of the group box";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.previewPending(); }, 5000));
    QTest::qWait(300);
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(editor), "formeditor-group-box"));
}

} // namespace
