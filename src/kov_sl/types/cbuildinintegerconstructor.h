// ksl::cBuildInIntConstructor and ksl::cBuildInUIntConstructor: the constructor functions
// "int", "piInt8" ... and "uint", "piUInt8" ... that scripts call as T() or T(value).
#pragma once

#include "kov_sl/types/cbuildinvalueconstructor.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <cstdint>

namespace ksl {

class cBITInt64;
class cBITUInt64;

/// The common body of both integer constructors: the steps of cBuildInValueConstructor,
/// with every value fitted to the type's width, which the function keeps from when it was
/// made. Name and parameter description are the type's name.
class cBuildInIntegerConstructor : public cBuildInValueConstructor {
public:
    [[nodiscard]] std::uint64_t width() const noexcept { return miWidth; }

protected:
    cBuildInIntegerConstructor(cScope& declScope, cTypeManager& typeMgr, cAbstractType& type,
                               std::uint64_t width, cIntegerArithmetic::Kind kind);

    /// The argument's variable data with its value fitted; the object's type takes the
    /// width, the id and the name of the constructed type.
    void assignArgument(cAbstractObject& object, const cAbstractObject& argument) const override;
    /// The argument's value fitted (0 without one), and the width, id and name as above.
    void fillNew(cAbstractObject& object, const cAbstractObject* argument) const override;

private:
    /// The object's type becomes the constructed type's width, id and name.
    void retype(cAbstractObject& object) const;

    std::uint64_t miWidth;
    cIntegerArithmetic::Kind mKind;
};

/// The constructor function of a signed integer type.
class cBuildInIntConstructor : public cBuildInIntegerConstructor {
public:
    cBuildInIntConstructor(cScope& declScope, cTypeManager& typeMgr, cBITInt64& type);
};

/// The constructor function of an unsigned integer type.
class cBuildInUIntConstructor : public cBuildInIntegerConstructor {
public:
    cBuildInUIntConstructor(cScope& declScope, cTypeManager& typeMgr, cBITUInt64& type);
};

} // namespace ksl
