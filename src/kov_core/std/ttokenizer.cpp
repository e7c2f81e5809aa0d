// The tokenizer instances the library exports (8-bit text, UTF-8 bytes, 8-bit specials over
// a byte view, Unicode strings) and the escape removal behind removeQuotes.
#include "kov_core/std/ttokenizer.h"

#include <cstring>

namespace kstd {

template class tTokenizer<tConstArrayRef<char, tArrayAsciiStringTraits<char>>, cAsciiString>;
template class tTokenizer<tConstArrayRef<char, tArrayByteLevelTraits<char>>,
                          tArray<char, tArrayByteLevelTraits<char>>>;
template class tTokenizer<tConstArrayRef<char, tArrayByteLevelTraits<char>>, cAsciiString>;
template class tTokenizer<kucs::cString, kucs::cString>;

namespace {

/// One pass, compacting in place: the text before the read position is written behind it
/// and never searched again, so k escapes cost O(length), not O(k x length).
template <class T, class Traits>
void removeEscapes(tArray<T, Traits>& text, const T* quote, unsigned int n) {
    if (n == 0)
        return;
    const unsigned int length = text.length();
    unsigned int read = 0;
    unsigned int write = 0;
    for (;;) {
        bool found = false;
        const unsigned int r = read < length ? text.find(quote, n, found, read, 0) : length;
        const unsigned int end = found ? r : length;
        if (end > read && write != read)
            std::memmove(text.data() + write, text.data() + read, (end - read) * sizeof(T));
        write += end - read;
        if (!found)
            break;
        read = r + n; // the escape is dropped
        // An escaped escape stays as one literal escape and is not looked at again.
        if (text.isEqual(quote, read, n)) {
            std::memmove(text.data() + write, text.data() + read, n * sizeof(T));
            write += n;
            read += n;
        }
    }
    text.truncate(write);
}

} // namespace

void removeEscapeText(tArray<char, tArrayAsciiStringTraits<char>>& text, const char* quote,
                      unsigned int n) {
    removeEscapes(text, quote, n);
}

void removeEscapeText(tArray<unsigned int, tArrayByteLevelTraits<unsigned int>>& text,
                      const unsigned int* quote, unsigned int n) {
    removeEscapes(text, quote, n);
}

} // namespace kstd
