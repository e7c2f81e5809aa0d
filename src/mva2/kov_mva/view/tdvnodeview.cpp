// The node views the library exports: void, bool, 64-bit int and Unicode string nodes.
#include "mva2/kov_mva/view/tdvnodeview.h"

namespace kmva {

template class tDVNodeView<tGenericNode<piVoid, cBasicModelProperties>>;
template class tDVNodeView<tGenericNode<bool, cBasicModelProperties>>;
template class tDVNodeView<tGenericNode<std::int64_t, cRangeModelProperties>>;
template class tDVNodeView<tGenericNode<kucs::cString, cIndexModelProperties>>;

} // namespace kmva
