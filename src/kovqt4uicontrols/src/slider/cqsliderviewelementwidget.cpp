// The slider element: an int64 node on a QSlider, disabled when the node does not fit int.
#include "kovqt4uicontrols/src/slider/cqsliderviewelementwidget.h"

#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "mva2/kov_mva/view/std/cdvstdnumberviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <climits>

using tKind = cKQ4TypedNodeViews::Kind;

namespace {

bool fitsSliderInt(std::int64_t value) { return value >= INT_MIN && value <= INT_MAX; }

} // namespace

cQSliderViewElementWidget::cQSliderViewElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdNumberViewProperties& properties)
    : QSlider(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    connect(this, &QSlider::valueChanged, this, &cQSliderViewElementWidget::uiValueChanged);
    createWidgetProperties(*this, properties);
    bindProperty(mContextMenu, properties.mContextMenu);
    bindProperty(mSliderOrientation, properties.mSliderOrientation);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQSliderViewElementWidget::~cQSliderViewElementWidget() = default;

void cQSliderViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    nodeViews().bindAs(node, tKind::Int64);
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQSliderViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    setOutOfRange(false);
    setEnabled(false);
}

void cQSliderViewElementWidget::nodePropertiesChanged() { showNode(); }

void cQSliderViewElementWidget::nodeValueChanged() { showNode(); }

void cQSliderViewElementWidget::showNode() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.int64Node();
    if (!node) {
        setEnabled(false);
        return;
    }
    const std::int64_t lo = node->properties().minValue();
    const std::int64_t hi = node->properties().maxValue();
    const bool readable = views.isReadable();
    const std::int64_t value = readable ? node->value() : 0;
    const bool fits =
        (lo == hi || (fitsSliderInt(lo) && fitsSliderInt(hi))) && fitsSliderInt(value);
    setOutOfRange(!fits);
    if (fits) {
        const cKQ4SignalBlocker blocker(*this);
        if (lo == hi)
            setRange(-cDefaultLimit, cDefaultLimit);
        else
            setRange(static_cast<int>(lo), static_cast<int>(hi));
        if (readable)
            setValue(static_cast<int>(value));
    }
    setEnabled(fits && views.isEnabled() && readable && views.isWritable());
}

void cQSliderViewElementWidget::setOutOfRange(bool outOfRange) {
    if (outOfRange == mOutOfRange)
        return;
    mOutOfRange = outOfRange;
    if (outOfRange) {
        mSavedToolTip = toolTip();
        setOwnToolTip(translated(kucs::cString(cOutOfRangeKey)));
    } else {
        setOwnToolTip(mSavedToolTip);
    }
}

void cQSliderViewElementWidget::setOwnToolTip(const QString& text) {
    mSettingToolTip = true;
    setToolTip(text);
    mSettingToolTip = false;
}

bool cQSliderViewElementWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTipChange && mOutOfRange && !mSettingToolTip) {
        mSavedToolTip = toolTip();
        setOwnToolTip(translated(kucs::cString(cOutOfRangeKey)));
    }
    return QSlider::event(event);
}

void cQSliderViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mSliderOrientation.reports(changed))
        setOrientation(mSliderOrientation.value() == 1 ? Qt::Vertical : Qt::Horizontal);
}

void cQSliderViewElementWidget::uiValueChanged(int value) {
    try {
        if (auto* const node = nodeViews().int64Node()) {
            node->object() = static_cast<std::int64_t>(value);
            submitLater();
        }
    } catch (...) {
        handleUiException("cQSliderViewElementWidget::uiValueChanged");
    }
}

void cQSliderViewElementWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    try {
        if (!mContextMenu.value().empty())
            launchForm(mContextMenu.value());
    } catch (...) {
        handleUiException("cQSliderViewElementWidget::contextMenuEvent");
    }
}

void cQSliderViewElementWidget::focusInEvent(QFocusEvent* event) {
    QSlider::focusInEvent(event);
    notifyFocused(true);
}

void cQSliderViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QSlider::focusOutEvent(event);
    notifyFocused(false);
}
