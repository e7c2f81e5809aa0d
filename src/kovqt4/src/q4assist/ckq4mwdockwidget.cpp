// The main window's dock widget and the watch of its caption.
#include "kovqt4/src/q4assist/ckq4mwdockwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QAction>

cKQ4MWDockWidget::cKQ4MWDockWidget(QWidget* parent) : QDockWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumSize(0, 0);
}

cKQ4MWDockWidget::~cKQ4MWDockWidget() = default;

void cKQ4MWDockWidget::setAppWidget(const kstd::tSharedObject<cKQ4AppWidget>& widget) {
    cKQ4AppWidget* const form = widget.get();
    if (form == nullptr)
        return;
    mpCaptionWatch.reset();
    mpContent = form;
    form->sigFormDestroyed.connect(krmi::slotCall(*this, &cKQ4MWDockWidget::sltFormDestroyed), 1);
    form->sigCloseRequested.connect(krmi::slotCall(*this, &cKQ4MWDockWidget::sltFormClosed), 1);
    setWidget(form);
    mpCaptionWatch = std::make_unique<cCaptionWatch>(*form, *this);
    setMaximumSize(form->maximumSize());
}

QSize cKQ4MWDockWidget::minimumSizeHint() const { return {0, 0}; }

void cKQ4MWDockWidget::closeEvent(QCloseEvent* event) { QDockWidget::closeEvent(event); }

piVoid cKQ4MWDockWidget::sltFormClosed(unsigned int) {
    formGone();
    return {};
}

piVoid cKQ4MWDockWidget::sltFormDestroyed(const kmva::cDVFormBase&) {
    formGone();
    return {};
}

void cKQ4MWDockWidget::formGone() {
    mpCaptionWatch.reset();
    mpContent = nullptr;
    close();
}

cKQ4MWDockWidget::cCaptionWatch::cCaptionWatch(cKQ4AppWidget& form, QDockWidget& dock)
    : mForm(form), mDock(dock) {
    mForm.liLocale().sigLocaleChanged.connect(krmi::slotCall(*this, &cCaptionWatch::sltUpdate), 1);
    mForm.sigTitleChanged.connect(krmi::slotCall(*this, &cCaptionWatch::sltUpdate), 1);
    sltUpdate();
}

cKQ4MWDockWidget::cCaptionWatch::~cCaptionWatch() = default;

piVoid cKQ4MWDockWidget::cCaptionWatch::sltUpdate() {
    const QString title = qstr(mForm.liLocale().translate(mForm.title()));
    mDock.setWindowTitle(title);
    mDock.toggleViewAction()->setText(title);
    return {};
}
