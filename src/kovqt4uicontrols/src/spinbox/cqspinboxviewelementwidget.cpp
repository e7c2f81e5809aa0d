// The spin box element: an int64 node in a 64-bit spin box.
#include "kovqt4uicontrols/src/spinbox/cqspinboxviewelementwidget.h"

#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "mva2/kov_mva/view/std/cdvstdnumberviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QContextMenuEvent>

using tKind = cKQ4TypedNodeViews::Kind;

cQSpinBoxViewElementWidget::cQSpinBoxViewElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdNumberViewProperties& properties)
    : cKQ4SpinBox64(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    connect(this, &cKQ4SpinBox64::valueChanged, this, &cQSpinBoxViewElementWidget::uiValueChanged);
    createWidgetProperties(*this, properties);
    bindProperty(mContextMenu, properties.mContextMenu);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQSpinBoxViewElementWidget::~cQSpinBoxViewElementWidget() = default;

void cQSpinBoxViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    nodeViews().bindAs(node, tKind::Int64);
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQSpinBoxViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    setEnabled(false);
}

void cQSpinBoxViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.int64Node();
    if (!node) {
        setEnabled(false);
        return;
    }
    setReadOnly(!views.isWritable());
    {
        const cKQ4SignalBlocker blocker(*this);
        const qint64 lo = node->properties().minValue();
        const qint64 hi = node->properties().maxValue();
        if (lo == hi)
            setRange(-cDefaultLimit, cDefaultLimit);
        else
            setRange(lo, hi);
    }
    setEnabled(views.isEnabled() && views.isReadable());
}

void cQSpinBoxViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.int64Node();
    if (!node || !views.isReadable())
        return;
    const cKQ4SignalBlocker blocker(*this);
    setValue(node->value());
}

void cQSpinBoxViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView*) {}

void cQSpinBoxViewElementWidget::uiValueChanged(qint64 value) {
    try {
        if (auto* const node = nodeViews().int64Node()) {
            node->object() = value;
            submitLater();
        }
    } catch (...) {
        handleUiException("cQSpinBoxViewElementWidget::uiValueChanged");
    }
}

void cQSpinBoxViewElementWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    try {
        if (!mContextMenu.value().empty())
            launchForm(mContextMenu.value());
    } catch (...) {
        handleUiException("cQSpinBoxViewElementWidget::contextMenuEvent");
    }
}

void cQSpinBoxViewElementWidget::focusInEvent(QFocusEvent* event) {
    cKQ4SpinBox64::focusInEvent(event);
    notifyFocused(true);
}

void cQSpinBoxViewElementWidget::focusOutEvent(QFocusEvent* event) {
    cKQ4SpinBox64::focusOutEvent(event);
    notifyFocused(false);
}
