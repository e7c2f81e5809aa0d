// Stream-style appending to an 8-bit string.
#include "kov_core/std/casciistringstream.h"

#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"

namespace kstd {

namespace {
// Source position under which the null-text assertion is reported.
constexpr const char* streamSource = "kov_core/std/casciistringstream";
constexpr unsigned int nullTextLine = 24;
} // namespace

cAsciiString& operator<<(cAsciiString& s, std::int64_t value) {
    cNumberConversion::toString(s, value, cNumberConversionFormat(10));
    return s;
}

cAsciiString& operator<<(cAsciiString& s, const char* text) {
    if (text == nullptr)
        cSTDExceptions::throwAssertionFailed("sCat != 0", streamSource, nullTextLine);
    return s += text;
}

cAsciiString& operator<<(cAsciiString& s, const cAsciiString& text) { return s += text; }

} // namespace kstd
