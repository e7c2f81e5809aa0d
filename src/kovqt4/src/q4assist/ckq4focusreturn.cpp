// The focus given back after a modal dialog.
#include "kovqt4/src/q4assist/ckq4focusreturn.h"

#include <QApplication>

namespace {

/// The widget the last focus return gave the focus to: a second dialog that follows the
/// first at once finds no focus widget and no active window (activation is asynchronous),
/// and must not leave the keyboard to nobody when it closes.
QPointer<QWidget>& lastReturned() {
    static QPointer<QWidget> widget;
    return widget;
}

/// Whether widget is there to take the focus.
bool canTakeFocus(const QPointer<QWidget>& widget) {
    return !widget.isNull() && widget->window() != nullptr && widget->window()->isVisible();
}

} // namespace

cKQ4FocusReturn::cKQ4FocusReturn() : mpWidget(QApplication::focusWidget()) {
    if (mpWidget.isNull())
        mpWidget = QApplication::activeWindow();
    if (mpWidget.isNull())
        mpWidget = lastReturned();
}

cKQ4FocusReturn::~cKQ4FocusReturn() {
    QPointer<QWidget> target = canTakeFocus(mpWidget) ? mpWidget : lastReturned();
    if (!canTakeFocus(target))
        return;
    lastReturned() = target;
    target->window()->activateWindow();
    target->setFocus(Qt::ActiveWindowFocusReason);
}
