// The text browser element: a translated, fixed rich text with topic links.
#include "kovqt4uicontrols/src/browser/text/cqtextbrowserelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/cdelayeddialogexec.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/browser/cqbrowserresources.h"
#include "mva2/kov_mva/view/std/cdvstdtextviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QUrl>
#include <memory>

cQTextBrowserElementWidget::cQTextBrowserElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdTextViewProperties& properties)
    : QTextBrowser(parent), mpMgr(&mgr), mArgs(args), mpLocale(&locale), mSearchPaths(paths) {
    mpWidgetProperties.reset(
        new cKQ4BasicWidgetProperties(*this, mgr, mArgs, locale, properties, nullptr));
    mLabel.bind(*this, mgr, mArgs, properties.mLabel, nullptr);
    setReadOnly(true);
    locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cQTextBrowserElementWidget::sltShow), 1);
    connect(this, &QTextBrowser::sourceChanged, this, &cQTextBrowserElementWidget::uiSourceChanged);
    notifyViewPropertiesChanged(nullptr);
}

cQTextBrowserElementWidget::~cQTextBrowserElementWidget() = default;

QString cQTextBrowserElementWidget::page() const {
    return qstrTranslated(*mpLocale, mLabel.value());
}

piVoid cQTextBrowserElementWidget::sltShow() {
    setHtml(page());
    return {};
}

void cQTextBrowserElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mLabel.reports(changed))
        sltShow();
}

QVariant cQTextBrowserElementWidget::loadResource(int type, const QUrl& name) {
    try {
        return cQBrowserResources::load(type, name, page(), *mpLocale, mSearchPaths);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQTextBrowserElementWidget::loadResource");
        return cQBrowserResources::placeholder();
    }
}

void cQTextBrowserElementWidget::uiHome(bool) {
    try {
        sltShow();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQTextBrowserElementWidget::uiHome");
    }
}

void cQTextBrowserElementWidget::uiSourceChanged(const QUrl& url) {
    try {
        if (cQBrowserResources::hasExtension(url, ".xui") && cQBrowserResources::isSafeName(url))
            cDelayedDialogExec::launch(*mpMgr, qstr(url.path()), *mpLocale, mArgs, mSearchPaths);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQTextBrowserElementWidget::uiSourceChanged");
    }
}

void cQTextBrowserElementWidget::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    QAction* const home = menu->addAction(qstr(mpLocale->translate(kstd::cAsciiString("Home"))));
    connect(home, &QAction::triggered, this, &cQTextBrowserElementWidget::uiHome);
    menu->exec(event->globalPos());
}

void cQTextBrowserElementWidget::notifyFocused(bool focused) noexcept {
    try {
        mpWidgetProperties->notifyFocused(focused);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQTextBrowserElementWidget::notifyFocused");
    }
}

void cQTextBrowserElementWidget::focusInEvent(QFocusEvent* event) {
    QTextBrowser::focusInEvent(event);
    notifyFocused(true);
}

void cQTextBrowserElementWidget::focusOutEvent(QFocusEvent* event) {
    QTextBrowser::focusOutEvent(event);
    notifyFocused(false);
}
