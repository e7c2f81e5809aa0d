// ksl::cBuildInStringConstructor: the constructor function of the types "string" and
// "bytes" (one class for both: they are built the same way from zero or one argument).
#pragma once

#include "kov_sl/types/cbuildinvalueconstructor.h"

namespace ksl {

/// The constructor "string" or "bytes": 0 to 1 argument, named and described by the type's
/// name. A converted argument's value goes to the object; without one a new object is
/// given the empty value.
class cBuildInStringConstructor : public cBuildInValueConstructor {
public:
    cBuildInStringConstructor(cScope& scope, cTypeManager& typeMgr, cAbstractType& type);

protected:
    void fillNew(cAbstractObject& object, const cAbstractObject* argument) const override;
};

} // namespace ksl
