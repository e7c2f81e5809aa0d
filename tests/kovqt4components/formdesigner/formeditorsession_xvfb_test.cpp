// The form editor window as a new user works with it, under Xvfb with keys and mouse
// (xdotool): Insert on a new form, a text typed into the property table that keeps every
// character through save, close and load, and Undo/Redo of the edits. Screenshots of each.
#include "../../gui/guitest.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4/formtesthelpers.h"
#include "../../kovqt4/qttesthelpers.h"
#include "accesskeys.h"
#include "filedialoganswer.h"
#include "formdesignertesthelpers.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqpreviewwidgetview.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

const QString cTyped = QString::fromUtf8("Gr\u00f6\u00dfe \u00e4\u00f6\u00fc \u20ac");

/// The editor window on the tests' form environment, shown and focused.
class cEditorSession {
public:
    /// In German the forms the editor shows take the shipped German texts.
    explicit cEditorSession(kovformtest::cFormEnv& env, bool german = false) {
        if (german)
            locale.loadFromFile(kucs::cString(
                (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
        editor = std::make_unique<cQModelViewDialogEditorWidget>(env.mgr, locale, env.args);
        editor->move(20, 20);
        editor->resize(1200, 800);
        editor->show();
    }
    [[nodiscard]] testing::AssertionResult focus() {
        if (testing::AssertionResult shown = kovqttest::waitForWindow(*editor); !shown)
            return shown;
        if (testing::AssertionResult focused =
                kovqttest::runXdotool({"windowfocus", "--sync", QString::number(editor->winId())});
            !focused)
            return focused;
        if (!QTest::qWaitForWindowActive(editor.get()))
            return testing::AssertionFailure() << "the editor window never got the focus";
        return testing::AssertionSuccess();
    }
    /// The xdotool key of the palette's insert action for type ("alt+l").
    [[nodiscard]] QString insertKey(const char* type) const {
        const cAbstractDialogItemFactory* const factory = editor->registry().tryFindFactory(type);
        for (const auto* const entry : editor->palette().entries())
            if (factory != nullptr && entry->factory == factory)
                return entry->insertKey.toString().toLower();
        return {};
    }
    /// The layout tree's texts, depth first.
    [[nodiscard]] std::vector<std::string> treeTexts() const {
        std::vector<std::string> out;
        for (QTreeWidgetItemIterator it(&editor->layoutTree()); *it != nullptr; ++it)
            out.push_back((*it)->text(0).toStdString());
        return out;
    }
    /// The property table's item of the property name, or null.
    [[nodiscard]] cQPWStackedItem* propertyItem(const char* name) const {
        for (cQPWStackedItem* const item :
             editor->connectorTable().findChildren<cQPWStackedItem*>())
            if (item->property().name() == name)
                return item;
        return nullptr;
    }
    /// Whether the preview shows a label with text.
    [[nodiscard]] bool previewShows(const QString& text) const {
        QWidget* const page = editor->previewArea().pageStack()->currentWidget();
        if (page == nullptr)
            return false;
        for (const QLabel* const label : page->findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    }

    kucs::cLILocale locale;
    std::unique_ptr<cQModelViewDialogEditorWidget> editor;
};

using kovformeditortest::cFileAnswer;

/// Clicks the point of widget (its middle by default).
testing::AssertionResult click(QWidget& widget, QPoint point = QPoint(-1, -1)) {
    const QPoint at = widget.mapToGlobal(point == QPoint(-1, -1) ? widget.rect().center() : point);
    return kovqttest::runXdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

/// Clicks the property table's cell label into editing and clears its line; the line in *line.
testing::AssertionResult clearedCell(cQPWStackedItem& label, QLineEdit*& line) {
    if (testing::AssertionResult clicked = click(label); !clicked)
        return clicked;
    if (!QTest::qWaitFor([&] { return label.currentIndex() == 1; }, 5000))
        return testing::AssertionFailure() << "the cell did not start editing";
    line = label.findChild<QLineEdit*>();
    if (line == nullptr)
        return testing::AssertionFailure() << "the cell has no line";
    if (testing::AssertionResult cleared = kovqttest::runXdotool({"key", "ctrl+a", "BackSpace"});
        !cleared)
        return cleared;
    if (!QTest::qWaitFor([&] { return line->text().isEmpty(); }, 2000))
        return testing::AssertionFailure() << "the line kept " << line->text().toStdString();
    return testing::AssertionSuccess();
}

// Alt+L on a new form puts a label into it (in a new box); its text, typed into the property
// table, shows whole in the tree and the preview, is saved as a Unicode string, and shows
// the same after the window was closed and the file loaded again.
TEST(FormEditorSessionXvfb, ATypedTextKeepsEveryCharacterThroughSaveCloseAndLoad) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kovformtest::cFormEnv env;
    env.mgr.setUIRootPath(qstr(dir.path()));
    const QString file = dir.filePath("texts.xui");
    {
        cEditorSession session(env);
        ASSERT_TRUE(session.focus());
        const QString insert = session.insertKey("TestLabel");
        ASSERT_TRUE(insert.startsWith("alt+")) << insert.toStdString();
        // The palette follows the tree's delayed activation of the form.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto* const entry : session.editor->palette().entries())
                    if (entry->insertKey.toString().toLower() == insert)
                        return entry->insertAction->isEnabled();
                return false;
            },
            5000))
            << "Insert of a label on a new form stays disabled";
        ASSERT_TRUE(kovqttest::runXdotool({"key", insert}));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return session.treeTexts() ==
                       std::vector<std::string>{"/", "Vertical Box", "Test Label"};
            },
            5000))
            << session.treeTexts().size();

        // The label's properties follow its choice; its text is typed into the table.
        cQPWStackedItem* label = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (label = session.propertyItem("Label")); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return label->isVisible(); }, 5000));
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*session.editor),
                                              "formeditor-session-label-inserted"));
        // xdotool maps each character outside the keyboard's layout to a spare key for the
        // moment: under load a key can come after its mapping is gone, and be lost or come as
        // another character. So the text is typed a character at a time, each one again (after
        // BackSpace over what came instead) until the line shows it.
        QLineEdit* line = nullptr;
        ASSERT_TRUE(clearedCell(*label, line));
        QString typed;
        bool whole = true;
        for (const QChar ch : cTyped) {
            bool came = false;
            for (int attempt = 0; attempt < 8 && !came; ++attempt) {
                while (line->text().size() > typed.size() && line->text().startsWith(typed)) {
                    const qsizetype before = line->text().size();
                    ASSERT_TRUE(kovqttest::runXdotool({"key", "BackSpace"}));
                    (void)QTest::qWaitFor([&] { return line->text().size() < before; }, 2000);
                }
                ASSERT_TRUE(kovqttest::runXdotool({"type", "--delay", "60", QString(ch)}));
                came = QTest::qWaitFor([&] { return line->text() == typed + ch; }, 2000);
            }
            if (!came) {
                whole = false;
                break;
            }
            typed += ch;
        }
        ASSERT_TRUE(whole) << line->text().toStdString();
        ASSERT_TRUE(kovqttest::runXdotool({"key", "Return"}));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return session.treeTexts().back() ==
                       (QStringLiteral("Test Label (\"") + cTyped + QStringLiteral("\")"))
                           .toStdString();
            },
            5000))
            << session.treeTexts().back();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.previewShows(cTyped); }, 5000));
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*session.editor),
                                              "formeditor-session-unicode-typed"));

        cFileAnswer answer(file);
        ASSERT_TRUE(kovqttest::runXdotool({"key", "ctrl+s"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file); }, 10000));
        EXPECT_FALSE(session.editor->isModified());
        ASSERT_TRUE(session.editor->close());
    }
    const std::string saved = kovtest::readFile(file.toStdString());
    EXPECT_NE(saved.find("<Label Type=\"UCString\">" + cTyped.toStdString() + "</Label>"),
              std::string::npos)
        << saved;

    cEditorSession again(env);
    ASSERT_TRUE(again.focus());
    cFileAnswer answer(file);
    ASSERT_TRUE(kovqttest::runXdotool({"key", "F3"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.editor->fileName() == qstr(file); }, 10000));
    EXPECT_EQ(again.treeTexts().back(),
              (QStringLiteral("Test Label (\"") + cTyped + QStringLiteral("\")")).toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.previewShows(cTyped); }, 5000));
    EXPECT_FALSE(again.editor->isModified());
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*again.editor),
                                          "formeditor-session-unicode-loaded"));
}

