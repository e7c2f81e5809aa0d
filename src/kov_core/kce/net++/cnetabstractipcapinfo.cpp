// The IP capability base.
#include "kov_core/kce/net++/cnetabstractipcapinfo.h"

namespace kce {

cNetAbstractIPCapInfo::~cNetAbstractIPCapInfo() = default;

} // namespace kce
