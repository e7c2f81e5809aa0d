// Type references: only the virtual destructor lives here.
#include "kov_core/sa/cabstracttypereference.h"

namespace ksa {

cAbstractTypeReference::~cAbstractTypeReference() = default;

} // namespace ksa
