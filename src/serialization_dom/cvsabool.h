// ksa::cVSABool: a boolean value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding a boolean value; type name "Bool".
class cVSABool final : public tVSAValueElement<bool> {
public:
    /// Holds a copy of value.
    explicit cVSABool(bool value);
    cVSABool(const cVSABool&) = default;
    cVSABool& operator=(const cVSABool&) = default;
    ~cVSABool() override;

    /// "Bool".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Bool".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSABool* isBool() const override { return this; }
    [[nodiscard]] cVSABool* isBool() override { return this; }
};

} // namespace ksa
