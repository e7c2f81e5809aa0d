// The check box element: shows and toggles a bool node.
#include "kovqt4uicontrols/src/checkbox/cqcheckboxviewelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QIcon>

using tKind = cKQ4TypedNodeViews::Kind;

cQCheckBoxViewElementWidget::cQCheckBoxViewElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdButtonViewProperties& properties)
    : QCheckBox(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    connect(this, &QAbstractButton::toggled, this, &cQCheckBoxViewElementWidget::uiCbToggled);
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQCheckBoxViewElementWidget::sltLanguageChanged), 1);
    createWidgetProperties(*this, properties);
    bindProperty(mLabel, properties.mLabel);
    bindProperty(mShortCut, properties.mShortCut);
    bindProperty(mNormalPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Normal));
    bindProperty(mCheckedPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Checked));
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQCheckBoxViewElementWidget::~cQCheckBoxViewElementWidget() = default;

void cQCheckBoxViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    nodeViews().bindAs(node, tKind::Bool);
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQCheckBoxViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    setEnabled(false);
}

void cQCheckBoxViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (views.boolNode())
        setEnabled(views.isEnabled() && views.isReadable() && views.isWritable());
}

void cQCheckBoxViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.boolNode();
    if (!node || !views.isReadable())
        return;
    const bool checked = node->value();
    if (isChecked() == checked)
        return;
    const cKQ4SignalBlocker blocker(*this);
    setChecked(checked);
}

void cQCheckBoxViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mLabel.reports(changed) || mShortCut.reports(changed))
        sltLanguageChanged();
    if (mNormalPixmap.reports(changed) || mCheckedPixmap.reports(changed))
        setIcon(makeIcon(mNormalPixmap.value(), mCheckedPixmap.value()));
}

void cQCheckBoxViewElementWidget::uiCbToggled(bool checked) {
    try {
        if (auto* const node = nodeViews().boolNode()) {
            node->object() = checked;
            submitLater();
        }
    } catch (...) {
        handleUiException("cQCheckBoxViewElementWidget::uiCbToggled");
    }
}

piVoid cQCheckBoxViewElementWidget::sltLanguageChanged() {
    showButtonText(*this, mLabel.value(), mShortCut.value());
    return {};
}

void cQCheckBoxViewElementWidget::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    notifyFocused(true);
}

void cQCheckBoxViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    notifyFocused(false);
}
