// The bridge client's data model.
#include "kov_cc/kov_bridge/client/cmodelinterface.h"

cModelInterface::cModelInterface(kcs::cModuleMgr& mgr, const kstd::cAsciiString& name)
    : kmva::cDMDataModel(mgr, name, RegisterAtRoot) {
    addNodes();
}

cModelInterface::cModelInterface(kcs::cModuleMgr& mgr)
    : kmva::cDMDataModel(mgr, "unregistered", RegisterNever) {
    addNodes();
}

cModelInterface::~cModelInterface() = default;

void cModelInterface::addNodes() {
    addNode(connectTo);
    addNode(netWatchEnabled);
    addNode(netWatchInterval);
    addNode(connected);
}
