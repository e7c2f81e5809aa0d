// ksa::cVSARawByteArray: construction, type name and writing.
#include "serialization_dom/cvsarawbytearray.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

cVSARawByteArray::cVSARawByteArray(
    const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& value)
    : tVSAValueElement(value) {}

cVSARawByteArray::cVSARawByteArray(const char* data, unsigned int size)
    : tVSAValueElement(data == nullptr ? tBytes() : tBytes(data, size)) {}

cVSARawByteArray::~cVSARawByteArray() = default;

const char* cVSARawByteArray::stTypeName() noexcept { return "RawByteArray"; }

const char* cVSARawByteArray::typeName() const { return stTypeName(); }

void cVSARawByteArray::serialize(cAbstractSerializer& s) const {
    const auto& bytes = value();
    s.storeBlock(bytes.empty() ? nullptr : bytes.data(), bytes.length());
}

} // namespace ksa
