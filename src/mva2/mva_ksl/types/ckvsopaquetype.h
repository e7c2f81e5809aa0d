// cKVSOpaqueType: the common part of the binding's script types without operators and
// without conversions (Form, MVAHandlerLock).
#pragma once

#include "kov_sl/types/cabstracttype.h"

/// Every operator raises runtime error 1200, creation from another value 1403 and
/// conversion 1401.
class cKVSOpaqueType : public ksl::cAbstractType {
public:
    cKVSOpaqueType() = default;
    cKVSOpaqueType(const cKVSOpaqueType&) = delete;
    cKVSOpaqueType& operator=(const cKVSOpaqueType&) = delete;
    ~cKVSOpaqueType() override;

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
