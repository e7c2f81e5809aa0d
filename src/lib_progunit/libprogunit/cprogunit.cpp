// The host's device object: identity, data model, the debug lines of the device's reports,
// their re-emission and the logging of the device's own messages.
#include "lib_progunit/libprogunit/cprogunit.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "lib_progunit/ifprogunit/cprogunitexceptions.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "lib_progunit/libprogunit/clogmsg.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace {

constexpr const char* cProgUnitUnit = "lib_progunit/libprogunit/cprogunit";

/// Writes one debug item at line under the output's lock: with prefixed, "cProgUnit (<type>
/// / <custom> / <serial>): " first; then what body writes and a line break.
template <class tBody>
void debugItem(const cProgUnit& unit, unsigned int line, bool prefixed, const tBody& body) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cProgUnitUnit, line);
    if (prefixed)
        out << "cProgUnit (" << unit.name() << " / " << unit.customString() << " / "
            << unit.idString() << "): ";
    body(static_cast<kpi::cAbstractOut&>(out));
    out << "\n" << kpi::cAbstractOut::clearDebugMessage();
}

/// The debug line of a resource message: head, the quoted name, tail.
void resourceLine(const cProgUnit& unit, unsigned int line, const char* head,
                  const kstd::cAsciiString& sResourceName, const char* tail) {
    debugItem(unit, line, true, [&](kpi::cAbstractOut& out) {
        out << head << "\"" << sResourceName << "\"" << tail;
    });
}

} // namespace

kstd::cAsciiString knownDeviceText(const cProgUnit& device) {
    if (device.customString().empty())
        return device.name();
    kstd::cAsciiString text(device.customString());
    text += " (";
    text += device.name();
    text += ")";
    return text;
}

cLogMsg readDeviceLogRecord(const cByteArray& message) {
    cLogMsg record;
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(message, 0));
    d.findLabel("LogMessage");
    ksa::cContext context(d.getContext(nullptr));
    record.LogSource << d.findLabel("LogSource");
    record.ModelNode << d.findLabel("ModelNode");
    record.LIMessage << d.findLabel("LIMessage");
    record.Filename << d.findLabel("Filename");
    d.findLabel("LineNumber").load(record.LineNumber);
    d.findLabel("colorRGB").load(record.colorRGB);
    context.release();
    return record;
}

cByteArray deviceLogRecordBytes(const cLogMsg& record) {
    ksa::cSerializeBinary s;
    s.newLabel("LogMessage");
    ksa::cContext context(s.newContext("LogMessage"));
    s.newLabel("LogSource").store(record.LogSource);
    s.newLabel("ModelNode").store(record.ModelNode);
    s.newLabel("LIMessage");
    record.LIMessage >> s;
    s.newLabel("Filename").store(record.Filename);
    s.newLabel("LineNumber").store(record.LineNumber);
    s.newLabel("colorRGB").store(record.colorRGB);
    context.release();
    cByteArray bytes;
    s.swapData(bytes);
    return bytes;
}

cProgUnit::cProgUnit() {
    for (krmi::cAbstractSignal* signal :
         {static_cast<krmi::cAbstractSignal*>(&sigEDPropertiesChanged),
          static_cast<krmi::cAbstractSignal*>(&sigEDResourceRequest),
          static_cast<krmi::cAbstractSignal*>(&sigEDResourceReceive),
          static_cast<krmi::cAbstractSignal*>(&sigEDResourceChanged),
          static_cast<krmi::cAbstractSignal*>(&sigEDResourceFetch),
          static_cast<krmi::cAbstractSignal*>(&sigEDResourceCheck),
          static_cast<krmi::cAbstractSignal*>(&sigEDReceiveActionState),
          static_cast<krmi::cAbstractSignal*>(&sigEDReceiveMessage),
          static_cast<krmi::cAbstractSignal*>(&sigEDDeviceStateChanged),
          static_cast<krmi::cAbstractSignal*>(&sigEDLost)})
        signal->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cProgUnit::~cProgUnit() = default;

void cProgUnit::askLostReason() {
    if (isGone() || mLossAsked)
        return;
    mLossAsked = true;
    try {
        std::uint64_t flags = 0;
        kucs::cLIMessage state;
        std::uint32_t progress = 0;
        edRequestProgUnitState(flags, state, progress);
    } catch (const kstd::cAbstractException& e) {
        if (e.outOfMemoryCondition())
            throw;
        mpLostReason.reset(e.createObject());
    }
}

void cProgUnit::markLost() {
    if (isGone())
        return;
    askLostReason();
    mLost = true;
    sigEDLost();
}

void cProgUnit::markDisconnected() {
    if (isGone())
        return;
    mDisconnected = true;
    sigEDLost();
}

kmva::cDMDataModel& cProgUnit::model() {
    if (!mpModel)
        kstd::cSTDExceptions::throwAssertionFailed("mpModel != 0", cProgUnitUnit, __LINE__);
    return *mpModel;
}

const kmva::cDMDataModel& cProgUnit::model() const {
    if (!mpModel)
        kstd::cSTDExceptions::throwAssertionFailed("mpModel != 0", cProgUnitUnit, __LINE__);
    return *mpModel;
}

void cProgUnit::setModel(kstd::tAutoPtr<kmva::cDMDataModel> model) { mpModel = model; }

kucs::cString cProgUnit::modelString(const char* name) const {
    if (!mpModel)
        return {};
    kmva::cAbstractNodeUI* const node =
        mpModel->tryFindNode(name, kcs::cComponentAddr(0, 0), nullptr);
    if (!node)
        return {};
    const kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> view(*node);
    return view.value();
}

kucs::cString cProgUnit::autoConnectScriptName() const {
    return modelString("cfgAutoConnectScriptName");
}

kucs::cString cProgUnit::connectAddress() const { return modelString("cfgAutoConnectAddress"); }

bool cProgUnit::isGangDevice() const { return mType == "Gang"; }

kstd::cAsciiString cProgUnit::createInternKey(const kstd::cAsciiString& type,
                                              const kstd::cAsciiString& serial,
                                              const kstd::cAsciiString& custom) {
    kstd::cAsciiString key(type);
    key += "-";
    key += serial;
    key += "-";
    key += custom;
    return key;
}

kstd::cAsciiString cProgUnit::createInternKey(const cProgUnit& device) {
    return createInternKey(device.name(), device.idString(), device.customString());
}

void cProgUnit::connect(kcs::cAbstractInterface& deviceSide) {
    cProgUnitManagerInterface::connect(deviceSide);
    edGetDeviceInfo(mType, mSerial, mCustom);
}

void cProgUnit::edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                        const kstd::cAsciiString& sResourceName,
                                        const cByteArray& ba) {
    resourceLine(*this, __LINE__, "Requesting resource ", sResourceName, "");
    sigEDResourceRequest(sDocId, sResourceName, ba);
}

