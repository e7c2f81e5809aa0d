// ksl::cBuiltInEnumConstructor: the constructor function of a declared enum, called by its
// name as E() or E(value).
#pragma once

#include "kov_sl/types/cbuildinvalueconstructor.h"

namespace ksl {

class cBITEnum;

/// The constructor of one enum type, named and described by the enum's name text. Only an
/// enum of the same enum type converts (runtime error 1401 for an int, 1403 for an
/// enumerator of another enum). A new value carries the argument's 64-bit word (0 without
/// one) and a type of width 64 with id 30 and the enum type's name.
class cBuiltInEnumConstructor : public cBuildInValueConstructor {
public:
    cBuiltInEnumConstructor(cScope& declScope, cTypeManager& typeMgr, cBITEnum& type);

protected:
    void fillNew(cAbstractObject& object, const cAbstractObject* argument) const override;
};

} // namespace ksl
