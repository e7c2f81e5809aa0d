// The tree-view script object.
#include "tree_view_binding/ckvstreeviewobject.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

template class tKVSObject<cKVSTreeViewType, tTreeViewNode, cTreeView>;

cKVSTreeViewObject::cKVSTreeViewObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                       const kstd::tConstArrayRef<char>& name)
    : tKVSObject(typeMgr, binding,
                 kstd::tAutoPtr<tTreeViewNode>(new tTreeViewNode(kstd::cAsciiString(name)))) {}

cKVSTreeViewObject::cKVSTreeViewObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                       kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tTreeViewNode>(new tTreeViewNode(node))) {}

cKVSTreeViewObject::~cKVSTreeViewObject() = default;

ksl::cAbstractObject* cKVSTreeViewObject::createCopy() const {
    return new cKVSTreeViewObject(*this);
}

void cKVSTreeViewObject::nodeChanged() { fireHandler(); }

bool cKVSTreeViewObject::tryCopyConstruct(ksl::cAbstractObject& other) {
    cKVSTreeViewObject* const source = cKVSTreeViewType::isTVObject(other);
    if (!source || !source->hasModel())
        return false;
    if (source != this)
        setKVSUserInterface(source->sharedModel(), nullptr);
    return true;
}
