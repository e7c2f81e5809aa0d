// The focus given back after a modal dialog.
#include "kovqt4/src/q4assist/ckq4focusreturn.h"

#include <QApplication>

cKQ4FocusReturn::cKQ4FocusReturn() : mpWidget(QApplication::focusWidget()) {}

cKQ4FocusReturn::~cKQ4FocusReturn() {
    if (mpWidget.isNull())
        return;
    QWidget* const window = mpWidget->window();
    if (window == nullptr || !window->isVisible())
        return;
    window->activateWindow();
    mpWidget->setFocus(Qt::ActiveWindowFocusReason);
}
