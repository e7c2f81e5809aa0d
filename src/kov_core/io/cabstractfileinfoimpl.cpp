// Out-of-line destructor of the file-information implementation interface.
#include "kov_core/io/cabstractfileinfoimpl.h"

namespace kio {

cAbstractFileInfoImpl::~cAbstractFileInfoImpl() = default;

} // namespace kio
