// The string browser element: rich text from a string, byte-array or message node.
#include "kovqt4uicontrols/src/browser/string/cqstringbrowserelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/browser/cqbrowserresources.h"
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QContextMenuEvent>
#include <QUrl>

using tKind = cKQ4TypedNodeViews::Kind;

cQStringBrowserElementWidget::cQStringBrowserElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdStringViewProperties& properties)
    : QTextBrowser(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    setReadOnly(true);
    locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cQStringBrowserElementWidget::sltShow),
                                    1);
    connect(this, &QTextBrowser::sourceChanged, this,
            &cQStringBrowserElementWidget::uiSourceChanged);
    connect(this, &QTextEdit::textChanged, this, &cQStringBrowserElementWidget::uiTextChanged);
    bindProperty(mTranslateText, properties.mTranslateText);
    bindProperty(mContextMenu, properties.mContextMenu);
    createWidgetProperties(*this, properties);
    // The first text comes from the node binding.
    probe();
}

cQStringBrowserElementWidget::~cQStringBrowserElementWidget() = default;

QSize cQStringBrowserElementWidget::sizeHint() const { return {64, 30}; }

QSize cQStringBrowserElementWidget::minimumSizeHint() const { return {64, 30}; }

void cQStringBrowserElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    const tKind kind = nodeViews().bind(node, {tKind::String, tKind::ByteArray, tKind::Message});
    if (kind == tKind::None)
        return;
    setReadOnly(kind == tKind::Message || !nodeViews().isWritable());
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQStringBrowserElementWidget::nodeInvalid() {
    nodeViews().reset();
    nodePropertiesChanged();
}

void cQStringBrowserElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (views.kind() == tKind::None) {
        mCurrentText = kucs::cString();
        setEnabled(false);
        // An old text must not stay on show for a node that is gone.
        sltShow();
        return;
    }
    const bool readable = views.isReadable();
    setEnabled(views.isEnabled() && readable);
    if (!readable) {
        mCurrentText = kucs::cString("****");
        sltShow();
    }
    nodeValueChanged();
}

void cQStringBrowserElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (!views.isReadable())
        return;
    const cKQ4SignalBlocker blocker(*this);
    if (const auto* const text = views.stringNode()) {
        mCurrentText = text->value();
    } else if (const auto* const bytes = views.byteArrayNode()) {
        const kstd::tArray<char>& utf8 = bytes->value();
        const QString decoded =
            utf8.length() == 0
                ? QString()
                : QString::fromUtf8(utf8.data(false), static_cast<qsizetype>(utf8.length()));
        mCurrentText = kucs::cString(qstr(decoded).ascii('?'), '?');
    } else if (views.messageNode()) {
        sltShow();
        return;
    } else {
        return;
    }
    if (mTranslateText.value()) {
        const cKQ4SignalBlocker inner(*this);
        setText(qstr(mCurrentText));
    } else {
        sltShow();
    }
}

piVoid cQStringBrowserElementWidget::sltShow() {
    QString result;
    if (const auto* const message = nodeViews().messageNode();
        message && nodeViews().isReadable()) {
        if (mTranslateText.value()) {
            result = qstr(liLocale().translate(message->value()));
        } else {
            kucs::cString text;
            message->value().untranslated(text);
            result = qstr(text);
        }
    } else {
        result = mTranslateText.value() ? translated(mCurrentText) : qstr(mCurrentText);
    }
    if (result == mLastText)
        return {};
    const cKQ4SignalBlocker blocker(*this);
    setUpdatesEnabled(false);
    QTextBrowser::clear();
    mLastText = result;
    setHtml(result);
    setUpdatesEnabled(true);
    return {};
}

void cQStringBrowserElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mTranslateText.reports(changed))
        sltShow();
}

QVariant cQStringBrowserElementWidget::loadResource(int type, const QUrl& name) {
    try {
        return cQBrowserResources::load(type, name, translated(mCurrentText), liLocale(),
                                        cKQ4ElementView::searchPaths());
    } catch (...) {
        handleUiException("cQStringBrowserElementWidget::loadResource");
        return cQBrowserResources::placeholder();
    }
}

void cQStringBrowserElementWidget::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    mFollowingLink = true;
    try {
        QTextBrowser::doSetSource(name, type);
    } catch (...) {
        mFollowingLink = false;
        throw;
    }
    mFollowingLink = false;
}

void cQStringBrowserElementWidget::uiSourceChanged(const QUrl& url) {
    try {
        if (cQBrowserResources::hasExtension(url, ".dlg") && cQBrowserResources::isSafeName(url))
            launchForm(qstr(url.path()));
    } catch (...) {
        handleUiException("cQStringBrowserElementWidget::uiSourceChanged");
    }
}

void cQStringBrowserElementWidget::uiTextChanged() {
    try {
        cKQ4TypedNodeViews& views = nodeViews();
        auto* const text = views.stringNode();
        if (!text || !views.isWritable() || mFollowingLink)
            return;
        mLastText = toPlainText();
        text->object() = qstr(mLastText);
        submitLater();
    } catch (...) {
        handleUiException("cQStringBrowserElementWidget::uiTextChanged");
    }
}

void cQStringBrowserElementWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    try {
        if (!mContextMenu.value().empty())
            launchForm(mContextMenu.value());
    } catch (...) {
        handleUiException("cQStringBrowserElementWidget::contextMenuEvent");
    }
}

void cQStringBrowserElementWidget::focusInEvent(QFocusEvent* event) {
    QTextBrowser::focusInEvent(event);
    notifyFocused(true);
}

void cQStringBrowserElementWidget::focusOutEvent(QFocusEvent* event) {
    QTextBrowser::focusOutEvent(event);
    notifyFocused(false);
}
