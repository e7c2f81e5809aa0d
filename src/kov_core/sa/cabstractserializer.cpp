// Writer interface: the type-independent defaults and the free store operators.
#include "kov_core/sa/cabstractserializer.h"

#include "kov_core/sa/filereplace.h"

namespace ksa {

cAbstractSerializer::~cAbstractSerializer() = default;

void cAbstractSerializer::store(short value) { store(static_cast<int>(value)); }

void cAbstractSerializer::store(unsigned short value) { store(static_cast<unsigned int>(value)); }

void cAbstractSerializer::storeToFile(const kucs::cString& fileName) {
    // Take the bytes first: a writer that refuses data() fails before any file is touched.
    const kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> bytes = data();
    writeFileReplacing(fileName, bytes);
}

cAbstractSerializer& operator>>(unsigned short value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(short value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(unsigned int value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(int value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(std::uint64_t value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(std::int64_t value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(bool value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(unsigned char value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(signed char value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

cAbstractSerializer& operator>>(double value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

} // namespace ksa
