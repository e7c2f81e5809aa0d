// kmva::cDVVoidPropertyNode: what a widget keeps for each of its void (trigger) view
// properties: a node view of the property's binding, made once the binding is known.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

namespace kmva {

class cDMDataModelDescriptor;
class cDVAbstractDataViewMgr;
class cDVAbstractViewPropertyWatch;
class cDVDataViewArgList;
class cDVIVoidProperty;

/// Owns its node view (none until a set finds a binding); borrows the watch. Copying hands
/// the node view over: the source is left without one.
class cDVVoidPropertyNode {
public:
    using tVoidNode = tGenericNode<piVoid, cBasicModelProperties>;
    using tView = tDVNodeView<tVoidNode>;

    /// No node view, no watch.
    cDVVoidPropertyNode();
    /// Takes other's node view over and copies its watch pointer.
    cDVVoidPropertyNode(cDVVoidPropertyNode& other);
    cDVVoidPropertyNode& operator=(cDVVoidPropertyNode& other);
    ~cDVVoidPropertyNode();

    /// Keeps watch; when property is bound, replaces the node view by one for its binding.
    void set(cDVAbstractViewPropertyWatch& watch, cDVAbstractDataViewMgr& mgr,
             cDVDataViewArgList& args, const cDVIVoidProperty& property);
    /// Keeps watch; when the binding names an element, replaces the node view by one for a
    /// copy of the binding, resolved against variables (applyVariable) when not null.
    void set(cDVAbstractViewPropertyWatch& watch, cDVAbstractDataViewMgr& mgr,
             cDVDataViewArgList& args, const cDVIVoidProperty& property,
             const cDMDataModelDescriptor* variables);

    /// The node view's value, else the own fallback; the argument is not used.
    [[nodiscard]] const piVoid& value(piVoid* unused) const;
    /// The node view's setValueLater; nothing without a node view.
    void setValueLater(const piVoid& value);
    /// The node view, or null.
    [[nodiscard]] const tView* view() const noexcept { return mpView.get(); }

private:
    piVoid mFallback;
    kstd::tAutoPtr<tView> mpView;
    cDVAbstractViewPropertyWatch* mpWatch = nullptr;
};

} // namespace kmva
