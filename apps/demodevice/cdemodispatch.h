// The two ends of the demo device's calls and reports: the device runs a call frame on its
// chip and writes the answer; the host side turns a report frame into the report it
// carries. Shared by the demo device process and the plug-in.
#pragma once

#include "demodevice/cdemochip.h"
#include "demodevice/cdemoframe.h"

namespace ksa {
class cAbstractDeserializer;
class cDeserializeBinary;
} // namespace ksa

/// Runs the call whose header was read from in (which reads payload; arguments follow there)
/// on chip and writes the answer frame into frame (emptied first, its pool kept): header,
/// "Error" (empty on success, else the failure's text) and the call's results in table
/// order. The data of a transfer part and of a fetch request are read where they lie in
/// payload, and a fetch reply is written straight into the answer. Arguments that cannot be
/// read fail with cDemoDeviceExceptions::throwBadFrame; failures of the chip go into the
/// answer.
void demoRunCall(cDemoChip& chip, const cDemoHeader& call, ksa::cDeserializeBinary& in,
                 const tDemoBytesView& payload, tDemoBytes& frame);

/// Reads the arguments of the report whose header was read from in and passes it to
/// reports. Unreadable arguments fail with cDemoDeviceExceptions::throwBadFrame before
/// anything is reported.
void demoDeliverReport(cDemoReports& reports, const cDemoHeader& report,
                       ksa::cAbstractDeserializer& in);

/// Turns reports into report frames and hands each to send().
class cDemoReportWriter : public cDemoReports {
public:
    void reportActionState(const kstd::cAsciiString& docId, std::uint64_t state) override;
    void reportMessage(const kstd::cAsciiString& docId, const tDemoBytes& message) override;
    void reportDeviceState(std::uint64_t flags, const kucs::cLIMessage& message,
                           std::uint32_t progress) override;
    void reportResourceRequest(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                               const tDemoBytes& request) override;

protected:
    /// Takes one complete frame.
    virtual void send(const tDemoBytes& frame) = 0;
};
