// The binding interface of interpreters.
#include "kov_sl/core/cabstractbinding.h"

namespace ksl {

cAbstractBinding::~cAbstractBinding() = default;

} // namespace ksl
