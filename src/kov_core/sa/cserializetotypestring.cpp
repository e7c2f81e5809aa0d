// The type-string writer: one type-name text per stored primitive.
#include "kov_core/sa/cserializetotypestring.h"

#include "kov_core/sa/typename.h"
#include "kov_core/std/cstdexceptions.h"

namespace ksa {

void cSerializeToTypeString::storeType(const char* name) {
    if (!mTypeString.empty())
        mTypeString += ", ";
    mTypeString += name;
}

void cSerializeToTypeString::storeBlock(const char*, unsigned int) { storeType("char*"); }

void cSerializeToTypeString::store(const kucs::cString&) { storeType(typeName<kucs::cString>()); }

void cSerializeToTypeString::store(const kstd::cAsciiString&) {
    storeType(typeName<kstd::cAsciiString>());
}

void cSerializeToTypeString::store(double) { storeType(typeName<double>()); }

void cSerializeToTypeString::store(bool) { storeType(typeName<bool>()); }

void cSerializeToTypeString::store(std::int64_t) { storeType(typeName<std::int64_t>()); }

void cSerializeToTypeString::store(std::uint64_t) { storeType(typeName<std::uint64_t>()); }

void cSerializeToTypeString::store(int) { storeType(typeName<int>()); }

void cSerializeToTypeString::store(unsigned int) { storeType(typeName<unsigned int>()); }

void cSerializeToTypeString::store(short) { storeType(typeName<short>()); }

void cSerializeToTypeString::store(unsigned short) { storeType(typeName<unsigned short>()); }

void cSerializeToTypeString::store(signed char) { storeType(typeName<signed char>()); }

void cSerializeToTypeString::store(unsigned char) { storeType(typeName<unsigned char>()); }

void cSerializeToTypeString::rewind() { mTypeString.clear(); }

void cSerializeToTypeString::clear() { mTypeString.clear(); }

cContextRef cSerializeToTypeString::newContext(const char*) {
    kstd::cSTDExceptions::throwUnsupportedOperation("cSerializeToTypeString::newContext(...)");
}

void cSerializeToTypeString::releaseCurrentContext() {}

cAbstractSerializer& cSerializeToTypeString::newLabel(const kstd::cAsciiString&) { return *this; }

kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> cSerializeToTypeString::data() {
    kstd::cSTDExceptions::throwUnsupportedOperation("cSerializeToTypeString::data()");
}

void cSerializeToTypeString::swapData(
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& array) {
    array.setSize(0);
    array.append(mTypeString.c_str(), mTypeString.length());
}

} // namespace ksa
