// The constructor function of the double type.
#include "kov_sl/types/cbuildindoubleconstructor.h"

#include "kov_sl/types/cbitdouble.h"

namespace ksl {

cBuildInDoubleConstructor::cBuildInDoubleConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                     cBITDouble& type)
    : cBuildInValueConstructor(declScope, typeMgr, type, "double", "real") {}

} // namespace ksl
