// The main window's MDI sub-window.
#include "kovqt4/src/q4assist/ckq4mwsubwindow.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"

#include <QMdiArea>
#include <QResizeEvent>
#include <algorithm>

cKQ4MWSubWindow::cKQ4MWSubWindow(QWidget* parent) : QMdiSubWindow(parent) {
    sigWidgetGone.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            &cKQ4MWSubWindow::sltWindowStateChanged);
}

cKQ4MWSubWindow::~cKQ4MWSubWindow() {
    mDestroying = true;
    // QMdiSubWindow reports state changes while it goes, when this part is gone already.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this,
               &cKQ4MWSubWindow::sltWindowStateChanged);
}

void cKQ4MWSubWindow::setAppWidget(const kstd::tSharedObject<cKQ4AppWidget>& widget) {
    mWidget = widget;
    cKQ4AppWidget* const form = mWidget.get();
    mHeld = form != nullptr;
    if (form != nullptr) {
        form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        form->sigFormDestroyed.connect(krmi::slotCall(*this, &cKQ4MWSubWindow::sltFormDestroyed),
                                       1);
        form->sigCloseRequested.connect(krmi::slotCall(*this, &cKQ4MWSubWindow::sltFormClosed), 1);
        form->setFocusHandling(false);
    }
    setWidget(form);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void cKQ4MWSubWindow::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    const QSize now = event->size();
    const QSize before = event->oldSize();
    const bool grew = !before.isValid() || now.width() > before.width() ||
                      now.height() > before.height();
    QMdiArea* const area = mdiArea();
    if (!grew || area == nullptr || isMaximized() || isMinimized())
        return;
    const QSize space = area->viewport()->size();
    // Only ever to the left or up, and never past the area's left or top edge.
    const int x = std::min(pos().x(), std::max(0, space.width() - now.width()));
    const int y = std::min(pos().y(), std::max(0, space.height() - now.height()));
    if (x != pos().x() || y != pos().y())
        move(x, y);
}

void cKQ4MWSubWindow::sltWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState) {
    try {
        cKQ4AppWidget* const form = mWidget.get();
        if (form != nullptr && !oldState.testFlag(Qt::WindowActive) &&
            newState.testFlag(Qt::WindowActive))
            form->sigFocused(*form);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cKQ4MWSubWindow::sltWindowStateChanged");
    }
}

piVoid cKQ4MWSubWindow::sltFormClosed(unsigned int) {
    formGone();
    return {};
}

piVoid cKQ4MWSubWindow::sltFormDestroyed(const kmva::cDVFormBase&) {
    formGone();
    return {};
}

void cKQ4MWSubWindow::formGone() {
    if (mDestroying || !mHeld)
        return;
    mHeld = false;
    mWidget = kstd::tSharedObject<cKQ4AppWidget>();
    sigWidgetGone();
}
