// The document resource control: device requests and checks, fetch starts, the queue work
// and its failure handling.
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cdocresourcectrl.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cexceptionlog.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobdocument.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobsupport.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebufferfetchsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcefilesend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamfetchsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

namespace {

const char* const cDocResourceCtrlUnit = "mod_lcdocumentmgr/hostjobctrl/cdocresourcectrl";
using tSelf = cDocResourceCtrl;
using tBytes = cByteArray;

enum Kind : std::uint32_t { Invalid = 0, ProviderModule = 1, File = 2, Buffer = 3, Param = 4 };

/// The record's script object; a record without one fails the assertion.
ksl::cAbstractObject& objectOf(const cJobResource& record) {
    KSTD_ASSERT(record.object != nullptr, cDocResourceCtrlUnit);
    return *record.object;
}

/// The name of the node a model-bound script object is bound to; empty otherwise.
kucs::cString boundNodeName(ksl::cAbstractObject& object) {
    if (cAbstractKVSObject* kvs = object.isKVSObject())
        if (const kmva::cAbstractNodeUI* node = kvs->hasModel())
            return kucs::cString(node->name(), '?');
    return kucs::cString();
}

/// The type text of a check: the label "type" in its first context.
kstd::cAsciiString checkType(ksa::cDeserializeBinary& d) {
    kstd::cAsciiString type;
    {
        ksa::cContext header(d.getContext(nullptr));
        d.findLabel("type").load(type);
        header.release();
    }
    d.rewind();
    return type;
}

/// Lets the sender's parts name the device that asked, as the request's header names it (a
/// gang hands them to that member alone); a request without a readable header names none.
void nameRequester(cAbstractResourceSendObject& sender, const cByteArray& request) {
    if (request.length() == 0)
        return;
    try {
        ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(request, 0)};
        cTransferHeader header;
        header.deserialize(in);
        if (header.isDeserialized())
            sender.setRequester(header.edInfoType(), header.edInfoID(), header.edInfoCustom());
    } catch (const kstd::cAbstractException& e) {
        if (e.outOfMemoryCondition())
            throw;
    }
}

/// A device request that waits for the transfers queued before it: its listeners hear of it,
/// and its sender is made, when its turn comes, so that what they put into the resource for
/// it (a gang member's own serial number) is what goes out.
class cWaitingRequest : public cAbstractResourceSendObject {
public:
    cWaitingRequest(const kstd::cAsciiString& name, const cByteArray& request)
        : cAbstractResourceSendObject(name, "request", "request", 0), mRequest(request) {}
    void sendPart(const kstd::cAsciiString&) override {}
    bool isFinished() override { return false; }
    bool isCanceled() override { return mCanceled; }
    void cancel() override { mCanceled = true; }
    std::uint32_t progress() override { return 0; }
    std::uint64_t checksum() override { return 0; }
    [[nodiscard]] const cByteArray& askedFor() const noexcept { return mRequest; }

private:
    cByteArray mRequest;
    bool mCanceled = false;
};

} // namespace

cDocResourceCtrl::cDocResourceCtrl(cHostJobDocument& document, kmva::cAbstractNodeUI& deviceNode,
                                   kcs::cModuleMgr& moduleMgr, std::uint32_t dataBlockSize)
    : mDocument(document), mDMProgUnit(deviceNode), mModuleMgr(moduleMgr),
      muiDataBlockSize(dataBlockSize) {
    listen(deviceOf(mDMProgUnit), true);
    mWork.setName("Resource Control");
    mWork.connectAction(krmi::slotCall(*this, &tSelf::sltResourceControl));
    kpi::schedule(mWork);
    mWork.start(0, kpi::cWork::Periodic);
}