void cProgUnit::edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                                      const kstd::cAsciiString& sResourceName,
                                      const cByteArray& ba) {
    resourceLine(*this, __LINE__, "Checking resource ", sResourceName, "");
    sigEDResourceCheck(sDocId, bo, sResourceName, ba);
}

void cProgUnit::edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                        const kstd::cAsciiString& sResourceName,
                                        const cByteArray& ba) {
    resourceLine(*this, __LINE__, "Resource ", sResourceName, " has been changed!");
    sigEDResourceChanged(sDocId, sResourceName, ba);
}

void cProgUnit::edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                        const kstd::cAsciiString& sResourceName,
                                        const cByteArray& ba) {
    resourceLine(*this, __LINE__, "Resource ", sResourceName, " has been Receive!  ");
    sigEDResourceReceive(sDocId, sResourceName, ba);
}

void cProgUnit::edHandleResourceFetch(const kstd::cAsciiString& sDocId,
                                      const kstd::cAsciiString& sResourceName, cByteArray& ba) {
    resourceLine(*this, __LINE__, "Resource ", sResourceName, " has been Fetched!  ");
    sigEDResourceFetch(sDocId, sResourceName, ba);
}

void cProgUnit::edHandleReceiveActionState(const kstd::cAsciiString& sDocId,
                                           const std::uint64_t& iState) {
    debugItem(*this, __LINE__, true, [&](kpi::cAbstractOut& out) {
        out << "ActionState \"" << iState << "\" has been received!";
    });
    sigEDReceiveActionState(sDocId, iState);
}

void cProgUnit::edHandleReceiveMessage(const kstd::cAsciiString& sDocId,
                                       const cByteArray& baMessage) {
    if (sDocId.empty())
        showReceiveMessage(baMessage);
    sigEDReceiveMessage(sDocId, baMessage);
}

void cProgUnit::edHandleProgUnitStateChanged(std::uint64_t iFlags, const kucs::cLIMessage& msg,
                                             std::uint32_t iProgress) {
    sigEDDeviceStateChanged(iFlags, msg, iProgress);
    kstd::cAsciiString text;
    msg.untranslated(text);
    debugItem(*this, __LINE__, true, [&](kpi::cAbstractOut& out) {
        out << "state changed: " << text << " / "
            << "Progress: " << iProgress << "%"
            << " Flags: " << iFlags;
    });
}

void cProgUnit::edHandlePropertiesChanged(const kstd::cAsciiString& sPropertiesName) {
    if (sPropertiesName.empty()) {
        debugItem(*this, __LINE__, false,
                  [](kpi::cAbstractOut& out) { out << " ----------> requesting new info..."; });
        edGetDeviceInfo(mType, mSerial, mCustom);
    }
    sigEDPropertiesChanged(sPropertiesName);
}

void cProgUnit::showReceiveMessage(const cByteArray& baMessage) {
    if (!mpComponent)
        cProgUnitExceptions::throwNoComponent();
    kcs::cModuleMgr& mgr = mpComponent->moduleMgr();
    try {
        cLoggerHandlerModelNode(mgr).writeRecord(readDeviceLogRecord(baMessage));
    } catch (const kstd::cAbstractException& e) {
        // The message is lost; the user hears of it, the device does not.
        mgr.app().sigException(e);
    }
}

ksa::cAbstractSerializer& operator>>(const kstd::tSharedObject<cProgUnit>&,
                                     ksa::cAbstractSerializer&) {
    cSAExceptions::throwUnserializable(ksa::typeName<kstd::tSharedObject<cProgUnit>>());
}

ksa::cAbstractDeserializer& operator<<(kstd::tSharedObject<cProgUnit>&,
                                       ksa::cAbstractDeserializer&) {
    cSAExceptions::throwUnserializable(ksa::typeName<kstd::tSharedObject<cProgUnit>>());
}
