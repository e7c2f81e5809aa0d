// cVSAuthor: one author of a module, with its record.
#pragma once

#include "kov_core/ucs/cstring.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// An author's name. Plain value.
class cVSAuthor {
public:
    cVSAuthor() = default;
    explicit cVSAuthor(const kucs::cString& name) : mName(name) {}

    [[nodiscard]] const kucs::cString& name() const noexcept { return mName; }

    /// Writes the author record: the label "Name", then the name. Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the author record. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    kucs::cString mName;
};
