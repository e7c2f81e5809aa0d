// What the widget tests share about popup menus and top-level windows: opening a context menu
// and acting on it while it is up, finding a menu entry by its text, finding a shown window.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kovqttest {

/// Runs open, which may bring up a popup menu; while the menu is up, act gets it, then it is
/// closed. act gets null when no menu came up.
inline void withPopupMenu(const std::function<void()>& open,
                          const std::function<void(QMenu*)>& act) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
        acted = true;
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        act(menu);
        if (menu)
            menu->close();
    });
    open();
    if (!acted) {
        QApplication::processEvents();
        if (!acted)
            act(nullptr);
    }
}

/// Presses and releases the right button on target at (60, 60), with act as withPopupMenu's.
inline void rightClickMenu(QWidget& target, const std::function<void(QMenu*)>& act) {
    withPopupMenu(
        [&] {
            QTest::mousePress(&target, Qt::RightButton, Qt::NoModifier, QPoint(60, 60));
            QTest::mouseRelease(&target, Qt::RightButton, Qt::NoModifier, QPoint(60, 60));
        },
        act);
}

/// The action of menu whose text, without its access-key marks, is text; null when there is
/// none or menu is null.
inline QAction* menuEntry(QMenu* menu, const char* text) {
    if (menu)
        for (QAction* const a : menu->actions())
            if (QString(a->text()).remove(QLatin1Char('&')) ==
                QString::fromLatin1(text).remove(QLatin1Char('&')))
                return a;
    return nullptr;
}

/// The visible top-level window titled title, or null.
inline QWidget* visibleWindow(const char* title) {
    for (QWidget* const top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == QString::fromLatin1(title))
            return top;
    return nullptr;
}

} // namespace kovqttest
