// The read-only view instances the library exports: byte view, text view and the 16-bit
// view that the UTF-16 decoder reads.
#include "kov_core/std/tconstarrayref.h"

namespace kstd {

template class tConstArrayRef<char, tArrayByteLevelTraits<char>>;
template class tConstArrayRef<char, tArrayAsciiStringTraits<char>>;
template class tConstArrayRef<unsigned short, tArrayByteLevelTraits<unsigned short>>;
template class tArraySearchBase<tConstArrayRef, char, tArrayByteLevelTraits<char>>;
template class tArraySearchBase<tConstArrayRef, char, tArrayAsciiStringTraits<char>>;
template class tArraySearchBase<tConstArrayRef, unsigned short,
                                tArrayByteLevelTraits<unsigned short>>;

} // namespace kstd
