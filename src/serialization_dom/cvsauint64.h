// ksa::cVSAUInt64: an unsigned 64-bit value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

#include <cstdint>

namespace ksa {

/// Leaf element holding an unsigned 64-bit value; type name "UInt64".
class cVSAUInt64 final : public tVSAValueElement<std::uint64_t> {
public:
    /// Holds a copy of value.
    explicit cVSAUInt64(std::uint64_t value);
    cVSAUInt64(const cVSAUInt64&) = default;
    cVSAUInt64& operator=(const cVSAUInt64&) = default;
    ~cVSAUInt64() override;

    /// "UInt64".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "UInt64".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAUInt64* isUInt64() const override { return this; }
    [[nodiscard]] cVSAUInt64* isUInt64() override { return this; }
};

} // namespace ksa
