// UTF-8 with escaped bytes: invalid input bytes travel as the code points U+DC80..U+DCFF, so
// any byte string survives the trip into text and back.
#include "kov_core/ucs/systembytes.h"

#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/cucsexceptions.h"

namespace kucs {

namespace {

constexpr unsigned int cEscapeBase = 0xDC00;

/// Length of the valid UTF-8 sequence at p (n bytes available) and its code point in c;
/// 0 when the bytes there are no valid sequence.
unsigned int validSequence(const unsigned char* p, std::size_t n, unsigned int& c) {
    const unsigned int lead = p[0];
    unsigned int length = 0;
    unsigned char low = 0x80; // range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (n < length || p[1] < low || p[1] > high)
        return 0;
    for (unsigned int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[k] & 0x3F);
    }
    return length;
}

} // namespace

cString fromSystemBytes(std::string_view bytes) {
    cString text;
    if (bytes.empty())
        return text;
    const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // At most one code point per byte: one block, filled in place.
    (void)text.appendElements(static_cast<unsigned int>(n));
    unsigned int* out = text.data();
    unsigned int* const begin = out;
    for (std::size_t i = 0; i < n;) {
        unsigned int c = p[i];
        unsigned int length = 1;
        if (c >= 0x80) {
            length = validSequence(p + i, n - i, c);
            if (length == 0) {
                c = cEscapeBase + p[i];
                length = 1;
            }
        }
        *out++ = c;
        i += length;
    }
    text.truncate(static_cast<unsigned int>(out - begin));
    return text;
}

std::string systemBytes(const cString& text, char replacement) {
    std::string bytes;
    bytes.reserve(text.length());
    for (unsigned int i = 0; i < text.length(); ++i) {
        const unsigned int c = text[i];
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= cEscapeBase + 0x80 && c <= cEscapeBase + 0xFF) {
            bytes += static_cast<char>(c - cEscapeBase);
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            if (replacement == 0)
                cUCSExceptions::throwNoUTF8Form(c);
            bytes += replacement;
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace kucs
