// ksl::cBuildInIntConstructor and ksl::cBuildInUIntConstructor: the constructor functions
// "int", "piInt8" ... and "uint", "piUInt8" ... that scripts call as T() or T(value).
#pragma once

#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <cstdint>

namespace ksl {

class cBITInt64;
class cBITUInt64;

/// The common body of both integer constructors. Refers to the type it constructs and
/// the type manager (neither owned) and keeps the type's width from when it was made.
/// Name and parameter description are the type's name; 0 to 1 arguments; marked as a
/// constructor.
class cBuildInIntegerConstructor : public cAbstractFunction {
public:
    /// The argument (if any) converted to the type with convertObject() (its errors pass
    /// through), fitted to the width. With a this object that is not static: the object
    /// takes the value (0 without argument) and, with an argument, the type's width, id
    /// and name; the result is empty. Without one: a new object of the type holding the
    /// value, named as the call frame's declared object. The call frame must carry
    /// a declaration (assertion). Pops the n arguments.
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

    [[nodiscard]] std::uint64_t width() const noexcept { return miWidth; }

protected:
    cBuildInIntegerConstructor(cScope& declScope, cTypeManager& typeMgr, cAbstractType& type,
                               std::uint64_t width, cIntegerArithmetic::Kind kind);

    /// A new object of the type holding value (already fitted).
    [[nodiscard]] virtual cAbstractObject* createValue(std::int64_t value) const = 0;

private:
    cAbstractType* mpType;
    std::uint64_t miWidth;
    cIntegerArithmetic::Kind mKind;
};

/// The constructor function of a signed integer type.
class cBuildInIntConstructor : public cBuildInIntegerConstructor {
public:
    cBuildInIntConstructor(cScope& declScope, cTypeManager& typeMgr, cBITInt64& type);

private:
    [[nodiscard]] cAbstractObject* createValue(std::int64_t value) const override;

    const cBITInt64& mType;
};

/// The constructor function of an unsigned integer type.
class cBuildInUIntConstructor : public cBuildInIntegerConstructor {
public:
    cBuildInUIntConstructor(cScope& declScope, cTypeManager& typeMgr, cBITUInt64& type);

private:
    [[nodiscard]] cAbstractObject* createValue(std::int64_t value) const override;

    const cBITUInt64& mType;
};

} // namespace ksl