void cDocResourceCtrl::listen(cProgUnit& device, bool on) {
    if (!on) {
        device.sigEDResourceRequest.disconnect(*this);
        device.sigEDResourceReceive.disconnect(*this);
        device.sigEDResourceFetch.disconnect(*this);
        device.sigEDResourceChanged.disconnect(*this);
        device.sigEDResourceCheck.disconnect(*this);
        return;
    }
    device.sigEDResourceRequest.connect(krmi::slotCall(*this, &tSelf::proxyEdSltResourceRequest),
                                        1);
    device.sigEDResourceReceive.connect(krmi::slotCall(*this, &tSelf::proxyEdSltResourceReceive),
                                        1);
    device.sigEDResourceFetch.connect(krmi::slotCall(*this, &tSelf::proxyEdSltResourceFetch), 1);
    device.sigEDResourceChanged.connect(krmi::slotCall(*this, &tSelf::proxyEdSltResourceChanged),
                                        1);
    device.sigEDResourceCheck.connect(krmi::slotCall(*this, &tSelf::proxyEdSltResourceCheck), 1);
}

void cDocResourceCtrl::rebind(kmva::cAbstractNodeUI& deviceNode) {
    cancelAll();
    if (mDMProgUnit.isView() && mDMProgUnit.value())
        listen(*mDMProgUnit.value(), false);
    mDMProgUnit.setRef(&deviceNode);
    listen(deviceOf(mDMProgUnit), true);
    mpLastFailure.reset();
}

cDocResourceCtrl::~cDocResourceCtrl() {
    mWork.stop();
    kpi::unschedule(mWork);
}

bool cDocResourceCtrl::checkDocId(const kstd::cAsciiString& docId, const kstd::cAsciiString&) {
    return docId == mDocument.uniqueId();
}

kstd::cAsciiString cDocResourceCtrl::docId() const { return mDocument.uniqueId(); }

piVoid cDocResourceCtrl::proxyEdSltResourceRequest(const kstd::cAsciiString& docId,
                                                   const kstd::cAsciiString& name,
                                                   const cByteArray& request) {
    if (!checkDocId(docId, "cDocResourceCtrl::proxyEdSltResourceRequest"))
        return {};
    try {
        logDebug(mModuleMgr, "$KTR$cDocResourceCtrl::sltEDResourceRequest: %sResourceName%", name);
        // A sender reads its resource as it sends: while others go first, the request waits
        // (a resource the document does not have fails it at once).
        if (!mQueue.empty()) {
            static_cast<void>(mDocument.resource(name));
            mWork.start(0, kpi::cWork::Periodic);
            mQueue.push_back(std::make_unique<cWaitingRequest>(name, request));
            return {};
        }
        if (std::unique_ptr<cAbstractResourceSendObject> sender = serveRequest(name, request))
            mQueue.push_back(std::move(sender));
    } catch (const kstd::cAbstractException& e) {
        handleError(e);
    }
    return {};
}

std::unique_ptr<cAbstractResourceSendObject>
cDocResourceCtrl::serveRequest(const kstd::cAsciiString& name, const cByteArray& request) {
    const cJobResource record = mDocument.resource(name);
    const kucs::cString node = boundNodeName(objectOf(record));
    // Every listener runs now, before the sender exists, and may still change the
    // resource's content.
    const kstd::cAsciiString docId = mDocument.uniqueId();
    mDocument.resourceRequestSignal()(
        kucs::cString(docId, '?'), kucs::cString(mDocument.key(), '?'),
        kucs::cString(mDocument.modelPath(), '?'), kucs::cString(name, '?'),
        kucs::cString(record.typeName, '?'), node, request);
    std::unique_ptr<cAbstractResourceSendObject> sender = startResourceTransfer(name, 0, request);
    if (sender)
        nameRequester(*sender, request);
    return sender;
}

