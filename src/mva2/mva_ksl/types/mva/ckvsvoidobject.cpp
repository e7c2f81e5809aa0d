// VoidModel: type, object and constructor function.
#include "mva2/mva_ksl/types/mva/ckvsvoidobject.h"

#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mva2/mva_ksl/types/mva/cbuildinkvsconstructor.h"

namespace {

/// VoidModel(...): 0 to 2 arguments, only the first looked at; a string is a node path.
class cBuildInKVSVoidConstructor : public cBuildInKVSConstructor {
public:
    cBuildInKVSVoidConstructor(ksl::cTypeManager& typeMgr, cKVSVoidType& type, cMVA2KSL& binding)
        : cBuildInKVSConstructor(typeMgr, type, binding, "", 2) {}

private:
    bool isOwnKind(cAbstractKVSObject& object) const override {
        return object.isVoidObject() != nullptr;
    }
    kstd::tAutoPtr<ksl::cAbstractObject> createOnNode(kmva::cAbstractNodeUI& node) override {
        return kstd::tAutoPtr<ksl::cAbstractObject>(new cKVSVoidObject(typeMgr(), binding(), node));
    }
    /// A new node, not triggered; any argument is ignored.
    kstd::tAutoPtr<ksl::cAbstractObject> createNew(const kstd::cAsciiString& name, unsigned int,
                                                   ksl::cExpressionCompiler::cCalcStack&) override {
        return kstd::tAutoPtr<ksl::cAbstractObject>(new cKVSVoidObject(typeMgr(), binding(), name));
    }
};

} // namespace

cKVSVoidType::cKVSVoidType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : tKVSVoidLikeType(typeMgr, binding, "VoidModel") {
    if (!hasMethods())
        addVoidModelMethods(newMethodScope("cVoidModelScope"), typeMgr);
}

cKVSVoidType::~cKVSVoidType() = default;

ksl::cAbstractObject* cKVSVoidType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                 const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create an object of cVoidModel without constructor!");
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSVoidType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                     ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSVoidConstructor(typeMgr, *this, binding()));
}

cKVSVoidObject& cKVSVoidType::getVoidObject(ksl::cAbstractObject& object) {
    return object.kvsObject().voidObject();
}

cKVSVoidObject::cKVSVoidObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                               const kstd::cAsciiString& name)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tKVSVoidNode>(new tKVSVoidNode(name))) {}

cKVSVoidObject::cKVSVoidObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                               kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tKVSVoidNode>(new tKVSVoidNode(node))) {}

cKVSVoidObject::~cKVSVoidObject() = default;

ksl::cAbstractObject* cKVSVoidObject::createCopy() const { return new cKVSVoidObject(*this); }

void cKVSVoidObject::applyVarData() { submit(); }

void cKVSVoidObject::nodeChanged() { fireHandler(); }
