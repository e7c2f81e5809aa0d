// The writable byte view the library exports.
#include "kov_core/std/tarrayref.h"

namespace kstd {

template class tArrayRef<char, tArrayByteLevelTraits<char>>;
template class tArraySearchBase<tArrayRef, char, tArrayByteLevelTraits<char>>;

} // namespace kstd