std::unique_ptr<cAbstractResourceSendObject>
cDocResourceCtrl::startResourceTransfer(const kstd::cAsciiString& name, std::uint32_t transferId,
                                        const cByteArray& request) {
    mWork.start(0, kpi::cWork::Periodic);
    const cJobResource record = mDocument.resource(name);
    std::unique_ptr<cAbstractResourceSendObject> sender;
    switch (record.kind) {
    case Invalid:
        cJobCtrlExceptions::throwInvalidType(name);
    case File: {
        const kucs::cString path = mDocument.resourceFilePath(name);
        kstd::tSharedObject<tBytes> bytes(new tBytes);
        readResourceFile(path, *bytes);
        sender =
            std::make_unique<cResourceFileSend>(name, transferId, bytes, path, muiDataBlockSize);
        break;
    }
    case Buffer: {
        cAbstractVM& buffer = mDocument.bufferOf(objectOf(record));
        sender = std::make_unique<cResourceBufferSend>(name, transferId, request, buffer,
                                                       muiDataBlockSize);
        break;
    }
    case Param: {
        ksl::cAbstractObject& object = objectOf(record);
        logDebug(mModuleMgr, "$KTR$cKslResourceData::rtParam: \"%ResourceName%\"", name);
        {
            kucs::cLIMessage m;
            m << "$KTR$cKslResourceData::rtParam: \"%ResourceName%\" : toString = \"%sss%\" "
              << name << object.toString();
            cLoggerHandlerModelNode(mModuleMgr).writeMessage("debug", m);
        }
        {
            kucs::cLIMessage m;
            m << "$KTR$cKslResourceData::rtParam: \"%ResourceName%\" : type.name  = \"%sss%\" "
              << name << object.type().name();
            cLoggerHandlerModelNode(mModuleMgr).writeMessage("debug", m);
        }
        ksa::cSerializeBinary s;
        object.serialize(s, 9, 0);
        kstd::tSharedObject<tBytes> bytes(new tBytes);
        s.swapData(*bytes);
        sender = std::make_unique<cResourceParamSend>(name, transferId, bytes, muiDataBlockSize);
        break;
    }
    default: // provider modules are served by the provider resource control
        return nullptr;
    }
    sender->sigResourceSend.connect(krmi::slotCall(*this, &tSelf::sltSendPart), 1);
    return sender;
}

piVoid cDocResourceCtrl::proxySltRsStartBufferFetch(const kstd::cAsciiString& docId,
                                                    const kstd::cAsciiString& identifier,
                                                    const std::uint64_t& start,
                                                    const std::uint64_t& size,
                                                    const std::uint64_t& transferId) {
    if (!checkDocId(docId, "cDocResourceCtrl::proxySltRsStartBufferFetch"))
        return {};
    try {
        const cJobResource record = mDocument.resource(identifier);
        if (record.kind != Buffer)
            cJobCtrlExceptions::throwUnhandledFetch(identifier, record.kind);
        mWork.start(0, kpi::cWork::Periodic);
        cAbstractVM& buffer = mDocument.bufferOf(objectOf(record));
        enqueueFetch(std::make_unique<cResourceBufferFetchSend>(
            identifier, start, size, static_cast<std::uint32_t>(transferId), buffer,
            muiDataBlockSize));
    } catch (const kstd::cAbstractException& e) {
        handleError(e);
    }
    return {};
}

piVoid cDocResourceCtrl::proxySltRsStartParamFetch(const kstd::cAsciiString& docId,
                                                   const kstd::cAsciiString& identifier,
                                                   const std::uint64_t& transferId) {
    if (!checkDocId(docId, "cDocResourceCtrl::proxySltRsStartParamFetch"))
        return {};
    try {
        const cJobResource record = mDocument.resource(identifier);
        if (record.kind != Param)
            cJobCtrlExceptions::throwUnhandledFetch(identifier, record.kind);
        mWork.start(0, kpi::cWork::Periodic);
        enqueueFetch(std::make_unique<cResourceParamFetchSend>(
            identifier, static_cast<std::uint32_t>(transferId), muiDataBlockSize));
    } catch (const kstd::cAbstractException& e) {
        handleError(e);
    }
    return {};
}

void cDocResourceCtrl::enqueueFetch(std::unique_ptr<cAbstractResourceSendObject> fetcher) {
    fetcher->sigResourceFetch.connect(krmi::slotCall(*this, &tSelf::sltFetchPart), 1);
    mQueue.push_back(std::move(fetcher));
}

void cDocResourceCtrl::cancelAll() {
    for (const auto& element : mQueue)
        element->cancel();
}

piVoid cDocResourceCtrl::sltSendPart(const kstd::cAsciiString& docId,
                                     const kstd::cAsciiString& identifier, const cByteArray& part) {
    connectedDevice(mDMProgUnit).sigResourceSend(docId, identifier, part);
    return {};
}

