// The value holder of the elementary script types.
#include "kov_sl/objects/cgenericobject.h"

namespace ksl {

cGenericObject::~cGenericObject() = default;

void cGenericObject::setVarData(const tVarData& data) { mData = data; }

} // namespace ksl
