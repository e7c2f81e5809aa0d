// cModelInterface: the bridge client's data model: target address, net watch and the
// connection state, for forms that show and edit the connection.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

namespace kcs {
class cModuleMgr;
}

/// Owns its four nodes, added in this order: "ConnectTo" (text), "NetWatchEnabled",
/// "NetWatchInterval" (ms) and "Connected".
class cModelInterface : public kmva::cDMDataModel {
public:
    /// Registered under the view manager's root with name.
    cModelInterface(kcs::cModuleMgr& mgr, const kstd::cAsciiString& name);
    /// Named "unregistered" and never registered.
    explicit cModelInterface(kcs::cModuleMgr& mgr);
    ~cModelInterface() override;

    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> connectTo{"ConnectTo"};
    kmva::tGenericNode<bool, kmva::cBasicModelProperties> netWatchEnabled{"NetWatchEnabled", false};
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> netWatchInterval{
        "NetWatchInterval", 100};
    kmva::tGenericNode<bool, kmva::cBasicModelProperties> connected{"Connected", false};

private:
    void addNodes();
};
