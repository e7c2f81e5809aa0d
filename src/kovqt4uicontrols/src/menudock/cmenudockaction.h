// cMenuDockAction: the menu dock inside a menu: a hidden action that owns a sub-menu of the
// parent menu, into which the menu forms deployed at the dock's identifier are put.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QAction>

class QMenu;
class cQMenuDockProperties;

namespace kcs {
class cAbstractComponent;
}
namespace kmva {
class cDVAbstractDataViewMgr;
}
namespace kucs {
class cLILocale;
}

/// Bases: QAction (a Qt child of the parent menu, which owns it), the connectable, the
/// property watch. Owns its own menu through an owning shared handle (the menu forms
/// deployed into it hold handles too; they read empty once the menu is gone, also when
/// someone else deleted it) and a copy of the form's argument list; borrows the parent menu
/// and the locale. The identifier is fixed at construction. Main thread only.
class cMenuDockAction : public QAction,
                        public krmi::cConnectable,
                        public kmva::cDVAbstractViewPropertyWatch {
    Q_OBJECT

public:
    /// The hidden action in parent, and its own menu at the end of parent.
    cMenuDockAction(QMenu& parent, const cQMenuDockProperties& properties,
                    kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr,
                    kucs::cLILocale& locale);
    /// Disconnects, then deletes the own menu if it still exists.
    ~cMenuDockAction() override;

    /// The find-menu request of the application binding: the first dock to answer wins.
    /// The identifier gives the own menu (made again if it went), the identifier followed by
    /// "ClearBefore" the own menu emptied first.
    piVoid sltFindMenu(kcs::cAbstractComponent* component, const kstd::cAsciiString& name,
                       kstd::tSharedObject<QMenu>& result);

    /// The own menu, or null.
    [[nodiscard]] QMenu* ownMenu() const noexcept { return mOwnMenu.get(); }

protected:
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private:
    /// Makes the own menu at the end of the parent menu unless it exists.
    void makeOwnMenu();
    /// The own menu's title: "Label" translated (empty: no title).
    piVoid sltLanguageChanged();

    QMenu& mParentMenu;
    kstd::cAsciiString mId;
    kucs::cLILocale& mLocale;
    kmva::cDVDataViewArgList mArgs;
    cKQ4PropertyValue<kucs::cString> mLabel;
    kstd::tSharedObject<QMenu> mOwnMenu;
};
