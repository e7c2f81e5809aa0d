// The typed nodes this library exports: byte array, 64-bit integer, bool, double, string
// and the valueless trigger.
#include "mva2/kov_mva/model/tgenericnode.h"

#include "kov_core/std/bytearrayserialization.h"

namespace kmva {

template class tDMTypedUI<kstd::tArray<char>, cIndexModelProperties>;
template class tDMTypedUI<std::int64_t, cRangeModelProperties>;
template class tDMTypedUI<bool, cBasicModelProperties>;
template class tDMTypedUI<double, cDRangeModelProperties>;
template class tDMTypedUI<kucs::cString, cIndexModelProperties>;
template class tDMTypedUI<piVoid, cBasicModelProperties>;
template class tGenericNode<kstd::tArray<char>, cIndexModelProperties>;
template class tGenericNode<std::int64_t, cRangeModelProperties>;
template class tGenericNode<bool, cBasicModelProperties>;
template class tGenericNode<double, cDRangeModelProperties>;
template class tGenericNode<kucs::cString, cIndexModelProperties>;
template class tGenericNode<piVoid, cBasicModelProperties>;

} // namespace kmva
