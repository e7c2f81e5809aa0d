// ksl::cBITVoid: the built-in type "void", which refuses every value and operation; the
// base of the value-less script types of the bindings.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

/// Type id 1, name "void". No object of it can be created through the type
/// (createObject: runtime error 1302); the executer makes void values directly as
/// tGenericObject<cBITVoid, int>.
class cBITVoid : public cAbstractType {
public:
    cBITVoid();
    /// The same; the form that tGenericObject uses.
    explicit cBITVoid(cTypeManager& typeMgr);
    cBITVoid(const cBITVoid& other) = default;
    cBITVoid& operator=(const cBITVoid& other) = default;
    ~cBITVoid() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// The internal invalid-operator error.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1406.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// The internal invalid-operator error.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1302.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// Writes nothing.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads nothing.
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// A new cBuildInVoidConstructor declared in scope.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// False.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Stores nothing.
    static void setConstValue(cAbstractObject& object, const piVoid& value);
    static void setConstValue(cAbstractObject& object, int value);
};

/// The constructor function "void" (no arguments, marked as constructor); calling it
/// raises runtime error 1302.
class cBuildInVoidConstructor : public cAbstractFunction {
public:
    cBuildInVoidConstructor(cScope& scope, cTypeManager& typeMgr, const cBITVoid& type);

    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

    [[nodiscard]] const cBITVoid& voidType() const noexcept { return mType; }

private:
    cBITVoid mType;
};

} // namespace ksl
