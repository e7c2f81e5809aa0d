// The exception factory interface has nothing but its destructor out of line.
#include "kov_core/std/cabstractexceptionfactory.h"

namespace kstd {

cAbstractExceptionFactory::~cAbstractExceptionFactory() = default;

} // namespace kstd
