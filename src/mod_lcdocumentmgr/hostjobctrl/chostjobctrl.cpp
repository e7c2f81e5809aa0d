// The host job control: construction with its two resource controls, the action states and
// messages of the device, and the "ActionStop" at its end.
#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mod_lcdocumentmgr/hostjobctrl/cexceptionlog.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobsupport.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"

#include <cstring>

namespace {
const char* const cHostJobCtrlUnit = "mod_lcdocumentmgr/hostjobctrl/chostjobctrl";
using tSelf = cHostJobCtrl;
/// Data block size of every part the two controls send.
constexpr std::uint32_t cDataBlockSize = 0x20000;
} // namespace

cHostJobDocument::~cHostJobDocument() = default;

cVortaActionState::~cVortaActionState() = default;

void cVortaActionState::setActionState(std::uint64_t state) {
    kmva::cAbstractNodeUI& node =
        mDocument.dataModel().findNode("VortaActionState.iVrkState", kcs::cComponentAddr(0, 0));
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> view(node);
    view = static_cast<std::int64_t>(state);
}

cHostJobCtrl::cHostJobCtrl(kmva::cAbstractNodeUI& deviceNode, kcs::cModuleMgr& moduleMgr,
                           cHostJobDocument& document)
    : mDocument(document), mDMProgUnit(deviceNode), mModuleMgr(moduleMgr), mActionState(document),
      mProviderResourceCtrl(document, deviceNode, moduleMgr, cDataBlockSize),
      mDocResourceCtrl(document, deviceNode, moduleMgr, cDataBlockSize) {
    cProgUnit& device = deviceOf(mDMProgUnit);
    listen(device, true);
    showDeviceState(device);
}

void cHostJobCtrl::listen(cProgUnit& device, bool on) {
    if (!on) {
        device.sigEDReceiveActionState.disconnect(*this);
        device.sigEDReceiveMessage.disconnect(*this);
        device.sigEDLost.disconnect(*this);
        return;
    }
    device.sigEDReceiveActionState.connect(krmi::slotCall(*this, &tSelf::sltEDReceiveActionState),
                                           1);
    device.sigEDReceiveMessage.connect(krmi::slotCall(*this, &tSelf::sltEDReceiveMessage), 1);
    device.sigEDLost.connect(krmi::slotCall(*this, &tSelf::sltEDLost), 1);
}

bool cHostJobCtrl::hasDevice() const {
    return mDMProgUnit.isView() && mDMProgUnit.value() && !mDMProgUnit.value()->isGone();
}

void cHostJobCtrl::rebind(kmva::cAbstractNodeUI& deviceNode) {
    if (mDMProgUnit.isView() && mDMProgUnit.value())
        listen(*mDMProgUnit.value(), false);
    mDMProgUnit.setRef(&deviceNode);
    cProgUnit& device = deviceOf(mDMProgUnit);
    // In construction order: the provider control's slots run first.
    mProviderResourceCtrl.rebind(deviceNode);
    mDocResourceCtrl.rebind(deviceNode);
    listen(device, true);
    mpLostReason.reset();
    mDisconnected = false;
    showDeviceState(device);
    tellScriptDeviceChanged();
}

void cHostJobCtrl::showDeviceState(const cProgUnit& device) {
    using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
    kucs::cLIMessage text;
    const char* key = "$KTR$%device%: connected";
    if (device.isLost())
        key = "$KTR$%device%: lost";
    else if (device.isDisconnected())
        key = "$KTR$%device%: disconnected";
    text << key << kucs::cString(knownDeviceText(device), '?');
    mDocument.dataModel().codNode<tMessageNode>("sDeviceState", kmva::cDMDataModel::CodReuse) =
        text;
}

void cHostJobCtrl::tellScriptDeviceChanged() {
    ksl::cInterpreter* const script = mDocument.scriptInterpreter();
    const kstd::cAsciiString name("rsDeviceChanged");
    if (!script ||
        !script->globalScope().tryFindFunction(kstd::tConstArrayRef<char>(name, 0, name.length()), 0))
        return;
    try {
        callScript(mDocument, name.c_str(), tScriptArgs());
    } catch (const kstd::cAbstractException& e) {
        logFailure(e);
    }
}

piVoid cHostJobCtrl::sltEDLost() {
    // The device's own words on its loss (the connection's reason): a document that asks
    // after the device manager let it go hears them. A device the user disconnected has none.
    if (mDMProgUnit.isView() && mDMProgUnit.value() && mDMProgUnit.value()->isLost()) {
        if (const kstd::cAbstractException* why = mDMProgUnit.value()->lostReason())
            mpLostReason.reset(why->createObject());
    }
    // The loss is the device's state, not an action: "Last action" keeps the last action.
    if (mDMProgUnit.isView() && mDMProgUnit.value()) {
        mDisconnected = mDMProgUnit.value()->isDisconnected();
        showDeviceState(*mDMProgUnit.value());
    }
    tellScriptDeviceChanged();
    return {};
}

cHostJobCtrl::~cHostJobCtrl() {
    try {
        // At shutdown the device manager may have removed the device node already: there
        // is no device left to stop.
        if (!mDMProgUnit.isView() || !mDMProgUnit.value())
            return;
        const kstd::cAsciiString id = mDocument.uniqueId();
        deviceOf(mDMProgUnit).edActionCancel(id, "ActionStop");
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    } catch (...) {
        kpi::debugLine(cHostJobCtrlUnit, __LINE__, "Unknown error at ~cHostJobCtrl()!",
                       piStackTrace(128));
    }
}

