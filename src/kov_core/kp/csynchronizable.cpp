// Out-of-line destructor of the synchronizable base.
#include "kov_core/kp/csynchronizable.h"

namespace kp {

cSynchronizable::~cSynchronizable() = default;

} // namespace kp
