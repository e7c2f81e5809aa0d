// The error window: its pages, buttons and keys.
#include "kovqt4components/src/q4errormsg/cerrordialog.h"

#include "kov_app/ckovapploader.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4errormsg/ccomponent.h"
#include "kovqt4components/src/q4errormsg/cerrormessageview.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <exception>

namespace kq4errorbox {

cErrorDialog::cErrorDialog(cKQ4Application& app, cComponent& component)
    : QWidget(nullptr), mApp(app), mComponent(component) {
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mpPages = new QStackedWidget(this);
    layout->addWidget(mpPages);
}

cErrorDialog::~cErrorDialog() = default;

void cErrorDialog::addPage(const kstd::cAbstractException& e) {
    auto* const page = new QWidget;
    auto* const layout = new QVBoxLayout(page);
    mBug = false;
    mpView = nullptr;
    mpSkip = nullptr;
    mpRetry = nullptr;
    mpClose = nullptr;
    const kucs::cString* form = nullptr;
    for (const kstd::cAbstractException* p = &e; p; p = p->history()) {
        if (p->type() == kstd::cAbstractException::Bug)
            mBug = true;
        if (!form && p->dialog())
            form = p->dialog();
    }
    bool custom = false;
    if (!mApp.isInitializing() && form) {
        try {
            kstd::tAutoPtr<cKQ4AppWidget> dialog = mApp.kmvMgr().createDialog(
                *form, mApp.liLocale(), mApp.globalKMVArgList(), nullptr, nullptr, nullptr);
            if (dialog.get()) {
                layout->addWidget(dialog.release());
                custom = true;
            }
        } catch (const kstd::cAbstractException&) {
            // A form that cannot be built gives the standard page.
        } catch (const std::exception&) {
        }
    }
    if (!custom) {
        mpView = new cErrorMessageView(e, mApp.liLocale(), page);
        // Tab reaches the link; a click on it leaves the focus where it was, so that Return
        // still presses the default button instead of opening the details again.
        mpView->setFocusPolicy(Qt::TabFocus);
        mpView->sigMoreInfo.connect(krmi::slotCall(mComponent, &cComponent::sltDetails), 1);
        layout->addWidget(mpView);
        mpClose = new QPushButton(page);
        QObject::connect(mpClose, &QPushButton::clicked, this, &cErrorDialog::uiBtClose);
    }
    // Skip and Retry answer a failed start-up step; without one they would pass over, or
    // repeat, a step that did not fail.
    if (mApp.isInitializing() && mApp.loader() && mApp.loader()->isError()) {
        mpSkip = new QPushButton(page);
        QObject::connect(mpSkip, &QPushButton::clicked, this, &cErrorDialog::uiBtSkip);
        mpRetry = new QPushButton(page);
        QObject::connect(mpRetry, &QPushButton::clicked, this, &cErrorDialog::uiBtRetry);
    }
    if (mpSkip || mpRetry || mpClose) {
        auto* const buttons = new QHBoxLayout;
        buttons->addStretch();
        QPushButton* previous = nullptr;
        for (QPushButton* button : {mpSkip, mpRetry, mpClose}) {
            if (!button)
                continue;
            buttons->addWidget(button);
            if (previous)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
        layout->addLayout(buttons);
    }
    setTexts();
    // The keys work on the focused button too: Retry first, else Close.
    if (QPushButton* const first = mpRetry ? mpRetry : mpClose)
        first->setFocus();
    QWidget* const before = mpPages->currentWidget();
    mpPages->addWidget(page);
    mpPages->setCurrentWidget(page);
    if (before) {
        mpPages->removeWidget(before);
        before->deleteLater();
    }
}

void cErrorDialog::setTexts() {
    const kucs::cLILocale& locale = mApp.liLocale();
    const auto text = [&locale](const char* key) {
        return qstr(locale.translate(kstd::cAsciiString(key)));
    };
    setWindowTitle(text(mBug ? "$KTR$You have found a bug!" : "$KTR$Problem occurred!"));
    if (mpSkip)
        mpSkip->setText(text("$KTR$&Skip"));
    if (mpRetry)
        mpRetry->setText(text("$KTR$&Retry"));
    if (mpClose)
        mpClose->setText(text("$KTR$&Close"));
    if (mpView)
        mpView->setTexts();
}

void cErrorDialog::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Q_EMIT hidden();
}

void cErrorDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void cErrorDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && mpClose)
        mpClose->animateClick();
    if (event->key() == Qt::Key_Return) {
        if (mpRetry)
            mpRetry->animateClick();
        else if (mpClose)
            mpClose->animateClick();
    }
    QWidget::keyPressEvent(event);
}

void cErrorDialog::uiBtClose() { hide(); }

void cErrorDialog::uiBtRetry() {
    mRetry = true;
    hide();
}

void cErrorDialog::uiBtSkip() {
    mSkip = true;
    hide();
}

} // namespace kq4errorbox
