// The constructor function of the bool type.
#include "kov_sl/types/cbuildinboolconstructor.h"

#include "kov_sl/types/cbitbool.h"

namespace ksl {

cBuildInBoolConstructor::cBuildInBoolConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                 cBITBool& type)
    : cBuildInValueConstructor(declScope, typeMgr, type, "bool", "bool") {}

} // namespace ksl
