// The byte search behind the byte-level and ASCII-string traits: Boyer-Moore-Horspool on
// byte pairs for the usual short needles, glibc's linear-time two-way search for long ones.
#include "kov_core/std/tarraytraits.h"

#include <string.h>

namespace kstd {

namespace {

/// Needles up to this length use Horspool; its worst case is length x haystack comparisons.
constexpr unsigned int cHorspoolMaxNeedle = 256;

/// Hash of the byte pair ending at p (p[-1], p[0]).
inline unsigned char pairHash(const unsigned char* p) {
    return static_cast<unsigned char>(p[0] - (p[-1] << 3));
}

/// Boyer-Moore-Horspool for needles of 3 to 256 bytes, shifting on the last byte pair of the
/// window instead of the last byte: with a pair, shifts stay long on small alphabets (text).
/// last[h] is the largest i in [1, n - 1] whose needle pair (i - 1, i) hashes to h, so the
/// window may shift by n - 1 - last[h] without passing a match; 0 (absent) shifts n - 1.
const char* horspool(const unsigned char* hay, unsigned int hayLength, const unsigned char* pat,
                     unsigned int n) {
    const unsigned int m1 = n - 1;
    unsigned char last[256] = {};
    for (unsigned int i = 1; i < m1; ++i)
        last[pairHash(pat + i)] = static_cast<unsigned char>(i);
    // After a failed comparison at a window whose last pair hashes like the needle's end,
    // shift to the next needle pair with that hash.
    const unsigned char endHash = pairHash(pat + m1);
    const unsigned int mismatchShift = m1 - last[endHash];
    last[endHash] = static_cast<unsigned char>(m1);

    // i indexes the last byte of the current window. Over pairs that do not occur in the
    // needle the step is the constant m1, which keeps the loop independent of the loads.
    std::size_t i = m1;
    for (;;) {
        unsigned int at;
        while ((at = last[pairHash(hay + i)]) == 0) {
            i += m1;
            if (i >= hayLength)
                return nullptr;
        }
        if (at == m1) {
            const unsigned char* window = hay + i - m1;
            if (std::memcmp(window, pat, n) == 0)
                return reinterpret_cast<const char*>(window);
            i += mismatchShift;
        } else {
            i += m1 - at;
        }
        if (i >= hayLength)
            return nullptr;
    }
}

} // namespace

const char* memmem(const char* haystack, unsigned int haystackLength, const char* needle,
                   unsigned int needleLength) noexcept {
    if (needleLength == 0)
        return haystack;
    if (haystackLength < needleLength)
        return nullptr;
    if (needleLength == 1)
        return static_cast<const char*>(
            std::memchr(haystack, static_cast<unsigned char>(*needle), haystackLength));
    if (needleLength > cHorspoolMaxNeedle)
        return static_cast<const char*>(::memmem(haystack, haystackLength, needle, needleLength));

    const auto* hay = reinterpret_cast<const unsigned char*>(haystack);
    const auto* pat = reinterpret_cast<const unsigned char*>(needle);
    if (needleLength == 2) {
        // Roll a window of two bytes through the haystack.
        const unsigned int wanted = (unsigned(pat[0]) << 8) | pat[1];
        unsigned int window = hay[0];
        for (unsigned int i = 1; i < haystackLength; ++i) {
            window = ((window << 8) | hay[i]) & 0xffff;
            if (window == wanted)
                return haystack + i - 1;
        }
        return nullptr;
    }
    return horspool(hay, haystackLength, pat, needleLength);
}

} // namespace kstd