piVoid cDocResourceCtrl::sltFetchPart(const kstd::cAsciiString& docId,
                                      const kstd::cAsciiString& identifier, cByteArray& bytes) {
    connectedDevice(mDMProgUnit).sigResourceFetch(docId, identifier, bytes);
    return {};
}

piVoid cDocResourceCtrl::sltResourceControl() {
    if (mQueue.empty()) {
        if (mWork.isStarted())
            mWork.stop();
        return {};
    }
    try {
        cAbstractResourceSendObject& front = *mQueue.front();
        if (front.isCanceled()) {
            const kstd::cAsciiString identifier = front.identifier();
            mQueue.pop_front();
            logDebug(mModuleMgr, "$KTR$Transmission canceled: \"%ResourceName%\"", identifier);
            return {};
        }
        if (const auto* waiting = dynamic_cast<const cWaitingRequest*>(&front)) {
            const kstd::cAsciiString name = waiting->identifier();
            const cByteArray request = waiting->askedFor();
            mQueue.pop_front();
            if (std::unique_ptr<cAbstractResourceSendObject> sender = serveRequest(name, request))
                mQueue.push_front(std::move(sender));
            return {};
        }
        front.sendPart(mDocument.uniqueId());
        logProgress(mModuleMgr, front.progress(), front.identifier());
        if (front.isFinished()) {
            complete(front);
            mQueue.pop_front();
        }
    } catch (const kstd::cAbstractException& e) {
        if (e.outOfMemoryCondition())
            throw;
        handleError(e);
    }
    return {};
}

void cDocResourceCtrl::complete(cAbstractResourceSendObject& element) {
    const cJobResource record = mDocument.resource(element.identifier());
    if (record.kind == Param) {
        if (!(element.type() == "ResourceParam"))
            cJobCtrlExceptions::throwFetchTypeMismatch(element.identifier(), record.kind,
                                                       element.type());
        if (element.transferType() == "fetchsend") {
            ksl::cAbstractObject& object = objectOf(record);
            const auto& fetcher = static_cast<cResourceParamFetchSend&>(element);
            ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(fetcher.data(), 0)};
            object.deserialize(d, 8);
        }
    }
    ksl::cInterpreter& script = scriptOf(mDocument);
    tScriptArgs arguments;
    arguments.append(scriptString(script, element.identifier()));
    arguments.append(scriptString(script, element.transferType()));
    arguments.append(kstd::tSharedObject<ksl::cAbstractObject>(
        new ksl::tIntObject(script.typeMgr(), std::int64_t{element.id()})));
    callScript(mDocument, "rsTransmissionCompleted", arguments);
}

piVoid cDocResourceCtrl::proxyEdSltResourceCheck(kstd::cAsciiString& docId, bool& answer,
                                                 const kstd::cAsciiString&,
                                                 const cByteArray& check) {
    if (!checkDocId(docId, "cDocResourceCtrl::proxyEdSltResourceCheck"))
        return {};
    answer = false;
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(check, 0)};
    const kstd::cAsciiString type = checkType(d);
    if (type == "ResourceBuffer")
        answer = bufferCheck(d);
    else if (type == "ResourceFile")
        answer = fileCheck(d);
    else
        cJobCtrlExceptions::throwUnsupportedCheck(type);
    return {};
}

bool cDocResourceCtrl::bufferCheck(ksa::cDeserializeBinary& d) {
    cTransferHeader header;
    header.deserialize(d);
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    tVMMVersionList device;
    d.findLabel("Meta");
    {
        ksa::cContext meta(d.getContext(nullptr));
        d.findLabel("Offset").load(offset);
        d.findLabel("Size").load(size);
        d.findLabel("VersionList");
        readVersionList(d, device);
        meta.release();
    }
    const cJobResource record = mDocument.resource(header.identifier());
    if (record.kind != Buffer)
        cJobCtrlExceptions::throwCheckTypeMismatch("ResourceBuffer");
    cAbstractVM& buffer = mDocument.bufferOf(objectOf(record));
    // The window comes from the device: it must lie inside the buffer.
    checkWindow(buffer, header.identifier(), offset, size);
    cBufferWindow window(buffer, offset, size);
    tVMMVersionList host;
    window.vm().createVersionList(host, nullptr);
    tVMMVersionList diff;
    cAbstractVM::createDiff(device, host, diff);
    cAbstractVM::dbgShowVersionList("HostVM-VersionList", host);
    cAbstractVM::dbgShowVersionList("TargetVL-VersionList", device);
    cAbstractVM::dbgShowVersionList("DiffList-VersionList", diff);
    const bool upToDate = diff.empty();
    logDebug(mModuleMgr,
             upToDate ? "$KTR$Buffer \"%sResourceName%\" is up to date."
                      : "$KTR$Buffer \"%sResourceName%\" is NOT up to date.",
             header.identifier());
    return upToDate;
}