cProgUnit& cHostJobCtrl::device() {
    if (hasDevice())
        return deviceOf(mDMProgUnit);
    const kstd::cAbstractException* why = mpLostReason.get();
    if (why == nullptr)
        why = mDocResourceCtrl.lastFailure();
    if (why == nullptr)
        why = mProviderResourceCtrl.lastFailure();
    cJobCtrlExceptions::throwDeviceGone(why);
}

void cHostJobCtrl::cancel() {
    mProviderResourceCtrl.cancel();
    mDocResourceCtrl.cancelAll();
}

piVoid cHostJobCtrl::sltRsStartBufferFetch(const kstd::cAsciiString& docId,
                                           const kstd::cAsciiString& identifier,
                                           const std::uint64_t& start, const std::uint64_t& size,
                                           const std::uint64_t& transferId) {
    return mDocResourceCtrl.proxySltRsStartBufferFetch(docId, identifier, start, size, transferId);
}

piVoid cHostJobCtrl::sltRsStartParamFetch(const kstd::cAsciiString& docId,
                                          const kstd::cAsciiString& identifier,
                                          const std::uint64_t& transferId) {
    return mDocResourceCtrl.proxySltRsStartParamFetch(docId, identifier, transferId);
}

piVoid cHostJobCtrl::sltEDReceiveActionState(const kstd::cAsciiString& docId,
                                             const std::uint64_t& state) {
    try {
        if (!mDocResourceCtrl.checkDocId(docId, "cHostJobCtrl::sltEDReceiveActionState"))
            return {};
        mActionState.setActionState(state);
        showLastAction(state);
    } catch (const kstd::cAbstractException& e) {
        logFailure(e);
    } catch (...) {
        traceFatal(cHostJobCtrlUnit, __LINE__, 47,
                   "Fatal unknown error at sltEDReceiveActionState!");
    }
    return {};
}

namespace {

/// The status line of an action and its state 1, 2 or 3: "Program: failed"; the document's
/// title before the state when the action is not one of the four.
const char* lastActionKey(const kucs::cString& action, std::uint64_t state) {
    struct cAction {
        const char* name;
        const char* keys[3];
    };
    static const cAction actions[] = {
        {"program", {"$KTR$Program: started", "$KTR$Program: passed", "$KTR$Program: failed"}},
        {"verify", {"$KTR$Verify: started", "$KTR$Verify: passed", "$KTR$Verify: failed"}},
        {"read", {"$KTR$Read: started", "$KTR$Read: passed", "$KTR$Read: failed"}},
        {"serial",
         {"$KTR$Serial number: started", "$KTR$Serial number: passed",
          "$KTR$Serial number: failed"}},
    };
    for (const cAction& a : actions)
        if (action == kucs::cString(a.name))
            return a.keys[state - 1];
    static const char* const titled[] = {"$KTR$%document%: started", "$KTR$%document%: passed",
                                         "$KTR$%document%: failed"};
    return titled[state - 1];
}

} // namespace

void cHostJobCtrl::showLastAction(std::uint64_t state) {
    if (state == 0) {
        using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
        mDocument.dataModel().codNode<tMessageNode>("sLastAction", kmva::cDMDataModel::CodReuse) =
            kucs::cLIMessage();
        return;
    }
    if (state > 3)
        return;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    // The action the document's script names as its last one.
    kucs::cString action;
    if (auto* const running = dynamic_cast<tStringNode*>(mDocument.dataModel().tryFindNode(
            "Job.sRunningAction", kcs::cComponentAddr(0, 0))))
        action = running->value();
    const char* const key = lastActionKey(action, state);
    kucs::cLIMessage text;
    text << key;
    if (std::strstr(key, "%document%") != nullptr)
        text << mDocument.title();
    showInStatus(text);
}

void cHostJobCtrl::showInStatus(const kucs::cLIMessage& text) {
    using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
    // The document's own node, which the status form shows for the current document: as a
    // message, so that the form shows it in the language of the moment.
    mDocument.dataModel().codNode<tMessageNode>("sLastAction", kmva::cDMDataModel::CodReuse) =
        text;
    cAbstractKovApp& app = mModuleMgr.app();
    if (!app.supportsDataViewManagement())
        return;
    // The document manager's node: the last word of any document.
    auto* const node = dynamic_cast<tMessageNode*>(app.dataViewMgr().tryFindNode(
        kmva::cDMDataModelDescriptor("DocMgr", "sLastAction"), app.globalKMVArgList()));
    if (node != nullptr)
        *node = text;
}

piVoid cHostJobCtrl::sltEDReceiveMessage(const kstd::cAsciiString& docId,
                                         const cByteArray& message) {
    try {
        if (!mDocResourceCtrl.checkDocId(docId, "cHostJobCtrl::sltEDReceiveMessage"))
            return {};
        cLogMsg record = readDeviceLogRecord(message);
        // The device speaks of the document by its id: the log names it by its title. Its
        // words are rendered in the application's language of the moment.
        const kucs::cString said = mModuleMgr.app().liLocale().translate(record.LIMessage);
        kucs::cLIMessage shown;
        shown << "$KTR$%document%: %message%" << mDocument.title() << said;
        record.LIMessage = shown;
        cLoggerHandlerModelNode(mModuleMgr).writeRecord(record);
    } catch (const kstd::cAbstractException& e) {
        logFailure(e);
    } catch (...) {
        traceFatal(cHostJobCtrlUnit, __LINE__, 43, "Fatal unknown error at sltEDReceiveMessage!");
    }
    return {};
}

void cHostJobCtrl::logFailure(const kstd::cAbstractException& e) {
    try {
        cLoggerHandlerModelNode log(mModuleMgr);
        logException(log, e, mDocument.title());
    } catch (const kstd::cAbstractException& inner) {
        // A slot of the device: a log that fails is only dumped.
        inner.dump();
    }
}
