// ksa::cVSAUChar: an unsigned 8-bit value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding an unsigned 8-bit value; type name "UChar".
class cVSAUChar final : public tVSAValueElement<unsigned char> {
public:
    /// Holds a copy of value.
    explicit cVSAUChar(unsigned char value);
    cVSAUChar(const cVSAUChar&) = default;
    cVSAUChar& operator=(const cVSAUChar&) = default;
    ~cVSAUChar() override;

    /// "UChar".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "UChar".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAUChar* isUChar() const override { return this; }
    [[nodiscard]] cVSAUChar* isUChar() override { return this; }
};

} // namespace ksa
