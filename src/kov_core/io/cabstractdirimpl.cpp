// Out-of-line members of the directory-listing implementation interface.
#include "kov_core/io/cabstractdirimpl.h"

namespace kio {

cAbstractDirImpl::cAbstractDirImpl(const cFs&, const kucs::cString&) {}

cAbstractDirImpl::~cAbstractDirImpl() = default;

} // namespace kio
