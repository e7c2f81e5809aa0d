// ksa::cVSAAsciiString: an 8-bit string value, as a leaf of the value tree.
#pragma once

#include "kov_core/std/casciistring.h"
#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding an 8-bit string value; type name "AsciiString".
class cVSAAsciiString final : public tVSAValueElement<kstd::cAsciiString> {
public:
    /// Holds a copy of value.
    explicit cVSAAsciiString(const kstd::cAsciiString& value);
    /// Holds the text up to its 0 byte (not null), copied once.
    explicit cVSAAsciiString(const char* text);
    cVSAAsciiString(const cVSAAsciiString&) = default;
    cVSAAsciiString& operator=(const cVSAAsciiString&) = default;
    ~cVSAAsciiString() override;

    /// "AsciiString".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "AsciiString".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAAsciiString* isAsciiString() const override { return this; }
    [[nodiscard]] cVSAAsciiString* isAsciiString() override { return this; }
};

} // namespace ksa
