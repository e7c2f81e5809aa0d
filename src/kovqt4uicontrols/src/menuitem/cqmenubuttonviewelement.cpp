// The menu item element: an action bound to a void, bool, string or integer node, or one
// that opens a form.
#include "kovqt4uicontrols/src/menuitem/cqmenubuttonviewelement.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>

using tKind = cKQ4TypedNodeViews::Kind;
using tMenuItemProperties = kmva::cDVStdMenuItemViewProperties;

cQMenuButtonViewElement::cQMenuButtonViewElement(QMenu& menu, kmva::cDVAbstractDataViewMgr& mgr,
                                                 kmva::cDVDataViewArgList& args,
                                                 kucs::cLILocale& locale,
                                                 const kio::cSearchPaths& paths,
                                                 const tMenuItemProperties& properties)
    : QObject(&menu), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths),
      mModelType(properties.modelType()) {
    bindProperty(mLabel, properties.mLabel);
    bindProperty(mShortCut, properties.mShortCut);
    bindProperty(mNormalPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Normal));
    bindProperty(mCheckedPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Checked));
    bindProperty(mStringPrm, properties.mStringPrm);
    bindProperty(mDecimalPrm, properties.mDecimalPrm);
    // A Label bound to a node writes "Item" into that node.
    if (mLabel.value().empty())
        mLabel.setValue(kucs::cString("Item"));
    mpAction = menu.addAction(translated(mLabel.value()));
    connect(mpAction, &QAction::toggled, this, &cQMenuButtonViewElement::uiToggled);
    connect(mpAction, &QAction::triggered, this, &cQMenuButtonViewElement::uiTriggered);
    connect(mpAction, &QObject::destroyed, this, &cQMenuButtonViewElement::uiActionDestroyed);
    if (mModelType != tMenuItemProperties::Launch) {
        mpAction->setCheckable(mModelType != tMenuItemProperties::Void);
        probe();
    }
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQMenuButtonViewElement::sltLanguageChanged), 1);
    notifyViewPropertiesChanged(nullptr);
}

cQMenuButtonViewElement::~cQMenuButtonViewElement() = default;

void cQMenuButtonViewElement::nodeValid(kmva::cAbstractNodeUI& node) {
    if (nodeViews().bind(node, {tKind::Void, tKind::Bool, tKind::String, tKind::Int64}) ==
        tKind::None)
        return;
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQMenuButtonViewElement::nodeInvalid() {
    nodeViews().reset();
    nodePropertiesChanged();
}

void cQMenuButtonViewElement::nodePropertiesChanged() {
    if (!mpAction)
        return;
    const cKQ4TypedNodeViews& views = nodeViews();
    const cKQ4SignalBlocker blocker(*mpAction);
    // Writability is not consulted: the node refuses a write itself.
    switch (views.kind()) {
    case tKind::None:
        mpAction->setEnabled(false);
        mpAction->setCheckable(false);
        break;
    case tKind::Void:
        mpAction->setEnabled(views.isEnabled());
        mpAction->setCheckable(false);
        break;
    default:
        mpAction->setEnabled(views.isEnabled());
        mpAction->setCheckable(views.isReadable());
        break;
    }
}

void cQMenuButtonViewElement::nodeValueChanged() {
    if (!mpAction)
        return;
    const cKQ4TypedNodeViews& views = nodeViews();
    if (!views.isReadable())
        return;
    bool checked = false;
    if (const auto* const flag = views.boolNode()) {
        if (flag->isSubmit())
            return;
        checked = flag->value();
    } else if (const auto* const text = views.stringNode()) {
        if (text->isSubmit())
            return;
        checked = text->value() == mStringPrm.value();
    } else if (const auto* const number = views.int64Node()) {
        if (number->isSubmit())
            return;
        checked = number->value() == mDecimalPrm.value();
    } else {
        return;
    }
    const cKQ4SignalBlocker blocker(*mpAction);
    mpAction->setChecked(checked);
}

void cQMenuButtonViewElement::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (!mpAction)
        return;
    if (mNormalPixmap.reports(changed) || mCheckedPixmap.reports(changed))
        mpAction->setIcon(makeIcon(mNormalPixmap.value(), mCheckedPixmap.value()));
    if (mLabel.reports(changed) || mShortCut.reports(changed))
        sltLanguageChanged();
}

void cQMenuButtonViewElement::uiToggled(bool checked) {
    try {
        writeToggle(checked, mStringPrm, mDecimalPrm);
    } catch (...) {
        handleUiException("cQMenuButtonViewElement::uiToggled");
    }
}

void cQMenuButtonViewElement::uiTriggered(bool) {
    try {
        if (nodeViews().voidNode())
            submitLater();
        if (mModelType == tMenuItemProperties::Launch)
            launchForm(mStringPrm.value());
    } catch (...) {
        handleUiException("cQMenuButtonViewElement::uiTriggered");
    }
}

void cQMenuButtonViewElement::uiActionDestroyed(QObject*) { mpAction = nullptr; }

piVoid cQMenuButtonViewElement::sltLanguageChanged() {
    if (mpAction) {
        mpAction->setText(translated(mLabel.value()));
        mpAction->setShortcut(QKeySequence(translated(mShortCut.value())));
    }
    return {};
}
