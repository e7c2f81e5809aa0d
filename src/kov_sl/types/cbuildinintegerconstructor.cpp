// The constructor functions of the integer types: conversion of the argument, fitting to
// the width, construction of a declared variable or of a new value.
#include "kov_sl/types/cbuildinintegerconstructor.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"

#include <memory>

namespace ksl {

cBuildInIntegerConstructor::cBuildInIntegerConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                       cAbstractType& type, std::uint64_t width,
                                                       cIntegerArithmetic::Kind kind)
    : cAbstractFunction(declScope, typeMgr, type.name(), type.name(), 0, 1), mpType(&type),
      miWidth(width), mKind(kind) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject>
cBuildInIntegerConstructor::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                                 unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    kstd::tSharedObject<cAbstractObject> argument;
    if (n == 1) {
        argument = stack.at(0).mpOperand;
        typeMgr().convertObject(argument, *mpType);
    }
    const cObjectSpecification* const decl = stack.at(n).mpObjectSpec.get();
    KSTD_ASSERT(decl != 0, "kov_sl/types/cbuildinintegerconstructor");
    const std::int64_t value =
        argument ? cIntegerArithmetic::fitToWidth(argument->varData().miInteger, miWidth, mKind)
                 : 0;
    if (thisObject) {
        cAbstractObject& object = *thisObject;
        if (!object.isStatic()) {
            if (argument) {
                cAbstractObject::tVarData data = argument->varData();
                data.miInteger = value;
                object.setVarData(data);
                object.type().setWidth(miWidth);
                object.type().setTypeId(mpType->typeId(), mpType->name());
            } else {
                object.setVarData(cAbstractObject::tVarData());
            }
        }
        stack.pop(n);
        return kstd::tAutoPtr<cAbstractObject>();
    }
    std::unique_ptr<cAbstractObject> result(createValue(value));
    result->setName(kstd::tConstArrayRef<char>(decl->name(), 0, decl->name().length()));
    stack.pop(n);
    return kstd::tAutoPtr<cAbstractObject>(result.release());
}

cBuildInIntConstructor::cBuildInIntConstructor(cScope& declScope, cTypeManager& typeMgr,
                                               cBITInt64& type)
    : cBuildInIntegerConstructor(declScope, typeMgr, type, type.width(),
                                 cIntegerArithmetic::Kind::Signed),
      mType(type) {}

cAbstractObject* cBuildInIntConstructor::createValue(std::int64_t value) const {
    return mType.createInt(typeMgr(), value);
}

cBuildInUIntConstructor::cBuildInUIntConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                 cBITUInt64& type)
    : cBuildInIntegerConstructor(declScope, typeMgr, type, type.width(),
                                 cIntegerArithmetic::Kind::Unsigned),
      mType(type) {}

cAbstractObject* cBuildInUIntConstructor::createValue(std::int64_t value) const {
    return mType.createUInt(typeMgr(), static_cast<std::uint64_t>(value));
}

} // namespace ksl
