// cMenuDockMenu: the menu dock outside a menu: a menu that is itself the place into which
// menu forms deployed at the dock's identifier are put, and that also holds the elements
// nested in the dock element.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvvoidpropertynode.h"

#include <QMenu>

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

/// Bases: QMenu (owned by its Qt parent or the form builder's caller), the connectable, the
/// property watch. Hands itself out through a handle that does not own it; the handle is
/// emptied when the menu goes, so the menu forms deployed into it see it gone. Owns a copy
/// of the form's argument list; borrows the locale. Main thread only.
class cMenuDockMenu : public QMenu,
                      public krmi::cConnectable,
                      public kmva::cDVAbstractViewPropertyWatch {
    Q_OBJECT

public:
    cMenuDockMenu(QWidget* parent, const cQMenuDockProperties& properties,
                  kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr,
                  kucs::cLILocale& locale);
    /// Disconnects, writes its trace lines and empties its handles.
    ~cMenuDockMenu() override;

    /// The find-menu request of the application binding: the identifier gives this menu,
    /// unless an earlier dock answered.
    piVoid sltFindMenu(kcs::cAbstractComponent* component, const kstd::cAsciiString& name,
                       kstd::tSharedObject<QMenu>& result);

protected:
    /// "Label" retitles the menu; a trigger of the node bound to "Clear" empties it.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private:
    /// The title: "Label" translated, "Menu" when that is empty.
    piVoid sltLanguageChanged();

    kstd::tSharedObject<QMenu> mSelf;
    kstd::cAsciiString mId;
    kucs::cLILocale& mLocale;
    kmva::cDVDataViewArgList mArgs;
    cKQ4PropertyValue<kucs::cString> mLabel;
    kmva::cDVVoidPropertyNode mClear;
};
