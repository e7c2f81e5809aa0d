// The line edit element: a text or UTF-8 byte-array node in a QLineEdit.
#include "kovqt4uicontrols/src/lineedit/cqlineeditviewelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QByteArray>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <climits>

using tKind = cKQ4TypedNodeViews::Kind;

namespace {

/// The UTF-8 text of bytes; a malformed sequence shows as U+FFFD instead of failing.
QString lineEditTextOfBytes(const kstd::tArray<char>& bytes) {
    const unsigned int n = bytes.length();
    if (n == 0)
        return QString();
    // Qt counts in qsizetype; a byte array longer than that cannot exist here.
    return QString::fromUtf8(bytes.data(false), static_cast<qsizetype>(n));
}

} // namespace

cQLineEditViewElementWidget::cQLineEditViewElementWidget(
    QWidget* parent, cKQ4AppWidget* form, kmva::cDVAbstractDataViewMgr& mgr,
    kmva::cDVDataViewArgList& args, kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdStringViewProperties& properties)
    : QLineEdit(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    connect(this, &QLineEdit::returnPressed, this, &cQLineEditViewElementWidget::uiReturnPressed);
    connect(this, &QLineEdit::textChanged, this, &cQLineEditViewElementWidget::uiTextChanged);
    // Before the form's own slots: work done on the accept sees the text.
    if (form != nullptr)
        form->sigCloseRequested.connect(
            krmi::slotCall(*this, &cQLineEditViewElementWidget::sltFormCloseRequested), 0);
    createWidgetProperties(*this, properties);
    bindProperty(mContextMenu, properties.mContextMenu);
    bindProperty(mSubmitImmediately, properties.mSubmitImmediately);
    probe();
    notifyViewPropertiesChanged(nullptr);
}

cQLineEditViewElementWidget::~cQLineEditViewElementWidget() = default;

void cQLineEditViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    if (node.typeName() == "cString")
        nodeViews().bindAs(node, tKind::String);
    else
        nodeViews().bindAs(node, tKind::ByteArray);
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQLineEditViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    nodePropertiesChanged();
}

void cQLineEditViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (views.kind() == tKind::None) {
        setEnabled(false);
        showText(QString());
        return;
    }
    setEnabled(views.isEnabled() && views.isReadable() && views.isWritable());
    if (!views.isReadable())
        showText(QStringLiteral("****"));
    nodeValueChanged();
}

void cQLineEditViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (!views.isReadable())
        return;
    if (const auto* const text = views.stringNode())
        showText(qstr(text->value()));
    else if (const auto* const bytes = views.byteArrayNode())
        showText(lineEditTextOfBytes(bytes->value()));
}

void cQLineEditViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView*) {}

void cQLineEditViewElementWidget::showText(const QString& shown) {
    if (text() == shown)
        return;
    const cKQ4SignalBlocker blocker(*this);
    setText(shown);
}

void cQLineEditViewElementWidget::writeText() {
    cKQ4TypedNodeViews& views = nodeViews();
    if (auto* const node = views.stringNode()) {
        node->object() = qstr(text());
    } else if (auto* const bytes = views.byteArrayNode()) {
        const QByteArray utf8 = text().toUtf8();
        // A line edit holds far less than 4 GiB.
        bytes->object() =
            kstd::tArray<char>(utf8.constData(), static_cast<unsigned int>(utf8.size()));
    } else {
        return;
    }
    setModified(false);
    submitLater();
}

void cQLineEditViewElementWidget::writeChangedText() {
    if (isModified())
        writeText();
}

piVoid cQLineEditViewElementWidget::sltFormCloseRequested(unsigned int code) {
    if (code != 0)
        writeChangedText();
    return {};
}

void cQLineEditViewElementWidget::uiTextChanged(const QString&) {
    try {
        if (mSubmitImmediately.value())
            writeText();
    } catch (...) {
        handleUiException("cQLineEditViewElementWidget::uiTextChanged");
    }
}

void cQLineEditViewElementWidget::uiReturnPressed() {
    try {
        writeText();
    } catch (...) {
        handleUiException("cQLineEditViewElementWidget::uiReturnPressed");
    }
}

void cQLineEditViewElementWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    try {
        if (!mContextMenu.value().empty())
            launchForm(mContextMenu.value());
    } catch (...) {
        handleUiException("cQLineEditViewElementWidget::contextMenuEvent");
    }
}

void cQLineEditViewElementWidget::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    notifyFocused(true);
}

void cQLineEditViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup (the context menu) takes the focus for a moment only.
    if (event->reason() != Qt::PopupFocusReason) {
        try {
            writeChangedText();
        } catch (...) {
            handleUiException("cQLineEditViewElementWidget::focusOutEvent");
        }
    }
    notifyFocused(false);
}
