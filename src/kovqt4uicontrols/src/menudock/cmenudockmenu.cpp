// The menu dock outside a menu: a menu that answers for its identifier.
#include "kovqt4uicontrols/src/menudock/cmenudockmenu.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/menudock/cqmenudockproperties.h"
#include "kovqt4uicontrols/src/menudock/menudocktrace.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

cMenuDockMenu::cMenuDockMenu(QWidget* parent, const cQMenuDockProperties& properties,
                             kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr,
                             kucs::cLILocale& locale)
    : QMenu(parent), mSelf(static_cast<QMenu&>(*this)), mId(properties.mDockId.value()),
      mLocale(locale), mArgs(args) {
    locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cMenuDockMenu::sltLanguageChanged), 1);
    mLabel.bind(*this, mgr, mArgs, properties.mLabel, nullptr);
    mClear.set(*this, mgr, mArgs, properties.mClear);
    notifyViewPropertiesChanged(nullptr);
}

cMenuDockMenu::~cMenuDockMenu() {
    detachAllSignals();
    const kstd::cAsciiString none;
    kovmenudock::traceLine(__LINE__, " -------------- ~cMenuDockMenu ---------------------", none,
                           "");
    if (mSelf)
        kovmenudock::traceLine(__LINE__, "   * OwnMenu is valid!", none, "");
    kovmenudock::traceLine(__LINE__, " - done -", none, "");
    // Not owned: the handles of deployed menu forms read empty from here on.
    mSelf.invalidateObject();
}

piVoid cMenuDockMenu::sltFindMenu(kcs::cAbstractComponent* /*component*/,
                                  const kstd::cAsciiString& name,
                                  kstd::tSharedObject<QMenu>& result) {
    kovmenudock::traceLine(__LINE__, ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> find menu: ", name,
                           "-------------");
    if (!result && name == mId)
        result = mSelf;
    return {};
}

void cMenuDockMenu::notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) {
    if (mLabel.reports(changed))
        sltLanguageChanged();
    const kmva::cDVAbstractModelElementView* const clearView = mClear.view();
    if (changed != nullptr && changed == clearView)
        QMenu::clear();
}

piVoid cMenuDockMenu::sltLanguageChanged() {
    if (!mSelf)
        return {};
    const kstd::cAsciiString label = mLabel.value().ascii('?');
    kucs::cString title = mLocale.translate(label);
    if (title.empty())
        title = kucs::cString("Menu");
    setTitle(qstr(title));
    kovmenudock::traceLine(__LINE__, ">>>>>>>>>>>X: sltNotifyLanguageChanged(): ", label, "");
    return {};
}
