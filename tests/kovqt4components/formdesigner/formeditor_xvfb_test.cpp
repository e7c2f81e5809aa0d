// The form editor's parts in a real window under Xvfb: the layout tree, the palette menus
// and the preview of a form with boxes and test labels. xdotool opens the palette, selects
// an element in the tree and appends one by its shortcut letter, as a user does; the
// screenshots show the menus and the selection rectangles.
#include "../../gui/guitest.h"
#include "../../kovqt4/qttesthelpers.h"
#include "formeditortesthelpers.h"
#include "mva2/kov_mva/view/cdviintproperty.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

/// Moves the pointer to the global point and clicks the left button.
testing::AssertionResult clickAt(QPoint global) {
    return kovqttest::runXdotool({"mousemove", "--sync", QString::number(global.x()),
                                  QString::number(global.y()), "click", "1"});
}

/// What the screen shows of rect (global coordinates).
QImage screenPart(const QRect& rect) {
    QScreen* const screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

/// Sets the integer properties of element (its box spacing and margins).
void setInts(cQAbstractDialogLayoutItem& element,
             std::initializer_list<std::pair<const char*, int>> values) {
    for (const auto& [name, value] : values) {
        kmva::cDVIAbstractProperty* const property = element.tryFindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        ASSERT_NE(property->isInt(), nullptr) << name;
        property->isInt()->setValue(value);
    }
}

TEST(FormEditorXvfb, SelectsAnElementAndAppendsOneByItsLetter) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    // The tree's delayed activation runs on the main work queue, inside Qt's loop.
    kovqttest::cQtMainQueue queue;
    kovformtest::cFormEnv env;
    kovformeditortest::cEditorParts parts(env);
    cQAbstractDialogLayoutItem& box = parts.add(parts.root, "VBox");
    parts.add(box, "TestLabel", "Connect the programmer");
    cQAbstractDialogLayoutItem& row = parts.add(box, "HBox");
    cQAbstractDialogLayoutItem& port = parts.add(row, "TestLabel", "Port: /dev/ttyUSB0");
    parts.add(row, "TestLabel", "Speed: 115200");
    parts.add(box, "TestLabel", "Status: idle");
    setInts(box, {{"Spacing", 14},
                  {"MarginLeft", 24},
                  {"MarginRight", 24},
                  {"MarginTop", 18},
                  {"MarginBottom", 18}});
    setInts(row, {{"Spacing", 30}, {"MarginLeft", 8}, {"MarginRight", 8}});
    parts.rebuild(nullptr);
    parts.window.setWindowTitle("Form editor parts");
    parts.window.move(40, 40);
    parts.window.show();
    ASSERT_TRUE(kovqttest::waitForWindow(parts.window));
    // No window manager gives the focus: xdotool does.
    ASSERT_TRUE(
        kovqttest::runXdotool({"windowfocus", "--sync", QString::number(parts.window.winId())}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parts.window));

    // Select the port label in the tree: the preview marks it, the commands follow 200 ms later.
    QTreeWidgetItem* const portItem = parts.itemOf(&port);
    ASSERT_NE(portItem, nullptr);
    const QRect portRect = parts.tree->visualItemRect(portItem);
    ASSERT_TRUE(clickAt(parts.tree->viewport()->mapToGlobal(portRect.center())));
    // An activation of the item shown first may still come before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return parts.lastActivated == portItem; }, 5000));
    EXPECT_EQ(parts.palette->currentLayoutItem(), &port);
    QWidget* const portWidget = parts.preview->selectedWidget();
    ASSERT_NE(portWidget, nullptr);
    EXPECT_EQ(portWidget->objectName().toStdString(), port.debugInfo().c_str());
    EXPECT_EQ(parts.preview->selectionWidget().selection(),
              QRect(portWidget->mapTo(parts.preview, QPoint()), portWidget->size()));
    EXPECT_TRUE(parts.edit->copyAction()->isEnabled());
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(parts.window),
                                          "formdesigner-editor-selected-label"));

    // The palette for a label: "Views" in the menu bar, then its first category.
    QMenuBar& bar = *parts.window.menuBar();
    const QRect viewsTitle = bar.actionGeometry(parts.viewsMenu->menuAction());
    ASSERT_TRUE(clickAt(bar.mapToGlobal(viewsTitle.center())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return parts.viewsMenu->isVisible(); }, 5000));
    QAction* const groups = parts.viewsMenu->actions().front();
    ASSERT_EQ(groups->text(), "&Groups");
    const QRect groupsRect = parts.viewsMenu->actionGeometry(groups);
    ASSERT_TRUE(kovqttest::runXdotool(
        {"mousemove", "--sync",
         QString::number(parts.viewsMenu->mapToGlobal(groupsRect.center()).x()),
         QString::number(parts.viewsMenu->mapToGlobal(groupsRect.center()).y())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return groups->menu()->isVisible(); }, 5000));
    // Both menus on the screen before it is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(groups->menu()));
    parts.viewsMenu->repaint();
    groups->menu()->repaint();
    const QRect shown = parts.window.frameGeometry()
                            .united(parts.viewsMenu->geometry())
                            .united(groups->menu()->geometry());
    EXPECT_TRUE(kovqttest::saveScreenshot(screenPart(shown), "formdesigner-editor-palette"));
    ASSERT_TRUE(kovqttest::runXdotool({"key", "Escape", "Escape"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !parts.viewsMenu->isVisible(); }, 5000));
    // A menu closed by Escape leaves the menu bar's titles chosen; Escape once more gives the
    // focus back to the tree.
    ASSERT_TRUE(kovqttest::runXdotool({"key", "Escape"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return parts.tree->hasFocus(); }, 5000));

    // "L" appends a Test Label; a label holds nothing, so it goes in front of the port label.
    ASSERT_TRUE(kovqttest::runXdotool({"key", "l"}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return kovformeditortest::countOf(row.children()) == 3; }, 5000));
    ASSERT_EQ(parts.events.size(), 1U);
    EXPECT_EQ(parts.events[0].name, "inserted");
    EXPECT_EQ(port.previousSibling(), parts.events[0].subject);
    EXPECT_EQ(parts.texts(),
              (std::vector<std::string>{
                  "/", "Vertical Box", "Test Label (\"Connect the programmer\")", "Horizontal Box",
                  "Test Label", "Test Label (\"Port: /dev/ttyUSB0\")",
                  "Test Label (\"Speed: 115200\")", "Test Label (\"Status: idle\")"}));

    // Select the row: a cyan rectangle around the box's contents.
    QTreeWidgetItem* const rowItem = parts.itemOf(&row);
    ASSERT_NE(rowItem, nullptr);
    ASSERT_TRUE(
        clickAt(parts.tree->viewport()->mapToGlobal(parts.tree->visualItemRect(rowItem).center())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return parts.preview->selectedLayout() != nullptr; }, 5000));
    EXPECT_EQ(parts.preview->selectionWidget().kind(), 1);
    const QImage shot = kovqttest::grabWindow(parts.window);
    EXPECT_TRUE(kovqttest::saveScreenshot(shot, "formdesigner-editor-selected-box"));
}

} // namespace
