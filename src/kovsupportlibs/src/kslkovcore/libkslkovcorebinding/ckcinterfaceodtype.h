// cKCInterfaceODType: the script type "KovInterface", whose values hold a component or one
// of its interfaces; its methods "setPersistent" and "componentAddr" and its constructor.
#pragma once

#include "ckcscripttype.h"
#include "kov_sl/functions/cabstractfunction.h"

class cKSLKovCoreBinding;

namespace ksl {
class cAbstractUndefinedHandler;
}

/// Type id 120, name "KovInterface". Every instance has a method scope of its own
/// ("KCIOnDemandScope", no parent) holding the two methods, so that each object can answer
/// the names its scope does not hold. Borrows the binding.
class cKCInterfaceODType : public cKCScriptType {
public:
    cKCInterfaceODType(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding);
    /// A new method scope with the same methods; the binding is kept.
    cKCInterfaceODType(const cKCInterfaceODType& other);
    cKCInterfaceODType& operator=(const cKCInterfaceODType&) = delete;
    ~cKCInterfaceODType() override;

    /// Names the method scope does not hold go to handler (borrowed).
    void setUndefinedHandler(ksl::cAbstractUndefinedHandler& handler);
    [[nodiscard]] cKSLKovCoreBinding& binding() const noexcept { return *mpBinding; }
    [[nodiscard]] ksl::cTypeManager& typeMgr() const noexcept { return *mpTypeMgr; }

    /// False: a declaration executed again does not construct again.
    [[nodiscard]] bool isRepeatedConstructionSupported() const override;
    /// Only "=": between two KovInterface objects the left one takes the right one's
    /// component; with any other operand nothing happens. Other operators: error 1200.
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// Bug "$KTR$cKCInterfaceODType::create called!": objects come from the constructor,
    /// kcLoadComponent and name resolution only.
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new ksl::cKCIODTypeConstructor.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

private:
    /// Makes the method scope with the two methods.
    void buildScope();

    ksl::cTypeManager* mpTypeMgr;
    cKSLKovCoreBinding* mpBinding;
};

namespace ksl {

/// The constructor "KovInterface" (0 or 1 argument): empty, a copy of another object, or
/// the component named by a module context or address text.
class cKCIODTypeConstructor : public cAbstractFunction {
public:
    cKCIODTypeConstructor(cTypeManager& typeMgr, cKSLKovCoreBinding& binding);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cKSLKovCoreBinding* mpBinding;
};

} // namespace ksl
