// ksa::cVSAUCString: a Unicode string value, as a leaf of the value tree.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding a Unicode string value; type name "UCString".
class cVSAUCString final : public tVSAValueElement<kucs::cString> {
public:
    /// Holds a copy of value.
    explicit cVSAUCString(const kucs::cString& value);
    cVSAUCString(const cVSAUCString&) = default;
    cVSAUCString& operator=(const cVSAUCString&) = default;
    ~cVSAUCString() override;

    /// "UCString".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "UCString".
    [[nodiscard]] const char* typeName() const override;
    /// store of the value.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAUCString* isUCString() const override { return this; }
    [[nodiscard]] cVSAUCString* isUCString() override { return this; }
};

} // namespace ksa
