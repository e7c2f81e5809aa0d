// Construction of the exception base: texts are cut to their fields silently.
#include "kov_core/std/cabstractexception.h"

#include <cstring>

namespace kstd {

namespace {
void copyCut(char* dst, const char* src, std::size_t max) {
    std::memset(dst, 0, max + 1);
    if (src)
        std::strncpy(dst, src, max);
}
} // namespace

cAbstractException::cAbstractException(const char* what, Type type, const char* file,
                                       unsigned int line)
    : mSourceLine(line), mType(type) {
    copyCut(mSourceFile, file, sizeof(mSourceFile) - 1);
    copyCut(mWhat, what, sizeof(mWhat) - 1);
}

cAbstractException::~cAbstractException() = default;

} // namespace kstd
