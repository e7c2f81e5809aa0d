// ksa::cVSAChar: a signed 8-bit value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding a signed 8-bit value; type name "Char".
class cVSAChar final : public tVSAValueElement<signed char> {
public:
    /// Holds a copy of value.
    explicit cVSAChar(signed char value);
    cVSAChar(const cVSAChar&) = default;
    cVSAChar& operator=(const cVSAChar&) = default;
    ~cVSAChar() override;

    /// "Char".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Char".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAChar* isChar() const override { return this; }
    [[nodiscard]] cVSAChar* isChar() override { return this; }
};

} // namespace ksa
