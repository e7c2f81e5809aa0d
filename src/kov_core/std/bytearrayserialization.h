// Byte arrays through the serializers: the grow step and the bytes as one raw block,
// labelled "Grow" and "Data" unless the stream prefers no labels.
#pragma once

#include "kov_core/std/tarray.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kstd {

/// Writes the grow step (unsigned 32-bit) and the elements as one raw block (an empty array
/// writes an empty block), each under its label ("Grow", "Data") unless s prefers no labels.
/// The fit-on-erase flag is not stored. Returns s.
ksa::cAbstractSerializer& operator>>(const tArray<char, tArrayByteLevelTraits<char>>& array,
                                     ksa::cAbstractSerializer& s);

/// Reads what operator>> wrote. The target ends with the stored bytes, the stored grow
/// step clamped to 18 at most (the largest step the system uses for its own arrays) and
/// fit-on-erase true; it changes only when the whole record was read. Returns d.
ksa::cAbstractDeserializer& operator<<(tArray<char, tArrayByteLevelTraits<char>>& array,
                                       ksa::cAbstractDeserializer& d);

} // namespace kstd
