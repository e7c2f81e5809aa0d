// kmva::cDMVMMPhysical and the node instances for physical buffers this library exports.
#include "lib_vmmmva/cdmvmmphysical.h"

namespace kmva {

template class tDMTypedUI<cVMMPhysical, cBasicModelProperties>;
template class tGenericNode<cVMMPhysical, cBasicModelProperties>;

cDMVMMPhysical::cDMVMMPhysical(const kstd::cAsciiString& name, const cVMMPhysical& buffer)
    : tGenericNode(name, buffer) {}

cDMVMMPhysical::cDMVMMPhysical(const kstd::cAsciiString& name) : tGenericNode(name) {}

cDMVMMPhysical::cDMVMMPhysical(cAbstractNodeUI& node) : tGenericNode(node) {}

cDMVMMPhysical::cDMVMMPhysical(cDMVMMPhysical& other) : tGenericNode(other) {}

} // namespace kmva
