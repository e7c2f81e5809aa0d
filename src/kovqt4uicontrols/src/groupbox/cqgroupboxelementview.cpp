// The group box element: a titled container, checkable through a bool node.
#include "kovqt4uicontrols/src/groupbox/cqgroupboxelementview.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4uicontrols/src/groupbox/cqgroupboxexceptions.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/view/std/cdvstdgroupboxproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

using tKind = cKQ4TypedNodeViews::Kind;

cQGroupBoxElementView::cQGroupBoxElementView(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                             kmva::cDVDataViewArgList& args,
                                             kucs::cLILocale& locale,
                                             const kio::cSearchPaths& paths,
                                             const kmva::cDVStdGroupBoxProperties& properties)
    : QGroupBox(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    connect(this, &QGroupBox::toggled, this, &cQGroupBoxElementView::uiCbToggled);
    locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cQGroupBoxElementView::sltTitle), 1);
    createWidgetProperties(*this, properties);
    bindProperty(mLabel, properties.mLabel);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQGroupBoxElementView::~cQGroupBoxElementView() = default;

void cQGroupBoxElementView::nodeValid(kmva::cAbstractNodeUI& node) {
    const tKind kind = nodeViews().bind(node, {tKind::Void, tKind::Bool});
    if (kind == tKind::None)
        cQGroupBoxExceptions::throwNodeTypeNotSupported(node.typeName());
    setCheckable(kind == tKind::Bool);
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQGroupBoxElementView::nodeInvalid() {
    nodeViews().reset();
    nodePropertiesChanged();
    setCheckable(false);
}

void cQGroupBoxElementView::nodePropertiesChanged() {
    update();
    const cKQ4TypedNodeViews& views = nodeViews();
    setEnabled(views.kind() == tKind::None || views.isEnabled());
}

void cQGroupBoxElementView::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const flag = views.boolNode();
    if (!flag || !views.isReadable())
        return;
    const bool checked = flag->value();
    if (checked == isChecked())
        return;
    const cKQ4SignalBlocker blocker(*this);
    setChecked(checked);
}

void cQGroupBoxElementView::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mLabel.reports(changed))
        sltTitle();
}

void cQGroupBoxElementView::uiCbToggled(bool checked) {
    try {
        if (auto* const flag = nodeViews().boolNode()) {
            flag->object() = checked;
            submitLater();
        }
    } catch (...) {
        handleUiException("cQGroupBoxElementView::uiCbToggled");
    }
}

piVoid cQGroupBoxElementView::sltTitle() {
    setTitle(translated(mLabel.value()));
    return {};
}

void cQGroupBoxElementView::focusInEvent(QFocusEvent* event) {
    QGroupBox::focusInEvent(event);
    notifyFocused(true);
}

void cQGroupBoxElementView::focusOutEvent(QFocusEvent* event) {
    QGroupBox::focusOutEvent(event);
    notifyFocused(false);
}
