// ksl::cBuildInValueConstructor: the common body of the constructor functions of the
// elementary value types (bool, double, the integers, enums), called as T() or T(value).
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {

class cAbstractType;

/// Refers to the type it constructs (not owned: the type outlives its constructor in the
/// scope that holds both). 0 to 1 arguments; marked as a constructor.
class cBuildInValueConstructor : public cAbstractFunction {
public:
    /// The argument (if any) is converted to the type with convertObject() first (its errors
    /// pass through before the stack or any object is touched). The call frame below the
    /// arguments must carry a declaration (assertion "constructoCallFrame.mpObjectSpec").
    /// With a this object (a declaration run again): a static object stays as it is;
    /// otherwise it takes the argument's value (assignArgument) or, without one, a zero
    /// value; the result is empty. Without one: a new object made from the frame's
    /// declaration (cTypeSpecification::createObject from scope, so an unknown type raises
    /// 1404) and filled by fillNew. Pops the n arguments.
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

    /// The type this function constructs.
    [[nodiscard]] cAbstractType& constructedType() const noexcept { return *mpType; }

protected:
    cBuildInValueConstructor(cScope& declScope, cTypeManager& typeMgr, cAbstractType& type,
                             const kstd::cAsciiString& name, const kstd::cAsciiString& paramDesc);

    /// A declared object takes the converted argument: here its whole variable data.
    virtual void assignArgument(cAbstractObject& object, const cAbstractObject& argument) const;
    /// A new object takes the converted argument (null: none): here its whole variable data
    /// when there is one.
    virtual void fillNew(cAbstractObject& object, const cAbstractObject* argument) const;

private:
    cAbstractType* mpType;
};

} // namespace ksl
