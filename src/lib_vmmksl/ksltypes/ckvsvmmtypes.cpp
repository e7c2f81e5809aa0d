// The buffer script types.
#include "lib_vmmksl/ksltypes/ckvsvmmtypes.h"

#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "lib_vmmksl/ksltypes/cbuildinkvsvmmconstructors.h"
#include "lib_vmmksl/ksltypes/ckvsvmmbulkmethods.h"
#include "lib_vmmksl/ksltypes/ckvsvmmmethods.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mva2/mva_ksl/types/ckvsnodefeatures.h"

namespace ksl {

cKVSVMMType::cKVSVMMType(cTypeManager& typeMgr, cMVA2KSL& binding, const char* typeName,
                         const char* scopeName)
    : mpBinding(&binding),
      mpFeatures(kstd::tAutoPtr<cKVSNodeFeatures>(new cKVSNodeFeatures(typeMgr))) {
    const kstd::cAsciiString name(typeName);
    setTypeId(cTypeManager::Custom, name);
    const cAbstractType* const registered = binding.interpreter().globalScope().tryFindType(
        kstd::tConstArrayRef<char>(name, 0, name.length()), 0);
    if (const auto* const same = dynamic_cast<const cKVSVMMType*>(registered);
        same && same->mpBinding == mpBinding && same->hasScope()) {
        cAbstractType::operator=(*same); // id, name and the shared member scope
        mpFeatures = same->mpFeatures;
        return;
    }
    kstd::tSharedObject<cScope> scope(
        new cScope(kstd::cAsciiString(scopeName), nullptr, cScope::None));
    setMethodScope(scope);
    scope->setUndefinedHandler(*mpFeatures);
    const auto add = [&scope](cAbstractFunction* method) {
        scope->addFunction(kstd::tAutoPtr<cAbstractFunction>(method));
    };
    add(new cMthGetByte(typeMgr, *this));
    add(new cMthSetByte(typeMgr, *this));
    add(new cMthUnmap(typeMgr, *this));
    add(new cMthSetQuiet(typeMgr, *this));
    add(new cMthIsByteMapped(typeMgr, *this));
    add(new cMthSetOnChangedCB(typeMgr, *this));
    add(new cMthSetAspect(typeMgr, *this));
    add(new cMthSetName(typeMgr, *this));
    add(new cMthGetName(typeMgr, *this));
    add(new cMthCopy(typeMgr, *this));
    add(new cMthSplit(typeMgr, *this));
    add(new cMthShuffle(typeMgr, *this));
    add(new cMthFill(typeMgr, *this));
    add(new cMthSwap(typeMgr, *this));
    add(new cMthChecksum(typeMgr, *this));
    add(new cMthLastMappedAddr(typeMgr, *this));
    add(new cMthFirstMappedAddr(typeMgr, *this));
    add(new cMthMappedBytes(typeMgr, *this));
    add(new cMthCompare(typeMgr, *this));
    add(new cMthGetUnInitializedValue(typeMgr, *this));
    add(new cMthChangeCount(typeMgr, *this));
}

cKVSVMMType::~cKVSVMMType() = default;

unsigned int cKVSVMMType::operationFlags(const cOperators::cOperatorDesc& op) const {
    if (op.miOperator == cOperators::opBitwiseShiftLeft)
        return 0x28000000u;
    return cAbstractType::operationFlags(op);
}

void cKVSVMMType::applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                          kstd::tSharedObject<cAbstractObject>& left,
                                          kstd::tSharedObject<cAbstractObject>&) {
    throwOperatorNotImplemented(op, *left);
}

void cKVSVMMType::applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                         kstd::tSharedObject<cAbstractObject>& left,
                                         kstd::tSharedObject<cAbstractObject>&) {
    throwOperatorNotImplemented(op, *left);
}

void cKVSVMMType::applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                         kstd::tSharedObject<cAbstractObject>&,
                                         kstd::tSharedObject<cAbstractObject>& right) {
    throwOperatorNotImplemented(op, *right);
}

kstd::tAutoPtr<cAbstractObject> cKVSVMMType::createFromOther(cTypeManager&,
                                                             const cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

kstd::tAutoPtr<cAbstractObject> cKVSVMMType::convertToOther(cTypeManager&,
                                                            const cAbstractObject& object,
                                                            const cAbstractType& target) const {
    throwTypeConversionError(object.type(), target.typeId());
}

cKVSVMMPhysicalType::cKVSVMMPhysicalType(cTypeManager& typeMgr, cMVA2KSL& binding)
    : cKVSVMMType(typeMgr, binding, typeName(), "cVMMPhysModelScope") {}

cKVSVMMPhysicalType::~cKVSVMMPhysicalType() = default;

cAbstractObject* cKVSVMMPhysicalType::createObject(cTypeManager&, cScope&,
                                                   const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create a cKVSVMMPhysicalType without constructor!");
}

kstd::tAutoPtr<cAbstractFunction> cKVSVMMPhysicalType::userConstructor(cTypeManager& typeMgr,
                                                                       cScope&) {
    return kstd::tAutoPtr<cAbstractFunction>(
        new cBuildInKVSVMMPhysicalConstructor(typeMgr, *this, binding()));
}

cKVSVMMLogicalType::cKVSVMMLogicalType(cTypeManager& typeMgr, cMVA2KSL& binding)
    : cKVSVMMType(typeMgr, binding, typeName(), "cVMMLogicalModelScope") {}

cKVSVMMLogicalType::~cKVSVMMLogicalType() = default;

void cKVSVMMLogicalType::applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                                 kstd::tSharedObject<cAbstractObject>& left,
                                                 kstd::tSharedObject<cAbstractObject>& right) {
    if (op.miOperator != cOperators::opAssignment)
        throwOperatorNotImplemented(op, *left);
    // Both handles may go while the window changes: keep the objects.
    const kstd::tSharedObject<cAbstractObject> keepLeft = left;
    const kstd::tSharedObject<cAbstractObject> keepRight = right;
    cKVSVMMLogicalObject& target = keepLeft->kvsObject().vmmLogicalObject();
    cAbstractKVSObject& source = keepRight->kvsObject();
    cVMMLogical window;
    if (cKVSVMMLogicalObject* const logical = source.isVMMLogicalObject()) {
        window = logical->specificModel().value();
    } else if (cKVSVMMPhysicalObject* const physical = source.isVMMPhysicalObject()) {
        cVMMPhysical& buffer = physical->specificModel().object();
        cVMMLogical whole(buffer, 0, buffer.logicalSize());
        window.swap(whole);
    } else {
        return;
    }
    target.specificModel().object().swap(window);
    target.submit();
}

cAbstractObject* cKVSVMMLogicalType::createObject(cTypeManager&, cScope&,
                                                  const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create a cKVSVMMLogicalType without constructor!");
}

kstd::tAutoPtr<cAbstractFunction> cKVSVMMLogicalType::userConstructor(cTypeManager& typeMgr,
                                                                      cScope&) {
    return kstd::tAutoPtr<cAbstractFunction>(
        new cBuildInKVSVMMLogicalConstructor(typeMgr, *this, binding()));
}

} // namespace ksl
