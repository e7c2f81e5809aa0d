// Context data base: only the virtual destructor lives here.
#include "kov_core/sa/cabstractcontextdata.h"

namespace ksa {

cAbstractContextData::~cAbstractContextData() = default;

} // namespace ksa
