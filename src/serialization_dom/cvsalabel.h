// ksa::cVSALabel: a label: the name of the value or context that follows it, as a leaf of the value
// tree.
#pragma once

#include "kov_core/std/casciistring.h"
#include "serialization_dom/cvsasharedstring.h"
#include "serialization_dom/cvsatreeelement.h"

namespace ksa {

/// Leaf element holding a label: the name of the value or context that follows it; type name
/// "Label". The name is a cVSASharedString: copies of a label share it.
class cVSALabel final : public cVSATreeElement {
public:
    /// Holds a copy of value.
    explicit cVSALabel(const kstd::cAsciiString& value);
    /// Holds the name up to its 0 byte (not null), copied once.
    explicit cVSALabel(const char* name);
    /// Holds name, shared with its other holders.
    explicit cVSALabel(const cVSASharedString& name) noexcept;
    cVSALabel(const cVSALabel&) = default;
    cVSALabel& operator=(const cVSALabel&) = default;
    ~cVSALabel() override;

    /// The name held.
    [[nodiscard]] const kstd::cAsciiString& value() const noexcept { return mName.text(); }
    /// Replaces the name; strong guarantee.
    void setValue(const kstd::cAsciiString& value) { mName.setText(value); }
    /// Exchanges the name with other without copying other (see cVSASharedString::swapText).
    void swapValue(kstd::cAsciiString& other) { mName.swapText(other); }

    /// "Label".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Label".
    [[nodiscard]] const char* typeName() const override;
    /// newLabel with the name.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSALabel* isLabel() const override { return this; }
    [[nodiscard]] cVSALabel* isLabel() override { return this; }

private:
    cVSASharedString mName;
};

} // namespace ksa
