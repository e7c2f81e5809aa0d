// The menu dock inside a menu: a hidden action with its own sub-menu.
#include "kovqt4uicontrols/src/menudock/cmenudockaction.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/menudock/cqmenudockproperties.h"
#include "kovqt4uicontrols/src/menudock/menudocktrace.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QMenu>

cMenuDockAction::cMenuDockAction(QMenu& parent, const cQMenuDockProperties& properties,
                                 kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr,
                                 kucs::cLILocale& locale)
    : QAction(&parent), mParentMenu(parent), mId(properties.mDockId.value()), mLocale(locale),
      mArgs(args) {
    setVisible(false);
    locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cMenuDockAction::sltLanguageChanged), 1);
    makeOwnMenu();
    mLabel.bind(*this, mgr, mArgs, properties.mLabel, nullptr);
    notifyViewPropertiesChanged(nullptr);
}

cMenuDockAction::~cMenuDockAction() {
    detachAllSignals();
    mOwnMenu.invalidateObject();
}

void cMenuDockAction::makeOwnMenu() {
    if (mOwnMenu)
        return;
    auto* const menu = new QMenu(&mParentMenu);
    mParentMenu.addMenu(menu);
    mOwnMenu.reset(menu);
    // A menu deleted elsewhere (with its Qt parent, say) leaves every handle empty.
    kstd::tSharedObject<QMenu> handle = mOwnMenu;
    connect(menu, &QObject::destroyed, this, [handle]() mutable {
        if (kstd::tSharedObjectData* const block = handle.sharedData())
            block->ownsObject = false;
        handle.invalidateObject();
    });
    sltLanguageChanged();
}

piVoid cMenuDockAction::sltFindMenu(kcs::cAbstractComponent* /*component*/,
                                    const kstd::cAsciiString& name,
                                    kstd::tSharedObject<QMenu>& result) {
    if (result)
        return {};
    kovmenudock::traceLine(__LINE__, ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> find menu: ", name,
                           "-------------");
    if (name == mId) {
        makeOwnMenu();
        result = mOwnMenu;
    } else if (name == mId + kstd::cAsciiString("ClearBefore")) {
        makeOwnMenu();
        mOwnMenu->clear();
        result = mOwnMenu;
    }
    return {};
}

void cMenuDockAction::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mLabel.reports(changed))
        sltLanguageChanged();
}

piVoid cMenuDockAction::sltLanguageChanged() {
    if (QMenu* const menu = mOwnMenu.get())
        menu->setTitle(qstrTranslated(mLocale, mLabel.value()));
    return {};
}
