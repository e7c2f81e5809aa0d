// The node-kind table of the Model type and the typed find-or-add of its persistent nodes.
#include "mva2/mva_ksl/types/mva/ckslmodelnodekinds.h"

#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/mva/ckslmodelexceptions.h"
#include "mva2/mva_ksl/types/mva/ckvsboolobject.h"

#include <cstdint>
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

/// A kind whose script type is not available here: other bindings may still wrap its nodes.
template <class N> constexpr cKSLModelNodeKind row(const char* typeName, const char* suffix) {
    return cKSLModelNodeKind{typeName, suffix, &newNode<N>, &findOrAdd<N>, nullptr};
}

template <class N, class O>
constexpr cKSLModelNodeKind row(const char* typeName, const char* suffix) {
    return cKSLModelNodeKind{typeName, suffix, &newNode<N>, &findOrAdd<N>, &newObject<O>};
}

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tBytesNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;

const cKSLModelNodeKind cKinds[] = {
    row<tIntNode>("piInt64", "Int"),      row<tStringNode>("cString", "String"),
    row<tBoolNode, cKVSBoolObject>("piBool", "Bool"),     row<tVoidNode>("piVoid", "Void"),
    row<tDoubleNode>("piDouble", "Double"), row<tBytesNode>("cByteArray", "Generic"),
};

} // namespace

std::span<const cKSLModelNodeKind> kslModelNodeKinds() noexcept { return cKinds; }

const cKSLModelNodeKind* findKSLModelNodeKind(const kstd::cAsciiString& typeName) {
    for (const cKSLModelNodeKind& kind : cKinds)
        if (std::strcmp(kind.mpTypeName, typeName.c_str()) == 0)
            return &kind;
    return nullptr;
}
