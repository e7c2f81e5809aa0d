// The constructor functions of the integer types: fitting to the width and retyping of a
// declared variable or of a new value.
#include "kov_sl/types/cbuildinintegerconstructor.h"

#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"

namespace ksl {

cBuildInIntegerConstructor::cBuildInIntegerConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                       cAbstractType& type, std::uint64_t width,
                                                       cIntegerArithmetic::Kind kind)
    : cBuildInValueConstructor(declScope, typeMgr, type, type.name(), type.name()), miWidth(width),
      mKind(kind) {}

void cBuildInIntegerConstructor::assignArgument(cAbstractObject& object,
                                                const cAbstractObject& argument) const {
    cAbstractObject::tVarData data = argument.varData();
    data.miInteger = cIntegerArithmetic::fitToWidth(data.miInteger, miWidth, mKind);
    object.setVarData(data);
    retype(object);
}

void cBuildInIntegerConstructor::fillNew(cAbstractObject& object,
                                         const cAbstractObject* argument) const {
    if (argument != nullptr) {
        cAbstractObject::tVarData data;
        data.miInteger =
            cIntegerArithmetic::fitToWidth(argument->varData().miInteger, miWidth, mKind);
        object.setVarData(data);
    }
    retype(object);
}

void cBuildInIntegerConstructor::retype(cAbstractObject& object) const {
    object.type().setWidth(miWidth);
    object.type().setTypeId(constructedType().typeId(), constructedType().sharedName());
}

cBuildInIntConstructor::cBuildInIntConstructor(cScope& declScope, cTypeManager& typeMgr,
                                               cBITInt64& type)
    : cBuildInIntegerConstructor(declScope, typeMgr, type, type.width(),
                                 cIntegerArithmetic::Kind::Signed) {}

cBuildInUIntConstructor::cBuildInUIntConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                 cBITUInt64& type)
    : cBuildInIntegerConstructor(declScope, typeMgr, type, type.width(),
                                 cIntegerArithmetic::Kind::Unsigned) {}

} // namespace ksl
