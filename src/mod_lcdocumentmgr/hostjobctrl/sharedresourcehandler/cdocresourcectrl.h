// cDocResourceCtrl: the host's side of the resource dialogue between one document and its
// programmer device: requests, checks, change notices and the fetches the script starts.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mod_lcdocumentmgr/hostjobctrl/cabstractresourcesendobject.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <deque>
#include <memory>

class cHostJobDocument;
class cLoggerHandlerModelNode;
namespace kcs {
class cModuleMgr;
}
namespace kmva {
class cAbstractNodeUI;
}
namespace ksa {
class cDeserializeBinary;
}
namespace kstd {
class cAbstractException;
}

/// Keeps the senders and fetchers of its document in a queue served first in, first out,
/// one part per round of its work "Resource Control"; requests of other documents are
/// ignored. Failures of requests and transfer steps cancel the queue, call the script's
/// rsInternalHostError and are logged; failures of checks pass back to the device.
/// Borrows the document and the module manager, which outlive it. Main work queue only.
class cDocResourceCtrl : public krmi::cConnectable {
public:
    /// Binds to deviceNode, connects to the device's five resource signals, plans and
    /// starts its work. No device in the node: the model layer's or the dereference error.
    cDocResourceCtrl(cHostJobDocument& document, kmva::cAbstractNodeUI& deviceNode,
                     kcs::cModuleMgr& moduleMgr, std::uint32_t dataBlockSize);
    cDocResourceCtrl(const cDocResourceCtrl&) = delete;
    cDocResourceCtrl& operator=(const cDocResourceCtrl&) = delete;
    ~cDocResourceCtrl() override;

    /// Whether docId is the document's unique id (exact comparison).
    bool checkDocId(const kstd::cAsciiString& docId, const kstd::cAsciiString& caller);
    [[nodiscard]] kstd::cAsciiString docId() const;

    /// A device request: announced through the manager's sigResourceRequest, then queued;
    /// behind other queued elements it waits, and is announced when its turn comes.
    piVoid proxyEdSltResourceRequest(const kstd::cAsciiString& docId,
                                     const kstd::cAsciiString& name, const cByteArray& request);
    /// A device check: answer is whether the device's copy of the resource named in the
    /// check's header is up to date.
    piVoid proxyEdSltResourceCheck(kstd::cAsciiString& docId, bool& answer,
                                   const kstd::cAsciiString& name, const cByteArray& check);
    /// A device change notice: the script's rsChanged(name, docId).
    piVoid proxyEdSltResourceChanged(const kstd::cAsciiString& docId,
                                     const kstd::cAsciiString& name, const cByteArray& bytes);
    /// Refused: "Todo:cDocResourceCtrl::sltEDResourceReceive: Needs implementation.".
    piVoid proxyEdSltResourceReceive(const kstd::cAsciiString& docId,
                                     const kstd::cAsciiString& name, const cByteArray& bytes);
    /// Refused: "Todo:cDocResourceCtrl::proxyEdSltResourceFetch: Needs implementation.".
    piVoid proxyEdSltResourceFetch(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                                   cByteArray& bytes);
    /// Queues a fetch of the buffer window [start, start + size) of identifier.
    piVoid proxySltRsStartBufferFetch(const kstd::cAsciiString& docId,
                                      const kstd::cAsciiString& identifier,
                                      const std::uint64_t& start, const std::uint64_t& size,
                                      const std::uint64_t& transferId);
    /// Queues a fetch of the parameter identifier.
    piVoid proxySltRsStartParamFetch(const kstd::cAsciiString& docId,
                                     const kstd::cAsciiString& identifier,
                                     const std::uint64_t& transferId);
    /// Cancels every queued sender and fetcher, front to back.
    void cancelAll();
    /// Serves the device in deviceNode instead: cancels the queue, forgets the last failure,
    /// leaves the old device's signals (when it is still there) for the new one's. No device
    /// in the node: the model layer's or the dereference error.
    void rebind(kmva::cAbstractNodeUI& deviceNode);
    /// Hands a part to the device; "Progunit is disconneced." without one.
    piVoid sltSendPart(const kstd::cAsciiString& docId, const kstd::cAsciiString& identifier,
                       const cByteArray& part);
    /// Hands a fetch request to the device, which leaves its reply in bytes.
    piVoid sltFetchPart(const kstd::cAsciiString& docId, const kstd::cAsciiString& identifier,
                        cByteArray& bytes);
    /// One round of the work: one part of the front element.
    piVoid sltResourceControl();

    /// The work "Resource Control".
    [[nodiscard]] kpi::cWork& work() noexcept { return mWork; }
    /// Number of queued senders, fetchers and waiting requests.
    [[nodiscard]] std::size_t queued() const noexcept { return mQueue.size(); }
    /// A copy of the failure the control last handled (a request or transfer step that
    /// failed, such as a lost connection), or null.
    [[nodiscard]] const kstd::cAbstractException* lastFailure() const noexcept {
        return mpLastFailure.get();
    }

private:
    /// Connects to (or, with on false, leaves) device's five resource signals.
    void listen(cProgUnit& device, bool on);
    /// Announces the request of resource name and makes its sender, which names the device
    /// that asked; null where the provider resource control serves it.
    std::unique_ptr<cAbstractResourceSendObject> serveRequest(const kstd::cAsciiString& name,
                                                              const cByteArray& request);
    /// The sender of resource name for request; null for a provider module.
    std::unique_ptr<cAbstractResourceSendObject>
    startResourceTransfer(const kstd::cAsciiString& name, std::uint32_t transferId,
                          const cByteArray& request);
    void enqueueFetch(std::unique_ptr<cAbstractResourceSendObject> fetcher);
    void complete(cAbstractResourceSendObject& element);
    bool bufferCheck(ksa::cDeserializeBinary& d);
    bool fileCheck(ksa::cDeserializeBinary& d);
    void handleError(const kstd::cAbstractException& e);

    cHostJobDocument& mDocument;
    tProgUnitNode mDMProgUnit;
    kcs::cModuleMgr& mModuleMgr;
    std::deque<std::unique_ptr<cAbstractResourceSendObject>> mQueue;
    std::uint32_t muiDataBlockSize;
    kpi::cWork mWork;
    std::unique_ptr<kstd::cAbstractException> mpLastFailure;
};
