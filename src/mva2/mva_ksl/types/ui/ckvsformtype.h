// cKVSFormType: the script type Form with its methods and constructor function.
#pragma once

#include "mva2/mva_ksl/types/ckvsopaquetype.h"

class cMVA2KSL;

/// The type (id 120, method scope "DialogType"). Borrows the binding core. Objects point
/// at the registered instance; it is never copied.
class cKVSFormType : public cKVSOpaqueType {
public:
    cKVSFormType(ksl::cTypeManager& typeMgr, cMVA2KSL& core);
    cKVSFormType(const cKVSFormType&) = delete;
    cKVSFormType& operator=(const cKVSFormType&) = delete;
    ~cKVSFormType() override;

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
