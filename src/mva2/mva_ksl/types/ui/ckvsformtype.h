// cKVSFormType: the script type Form with its methods and constructor function.
#pragma once

#include "kov_sl/types/cabstracttype.h"

class cMVA2KSL;

/// The type (id 120, method scope "DialogType"). Borrows the binding core. Objects point
/// at the registered instance; it is never copied.
class cKVSFormType : public ksl::cAbstractType {
public:
    cKVSFormType(ksl::cTypeManager& typeMgr, cMVA2KSL& core);
    cKVSFormType(const cKVSFormType&) = delete;
    cKVSFormType& operator=(const cKVSFormType&) = delete;
    ~cKVSFormType() override;

    /// Runtime error 1200 for every operator.
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    void applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    void applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    /// kstd::cBugException "Unable to create an object of cKVSFormType without constructor!".
    [[nodiscard]] ksl::cAbstractObject* createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                                                     const kstd::tConstArrayRef<char>& name) override;
    /// Drops the object's form reference.
    void destruct(kstd::tSharedObject<ksl::cAbstractObject>& object) override;
    /// The constructor function Form.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction> userConstructor(ksl::cTypeManager& typeMgr,
                                                                         ksl::cScope& scope) override;

private:
    cMVA2KSL* mpCore;
};
