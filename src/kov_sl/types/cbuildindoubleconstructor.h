// ksl::cBuildInDoubleConstructor: the constructor function "double" that scripts call as
// double() or double(value).
#pragma once

#include "kov_sl/types/cbuildinvalueconstructor.h"

namespace ksl {

class cBITDouble;

/// The constructor of the type "double" (parameter text "real"): the common steps of
/// cBuildInValueConstructor; a value taken over keeps the converted argument's whole variable data.
class cBuildInDoubleConstructor : public cBuildInValueConstructor {
public:
    cBuildInDoubleConstructor(cScope& declScope, cTypeManager& typeMgr, cBITDouble& type);
};

} // namespace ksl
