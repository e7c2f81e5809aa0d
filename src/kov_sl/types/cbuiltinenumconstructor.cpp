// The constructor function of declared enum types.
#include "kov_sl/types/cbuiltinenumconstructor.h"

#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitenum.h"

namespace ksl {

cBuiltInEnumConstructor::cBuiltInEnumConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                 cBITEnum& type)
    : cBuildInValueConstructor(declScope, typeMgr, type, type.nameText(), type.nameText()) {}

void cBuiltInEnumConstructor::fillNew(cAbstractObject& object,
                                      const cAbstractObject* argument) const {
    if (argument != nullptr) {
        cAbstractObject::tVarData data;
        data.miInteger = argument->varData().miInteger;
        object.setVarData(data);
    }
    object.type().setWidth(64);
    object.type().setTypeId(cTypeManager::Enum, constructedType().name());
}

} // namespace ksl