bool cDocResourceCtrl::fileCheck(ksa::cDeserializeBinary& d) {
    cTransferHeader header;
    header.deserialize(d);
    std::uint64_t checkSum = 0;
    d.findLabel("Meta");
    {
        ksa::cContext meta(d.getContext(nullptr));
        d.findLabel("CheckSum").load(checkSum);
        meta.release();
    }
    const cJobResource record = mDocument.resource(header.identifier());
    if (record.kind != File)
        cJobCtrlExceptions::throwCheckTypeMismatch("ResourceFile");
    const kucs::cString path = mDocument.resourceFilePath(header.identifier());
    kstd::tSharedObject<tBytes> bytes(new tBytes);
    readResourceFile(path, *bytes);
    const bool upToDate =
        cResourceFileSend(header.identifier(), 0, bytes, path, 1).checksum() == checkSum;
    kucs::cLIMessage m;
    m << (upToDate ? "$KTR$File \"%sResourceName%\" is up to date."
                   : "$KTR$File \"%sResourceName%\" is NOT up to date.")
      << path;
    cLoggerHandlerModelNode(mModuleMgr).writeMessage("debug", m);
    return upToDate;
}

piVoid cDocResourceCtrl::proxyEdSltResourceChanged(const kstd::cAsciiString& docId,
                                                   const kstd::cAsciiString& name,
                                                   const cByteArray&) {
    if (!checkDocId(docId, "cDocResourceCtrl::proxyEdSltResourceChanged"))
        return {};
    try {
        ksl::cInterpreter& script = scriptOf(mDocument);
        tScriptArgs arguments;
        arguments.append(scriptString(script, name));
        arguments.append(scriptString(script, docId));
        callScript(mDocument, "rsChanged", arguments);
    } catch (const kstd::cAbstractException& e) {
        handleError(e);
    }
    return {};
}

piVoid cDocResourceCtrl::proxyEdSltResourceReceive(const kstd::cAsciiString&,
                                                   const kstd::cAsciiString&, const cByteArray&) {
    cJobCtrlExceptions::throwNotImplemented("cDocResourceCtrl::sltEDResourceReceive");
}

piVoid cDocResourceCtrl::proxyEdSltResourceFetch(const kstd::cAsciiString&,
                                                 const kstd::cAsciiString&, cByteArray&) {
    cJobCtrlExceptions::throwNotImplemented("cDocResourceCtrl::proxyEdSltResourceFetch");
}

void cDocResourceCtrl::handleError(const kstd::cAbstractException& e) {
    // The handler runs in slots and work steps and never throws. The failure is logged
    // even when the script call fails (a script that has ended): the user must see it.
    try {
        e.dump();
        // Before the script hears of it: it may ask why the device went.
        mpLastFailure.reset(e.createObject());
        cancelAll();
        callHostError(mDocument, e);
    } catch (const kstd::cAbstractException& inner) {
        inner.dump();
    } catch (...) {
        kpi::debugLine(cDocResourceCtrlUnit, __LINE__,
                       "Unknown error while handling a resource failure.");
    }
    try {
        cLoggerHandlerModelNode log(mModuleMgr);
        logException(log, e, mDocument.title());
    } catch (const kstd::cAbstractException& inner) {
        inner.dump();
    } catch (...) {
        kpi::debugLine(cDocResourceCtrlUnit, __LINE__,
                       "Unknown error while logging a resource failure.");
    }
}
