// The writable byte view the library exports.
// Parallel to tconstarrayref.h on purpose: the writable view of tarrayref.h offers the same
// reading operations as the read-only one, each for its own constness.
#include "kov_core/std/tarrayref.h"

namespace kstd {

template class tArrayRef<char, tArrayByteLevelTraits<char>>;
template class tArraySearchBase<tArrayRef, char, tArrayByteLevelTraits<char>>;

} // namespace kstd
