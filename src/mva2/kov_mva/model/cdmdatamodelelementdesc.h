// kmva::cDMDataModelElementDesc: a small serializable description of a model element
// (name, type name, index).
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

namespace kmva {

/// Value of name, type name and index; owns its texts.
class cDMDataModelElementDesc {
public:
    /// Empty names, index 0.
    cDMDataModelElementDesc() = default;
    cDMDataModelElementDesc(const kstd::cAsciiString& name, const kstd::cAsciiString& type,
                            std::uint32_t index);

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] const kstd::cAsciiString& type() const noexcept { return mType; }
    [[nodiscard]] std::uint32_t index() const noexcept { return mIndex; }

    /// Equal when index, name and type are all equal.
    [[nodiscard]] bool operator==(const cDMDataModelElementDesc& other) const;

    /// Writes, without labels, the type, the name and the index (unsigned 32-bit).
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads what operator>> wrote; changes nothing when a read fails.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    kstd::cAsciiString mName;
    kstd::cAsciiString mType;
    std::uint32_t mIndex = 0;
};

} // namespace kmva
