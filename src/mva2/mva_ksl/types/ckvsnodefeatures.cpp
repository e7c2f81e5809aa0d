// The node-feature functions: features are nodes of the node's features model, named
// after the feature; their kind follows the script value that first set them.
#include "mva2/mva_ksl/types/ckvsnodefeatures.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/types/mva/ckslmodelnodekinds.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"
#include "mva2/mva_ksl/types/mva/ckvsmessageobject.h"

#include <any>
#include <cstring>

namespace {

const char* const cKVSNodeFeaturesModule = "mva2/mva_ksl/types/ckvsnodefeatures";

using tObject = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tStack = ksl::cExpressionCompiler::cCalcStack;

[[noreturn]] void throwFeature(const char* key, const kstd::cAsciiString& feature,
                               const kstd::cAsciiString& node) {
    kucs::cLIMessage message;
    message << key << feature << node;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

/// The node of the object the function is called on; null for an object without one.
kmva::cAbstractNodeUI* nodeOf(const tObject& thisObject) {
    KSTD_ASSERT(thisObject, cKVSNodeFeaturesModule);
    return thisObject->kvsObject().hasModel();
}

/// The feature node of that name, or null.
kmva::cAbstractNodeUI* findFeature(kmva::cAbstractNodeUI* node, const kstd::cAsciiString& name) {
    kmva::cDMDataModel* const features = node ? node->hasFeatures() : nullptr;
    return features ? features->tryFindNode(name, kcs::cComponentAddr(0, 0)) : nullptr;
}

/// The node kind that stores a value of the script type id; null for bytes (ignored);
/// refused types raise the not-supported error.
const cKSLModelNodeKind* kindFor(const ksl::cAbstractObject& value,
                                 const kmva::cAbstractNodeUI& node) {
    const char* typeName = nullptr;
    switch (value.typeId()) {
    case ksl::cTypeManager::Bool:
        typeName = "piBool";
        break;
    case ksl::cTypeManager::Enum:
    case ksl::cTypeManager::Int:
    case ksl::cTypeManager::UInt:
        typeName = "piInt64";
        break;
    case ksl::cTypeManager::Double:
        typeName = "piDouble";
        break;
    case ksl::cTypeManager::String:
        typeName = "cString";
        break;
    case ksl::cTypeManager::Message:
        typeName = "cLIMessage";
        break;
    case ksl::cTypeManager::Bytes:
        return nullptr;
    default:
        break;
    }
    const cKSLModelNodeKind* const kind =
        typeName ? findKSLModelNodeKind(kstd::cAsciiString(typeName)) : nullptr;
    if (!kind) {
        kucs::cLIMessage message;
        message << "$KTR$Type: %typename% is not supported to be used as property within model "
                   "node (%node%)!"
                << value.type().name() << node.name();
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    return kind;
}

/// Stores the script value in the feature node of the kind that kindFor chose.
void store(kmva::cAbstractNodeUI& feature, const ksl::cAbstractObject& value) {
    const ksl::cAbstractObject::tVarData& data = value.varData();
    if (auto* b = dynamic_cast<kmva::tGenericNode<bool, kmva::cBasicModelProperties>*>(&feature))
        *b = data.miBool != 0;
    else if (auto* i =
                 dynamic_cast<kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>*>(&feature))
        *i = data.miInteger;
    else if (auto* d =
                 dynamic_cast<kmva::tGenericNode<double, kmva::cDRangeModelProperties>*>(&feature))
        *d = data.mdReal;
    else if (auto* s = dynamic_cast<kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>*>(
                 &feature))
        *s = data.mText;
    else if (auto* m =
                 dynamic_cast<kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>*>(
                     &feature))
        *m = std::any_cast<const kucs::cLIMessage&>(data.mOther);
}

class cMthNodeFeature : public ksl::cAbstractFunction {
public:
    cMthNodeFeature(ksl::cTypeManager& typeMgr, const char* name, unsigned int n,
                    const kstd::cAsciiString& feature)
        : cAbstractFunction(typeMgr, name, "", n, n), mFeatureName(feature) {}

protected:
    kstd::cAsciiString mFeatureName;
};

class cMthNodeHasFeature : public cMthNodeFeature {
public:
    cMthNodeHasFeature(ksl::cTypeManager& typeMgr, const kstd::cAsciiString& feature)
        : cMthNodeFeature(typeMgr, "hasFeature", 1, feature) {}

    tResult exec(ksl::cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        kmva::cAbstractNodeUI* const node = nodeOf(thisObject);
        stack.pop(n);
        return ksl::cValueFactory::newBool(typeMgr(), findFeature(node, mFeatureName) != nullptr);
    }
};

class cMthNodeSetFeature : public cMthNodeFeature {
public:
    cMthNodeSetFeature(ksl::cTypeManager& typeMgr, const kstd::cAsciiString& feature)
        : cMthNodeFeature(typeMgr, "setFeature", 1, feature) {}

    tResult exec(ksl::cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        kmva::cAbstractNodeUI* const node = nodeOf(thisObject);
        const tObject value(stack.at(0).object());
        stack.pop(n);
        if (!node)
            throwFeature("$KTR$No such feature \"%s%\" in node \"%nodeName%\"!", mFeatureName,
                         kstd::cAsciiString(thisObject->name()));
        const cKSLModelNodeKind* const kind = kindFor(*value, *node);
        if (!kind)
            return {};
        store(kind->mpFindOrAdd(node->features(), mFeatureName), *value);
        return {};
    }
};

class cMthNodeGetFeature : public cMthNodeFeature {
public:
    cMthNodeGetFeature(ksl::cTypeManager& typeMgr, const kstd::cAsciiString& feature)
        : cMthNodeFeature(typeMgr, "getFeature", 0, feature) {}

    tResult exec(ksl::cScope&, const tObject& thisObject, unsigned int, tStack&) override {
        kmva::cAbstractNodeUI* const node = nodeOf(thisObject);
        const kstd::cAsciiString nodeName =
            node ? node->name() : kstd::cAsciiString(thisObject->name());
        kmva::cAbstractNodeUI* const feature = findFeature(node, mFeatureName);
        if (!feature)
            throwFeature("$KTR$No such feature \"%s%\" in node \"%nodeName%\"!", mFeatureName,
                         nodeName);
        tResult object = cKSLModelTypeObject::tryCreateKMVObjectByNode(
            *feature, *node->hasFeatures(), thisObject->kvsObject().binding());
        if (!object)
            throwFeature("$KTR$Unknown or unsupported type for feature \"%s%\" in node "
                         "\"%nodeName%\"!",
                         mFeatureName, nodeName);
        return object;
    }
};

} // namespace

cKVSNodeFeatures::~cKVSNodeFeatures() = default;

kstd::tSharedObject<ksl::cAbstractObject>
cKVSNodeFeatures::createObjectOnDemand(const kstd::tConstArrayRef<char>&, ksl::cScope&) {
    return {};
}

kstd::tSharedObject<ksl::cAbstractFunction>
cKVSNodeFeatures::createFunctionOnDemand(const kstd::tConstArrayRef<char>& name,
                                         ksl::cScope&) {
    ksl::cTypeManager& typeMgr = *mpTypeMgr;
    const kstd::cAsciiString text(name);
    const char* const p = text.c_str();
    ksl::cAbstractFunction* made = nullptr;
    if (text.length() > 3) {
        kstd::cAsciiString rest;
        rest.append(p + 3, text.length() - 3);
        if (std::strncmp(p, "get", 3) == 0)
            made = new cMthNodeGetFeature(typeMgr, rest);
        else if (std::strncmp(p, "set", 3) == 0)
            made = new cMthNodeSetFeature(typeMgr, rest);
        else if (std::strncmp(p, "has", 3) == 0)
            made = new cMthNodeHasFeature(typeMgr, rest);
    }
    if (!made) {
        kstd::cAsciiString feature = text;
        if (!feature.empty())
            feature[0] = kstd::cAsciiString::upperCase(feature[0]);
        made = new cMthNodeGetFeature(typeMgr, feature);
    }
    return kstd::tSharedObject<ksl::cAbstractFunction>(kstd::tAutoPtr<ksl::cAbstractFunction>(made));
}
