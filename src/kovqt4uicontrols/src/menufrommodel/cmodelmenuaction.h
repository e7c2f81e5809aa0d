// cModelMenuAction: the element of the model menu: an invisible action in the parent menu
// that marks where the entries of the model group's sub-models stand, and that reports the
// entry the user hovers over or chooses.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4uicontrols/src/menufrommodel/cqmfmobjectdata.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"

#include <QAction>
#include <memory>

class QMenu;
class cItemsFromModel;

namespace kmva {
class cDMDataModel;
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
} // namespace kmva
namespace kucs {
class cLILocale;
}

/// Bases: QAction (a Qt child of the parent menu, which owns it), the connectable, the
/// property watch. Owns the shared data and the entries of the group that "rootModelPath"
/// names (none while it names nothing); the entries follow the models incrementally and are
/// rebuilt only when the path or its argument changes. Main thread only.
class cModelMenuAction : public QAction,
                         public krmi::cConnectable,
                         public kmva::cDVAbstractViewPropertyWatch {
    Q_OBJECT

public:
    /// Appends the anchor, hidden, to parent and builds the entries.
    cModelMenuAction(QMenu& parent, const cQMFMProperties& properties,
                     kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr,
                     kucs::cLILocale& locale);
    /// Disconnects, then deletes the entries.
    ~cModelMenuAction() override;

    /// Deletes the entries (the group went).
    void dropItems() noexcept;
    /// The group shown, or null.
    [[nodiscard]] const kmva::cDMDataModel* group() const noexcept;

public Q_SLOTS:
    /// The path of a hovered entry goes into "focused" when it differs from it.
    void actionHovered(QAction* action);
    /// The path of a chosen entry goes into "selected".
    void actionTriggered(QAction* action);

protected:
    /// A new "rootModelPath" rebuilds the entries.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private:
    /// An argument changed: rebuilds when it is the one "rootModelPath" starts with (an empty
    /// name: any argument).
    piVoid sltArgumentChanged(const kmva::cDVDataViewArgList& list, const kstd::cAsciiString& name);
    /// Deletes the entries and makes them anew for the group "rootModelPath" names now.
    void rebuild();

    QMenu& mParentMenu;
    cQMFMObjectData mData;
    std::unique_ptr<cItemsFromModel> mpItems;
};
