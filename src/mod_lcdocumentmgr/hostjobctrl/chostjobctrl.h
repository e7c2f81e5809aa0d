// cHostJobCtrl: binds a document with a started script to its programmer device: serves
// the device's resource requests through its two resource controls, stores the action
// states, logs the messages the device reports for the document, and moves to another device
// node when the document takes another device.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobdocument.h"
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cdocresourcectrl.h"
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cproviderresourcectrl.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <memory>

namespace kcs {
class cModuleMgr;
}
namespace kmva {
class cAbstractNodeUI;
}
namespace kstd {
class cAbstractException;
}

/// Writes action states into the document's node "VortaActionState.iVrkState".
class cVortaActionState {
public:
    explicit cVortaActionState(cHostJobDocument& document) : mDocument(document) {}
    cVortaActionState(const cVortaActionState&) = delete;
    cVortaActionState& operator=(const cVortaActionState&) = delete;
    virtual ~cVortaActionState();

    /// Assigns state, taken as signed, to the node (writable check, range, submit); a
    /// missing node raises the model's not-found error.
    void setActionState(std::uint64_t state);

private:
    cHostJobDocument& mDocument;
};

/// One per started document script; the device is the one in the device node at
/// construction, or at the last rebind. Borrows the document and the module manager, which outlive it. The
/// provider control is made before the document control, so its slots run first on the
/// signals both use. Main work queue only.
class cHostJobCtrl : public krmi::cConnectable {
public:
    /// Binds to deviceNode (a node holding the shared device), creates both controls and
    /// connects to the device's action-state and message signals. No device in the node:
    /// the model layer's or the dereference error.
    cHostJobCtrl(kmva::cAbstractNodeUI& deviceNode, kcs::cModuleMgr& moduleMgr,
                 cHostJobDocument& document);
    cHostJobCtrl(const cHostJobCtrl&) = delete;
    cHostJobCtrl& operator=(const cHostJobCtrl&) = delete;
    /// Tells the device "ActionStop" for the document (failures dumped or traced).
    ~cHostJobCtrl() override;

    /// Cancels the provider-module transfer, then every queued resource transfer.
    void cancel();
    /// The device node.
    [[nodiscard]] tProgUnitNode& progUnitNode() noexcept { return mDMProgUnit; }
    /// Whether the device is there: its node still holds it and it is not gone (lost or
    /// disconnected).
    [[nodiscard]] bool hasDevice() const;
    /// Serves the device in deviceNode instead (a device that connected again, or another
    /// one): the job control and both resource controls leave the old device's signals for
    /// the new one's, the reason of the loss is forgotten, the document's "sDeviceState"
    /// names the device and the script hears it through "rsDeviceChanged", when it has one.
    /// No device in the node: the model layer's or the dereference error.
    void rebind(kmva::cAbstractNodeUI& deviceNode);
    /// The document's device. Once it has gone (lost, disconnected, or its node left the
    /// device list),
    /// throws why: the device's words when the device manager lost it, else the message of
    /// the failure a resource control handled last (the connection's own reason, such as
    /// "Connection to ... is lost!"), else "The device is no longer connected."
    /// (cJobCtrlExceptions::throwDeviceGone).
    [[nodiscard]] cProgUnit& device();
    /// Whether the device went because the user disconnected it (as sltEDLost heard it; a
    /// rebind forgets it).
    [[nodiscard]] bool deviceDisconnected() const noexcept { return mDisconnected; }
    [[nodiscard]] cDocResourceCtrl& docResourceCtrl() noexcept { return mDocResourceCtrl; }
    [[nodiscard]] cProviderResourceCtrl& providerResourceCtrl() noexcept {
        return mProviderResourceCtrl;
    }

    /// The script's buffer fetch, passed to the document control.
    piVoid sltRsStartBufferFetch(const kstd::cAsciiString& docId,
                                 const kstd::cAsciiString& identifier, const std::uint64_t& start,
                                 const std::uint64_t& size, const std::uint64_t& transferId);
    /// The script's parameter fetch, passed to the document control.
    piVoid sltRsStartParamFetch(const kstd::cAsciiString& docId,
                                const kstd::cAsciiString& identifier,
                                const std::uint64_t& transferId);
    /// The device manager lost the device, or the user disconnected it: the document's
    /// "sDeviceState" says so ("<device>: lost", "<device>: disconnected"), which the status
    /// form shows, and the document's script hears it through its function
    /// "rsDeviceChanged", when it has one.
    piVoid sltEDLost();
    /// Stores state of this document; failures are logged.
    piVoid sltEDReceiveActionState(const kstd::cAsciiString& docId, const std::uint64_t& state);
    /// Writes the LogMessage record of this document into the application log; failures
    /// are logged.
    piVoid sltEDReceiveMessage(const kstd::cAsciiString& docId, const cByteArray& message);

    /// Action states 1, 2 and 3 as the messages "<Action>: started", "passed" and "failed"
    /// (the action the document's node "Job.sRunningAction" names; else "<title>: ...") into
    /// the document model's node "sLastAction", which the status form shows for the current
    /// document, and into the node "sLastAction" of the form argument "DocMgr", when the
    /// application has views and it; state 0 (the document shows no outcome) empties the
    /// document's node; other states change nothing. The device's states come
    /// here, and the states the document's script ends its actions with itself.
    void showLastAction(std::uint64_t state);

private:
    /// Connects to (or, with on false, leaves) device's action-state, message and loss
    /// signals.
    void listen(cProgUnit& device, bool on);
    /// Writes into the document model's message node "sDeviceState" the device as Known
    /// devices names it ("Lab (Demo)"), followed by ": connected", ": lost" or
    /// ": disconnected".
    void showDeviceState(const cProgUnit& device);
    /// Calls the script's "rsDeviceChanged" when it has one; failures are logged.
    void tellScriptDeviceChanged();
    /// Writes text into the node "sLastAction" of the form argument "DocMgr", which the status
    /// form shows, when the application has views and it.
    void showInStatus(const kucs::cLIMessage& text);
    /// Writes e into the application log; a failing log is dumped.
    void logFailure(const kstd::cAbstractException& e);

    cHostJobDocument& mDocument;
    tProgUnitNode mDMProgUnit;
    kcs::cModuleMgr& mModuleMgr;
    cVortaActionState mActionState;
    cProviderResourceCtrl mProviderResourceCtrl;
    cDocResourceCtrl mDocResourceCtrl;
    /// Why the device was lost, as it said when the device manager lost it; null else.
    std::unique_ptr<kstd::cAbstractException> mpLostReason;
    /// Set by sltEDLost when the user disconnected the device; kept after its node went.
    bool mDisconnected = false;
};
