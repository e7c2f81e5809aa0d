// kmva::cDMVMMLogical and the node instances for windows this library exports.
#include "lib_vmmmva/cdmvmmlogical.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

namespace kmva {

template class tDMTypedUI<cVMMLogical, cBasicModelProperties>;
template class tGenericNode<cVMMLogical, cBasicModelProperties>;

cDMVMMLogical::~cDMVMMLogical() {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("lib_vmmmva/cdmvmmlogical", 21)
        << "cDMVMMLogical::~cDMVMMLogical()" << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

cDMVMMLogical::cDMVMMLogical(const kstd::cAsciiString& name, const cVMMLogical& window)
    : tGenericNode(name, window) {}

cDMVMMLogical::cDMVMMLogical(const kstd::cAsciiString& name, cAbstractVM& target,
                             std::uint32_t start, std::uint32_t size)
    : tGenericNode(name, cVMMLogical(target, start, size)) {}

cDMVMMLogical::cDMVMMLogical(cAbstractNodeUI& node) : tGenericNode(node) {}

cDMVMMLogical::cDMVMMLogical(cDMVMMLogical& other) : tGenericNode(other) {}

} // namespace kmva
