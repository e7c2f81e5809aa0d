// The node-kind table of the Model type and the typed find-or-add of its persistent nodes.
#include "mva2/mva_ksl/types/mva/ckslmodelnodekinds.h"

#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/mva/ckslmodelexceptions.h"
#include "mva2/mva_ksl/types/mva/ckvsboolobject.h"
#include "mva2/mva_ksl/types/mva/ckvsdoubleobject.h"
#include "mva2/mva_ksl/types/mva/ckvsgenericobject.h"
#include "mva2/mva_ksl/types/mva/ckvsintobject.h"
#include "mva2/mva_ksl/types/mva/ckvsmessageobject.h"
#include "mva2/mva_ksl/types/mva/ckvsstringobject.h"
#include "mva2/mva_ksl/types/mva/ckvsvoidobject.h"

#include <cstring>

namespace {

template <class N> kmva::cAbstractNodeUI* newNode(const kstd::cAsciiString& name) {
    return new N(name);
}

template <class N>
kmva::cAbstractNodeUI& findOrAdd(kmva::cDMDataModel& model, const kstd::cAsciiString& name) {
    if (kmva::cAbstractNodeUI* found =
            model.tryFindNodeNoPath(kmva::cDMDataModel::tNameView(name, 0, name.length()))) {
        // One node per name: a request for another kind is refused, never added beside it.
        if (N* typed = dynamic_cast<N*>(found))
            return *typed;
        cKSLModelExceptions::throwOtherKind(name, found->typeName());
    }
    return model.codNode<N>(name, kmva::cDMDataModel::CodCreateLast);
}

template <class O>
cAbstractKVSObject* newObject(ksl::cTypeManager& typeMgr, cMVA2KSL& core,
                              kmva::cAbstractNodeUI& node) {
    return new O(typeMgr, core, node);
}

template <class N, class O>
constexpr cKSLModelNodeKind row(const char* typeName, const char* suffix) {
    return cKSLModelNodeKind{typeName, suffix, &newNode<N>, &findOrAdd<N>, &newObject<O>};
}

const cKSLModelNodeKind cKinds[] = {
    row<tKVSIntNode, cKVSIntObject>("piInt64", "Int"),
    row<tKVSStringNode, cKVSStringObject>("cString", "String"),
    row<tKVSBoolNode, cKVSBoolObject>("piBool", "Bool"),
    row<tKVSVoidNode, cKVSVoidObject>("piVoid", "Void"),
    row<tKVSDoubleNode, cKVSDoubleObject>("piDouble", "Double"),
    row<tKVSMessageNode, cKVSMessageObject>("cLIMessage", "Message"),
    row<tKVSGenericNode, cKVSGenericObject>("cByteArray", "Generic"),
};

} // namespace

std::span<const cKSLModelNodeKind> kslModelNodeKinds() noexcept { return cKinds; }

const cKSLModelNodeKind* findKSLModelNodeKind(const kstd::cAsciiString& typeName) {
    for (const cKSLModelNodeKind& kind : cKinds)
        if (std::strcmp(kind.mpTypeName, typeName.c_str()) == 0)
            return &kind;
    return nullptr;
}
