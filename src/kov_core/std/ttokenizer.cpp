// The tokenizer instances the library exports (8-bit text, UTF-8 bytes, 8-bit specials over
// a byte view, Unicode strings) and the escape removal behind removeQuotes.
#include "kov_core/std/ttokenizer.h"

namespace kstd {

template class tTokenizer<tConstArrayRef<char, tArrayAsciiStringTraits<char>>, cAsciiString>;
template class tTokenizer<tConstArrayRef<char, tArrayByteLevelTraits<char>>,
                          tArray<char, tArrayByteLevelTraits<char>>>;
template class tTokenizer<tConstArrayRef<char, tArrayByteLevelTraits<char>>, cAsciiString>;
template class tTokenizer<kucs::cString, kucs::cString>;

namespace {

template <class T, class Traits>
void removeEscapes(tArray<T, Traits>& text, const T* quote, unsigned int n) {
    if (n == 0)
        return;
    unsigned int from = 0;
    for (;;) {
        bool found = false;
        const unsigned int r = text.find(quote, n, found, from, 0);
        if (!found)
            return;
        text.erase(r, n);
        // An escaped escape stays as one literal escape and is not looked at again.
        from = text.isEqual(quote, r, n) ? r + n : r;
    }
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
