// The array instances the library exports: byte array, 8-bit string base, code points and
// UTF-16 buffers. Users get them from here instead of instantiating them again.
#include "kov_core/std/tarray.h"

namespace kstd {

template class tArray<char, tArrayByteLevelTraits<char>>;
template class tArray<char, tArrayAsciiStringTraits<char>>;
template class tArray<unsigned int, tArrayByteLevelTraits<unsigned int>>;
template class tArray<unsigned short, tArrayByteLevelTraits<unsigned short>>;
template class tArraySearchBase<tArray, char, tArrayByteLevelTraits<char>>;
template class tArraySearchBase<tArray, char, tArrayAsciiStringTraits<char>>;
template class tArraySearchBase<tArray, unsigned int, tArrayByteLevelTraits<unsigned int>>;
template class tArraySearchBase<tArray, unsigned short, tArrayByteLevelTraits<unsigned short>>;

} // namespace kstd
