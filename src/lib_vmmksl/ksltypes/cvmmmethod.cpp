// The frame of the buffer script methods.
#include "lib_vmmksl/ksltypes/cvmmmethod.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "lib_vmmksl/ksltypes/cvmmmethoddebug.h"
#include "lib_vmmksl/ksltypes/cvmmmethodexceptions.h"

namespace {

/// The buffer of a buffer object with a model node, else null.
cAbstractVM* modelBuffer(cKVSVMMPhysicalObject* physical, cKVSVMMLogicalObject* logical) {
    if (physical && physical->hasModel())
        return &physical->specificModel().object();
    if (logical && logical->hasModel())
        return &logical->specificModel().object();
    return nullptr;
}

kstd::cAsciiString nameOf(const ksl::cAbstractObject& object) {
    return kstd::cAsciiString(object.name());
}

} // namespace

cVMMMethod::cVMMMethod(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType, const char* name,
                       const char* paramDesc, unsigned int minArgs, unsigned int maxArgs)
    : cNodeMethod(typeMgr, ownerType, name, paramDesc, minArgs, maxArgs) {}

cNodeMethod::tHandle cVMMMethod::cArguments::object(unsigned int k) const {
    return mStack.at(miN - 1 - k).mpOperand;
}

std::int64_t cVMMMethod::cArguments::integer(unsigned int k) const {
    return mMethod.argument(mStack, miN, k, mMethod.typeMgr().intType())->varData().miInteger;
}

bool cVMMMethod::cArguments::flag(unsigned int k) const {
    return mMethod.argument(mStack, miN, k, mMethod.typeMgr().boolType())->isTrue();
}

kucs::cString cVMMMethod::cArguments::text(unsigned int k) const {
    return mMethod.argument(mStack, miN, k, mMethod.typeMgr().stringType())->varData().mText;
}

void cVMMMethod::cArguments::pop() {
    if (mbPopped)
        return;
    mbPopped = true;
    mStack.pop(miN);
}

cAbstractVM* cVMMMethod::getSourceVmm(cAbstractKVSObject& object) {
    if (!object.hasModel())
        return nullptr;
    cKVSVMMPhysicalObject* const physical = object.isVMMPhysicalObject();
    cAbstractVM* const vm = modelBuffer(physical, physical ? nullptr : object.isVMMLogicalObject());
    if (!vm)
        cVMMMethodExceptions::throwNoAbstractVM(nameOf(object));
    return vm;
}

cAbstractVM& cVMMMethod::getDestVmm(const tHandle& argument, cAbstractKVSObject& object) {
    if (!argument)
        cVMMMethodExceptions::throwNoOperand(nameOf(object));
    auto* const physical = dynamic_cast<cKVSVMMPhysicalObject*>(argument.get());
    auto* const logical = physical ? nullptr : dynamic_cast<cKVSVMMLogicalObject*>(argument.get());
    if (!physical && !logical)
        cVMMMethodExceptions::throwNotBufferObject(argument->type().name());
    vmmMethodDebugLine(physical ? " ---------- is pPhyVmm " : " ---------- is pLogVmm ");
    cAbstractVM* const vm = modelBuffer(physical, logical);
    if (!vm)
        cVMMMethodExceptions::throwNoAbstractVM(argument->type().name());
    return *vm;
}

cAbstractVM& cVMMMethod::getArgVmm(const tHandle& argument, cAbstractKVSObject& object) {
    if (!argument)
        cVMMMethodExceptions::throwNoOperand(nameOf(object));
    auto* const physical = dynamic_cast<cKVSVMMPhysicalObject*>(argument.get());
    auto* const logical = physical ? nullptr : dynamic_cast<cKVSVMMLogicalObject*>(argument.get());
    cAbstractVM* const vm = modelBuffer(physical, logical);
    if (!vm)
        cVMMMethodExceptions::throwNoAbstractVM(argument->type().name());
    return *vm;
}

cVMMPhysical& cVMMMethod::getSourcePhysicalVmm(cAbstractKVSObject& object) {
    if (cKVSVMMPhysicalObject* const physical = object.isVMMPhysicalObject();
        physical && physical->hasModel())
        return physical->specificModel().object();
    if (cKVSVMMLogicalObject* const logical = object.isVMMLogicalObject();
        logical && logical->hasModel())
        return logical->specificModel().object().findPhysical();
    cVMMMethodExceptions::throwNoPhysical(nameOf(object));
}

cNodeMethod::tResult cVMMMethod::intResult(std::int64_t value) const {
    return tResult(new ksl::tIntObject(typeMgr(), value));
}

cNodeMethod::tResult cVMMMethod::boolResult(bool value) const {
    return tResult(new ksl::tBoolObject(typeMgr(), value));
}

cNodeMethod::tResult cVMMMethod::stringResult(const kucs::cString& value) const {
    return tResult(new ksl::tStringObject(typeMgr(), value));
}
