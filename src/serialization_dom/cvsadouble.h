// ksa::cVSADouble: a double value, as a leaf of the value tree.
#pragma once

#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding a double value; type name "Double".
class cVSADouble final : public tVSAValueElement<double> {
public:
    /// Holds a copy of value.
    explicit cVSADouble(double value);
    cVSADouble(const cVSADouble&) = default;
    cVSADouble& operator=(const cVSADouble&) = default;
    ~cVSADouble() override;

    /// "Double".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Double".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSADouble* isDouble() const override { return this; }
    [[nodiscard]] cVSADouble* isDouble() override { return this; }
};

} // namespace ksa
