// cDemoChip: the demo programmer device itself: its identity, its chip memory, the action
// states of the documents and the reports that an action produces. Both the demo device
// process and the plug-in's in-process mode run it.
#pragma once

#include "demodevice/cdemoframe.h"
#include "demodevice/cdemotransfer.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <set>
#include <string>

/// Identity of a demo device as the host keys it.
struct cDemoIdentity {
    kstd::cAsciiString type{"Demo"};
    kstd::cAsciiString serial;
    kstd::cAsciiString custom;
};

/// Control codes of the demo device (the data of each is ignored).
enum class eDemoControl : std::uint64_t {
    Identify = 1,         ///< sends a device message that names the device
    FailNextAction = 256, ///< the next action ends with state 3
    ReportStateNow = 257, ///< reports the device state before the call returns
    /// asks the host for a resource; the data holds, binary serialized without labels, the
    /// document id, the type ("ResourceParam", "ResourceFile", "ResourceBuffer"), the
    /// identifier, the transfer id (u32) and, for a buffer, offset and size (u32 each)
    RequestResource = 258,
    /// inverts the chip byte at the address the data holds (u32, binary serialized without
    /// label); a test's stand-in for a chip that lost a bit
    CorruptByte = 259,
};

/// Receives the reports of a chip (rows 21-24). The chip borrows it.
class cDemoReports {
public:
    virtual ~cDemoReports();
    virtual void reportActionState(const kstd::cAsciiString& docId, std::uint64_t state) = 0;
    virtual void reportMessage(const kstd::cAsciiString& docId, const tDemoBytes& message) = 0;
    virtual void reportDeviceState(std::uint64_t flags, const kucs::cLIMessage& message,
                                   std::uint32_t progress) = 0;
    /// The device asks the host for a resource with the request bytes.
    virtual void reportResourceRequest(const kstd::cAsciiString& docId,
                                       const kstd::cAsciiString& name,
                                       const tDemoBytes& request) = 0;
};

/// Owns the chip memory (a cVMMPhysical, erased to 0xFF), the action state of every document
/// it saw and one finishing work on the main work queue. One action runs at a time: a start
/// reports state 1, the running device state, a device message (empty document id) and a
/// document message, and its finishing work reports the idle device state and state 2, or 3
/// when the action failed or was cancelled. The finishing work is due at the next pass of
/// the queue, except for the chip's own actions, which end when their transfer has ended:
/// - "program" requests the buffer resource cBufferResource, window [0, cChipSize), with the
///   chip's version list, and writes what arrives into the chip. Started with the labelled
///   bool parameter cSerialParameter set, it first requests cSerialResource (see "serial")
///   and, once the image is written, writes the serial bytes over it, as a programmer's
///   firmware does; serial bytes beyond the chip fail the action before the chip changes.
///   Every "program" replaces what the chip held, serial numbers included;
/// - "verify" requests the same window with an empty version list (so the host sends every
///   page it holds) into a scratch memory, lays the serial bytes the chip was given since
///   its last "program" over it and compares it byte by byte with the chip; a difference
///   fails the action with the document message "Verify failed at <address>: expected
///   <byte>, found <byte>." (the host's byte, then the chip's), "... at <address> in the
///   serial number: ..." where a serial byte differs;
/// - "read" waits until the host has fetched a buffer window of the chip (resourceFetch)
///   for the document;
/// - "serial" requests the buffer resource cSerialResource, window [0, 0xFFFFFFFF), with an
///   empty version list and writes the bytes the host sent into the chip.
/// After a serial number was written, the action's result (actionResult) and a document
/// message name what the chip holds at the first serial address: "Serial number at
/// <address>: <bytes>" ("No serial number received." when the host sent no byte).
/// Requests carry the device identity in their headers.
/// A cancel ends the running action at the next pass.
class cDemoChip : public krmi::cConnectable {
public:
    /// Flag bit of the device state while an action runs.
    static constexpr std::uint64_t cBusyFlag = 1;
    /// Bytes of the chip, from address 0.
    static constexpr std::uint32_t cChipSize = 64U << 20;
    /// The buffer resource that "program" and "verify" request.
    static constexpr const char* cBufferResource = "Flash";
    /// The buffer resource that "serial" requests.
    static constexpr const char* cSerialResource = "serialDataBuffer";
    /// The label of the bool action parameter with which "program" writes a serial number.
    static constexpr const char* cSerialParameter = "serialNumber";

    cDemoChip(cDemoIdentity identity, cDemoReports& reports);
    cDemoChip(const cDemoChip&) = delete;
    cDemoChip& operator=(const cDemoChip&) = delete;
    ~cDemoChip() override;

