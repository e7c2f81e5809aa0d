// The constructor function shared by the string and bytes types.
#include "kov_sl/types/cbuildinstringconstructor.h"

#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

cBuildInStringConstructor::cBuildInStringConstructor(cScope& scope, cTypeManager& typeMgr,
                                                     cAbstractType& type)
    : cBuildInValueConstructor(scope, typeMgr, type, type.name(), type.name()) {}

void cBuildInStringConstructor::fillNew(cAbstractObject& object,
                                        const cAbstractObject* argument) const {
    object.setVarData(argument != nullptr ? argument->varData() : cAbstractObject::tVarData());
}

} // namespace ksl
