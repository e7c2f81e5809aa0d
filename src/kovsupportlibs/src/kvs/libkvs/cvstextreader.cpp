// cVSTextReader: scanning, keyword comparison and UTF-8 decoding of text pieces.
#include "kvs/libkvs/cvstextreader.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tconstarrayref.h"

void cVSTextReader::skipTo(const char* stops) noexcept {
    while (mPos < mLength) {
        const char c = mText[mPos];
        if (c == '\n' || c == '\r')
            return;
        for (const char* s = stops; *s != 0; ++s) {
            if (c == *s)
                return;
        }
        ++mPos;
    }
}

kucs::cString cVSTextReader::decode(unsigned int from, unsigned int to) const {
    kucs::cString out;
    if (to <= from)
        return out;
    const kstd::cConstCStringRef bytes(mText + from, to - from);
    out.fromUTF8(kstd::tConstArrayRef<char>(bytes, 0, to - from));
    return out;
}

bool cVSTextReader::equalsUpper(unsigned int from, unsigned int to, const char* keyword) const {
    unsigned int i = from;
    for (; *keyword != 0; ++keyword, ++i) {
        if (i >= to || kstd::cAsciiString::upperCase(mText[i]) != *keyword)
            return false;
    }
    return i == to;
}