    void deviceInfo(kstd::cAsciiString& type, kstd::cAsciiString& serial,
                    kstd::cAsciiString& custom) const;
    void deviceState(std::uint64_t& flags, kucs::cLIMessage& message,
                     std::uint32_t& progress) const;
    /// Runs a control code (eDemoControl); returns 0, or -1 for an unknown code.
    std::int64_t control(std::uint64_t code, tDemoBytes& data);
    /// Starts action for docId with the action's parameters (binary serialized, labelled;
    /// unreadable ones count as none). While another action runs,
    /// cDemoDeviceExceptions::throwActionRunning.
    void actionStart(const kstd::cAsciiString& docId, const kstd::cAsciiString& action,
                     const tDemoBytes& parameters = tDemoBytes());
    /// Marks the running action of docId as cancelled; it then ends with state 3. Nothing
    /// for another document.
    void actionCancel(const kstd::cAsciiString& docId);
    /// Whether an action runs.
    [[nodiscard]] bool isBusy() const noexcept { return mBusy; }
    /// Ends the running action as cancelled now, whatever its document: its host is gone.
    /// The next action can start at once, and the end is reported to no host (a host that
    /// comes back with a document of the same id must not take it for its next action).
    void abandonAction();
    /// The outcome of the last action of docId as the reply of the resource IOCTL
    /// "ActionResult": data becomes a binary record with the label "sResult" and a text:
    /// why the action failed ("Verify failed at <address>: expected <byte>, found <byte>.",
    /// a cancel, a failure of the device), the serial number a "serial" received, or empty;
    /// "mResult" holds the same as a message, which the host shows in its language.
    /// After a serial number was written, "sSerialAt" and "sSerialBytes" hold its address
    /// and bytes, from which the host says it in its language.
    void actionResult(const kstd::cAsciiString& docId, tDemoBytes& data) const;
    /// 0 for a document without action, else its last state.
    [[nodiscard]] std::uint64_t actionState(const kstd::cAsciiString& docId) const;
    /// The stored property set name, empty when none was stored.
    void propertiesRequest(const kstd::cAsciiString& name, tDemoBytes& data) const;
    void propertiesStore(const kstd::cAsciiString& name, const tDemoBytes& data);
    /// A transfer part of a resource the chip requested. When it completes a resource last
    /// requested through RequestResource, reports the document message "Resource <name> received, CRC <crc>."
    /// with the CRC-16/ARC of what arrived (decimal); when it completes the transfer of the
    /// running "program" or "verify", the action ends. Bad parts throw.
    void resourceReceive(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                         const tDemoBytesView& part);
    /// A buffer fetch request of the host; the reply is written through reply
    /// (cDemoTransfer::fetch). The reply with LastPart ends a running "read" of docId. Bad
    /// requests throw.
    void resourceFetch(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                       const tDemoBytesView& request, ksa::cSerializeBinary& reply);
    /// The chip's side of resource transfers.
    [[nodiscard]] cDemoTransfer& transfers() noexcept { return mTransfer; }

    /// The chip memory.
    [[nodiscard]] cVMMPhysical& memory() noexcept { return mMemory; }
    /// The serial bytes written into the chip since its last "program".
    [[nodiscard]] const cVMMPhysical& serialBytes() const noexcept { return mSerialWritten; }

private:
    /// What the running action waits for.
    enum class eAction { Timed, Program, Verify, Read, Serial };

    piVoid sltFinish();
    /// Ends the running action (state 3 when cancelled or failing, else 2) and reports the
    /// device's state, and the action's end when reportEnd is true.
    void finish(bool reportEnd);
    /// "program" requests its image after its serial number.
    piVoid sltContinue();
    /// Plans the finishing work for the next pass of the queue.
    void scheduleFinish();
    /// Starts the transfer of a chip action: its buffer request, or nothing for "read".
    void startTransfer(const kstd::cAsciiString& docId);
    /// Compares the verify copy with the chip; a difference is reported and fails the action.
    void compareVerifyCopy(const kstd::cAsciiString& docId);
    /// Requests the serial bytes of docId into a fresh mpSerial.
    void requestSerial(const kstd::cAsciiString& docId);
    /// The serial bytes arrived: fails the action when one lies beyond the chip; else
    /// "program" requests its image now. True when the action goes on.
    bool serialArrived(const kstd::cAsciiString& docId);
    /// Writes the serial bytes received into the chip and reports what the chip holds at
    /// their first address.
    void writeSerial(const kstd::cAsciiString& docId);
    /// Fails the running action with why as its result and document message.
    void failWith(const kstd::cAsciiString& docId, const kucs::cLIMessage& why);
    /// A LogMessage record with text as its message.
    [[nodiscard]] tDemoBytes logRecord(const kucs::cLIMessage& text) const;

    cDemoIdentity mIdentity;
    cDemoReports& mReports;
    cVMMPhysical mMemory;
    cDemoTransfer mTransfer{mMemory};
    std::map<std::string, std::uint64_t> mStates;
    /// Per document: the outcome of its last action (actionResult).
    std::map<std::string, kucs::cLIMessage> mResults;
    /// Per document: the address and bytes of the serial number its last action wrote.
    std::map<std::string, std::pair<std::string, std::string>> mSerialHeld;
    std::map<std::string, tDemoBytes> mProperties;
    /// Resources last requested through the control code RequestResource.
    std::set<std::string> mControlRequests;
    kstd::cAsciiString mRunning;
    /// The running action's name, as the host started it.
    kstd::cAsciiString mActionName;
    eAction mAction = eAction::Timed;
    /// What "verify" received, compared with the chip when complete. Made by the first
    /// verify and kept with its page memory, which the next verify fills again.
    std::unique_ptr<cVMMPhysical> mpVerifyCopy;
    /// What the running action received as serial bytes; a fresh one for every request.
    std::unique_ptr<cVMMPhysical> mpSerial;
    /// The serial bytes written into the chip since its last "program".
    cVMMPhysical mSerialWritten;
    /// The running "program" writes a serial number; its serial bytes have arrived.
    bool mWithSerial = false;
    bool mSerialArrived = false;
    bool mBusy = false;
    bool mCancelled = false;
    bool mFailNext = false;
    bool mFailing = false;
    kpi::cWork mFinish;
    kpi::cWork mContinue;
};
