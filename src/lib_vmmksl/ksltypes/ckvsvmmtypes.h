// The buffer script types "cVMMPhysModel" and "cVMMLogicalModel": their member scopes,
// operators and built-in constructors.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/mva_ksl/types/ckvsnodefeatures.h"

class cMVA2KSL;

namespace ksl {

/// The common part of both buffer types. Borrows the binding core. The member scope is
/// made once per binding and interpreter (by the registered type) and shared by every
/// type instance of the same name that the core makes later, so a buffer object does not
/// rebuild the methods; unknown names in it are features of the object's node.
class cKVSVMMType : public cAbstractType {
public:
    cKVSVMMType(const cKVSVMMType& other) = default;
    cKVSVMMType& operator=(const cKVSVMMType& other) = default;
    ~cKVSVMMType() override;

    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpBinding; }
    /// A buffer object is false in every truth test.
    [[nodiscard]] static bool isTrue(const cAbstractObject&) noexcept { return false; }
    /// Buffer objects cache no value.
    template <class T> static void setConstValue(cAbstractObject&, const T&) noexcept {}

    /// 0x28000000 for "<<", the operator table's flags for every other operator.
    [[nodiscard]] unsigned int operationFlags(const cOperators::cOperatorDesc& op) const override;
    /// Runtime error 1200.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1403.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// The type-conversion runtime error.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;

protected:
    /// Type id custom (120) named typeName; the member scope scopeName with the buffer
    /// methods, or the one of the type of that name already registered by binding.
    cKVSVMMType(cTypeManager& typeMgr, cMVA2KSL& binding, const char* typeName,
                const char* scopeName);

private:
    cMVA2KSL* mpBinding;
    kstd::tSharedObject<cKVSNodeFeatures> mpFeatures;
};

/// "cVMMPhysModel": physical buffers. Every assignment to it fails with runtime error 1200.
class cKVSVMMPhysicalType : public cKVSVMMType {
public:
    cKVSVMMPhysicalType(cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSVMMPhysicalType(const cKVSVMMPhysicalType& other) = default;
    ~cKVSVMMPhysicalType() override;

    [[nodiscard]] static const char* typeName() noexcept { return "cVMMPhysModel"; }
    /// Always kstd::cBugException "Unable to create a cKVSVMMPhysicalType without
    /// constructor!".
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// A new cBuildInKVSVMMPhysicalConstructor.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;
};

/// "cVMMLogicalModel": logical windows. "=" with a window object on the right makes the
/// left a copy of that window, with a physical-buffer object a window over its whole
/// logical size; another model-bound object leaves it alone, a plain value raises runtime
/// error 1414. Every other operator raises runtime error 1200.
class cKVSVMMLogicalType : public cKVSVMMType {
public:
    cKVSVMMLogicalType(cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSVMMLogicalType(const cKVSVMMLogicalType& other) = default;
    ~cKVSVMMLogicalType() override;

    [[nodiscard]] static const char* typeName() noexcept { return "cVMMLogicalModel"; }
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Always kstd::cBugException "Unable to create a cKVSVMMLogicalType without
    /// constructor!".
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// A new cBuildInKVSVMMLogicalConstructor.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;
};

} // namespace ksl
