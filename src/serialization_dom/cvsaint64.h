// ksa::cVSAInt64: a signed 64-bit value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

#include <cstdint>

namespace ksa {

/// Leaf element holding a signed 64-bit value; type name "Int64".
class cVSAInt64 final : public tVSAValueElement<std::int64_t> {
public:
    /// Holds a copy of value.
    explicit cVSAInt64(std::int64_t value);
    cVSAInt64(const cVSAInt64&) = default;
    cVSAInt64& operator=(const cVSAInt64&) = default;
    ~cVSAInt64() override;

    /// "Int64".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Int64".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAInt64* isInt64() const override { return this; }
    [[nodiscard]] cVSAInt64* isInt64() override { return this; }
};

} // namespace ksa