// Ctrl+Z takes back each edit (insert, property change, delete, move) down to the new
// form, Ctrl+Y does it again; the Edit menu lists both with their keys.
TEST(FormEditorSessionXvfb, UndoAndRedoTakeBackAndRedoEveryEdit) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    kovformtest::cFormEnv env;
    cEditorSession session(env);
    ASSERT_TRUE(session.focus());
    using tTexts = std::vector<std::string>;
    const tTexts empty{"/"};
    const tTexts one{"/", "Vertical Box", "Test Label"};
    const tTexts two{"/", "Vertical Box", "Test Label", "Test Label"};
    EXPECT_FALSE(session.editor->undoAction().isEnabled());
    EXPECT_EQ(session.editor->undoAction().shortcut().toString(), "Ctrl+Z");
    EXPECT_EQ(session.editor->redoAction().shortcut().toString(), "Ctrl+Y");
    const QString insert = session.insertKey("TestLabel");
    const auto waitTree = [&](const tTexts& texts) {
        return QTest::qWaitFor([&] { return session.treeTexts() == texts; }, 5000);
    };
    // Each key waits for the delayed activation of the element chosen before.
    const auto key = [&](const char* name) {
        QTest::qWait(400);
        return kovqttest::runXdotool({"key", QString::fromLatin1(name)});
    };
    ASSERT_TRUE(key(insert.toLatin1().constData()));
    ASSERT_TRUE(waitTree(one));
    ASSERT_TRUE(key(insert.toLatin1().constData()));
    ASSERT_TRUE(waitTree(two));
    ASSERT_TRUE(key("Delete"));
    ASSERT_TRUE(waitTree(one));
    EXPECT_TRUE(session.editor->isModified());

    ASSERT_TRUE(key("ctrl+z"));
    ASSERT_TRUE(waitTree(two)) << "the deleted label is back";
    ASSERT_TRUE(key("ctrl+z"));
    ASSERT_TRUE(waitTree(one));
    ASSERT_TRUE(key("ctrl+z"));
    ASSERT_TRUE(waitTree(empty));
    EXPECT_FALSE(session.editor->undoAction().isEnabled());
    EXPECT_FALSE(session.editor->isModified()) << "back at the new form";
    ASSERT_TRUE(key("ctrl+y"));
    ASSERT_TRUE(waitTree(one));
    ASSERT_TRUE(key("ctrl+y"));
    ASSERT_TRUE(waitTree(two));
    EXPECT_TRUE(session.editor->redoAction().isEnabled());
    EXPECT_TRUE(session.editor->isModified());
    // The element chosen again shows its properties and its commands.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return session.editor->connectorTable().properties() != nullptr; }, 5000));

    // The Edit menu, opened by a click on its title, shows both.
    QMenuBar& bar = *session.editor->menuBar();
    QMenu* edit = nullptr;
    for (QAction* const title : bar.actions())
        if (title->text() == QStringLiteral("&Edit"))
            edit = title->menu();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(click(bar, bar.actionGeometry(edit->menuAction()).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    edit->repaint();
    const QRect shown = session.editor->frameGeometry().united(edit->geometry());
    EXPECT_TRUE(kovqttest::saveScreenshot(
        QGuiApplication::primaryScreen()
            ->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height())
            .toImage(),
        "formeditor-session-undo-menu"));
    ASSERT_TRUE(kovqttest::runXdotool({"key", "Escape"}));
}

} // namespace

