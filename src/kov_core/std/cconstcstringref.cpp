// The C-string reference: length, checked access and the read-only proxy operations.
#include "kov_core/std/cconstcstringref.h"

#include "kov_core/std/arraychecks.h"
#include "kov_core/std/cstdexceptions.h"

#include <cstring>

namespace kstd {

namespace {
constexpr const char* cFile = "kov_core/std/cconstcstringref";
}

cConstCStringRef::cConstCStringRef(const char* p) : mpCStyleStringRef(p), miLength(0) {
    KSTD_ASSERT(mpCStyleStringRef != 0, cFile);
    miLength = static_cast<unsigned int>(std::strlen(p));
}

cConstCStringRef::cConstCStringRef(const char* p, unsigned int n)
    : mpCStyleStringRef(p), miLength(n) {
    KSTD_ASSERT(mpCStyleStringRef != 0, cFile);
}

char cConstCStringRef::operator[](unsigned int i) const {
    KSTD_ASSERT(i < miLength, cFile);
    return mpCStyleStringRef[i];
}

const char& cConstCStringRef::proxyAt(unsigned int i) const {
    KSTD_ASSERT(i < miLength, cFile);
    return mpCStyleStringRef[i];
}

void cConstCStringRef::proxyCopyPartTo(char* dst, unsigned int pos, unsigned int n) const {
    checkRange(miLength, pos, n, "cConstCStringRef", "copyPartTo");
    if (n != 0)
        std::memcpy(dst, mpCStyleStringRef + pos, n);
}

const char* cConstCStringRef::proxyProvideData(unsigned int pos, unsigned int n) const {
    checkRange(miLength, pos, n, "cConstCStringRef", "provideData");
    return mpCStyleStringRef + pos;
}

} // namespace kstd
