// cProviderResourceCtrl: serves the provider modules of one document to its programmer
// device, one part per round of its work "ProviderResource Control".
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cresourceprovidermodulesend.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <memory>

class cHostJobDocument;
namespace kcs {
class cModuleMgr;
}
namespace kmva {
class cAbstractNodeUI;
}
namespace kstd {
class cAbstractException;
}

/// Listens to the device's requests of every document and acts on provider-module records
/// of its own document only; one provider module is in transfer at a time. Borrows the
/// document and the module manager, which outlive it. Main work queue only.
class cProviderResourceCtrl : public krmi::cConnectable {
public:
    /// Binds to deviceNode, connects to the device's request and receive signals and plans
    /// its work (not started). No device in the node: the model layer's or the dereference
    /// error.
    cProviderResourceCtrl(cHostJobDocument& document, kmva::cAbstractNodeUI& deviceNode,
                          kcs::cModuleMgr& moduleMgr, std::uint32_t dataBlockSize);
    cProviderResourceCtrl(const cProviderResourceCtrl&) = delete;
    cProviderResourceCtrl& operator=(const cProviderResourceCtrl&) = delete;
    ~cProviderResourceCtrl() override;

    /// Whether docId is the document's unique id; writes trace lines with caller.
    bool checkDocId(const kstd::cAsciiString& docId, const kstd::cAsciiString& caller);
    /// A device request: a provider module of this document replaces the sender.
    piVoid proxySltResourceRequest(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                                   const cByteArray& request);
    /// Refused: "Todo:cProviderResourceCtrl::sltEDResourceReceive: Needs implementation.".
    piVoid proxySltResourceReceive(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                                   const cByteArray& bytes);
    /// Cancels the sender, if any.
    void cancel();
    /// Serves the device in deviceNode instead: cancels the sender, forgets the last
    /// failure, leaves the old device's signals (when it is still there) for the new one's.
    /// No device in the node: the model layer's or the dereference error.
    void rebind(kmva::cAbstractNodeUI& deviceNode);
    /// Hands a part to the device; "Progunit is disconneced." without one.
    piVoid sltSendPart(const kstd::cAsciiString& docId, const kstd::cAsciiString& identifier,
                       const cByteArray& part);
    /// One round of the work: one part of the sender.
    piVoid sltProviderResourceControl();

    /// The work "ProviderResource Control".
    [[nodiscard]] kpi::cWork& work() noexcept { return mWork; }
    /// The sender in transfer, or null.
    [[nodiscard]] cResourceProviderModuleSend* sender() noexcept { return maprSender.get(); }
    /// A copy of the failure the control last handled (a request or transfer step that
    /// failed, such as a lost connection), or null.
    [[nodiscard]] const kstd::cAbstractException* lastFailure() const noexcept {
        return mpLastFailure.get();
    }

private:
    /// Connects to (or, with on false, leaves) device's request and receive signals.
    void listen(cProgUnit& device, bool on);
    void handleError(const kstd::cAbstractException& e);

    cHostJobDocument& mDocument;
    tProgUnitNode mDMProgUnit;
    kcs::cModuleMgr& mModuleMgr;
    std::uint32_t muiDataBlockSize;
    kstd::tAutoPtr<cResourceProviderModuleSend> maprSender;
    kpi::cWork mWork;
    std::unique_ptr<kstd::cAbstractException> mpLastFailure;
};
