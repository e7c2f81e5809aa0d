// The tokenizer context instances the library exports: 8-bit text, UTF-8 bytes and
// Unicode strings.
#include "kov_core/std/ttokenizercontext.h"

namespace kstd {

template class tTokenizerContext<cAsciiString>;
template class tTokenizerContext<tArray<char, tArrayByteLevelTraits<char>>>;
template class tTokenizerContext<kucs::cString>;

} // namespace kstd
