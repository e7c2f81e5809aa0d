// ksa::cVSAInt32: a signed 32-bit value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding a signed 32-bit value; type name "Int32".
class cVSAInt32 final : public tVSAValueElement<int> {
public:
    /// Holds a copy of value.
    explicit cVSAInt32(int value);
    cVSAInt32(const cVSAInt32&) = default;
    cVSAInt32& operator=(const cVSAInt32&) = default;
    ~cVSAInt32() override;

    /// "Int32".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Int32".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAInt32* isInt32() const override { return this; }
    [[nodiscard]] cVSAInt32* isInt32() override { return this; }
};

} // namespace ksa
