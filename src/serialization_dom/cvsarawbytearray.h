// ksa::cVSARawByteArray: a block of raw bytes, as a leaf of the value tree.
#pragma once

#include "kov_core/std/tarray.h"
#include "serialization_dom/tvsavalueelement.h"

namespace ksa {

/// Leaf element holding a block of raw bytes; type name "RawByteArray".
class cVSARawByteArray final
    : public tVSAValueElement<kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>> {
public:
    /// Holds a copy of value.
    explicit cVSARawByteArray(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& value);
    /// A copy of the size bytes at data; a null data gives an empty array.
    cVSARawByteArray(const char* data, unsigned int size);
    cVSARawByteArray(const cVSARawByteArray&) = default;
    cVSARawByteArray& operator=(const cVSARawByteArray&) = default;
    ~cVSARawByteArray() override;

    /// "RawByteArray".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "RawByteArray".
    [[nodiscard]] const char* typeName() const override;
    /// storeBlock with the bytes.
    void serialize(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSARawByteArray* isRawByteArray() const override { return this; }
    [[nodiscard]] cVSARawByteArray* isRawByteArray() override { return this; }
};

} // namespace ksa
