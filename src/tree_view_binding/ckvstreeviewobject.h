// cKVSTreeViewObject: the script value of "cZUVudeView", bound to one tree-view node. Scripts
// reach none of the tree's rows: they react to changes, set the node's flags and submit it.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"
#include "tree_view_binding/ckvstreeviewtype.h"

namespace kmva {
class cAbstractNodeUI;
} // namespace kmva

extern template class tKVSObject<cKVSTreeViewType, tTreeViewNode, cTreeView>;

/// Made from a name it owns a new model node holding an empty tree; made from a node it works
/// on a new view node of it. A copy shares the node. Every change of the node goes to the
/// on-change handler.
class cKVSTreeViewObject : public tKVSObject<cKVSTreeViewType, tTreeViewNode, cTreeView> {
public:
    /// A new model node named name with an empty tree and new index properties.
    cKVSTreeViewObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                       const kstd::tConstArrayRef<char>& name);
    /// A view node of node; a node of another value type raises the incompatible-models
    /// error.
    cKVSTreeViewObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    cKVSTreeViewObject(const cKVSTreeViewObject& other) = default;
    ~cKVSTreeViewObject() override;

    /// A new object on the same node.
    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    /// Nothing: a tree view has no script value to write.
    void applyVarData() override {}
    /// Reports the change to the on-change handler; the tree is not read.
    void nodeChanged() override;
    /// When other is a tree-view object with a node, this object uses that node and true is
    /// returned; otherwise nothing changes and false is returned.
    bool tryCopyConstruct(ksl::cAbstractObject& other);
};
