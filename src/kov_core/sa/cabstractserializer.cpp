// Writer interface: the type-independent defaults and file output (the free store operators
// are inline).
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

} // namespace ksa
