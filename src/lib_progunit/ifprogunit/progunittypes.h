// Value types that cross the programmer-device interface: the byte array that carries
// binary-serialized arguments, with its stream operators (slots publish and call by them).
#pragma once

#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"

/// Byte array of the device interface; its content is binary serialization written by the
/// side that fills it.
using cByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
