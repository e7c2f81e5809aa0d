// Stream operators of piVoid: the empty value adds nothing to a stream and reads nothing.
#pragma once

#include "kov_core/rmi/pivoid.h"

namespace ksa {

class cAbstractSerializer;
class cAbstractDeserializer;

/// Stores nothing; returns s.
inline cAbstractSerializer& operator>>(const piVoid&, cAbstractSerializer& s) noexcept { return s; }
/// Loads nothing; returns d.
inline cAbstractDeserializer& operator<<(piVoid&, cAbstractDeserializer& d) noexcept { return d; }

} // namespace ksa
