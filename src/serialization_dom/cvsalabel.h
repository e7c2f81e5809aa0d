// ksa::cVSALabel: a label: the name of the value or context that follows it, as a leaf of the value
// tree.
#pragma once

#include "kov_core/std/casciistring.h"
#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding a label: the name of the value or context that follows it; type name
/// "Label".
class cVSALabel final : public tVSAValueElement<kstd::cAsciiString> {
public:
    /// Holds a copy of value.
    explicit cVSALabel(const kstd::cAsciiString& value);
    /// Holds the name up to its 0 byte (not null), copied once.
    explicit cVSALabel(const char* name);
    cVSALabel(const cVSALabel&) = default;
    cVSALabel& operator=(const cVSALabel&) = default;
    ~cVSALabel() override;

    /// "Label".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Label".
    [[nodiscard]] const char* typeName() const override;
    /// newLabel with the name.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSALabel* isLabel() const override { return this; }
    [[nodiscard]] cVSALabel* isLabel() override { return this; }
};

} // namespace ksa
