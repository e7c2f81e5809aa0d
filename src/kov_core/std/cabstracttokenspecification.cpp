// Out-of-line anchor of cAbstractTokenSpec's virtual table.
#include "kov_core/std/cabstracttokenspecification.h"

namespace kstd {

cAbstractTokenSpec::~cAbstractTokenSpec() = default;

} // namespace kstd
