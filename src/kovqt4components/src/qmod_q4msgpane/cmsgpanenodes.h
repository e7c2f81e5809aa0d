// cMsgPaneNodes: the 21 nodes of the message view's data model "q4MsgPane", which the
// component publishes and the message tree widget reads.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

namespace kmva {
class cDMDataModel;
}

namespace kq4msgpane {

/// Owns the model nodes (made with their node defaults); no model. Main work queue only.
struct cMsgPaneNodes {
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tLimitNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

    cMsgPaneNodes();
    cMsgPaneNodes(const cMsgPaneNodes&) = delete;
    cMsgPaneNodes& operator=(const cMsgPaneNodes&) = delete;
    ~cMsgPaneNodes();

    /// Adds the nodes to model in the order of the members.
    void addTo(kmva::cDMDataModel& model);

    tVoidNode clear;
    tVoidNode restoreDefaults; ///< "default"
    tBoolNode loglevelMessageOn;
    tBoolNode loglevelWarningOn;
    tBoolNode loglevelErrorOn;
    tBoolNode loglevelDevelErrorOn;
    tBoolNode loglevelDebugOn;
    tBoolNode loglevelInvisibleOn;
    tBoolNode showTimestamp;
    tBoolNode showCount;
    tBoolNode showTargetTimestamp;
    tBoolNode showFilename;
    tBoolNode showLineNumber;
    tBoolNode showLoglevel;
    tBoolNode showIndentLevel;
    tBoolNode showLogSource;
    tBoolNode msgIconsOn;
    tBoolNode policyTreeExpanded;
    tLimitNode policyMaxMsgNumber;
    tLimitNode policyMaxIndentLevel;
    tBoolNode boLoopBackPIDBG;
};

} // namespace kq4msgpane