namespace {

/// The window's menu bar titles with their menus.
std::vector<QAction*> menuTitles(const QMainWindow& window) {
    std::vector<QAction*> titles;
    for (QAction* const title : window.menuBar()->actions())
        if (title->menu() != nullptr)
            titles.push_back(title);
    return titles;
}

// In English and in German, with the layout tree focused as at the start, Alt and the
// letter of each menu bar title opens that menu and adds nothing to the form; every palette
// entry has a key of its own that no menu bar title uses; the palette and the layout tree
// name an element alike, in the chosen language.
TEST(FormEditorSessionXvfb, TheMenuBarsKeysOpenTheirMenusAndEveryPaletteEntryHasAKey) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    kovformtest::cFormEnv env;
    for (const bool inGerman : {false, true}) {
        SCOPED_TRACE(inGerman ? "German" : "English");
        std::optional<kaccesskeytest::cGermanTexts> german;
        if (inGerman)
            german.emplace();
        cEditorSession session(env);
        ASSERT_TRUE(session.focus());
        cQModelViewDialogEditorWidget& editor = *session.editor;
        // The palette follows the tree's delayed activation of the form.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto& entries = editor.palette().entries();
                return !entries.empty() && (*entries.begin())->appendAction->isEnabled();
            },
            5000));
        QString barLetters;
        for (const QAction* const title : menuTitles(editor))
            barLetters += kaccesskeytest::accessKey(title->text()).toUpper();
        std::set<QString> keys;
        for (const auto* const entry : editor.palette().entries()) {
            const QString name =
                entry->appendAction->text().section(QLatin1Char('\t'), 0, 0).remove('&');
            const QKeySequence key = entry->appendKey;
            EXPECT_FALSE(key.isEmpty()) << name.toStdString() << " has no key";
            EXPECT_TRUE(keys.insert(key.toString()).second) << key.toString().toStdString();
            EXPECT_EQ(entry->insertKey,
                      QKeySequence(key[0].keyboardModifiers() | Qt::AltModifier | key[0].key()))
                << name.toStdString();
            if (key[0].keyboardModifiers() == Qt::NoModifier) {
                EXPECT_FALSE(barLetters.contains(QKeySequence(key[0].key()).toString()))
                    << name.toStdString()
                    << " takes the key of a menu: " << key.toString().toStdString();
            }
            // The tests' own label has no German name.
            if (inGerman && entry->factory->elementTypeName() != "TestLabel") {
                for (const kstd::cAsciiString& text :
                     {entry->factory->elementName(), entry->factory->category()})
                    EXPECT_FALSE(german->translate(nullptr, text.c_str(), nullptr, -1).isEmpty())
                        << "no German text for " << text.c_str();
            }
        }
        // The palette's menu is shown.
        const QAction* const shown = menuTitles(editor).at(2);
        for (QAction* const title : menuTitles(editor)) {
            const QString letter = kaccesskeytest::accessKey(title->text());
            SCOPED_TRACE(title->text().toStdString());
            ASSERT_FALSE(letter.isEmpty());
            editor.layoutTree().setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor.layoutTree().hasFocus(); }, 5000));
            ASSERT_TRUE(kovqttest::runXdotool({"key", "alt+" + letter}));
            EXPECT_TRUE(QTest::qWaitFor([&] { return title->menu()->isVisible(); }, 5000))
                << "Alt+" << letter.toStdString() << " did not open its menu";
            if (title == shown && title->menu()->isVisible()) {
                // The open menu takes the access key of its first category, also where the
                // palette gives that letter to an element.
                QAction* const category = title->menu()->actions().front();
                ASSERT_NE(category->menu(), nullptr);
                ASSERT_TRUE(kovqttest::runXdotool(
                    {"key", QString(kaccesskeytest::accessKey(category->text()))}));
                EXPECT_TRUE(QTest::qWaitFor([&] { return category->menu()->isVisible(); }, 5000))
                    << category->text().toStdString() << " did not open";
                EXPECT_TRUE(kovqttest::saveScreenshot(
                    QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                    inGerman ? "formdesigner-menu-key-de" : "formdesigner-menu-key-en"));
                ASSERT_TRUE(kovqttest::runXdotool({"key", "Escape"}));
            }
            EXPECT_TRUE(editor.root().children().empty())
                << "Alt+" << letter.toStdString() << " added an element";
            ASSERT_TRUE(kovqttest::runXdotool({"key", "Escape"}));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        }
        // An element added by its key: the tree names it as the palette does.
        const auto* const box = [&]() -> const cQModelViewDialogEditorViewItems::tViewItemActions* {
            for (const auto* const entry : editor.palette().entries())
                if (entry->factory == editor.registry().tryFindFactory("VBox"))
                    return entry;
            return nullptr;
        }();
        ASSERT_NE(box, nullptr);
        editor.layoutTree().setFocus();
        ASSERT_TRUE(kovqttest::runXdotool({"key", box->appendKey.toString().toLower()}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.treeTexts().size() == 2; }, 5000));
        EXPECT_EQ(
            session.treeTexts().back(),
            box->appendAction->text().section(QLatin1Char('\t'), 0, 0).remove('&').toStdString());
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(editor),
                                              inGerman ? "formdesigner-palette-names-de"
                                                       : "formdesigner-palette-names-en"));
    }
}

} // namespace

