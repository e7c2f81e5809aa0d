// cUTF8StringTokenizerContext: specials encoded to UTF-8 once, when they are added.
#include "kov_core/std/cutf8stringtokenizercontext.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cendecutf8.h"

#include <cstring>

namespace kstd {

namespace {

cUTF8StringTokenizerContext::tByteArray utf8(const kucs::cString& text) {
    cUTF8StringTokenizerContext::tByteArray bytes;
    kucs::cEnDecUTF8 encoder;
    encoder.encode(text, bytes);
    return bytes;
}

cUTF8StringTokenizerContext::tByteArray bytesOf(const char* text) {
    KSTD_ASSERT(text != 0, "kov_core/std/cutf8stringtokenizercontext");
    return cUTF8StringTokenizerContext::tByteArray(text,
                                                   static_cast<unsigned int>(std::strlen(text)));
}

} // namespace

cUTF8StringTokenizerContext::~cUTF8StringTokenizerContext() = default;

cAbstractTokenSpec& cUTF8StringTokenizerContext::addKey(const kucs::cString& text,
                                                        unsigned int id) {
    return tBase::addKey(utf8(text), id, 0);
}

cAbstractTokenSpec& cUTF8StringTokenizerContext::addKey(const char* text, unsigned int id) {
    return tBase::addKey(bytesOf(text), id, 0);
}

cAbstractTokenSpec& cUTF8StringTokenizerContext::addSeparator(const kucs::cString& text) {
    return tBase::addSeparator(utf8(text), 0);
}

cAbstractTokenSpec& cUTF8StringTokenizerContext::addSeparator(const char* text) {
    return tBase::addSeparator(bytesOf(text), 0);
}

void cUTF8StringTokenizerContext::setSingleQuote(const kucs::cString& quote) {
    tBase::setSingleQuote(utf8(quote));
}

} // namespace kstd
