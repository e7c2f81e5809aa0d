// The component "lcJournal": its model of log kinds and the forwarding to the logger.
#include "ccomponent.h"

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "lib_logger/cloggermsgformat.h"

namespace kjournal {

/// Hands every message assigned to one kind node to the logger under that kind.
class cComponent::cKindForwarder : public krmi::cConnectable {
public:
    cKindForwarder(const kucs::cString& kind, cLogger& logger) : msKind(kind), mLogger(logger) {}

    piVoid sltMessage(const kucs::cLIMessage& message) {
        mLogger.log(msKind, message, "UnknownFile", 0, 0);
        return {};
    }

private:
    kucs::cString msKind;
    cLogger& mLogger;
};

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame),
      mModel(mgr, "lcJournal", kmva::cDMDataModel::RegisterAtRoot) {
    const cLoggerMsgFormat kinds; // the kind names in the order of the kind table
    for (unsigned int i = 0; i < kinds.kindCount(); ++i)
        mKinds.push_back(std::make_unique<tKindNode>(kinds.kindName(i).ascii('?')));
    mpRecord = std::make_unique<tRecordNode>("LogMsg");
    mpLogger = std::make_unique<cLogger>("UI");

    moduleInfo().setName("lcJournal");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Component to use Logger.");
    mModel.setComponent(*this);
    for (const auto& node : mKinds)
        mModel.addNode(*node);
    mModel.addNode(*mpRecord);

    for (const auto& node : mKinds) {
        auto forwarder = std::make_unique<cKindForwarder>(
            kucs::cString(node->name(), '?'), *mpLogger);
        node->sigValueChanged().connect(krmi::slotCall(*forwarder, &cKindForwarder::sltMessage), 1);
        mForwarders.push_back(std::move(forwarder));
    }
    mpRecord->sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltRecord), 1);
    addInterface(*mpLogger);
}

cComponent::~cComponent() {
    mForwarders.clear();
    removeInterface(*mpLogger);
    mpLogger.reset();
    mpRecord.reset();
    while (!mKinds.empty())
        mKinds.pop_back();
}

bool cComponent::explicitLocal() const { return true; }

piVoid cComponent::sltRecord(const cLogMsg& record) {
    mpLogger->sigLogMessage(record.LogSource, record.ModelNode, record.LIMessage,
                            record.Filename, record.LineNumber, record.colorRGB);
    return {};
}

} // namespace kjournal
