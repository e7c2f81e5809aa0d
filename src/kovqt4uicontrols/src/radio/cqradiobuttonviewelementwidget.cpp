// The radio button element: one choice of a string or integer node.
#include "kovqt4uicontrols/src/radio/cqradiobuttonviewelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QIcon>

using tKind = cKQ4TypedNodeViews::Kind;
using tButtonProperties = kmva::cDVStdButtonViewProperties;

cQRadioButtonViewElementWidget::cQRadioButtonViewElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths, const tButtonProperties& properties)
    : QRadioButton(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths),
      mViewType(properties.viewType()) {
    // Which radio button is checked follows from the model only.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, &cQRadioButtonViewElementWidget::uiToggled);
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQRadioButtonViewElementWidget::sltLanguageChanged), 1);
    createWidgetProperties(*this, properties);
    bindProperty(mLabel, properties.mLabel);
    bindProperty(mShortCut, properties.mShortCut);
    bindProperty(mNormalPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Normal));
    bindProperty(mCheckedPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Checked));
    bindProperty(mAllowEnable, properties.mAllowEnable);
    bindProperty(mStringPrm, properties.mStringPrm);
    bindProperty(mDecimalPrm, properties.mDecimalPrm);
    notifyViewPropertiesChanged(nullptr);
    if (!isFormAction())
        probe();
}

cQRadioButtonViewElementWidget::~cQRadioButtonViewElementWidget() = default;

bool cQRadioButtonViewElementWidget::isFormAction() const noexcept {
    return mViewType == tButtonProperties::LaunchButton ||
           mViewType == tButtonProperties::AcceptButton ||
           mViewType == tButtonProperties::RejectButton;
}

void cQRadioButtonViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    if (nodeViews().bind(node, {tKind::String, tKind::Int64}) == tKind::None)
        return;
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQRadioButtonViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    if (!isFormAction())
        nodePropertiesChanged();
}

void cQRadioButtonViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const bool bound = views.stringNode() || views.int64Node();
    setEnabled(bound && views.isEnabled() && views.isWritable() && mAllowEnable.value());
}

void cQRadioButtonViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (!views.isReadable())
        return;
    bool checked = false;
    if (const auto* const text = views.stringNode())
        checked = text->value() == mStringPrm.value();
    else if (const auto* const number = views.int64Node())
        checked = number->value() == mDecimalPrm.value();
    else
        return;
    if (isChecked() == checked)
        return;
    const cKQ4SignalBlocker blocker(*this);
    setChecked(checked);
}

void cQRadioButtonViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mLabel.reports(changed) || mShortCut.reports(changed))
        sltLanguageChanged();
    if (mNormalPixmap.reports(changed) || mCheckedPixmap.reports(changed))
        setIcon(makeIcon(mNormalPixmap.value(), mCheckedPixmap.value()));
    // Only a report of its own node, not the full refresh of the construction.
    if (changed && mAllowEnable.reports(changed))
        nodePropertiesChanged();
}

void cQRadioButtonViewElementWidget::uiToggled(bool /*checked*/) {
    try {
        cKQ4TypedNodeViews& views = nodeViews();
        if (auto* const text = views.stringNode())
            text->object() = mStringPrm.value();
        else if (auto* const number = views.int64Node())
            number->object() = mDecimalPrm.value();
        submitLater();
        nodeValueChanged();
    } catch (...) {
        handleUiException("cQRadioButtonViewElementWidget::uiToggled");
    }
}

piVoid cQRadioButtonViewElementWidget::sltLanguageChanged() {
    showButtonText(*this, mLabel.value(), mShortCut.value());
    return {};
}

void cQRadioButtonViewElementWidget::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    notifyFocused(true);
}

void cQRadioButtonViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QRadioButton::focusOutEvent(event);
    notifyFocused(false);
}
