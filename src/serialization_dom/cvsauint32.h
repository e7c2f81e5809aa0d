// ksa::cVSAUInt32: an unsigned 32-bit value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding an unsigned 32-bit value; type name "UInt32".
class cVSAUInt32 final : public tVSAValueElement<unsigned int> {
public:
    /// Holds a copy of value.
    explicit cVSAUInt32(unsigned int value);
    cVSAUInt32(const cVSAUInt32&) = default;
    cVSAUInt32& operator=(const cVSAUInt32&) = default;
    ~cVSAUInt32() override;

    /// "UInt32".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "UInt32".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAUInt32* isUInt32() const override { return this; }
    [[nodiscard]] cVSAUInt32* isUInt32() override { return this; }
};

} // namespace ksa
