// ksl::cBuildInBoolConstructor: the constructor function "bool" that scripts call as
// bool() or bool(value).
#pragma once

#include "kov_sl/types/cbuildinvalueconstructor.h"

namespace ksl {

class cBITBool;

/// The constructor of the type "bool": the common steps of cBuildInValueConstructor; a
/// value taken over keeps the converted argument's whole variable data.
class cBuildInBoolConstructor : public cBuildInValueConstructor {
public:
    cBuildInBoolConstructor(cScope& declScope, cTypeManager& typeMgr, cBITBool& type);
};

} // namespace ksl