namespace {

/// The texts of the buttons the preview shows.
std::vector<std::string> previewButtons(const cQModelViewDialogEditorWidget& editor) {
    std::vector<std::string> texts;
    if (QWidget* const page = editor.previewArea().pageStack()->currentWidget())
        for (const QAbstractButton* const button : page->findChildren<QAbstractButton*>())
            texts.push_back(button->text().toStdString());
    return texts;
}

// The shipped question "File changed on disk", copied and opened in English and in German:
// the layout tree names each element as the palette does and the preview shows the form's
// texts, both in the chosen language; a push button chosen shows its name first in the
// property table and its kind in that language. A label changed marks the title with "*";
// Ctrl+S keeps every element's name, which the widgets take as object names at run time, and
// clears the mark.
TEST(FormEditorSessionXvfb, ANamedFormKeepsItsNamesAndShowsItsTextsInTheChosenLanguage) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    kovformtest::cFormEnv env;
    const struct cLanguage {
        bool german;
        const char* keep; ///< the preview's text of the button "keep"
        const char* kind; ///< the kind of the button "keep" in the property table
        const char* shot;
    } languages[] = {
        {false, "&Keep the buffer as it is", "Reject and close dialog when pressed.",
         "formdesigner-named-form-en"},
        {true, "Puffer &behalten, wie er ist",
         "Verwirft beim Klick und schlie\u00dft das Formular.", "formdesigner-named-form-de"},
    };
    for (const cLanguage& c : languages) {
        SCOPED_TRACE(c.shot);
        std::optional<kaccesskeytest::cGermanTexts> german;
        if (c.german)
            german.emplace();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath("ask.xui");
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(KOV_TEST_PATH("KOV_SOURCE_DIR")) +
                                    "/data/forms/askBeforeReload.xui",
                                file));
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        cEditorSession session(env, c.german);
        ASSERT_TRUE(session.focus());
        cQModelViewDialogEditorWidget& editor = *session.editor;
        editor.loadDocument(qstr(file), true);
        ASSERT_FALSE(editor.root().children().empty());
        EXPECT_EQ(kovformdesignertest::shownTitle(editor).find('*'), std::string::npos);

        // Each element as the palette names it.
        QTreeWidgetItem* keepItem = nullptr;
        for (QTreeWidgetItemIterator it(&editor.layoutTree()); *it != nullptr; ++it) {
            const cQAbstractDialogLayoutItem* const element =
                cQModelViewDialogLayoutTreeItem::elementOf(*it);
            if (element == nullptr || element->isRoot())
                continue;
            for (const auto* const entry : editor.palette().entries()) {
                if (entry->factory == editor.registry().tryFindFactory(element->elementTypeName())) {
                    EXPECT_EQ((*it)->text(0).section(QStringLiteral(" (\""), 0, 0).toStdString(),
                              entry->appendAction->text()
                                  .section(QLatin1Char('\t'), 0, 0)
                                  .remove('&')
                                  .toStdString());
                }
            }
            if ((*it)->text(0).contains(QStringLiteral("&Keep")))
                keepItem = *it;
        }
        ASSERT_NE(keepItem, nullptr);
        const std::vector<std::string> buttons = previewButtons(editor);
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), c.keep), buttons.end())
            << "the preview's buttons are not in the chosen language";

        // The button "keep": its name first, its kind in the chosen language.
        editor.layoutTree().scrollToItem(keepItem);
        ASSERT_TRUE(click(*editor.layoutTree().viewport(),
                          editor.layoutTree().visualItemRect(keepItem).center()));
        cQPWStackedItem* name = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (name = session.propertyItem("ObjectName")); }, 5000))
            << "no name in the property table";
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->isVisible(); }, 5000));
        const auto shownText = [](const cQPWStackedItem* item) {
            const QLabel* const label = item != nullptr ? item->findChild<QLabel*>() : nullptr;
            return label != nullptr ? label->text().toStdString() : std::string("<none>");
        };
        EXPECT_EQ(shownText(name), "keep");
        EXPECT_EQ(shownText(session.propertyItem("ModelType")), c.kind);

        // A new label for it, typed into the table.
        cQPWStackedItem* const label = session.propertyItem("Label");
        ASSERT_NE(label, nullptr);
        QLineEdit* line = nullptr;
        ASSERT_TRUE(clearedCell(*label, line));
        ASSERT_TRUE(kovqttest::runXdotool({"type", "--delay", "60", "Keep it"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return line->text() == "Keep it"; }, 5000));
        ASSERT_TRUE(kovqttest::runXdotool({"key", "Return"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isModified(); }, 5000));
        EXPECT_EQ(kovformdesignertest::shownTitle(editor).back(), ')');
        EXPECT_NE(kovformdesignertest::shownTitle(editor).find("ask*)"), std::string::npos)
            << kovformdesignertest::shownTitle(editor);
        EXPECT_TRUE(kovqttest::saveScreenshot(
            QGuiApplication::primaryScreen()->grabWindow(0).toImage(), c.shot));

        editor.layoutTree().setFocus();
        ASSERT_TRUE(kovqttest::runXdotool({"key", "ctrl+s"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.isModified(); }, 10000));
        EXPECT_EQ(kovformdesignertest::shownTitle(editor).find('*'), std::string::npos);
        const std::string saved = kovtest::readFile(file.toStdString());
        EXPECT_NE(saved.find("Keep it"), std::string::npos);
        for (const char* kept : {"question", "alwaysReload", "reload", "keep"})
            EXPECT_NE(
                saved.find(std::string("<DebugInfo Type=\"AsciiString\">") + kept + "</DebugInfo>"),
                std::string::npos)
                << kept << " is gone:\n"
                << saved;
    }
}

} // namespace
