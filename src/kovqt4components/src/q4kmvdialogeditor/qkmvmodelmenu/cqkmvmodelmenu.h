// cQKMVModelMenu: the model assignment menu of the form designer. It adds the sub-menu
// "Assign to model" to a pop-up menu, listing every node that the form parameters reach,
// grouped by parameter and sub-model, and reports the node the user picks.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tptrlist.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

class QAction;
class QMenu;

namespace kmva {
class cDMDataModel;
class cDVAbstractDataViewMgr;
} // namespace kmva

/// Built once, in the constructor, from the models as they are then; it does not follow
/// later changes and lives for one run of the pop-up. Owns its key sets; the sub-menu and
/// the actions belong to the parent menu, which must outlive this object. Borrows the
/// data-view manager and the argument list. Main thread only.
class cQKMVModelMenu {
public:
    /// One choosable node: its action (owned by its menu), the parameter name and the
    /// element path below the parameter's model.
    struct tModelKeySet {
        QAction* action = nullptr;
        kstd::cAsciiString parameterName;
        kstd::cAsciiString elementPath;
    };
    using tKeySets = kstd::tPtrList<tModelKeySet>;
    using tSigLocationSelected =
        krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                           const kstd::cAsciiString&>;

    /// The pick: key, parameter name, element path. Emitted without a slot it throws the
    /// unconnected-signal exception.
    tSigLocationSelected sigLocationSelected;

    /// Adds the sub-menu "Assign to model" to parent and builds it (buildMenu).
    cQKMVModelMenu(const kstd::cAsciiString& key, QMenu* parent, kmva::cDVAbstractDataViewMgr* mgr,
                   const kmva::cDVDataViewArgList* args);
    cQKMVModelMenu(const cQKMVModelMenu&) = delete;
    cQKMVModelMenu& operator=(const cQKMVModelMenu&) = delete;
    /// Deletes the key sets; the menus and actions stay with the parent menu.
    ~cQKMVModelMenu();

    /// The heading "Model Parameter" and a separator, then per argument, in list order, a
    /// sub-menu named after it with the heading "Model Elements", a separator and the
    /// elements of its model (addModelElements): the directly bound model, else the model
    /// that the root finds by the argument's model name and location. Cost: one visit per
    /// model and node reached.
    void buildMenu(QMenu* menu);
    /// Into menu: a sub-menu per sub-model of model (recursively, prefix extended by its
    /// name and "."), a separator when there was one, then an action per node, recorded in
    /// keySets with the argument's parameter name and prefix + node name.
    void addModelElements(kmva::cDMDataModel* model,
                          const kmva::cDVDataViewArgList::cArgument* argument, QMenu* menu,
                          tKeySets* keySets, kstd::cAsciiString prefix);
    /// For an action of a key set: emits sigLocationSelected (key, parameter, path) and
    /// returns null; any other action (also null) is returned unchanged. Cost: one walk of
    /// the key sets.
    QAction* processAction(QAction* action);

    /// The sub-menu "Assign to model".
    [[nodiscard]] QMenu* subMenu() const noexcept { return mpSubMenu; }
    [[nodiscard]] const tKeySets& keySets() const noexcept { return mKeySets; }

private:
    kmva::cDVAbstractDataViewMgr* mpMgr;
    const kmva::cDVDataViewArgList* mpArgs;
    kstd::cAsciiString mKey;
    tKeySets mKeySets;
    QMenu* mpSubMenu = nullptr;
};
