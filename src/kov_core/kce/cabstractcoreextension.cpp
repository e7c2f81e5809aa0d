// The core-extension interface: the default list of served names.
#include "kov_core/kce/cabstractcoreextension.h"

namespace kce {

cAbstractCoreExtension::cAbstractCoreExtension() = default;

cAbstractCoreExtension::~cAbstractCoreExtension() = default;

void cAbstractCoreExtension::provides(kstd::tVector<kstd::cAsciiString>&) const {}

} // namespace kce
