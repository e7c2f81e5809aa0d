// The provider resource control: requests of provider modules, the sending work and its
// failure handling.
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cproviderresourcectrl.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mod_lcdocumentmgr/hostjobctrl/cexceptionlog.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobdocument.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobsupport.h"

namespace {
const char* const cProviderResourceCtrlUnit = "mod_lcdocumentmgr/hostjobctrl/cproviderresourcectrl";
using tSelf = cProviderResourceCtrl;
} // namespace

cProviderResourceCtrl::cProviderResourceCtrl(cHostJobDocument& document,
                                             kmva::cAbstractNodeUI& deviceNode,
                                             kcs::cModuleMgr& moduleMgr,
                                             std::uint32_t dataBlockSize)
    : mDocument(document), mDMProgUnit(deviceNode), mModuleMgr(moduleMgr),
      muiDataBlockSize(dataBlockSize) {
    listen(deviceOf(mDMProgUnit), true);
    mWork.setName("ProviderResource Control");
    mWork.connectAction(krmi::slotCall(*this, &tSelf::sltProviderResourceControl));
    kpi::schedule(mWork);
}

void cProviderResourceCtrl::listen(cProgUnit& device, bool on) {
    if (!on) {
        device.sigEDResourceRequest.disconnect(*this);
        device.sigEDResourceReceive.disconnect(*this);
        return;
    }
    device.sigEDResourceRequest.connect(krmi::slotCall(*this, &tSelf::proxySltResourceRequest), 1);
    device.sigEDResourceReceive.connect(krmi::slotCall(*this, &tSelf::proxySltResourceReceive), 1);
}

void cProviderResourceCtrl::rebind(kmva::cAbstractNodeUI& deviceNode) {
    cancel();
    if (mDMProgUnit.isView() && mDMProgUnit.value())
        listen(*mDMProgUnit.value(), false);
    mDMProgUnit.setRef(&deviceNode);
    listen(deviceOf(mDMProgUnit), true);
    mpLastFailure.reset();
}

cProviderResourceCtrl::~cProviderResourceCtrl() {
    mWork.stop();
    kpi::unschedule(mWork);
}

bool cProviderResourceCtrl::checkDocId(const kstd::cAsciiString& docId,
                                       const kstd::cAsciiString& caller) {
    kpi::debugLine(cProviderResourceCtrlUnit, __LINE__, "checkDocId at: ", caller);
    const kstd::cAsciiString own = mDocument.uniqueId();
    if (docId == own) {
        kpi::debugLine(cProviderResourceCtrlUnit, __LINE__, "DocId Ok : ", own);
        return true;
    }
    kpi::debugLine(cProviderResourceCtrlUnit, __LINE__, "DocId mismatch: Target: ", own,
                   " actual: ", docId);
    return false;
}

piVoid cProviderResourceCtrl::proxySltResourceRequest(const kstd::cAsciiString& docId,
                                                      const kstd::cAsciiString& name,
                                                      const cByteArray&) {
    try {
        logDebug(mModuleMgr, "$KTR$cProviderResourceCtrl::sltEDResourceRequest: %sResourceName%",
                 name);
        if (!checkDocId(docId,
                        kstd::cAsciiString("cProviderResourceCtrl::proxySltResourceRequest: ") +
                            name))
            return {};
        mWork.start(0, kpi::cWork::Periodic);
        const cJobResource record = mDocument.resource(name);
        if (record.kind != 1)
            return {};
        KSTD_ASSERT(record.object != nullptr, cProviderResourceCtrlUnit);
        const kucs::cString path = mDocument.resourceFilePath(name);
        // A sender still in transfer is replaced without a log entry.
        maprSender.reset();
        maprSender.reset(
            new cResourceProviderModuleSend(name, kio::cFileInfo(path), muiDataBlockSize));
        maprSender->sigResourceSend.connect(krmi::slotCall(*this, &tSelf::sltSendPart), 1);
    } catch (const kstd::cAbstractException& e) {
        handleError(e);
    }
    return {};
}

piVoid cProviderResourceCtrl::proxySltResourceReceive(const kstd::cAsciiString&,
                                                      const kstd::cAsciiString&,
                                                      const cByteArray&) {
    kpi::debugLine(cProviderResourceCtrlUnit, __LINE__,
                   "Todo:cProviderResourceCtrl::sltEDResourceReceive: Needs implementation.");
    cJobCtrlExceptions::throwNotImplemented("cProviderResourceCtrl::sltEDResourceReceive");
}

void cProviderResourceCtrl::cancel() {
    if (maprSender)
        maprSender->cancel();
}

piVoid cProviderResourceCtrl::sltSendPart(const kstd::cAsciiString& docId,
                                          const kstd::cAsciiString& identifier,
                                          const cByteArray& part) {
    connectedDevice(mDMProgUnit).sigResourceSend(docId, identifier, part);
    return {};
}

piVoid cProviderResourceCtrl::sltProviderResourceControl() {
    if (!maprSender) {
        mWork.stop();
        return {};
    }
    try {
        if (maprSender->isCanceled()) {
            const kstd::cAsciiString identifier = maprSender->identifier();
            maprSender.reset();
            logDebug(mModuleMgr, "$KTR$Transmission canceled: \"%ResourceName%\"", identifier);
            return {};
        }
        maprSender->sendPart(mDocument.uniqueId());
        logProgress(mModuleMgr, maprSender->progress(), maprSender->identifier());
        if (maprSender->isFinished()) {
            const kstd::cAsciiString identifier = maprSender->identifier();
            maprSender.reset();
            logDebug(mModuleMgr, "$KTR$Transmission completed: \"%ResourceName%\"", identifier);
        }
    } catch (const kstd::cAbstractException& e) {
        if (e.outOfMemoryCondition())
            throw;
        handleError(e);
    }
    return {};
}

void cProviderResourceCtrl::handleError(const kstd::cAbstractException& e) {
    try {
        // Before the script hears of it: it may ask why the device went.
        mpLastFailure.reset(e.createObject());
        cancel();
        callHostError(mDocument, e);
    } catch (const kstd::cAbstractException& inner) {
        inner.dump();
    } catch (...) {
        kpi::debugLine(cProviderResourceCtrlUnit, __LINE__, "Fatal unknown error!");
        throw;
    }
    try {
        cLoggerHandlerModelNode log(mModuleMgr);
        logException(log, e, mDocument.title());
    } catch (const kstd::cAbstractException& inner) {
        // The handler runs in slots and work steps: a log that fails is only dumped.
        inner.dump();
    }
}
