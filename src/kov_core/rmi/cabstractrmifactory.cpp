// krmi::cAbstractRMIFactory: the out-of-line destructor of the proxy factory interface.
#include "kov_core/rmi/cabstractrmifactory.h"

namespace krmi {

cAbstractRMIFactory::~cAbstractRMIFactory() = default;

} // namespace krmi
