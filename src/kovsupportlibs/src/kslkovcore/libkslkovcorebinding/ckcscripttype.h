// cKCScriptType: the common part of the binding's script types KovInterface, cSignal and
// Timer: a custom type without operators and without conversions.
#pragma once

#include "kov_sl/types/cabstracttype.h"

/// Type id 120 with the given name. Every operator raises error 1200, creation from another
/// value error 1403 and conversion error 1401. Owns nothing.
class cKCScriptType : public ksl::cAbstractType {
public:
    explicit cKCScriptType(const char* name);
    cKCScriptType(const cKCScriptType& other) = default;
    cKCScriptType& operator=(const cKCScriptType&) = delete;
    ~cKCScriptType() override;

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
};
