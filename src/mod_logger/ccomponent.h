// kjournal::cComponent: the component "lcJournal", the single collection point of log
// records. Code anywhere logs by assigning to the nodes of its data model; it hands each
// value to the consumers of "Logger-Interface" through its cLogger.
#pragma once

#include "lib_logger/logger/clogger.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "lib_progunit/libprogunit/clogmsg.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <memory>
#include <vector>

namespace ksa {
class cReferenceFrame;
}

namespace kjournal {

/// Owns the data model "lcJournal" (registered at the view manager's root) with one message
/// node per log kind, in the kind table's order, and the record node "LogMsg"; owns the
/// logger "UI", published as its (not owned) interface. Every value assigned to a kind node
/// K goes to cLogger::log(K, message, "UnknownFile", 0, 0); every record assigned to
/// "LogMsg" is emitted as it is through the logger's sigLogMessage. What a consumer throws
/// reaches the code that assigned the value. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    using tKindNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
    using tRecordNode = kmva::tGenericNode<cLogMsg, kmva::cBasicModelProperties>;

    /// Reads no parameters.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// Destroys the logger, the record node, the kind nodes from the last to the first,
    /// then the model.
    ~cComponent() override;

    /// True: never offered to another process.
    [[nodiscard]] bool explicitLocal() const override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] cLogger& logger() noexcept { return *mpLogger; }

private:
    class cKindForwarder;

    piVoid sltRecord(const cLogMsg& record);

    kmva::cDMDataModel mModel;
    std::vector<std::unique_ptr<tKindNode>> mKinds;
    std::unique_ptr<tRecordNode> mpRecord;
    std::unique_ptr<cLogger> mpLogger;
    std::vector<std::unique_ptr<cKindForwarder>> mForwarders;
};

} // namespace kjournal
