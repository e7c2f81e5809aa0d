// kmva::tDVNodeView: the element view behind one bound view property. It follows the model
// node that the property's binding names, reports binding and value changes to a watch, and
// submits values later under its own transaction so that their echo is not reported.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractmodelelementview.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace kmva {

/// NodeType is a tGenericNode instance with value type T. Owns its view node (present only
/// while bound: a view node of the bound model node), its transaction and the handle that
/// marks its submits; borrows the watch, which must outlive it. Unbound, value() answers the
/// fallback, which every setValueLater updates. Main work queue only.
template <class NodeType> class tDVNodeView : public cDVAbstractModelElementView {
public:
    using tValue = std::remove_cvref_t<decltype(std::declval<const NodeType&>().value())>;

    /// Builds the element view, then probes: a node that exists already is bound (and the
    /// watch told) before the constructor returns.
    tDVNodeView(cDVAbstractViewPropertyWatch& watch, const cDMDataModelDescriptor& desc,
                cDVDataViewArgList& args, cDVAbstractDataViewMgr& mgr, const tValue& fallback)
        : cDVAbstractModelElementView(desc, args, mgr), mWatch(watch), mFallback(fallback),
          mTransactionHandle(mTransaction) {
        probe();
    }
    /// Submits still waiting on the queue lose their mark: their echo would find no view.
    ~tDVNodeView() override { mTransactionHandle.invalidateObject(); }

    /// The bound node's value (its not-readable error applies), else the fallback.
    [[nodiscard]] const tValue& value() const {
        return mpNode.get() ? static_cast<const NodeType&>(*mpNode).value() : mFallback;
    }
    /// Bound: writes value into the node's storage (no checks, no signal; a node without
    /// storage raises the no-model error and nothing changes) and submits the model node
    /// later under this view's transaction. In every case value becomes the fallback.
    void setValueLater(const tValue& value) {
        if (NodeType* node = mpNode.get()) {
            node->object() = value;
            node->submitLater(mTransactionHandle);
        }
        mFallback = value;
    }

protected:
    /// Mirrors node with a new view node (a node of another value type fails here), then
    /// tells the watch.
    void nodeValid(cAbstractNodeUI& node) override {
        mpNode.reset(new NodeType(node));
        mWatch.notifyViewPropertiesChanged(this);
    }
    /// Drops the view node; the watch is not told.
    void nodeInvalid() override { mpNode.reset(nullptr); }
    /// Tells the watch, unless the change is the echo of this view's own submit.
    void nodeValueChanged() override {
        if (mpNode.get() && mpNode->isTransaction(mTransaction))
            return;
        mWatch.notifyViewPropertiesChanged(this);
    }
    void nodePropertiesChanged() override {}

private:
    cDVAbstractViewPropertyWatch& mWatch;
    tValue mFallback;
    kstd::tAutoPtr<NodeType> mpNode;
    cAbstractNodeUI::cTransaction mTransaction;
    cAbstractNodeUI::tTransactionHandle mTransactionHandle;
};

extern template class tDVNodeView<tGenericNode<piVoid, cBasicModelProperties>>;
extern template class tDVNodeView<tGenericNode<bool, cBasicModelProperties>>;
extern template class tDVNodeView<tGenericNode<std::int64_t, cRangeModelProperties>>;
extern template class tDVNodeView<tGenericNode<kucs::cString, cIndexModelProperties>>;

} // namespace kmva
