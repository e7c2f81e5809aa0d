// The double spin box element: a double node in a QDoubleSpinBox.
#include "kovqt4uicontrols/src/doublespinbox/cqdoublespinboxelementwidget.h"

#include "kov_core/std/cabstractexception.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4uicontrols/src/doublespinbox/cqdoublespinboxproperties.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QContextMenuEvent>
#include <limits>

using tKind = cKQ4TypedNodeViews::Kind;

cQDoubleSpinBoxElementWidget::cQDoubleSpinBoxElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const cQDoubleSpinBoxProperties& properties)
    : QDoubleSpinBox(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    connect(this, &QDoubleSpinBox::valueChanged, this,
            &cQDoubleSpinBoxElementWidget::uiValueChanged);
    createWidgetProperties(*this, properties);
    bindProperty(mContextMenu, properties.mContextMenu);
    bindProperty(mIncrementPrecision, properties.mIncrementPrecision);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQDoubleSpinBoxElementWidget::~cQDoubleSpinBoxElementWidget() = default;

void cQDoubleSpinBoxElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    nodeViews().bindAs(node, tKind::Double);
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQDoubleSpinBoxElementWidget::nodeInvalid() {
    nodeViews().reset();
    setEnabled(false);
}

void cQDoubleSpinBoxElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.doubleNode();
    if (!node) {
        setEnabled(false);
        return;
    }
    setReadOnly(!views.isWritable());
    {
        const cKQ4SignalBlocker blocker(*this);
        const double lo = node->properties().minValue();
        const double hi = node->properties().maxValue();
        // Without a range every finite double, negative ones included.
        if (lo == hi)
            setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
        else
            setRange(lo, hi);
    }
    setEnabled(views.isEnabled() && views.isReadable());
}

void cQDoubleSpinBoxElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.doubleNode();
    if (!node || !views.isReadable())
        return;
    const cKQ4SignalBlocker blocker(*this);
    setValue(node->value());
}

void cQDoubleSpinBoxElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (!mIncrementPrecision.reports(changed))
        return;
    try {
        setSingleStep(mIncrementPrecision.value().toDouble());
    } catch (const kstd::cAbstractException&) {
        handleUiException("cQDoubleSpinBoxElementWidget: IncrementPrecision");
    }
}

void cQDoubleSpinBoxElementWidget::uiValueChanged(double value) {
    try {
        if (auto* const node = nodeViews().doubleNode()) {
            node->object() = value;
            submitLater();
        }
    } catch (...) {
        handleUiException("cQDoubleSpinBoxElementWidget::uiValueChanged");
    }
}

void cQDoubleSpinBoxElementWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    try {
        if (!mContextMenu.value().empty())
            static_cast<void>(viewMgr().executeForm(mContextMenu.value(), liLocale(), argList(),
                                                    nullptr, nullptr, nullptr));
    } catch (...) {
        handleUiException("cQDoubleSpinBoxElementWidget::contextMenuEvent");
    }
}

void cQDoubleSpinBoxElementWidget::focusInEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusInEvent(event);
    notifyFocused(true);
}

void cQDoubleSpinBoxElementWidget::focusOutEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusOutEvent(event);
    notifyFocused(false);
}
