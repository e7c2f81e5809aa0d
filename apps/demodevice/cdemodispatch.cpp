// Call and report frames of the demo device: running calls on a chip, delivering reports.
#include "demodevice/cdemodispatch.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"

namespace {

/// The grow step a byte array answer carries: that of the arrays the device writes.
constexpr unsigned int cAnswerGrowStep = 18;

/// The arguments of one call, read in table order.
struct cCallArgs {
    kstd::cAsciiString docId;
    kstd::cAsciiString name;
    kstd::cAsciiString text;
    std::uint64_t number = 0;
    bool flag = false;
    tDemoBytes data;
    /// The bytes of a transfer part or fetch request, where they lie in the call.
    tDemoBytesView view;
};

/// Reads a byte array record (grow step, then the bytes as one block) as a view of the
/// bytes in payload, which in reads.
tDemoBytesView readBytesView(ksa::cDeserializeBinary& in, const tDemoBytesView& payload) {
    unsigned int grow = 0;
    in.load(grow);
    unsigned int pos = 0;
    std::uint64_t size = 0;
    in.getNextBlockInfo(pos, size); // checked against the payload
    return tDemoBytesView(payload, pos, static_cast<unsigned int>(size));
}

void readArgs(eDemoRow row, ksa::cDeserializeBinary& in, const tDemoBytesView& payload,
              cCallArgs& a) {
    switch (row) {
    case eDemoRow::DeviceInfo:
    case eDemoRow::DeviceState:
        break;
    case eDemoRow::IOCTL:
        in.load(a.number);
        a.data << in;
        break;
    case eDemoRow::ActionStart: // document, provider module, checksum, action, parameters
        in.load(a.docId);
        in.load(a.text);
        in.load(a.number);
        in.load(a.name);
        a.data << in;
        break;
    case eDemoRow::ActionCancel:
        in.load(a.docId);
        in.load(a.text);
        break;
    case eDemoRow::GetActionState:
        in.load(a.docId);
        break;
    case eDemoRow::ResourceCheck:
        in.load(a.docId);
        in.load(a.flag);
        in.load(a.name);
        a.data << in;
        break;
    case eDemoRow::ResourceSend:
    case eDemoRow::ResourceFetch:
        in.load(a.docId);
        in.load(a.name);
        a.view = readBytesView(in, payload);
        break;
    case eDemoRow::ResourceRequest:
    case eDemoRow::ResourceChanged:
    case eDemoRow::ResourceIOCTL:
        in.load(a.docId);
        in.load(a.name);
        a.data << in;
        break;
    case eDemoRow::PropertiesRequest:
        in.load(a.name);
        break;
    case eDemoRow::PropertiesStore:
        in.load(a.name);
        a.data << in;
        break;
    default:
        cDemoDeviceExceptions::throwUnknownCall(static_cast<unsigned int>(row));
    }
}

/// Runs the call on chip and writes its results. The demo chip holds only the resources it
/// requested itself: the parts the host sends go to the chip (an unrequested or bad part
/// fails the call); a buffer fetch is answered from the chip memory; a check answers "not
/// up to date"; the resource IOCTL "ActionResult" answers the outcome of the document's last
/// action (cDemoChip::actionResult), other resource calls and resource IOCTLs leave
/// everything as it is.
void runArgs(cDemoChip& chip, eDemoRow row, cCallArgs& a, ksa::cSerializeBinary& out) {
    switch (row) {
    case eDemoRow::DeviceInfo: {
        kstd::cAsciiString type, serial, custom;
        chip.deviceInfo(type, serial, custom);
        out.store(type);
        out.store(serial);
        out.store(custom);
        break;
    }
    case eDemoRow::IOCTL: {
        const std::int64_t result = chip.control(a.number, a.data);
        out.store(result);
        a.data >> out;
        break;
    }
    case eDemoRow::ActionStart:
        chip.actionStart(a.docId, a.name, a.data);
        break;
    case eDemoRow::ActionCancel:
        chip.actionCancel(a.docId);
        break;
    case eDemoRow::GetActionState:
        out.store(chip.actionState(a.docId));
        break;
    case eDemoRow::DeviceState: {
        std::uint64_t flags = 0;
        kucs::cLIMessage message;
        std::uint32_t progress = 0;
        chip.deviceState(flags, message, progress);
        out.store(flags);
        message >> out;
        out.store(static_cast<unsigned int>(progress));
        break;
    }
    case eDemoRow::ResourceCheck:
        out.store(a.docId);
        out.store(false);
        break;
    case eDemoRow::ResourceFetch: {
        // The reply as a byte array record, written in place.
        out.store(cAnswerGrowStep);
        const unsigned int block = out.beginBlock();
        chip.resourceFetch(a.docId, a.name, a.view, out);
        out.endBlock(block);
        break;
    }
    case eDemoRow::ResourceIOCTL:
        if (a.name == "ActionResult")
            chip.actionResult(a.docId, a.data);
        a.data >> out;
        break;
    case eDemoRow::ResourceSend:
        chip.resourceReceive(a.docId, a.name, a.view);
        break;
    case eDemoRow::PropertiesRequest: {
        tDemoBytes data;
        chip.propertiesRequest(a.name, data);
        data >> out;
        break;
    }
    case eDemoRow::PropertiesStore:
        chip.propertiesStore(a.name, a.data);
        break;
    default: // the resource notifications need no answer beyond success
        break;
    }
}

} // namespace

void demoRunCall(cDemoChip& chip, const cDemoHeader& call, ksa::cDeserializeBinary& in,
                 const tDemoBytesView& payload, tDemoBytes& frame) {
    cCallArgs args;
    try {
        readArgs(call.row, in, payload, args);
    } catch (const kstd::cAbstractException& e) {
        cDemoDeviceExceptions::throwBadFrame("unreadable call arguments", &e);
    }
    kstd::cAsciiString error;
    try {
        cDemoFrameWriter answer(frame, {eDemoKind::Answer, call.seq, call.row});
        answer.out().newLabel("Error").store(error);
        runArgs(chip, call.row, args, answer.out());
        answer.finish();
        return;
    } catch (const kstd::cAbstractException& e) {
        e.toMessage().untranslated(error);
        if (error.empty())
            error = "failed";
    }
    // The failure replaces whatever results were written before it.
    cDemoFrameWriter failed(frame, {eDemoKind::Answer, call.seq, call.row});
    failed.out().newLabel("Error").store(error);
    failed.finish();
}

void demoDeliverReport(cDemoReports& reports, const cDemoHeader& report,
                       ksa::cAbstractDeserializer& in) {
    kstd::cAsciiString docId;
    kstd::cAsciiString name;
    std::uint64_t number = 0;
    tDemoBytes data;
    kucs::cLIMessage message;
    unsigned int progress = 0;
    try {
        switch (report.row) {
        case eDemoRow::SendActionState:
            in.load(docId);
            in.load(number);
            break;
        case eDemoRow::SendMessage:
            in.load(docId);
            data << in;
            break;
        case eDemoRow::DeviceStateChanged:
            in.load(number);
            message << in;
            in.load(progress);
            break;
        case eDemoRow::ResourceRequestReport:
            in.load(docId);
            in.load(name);
            data << in;
            break;
        default:
            cDemoDeviceExceptions::throwUnknownCall(static_cast<unsigned int>(report.row));
        }
    } catch (const kstd::cAbstractException& e) {
        cDemoDeviceExceptions::throwBadFrame("unreadable report arguments", &e);
    }
    switch (report.row) {
    case eDemoRow::SendActionState:
        reports.reportActionState(docId, number);
        break;
    case eDemoRow::SendMessage:
        reports.reportMessage(docId, data);
        break;
    case eDemoRow::ResourceRequestReport:
        reports.reportResourceRequest(docId, name, data);
        break;
    default:
        reports.reportDeviceState(number, message, progress);
        break;
    }
}

void cDemoReportWriter::reportActionState(const kstd::cAsciiString& docId, std::uint64_t state) {
    ksa::cSerializeBinary s;
    demoWriteHeader(s, {eDemoKind::Report, 0, eDemoRow::SendActionState});
    s.store(docId);
    s.store(state);
    send(demoFrame(s.ownData()));
}

void cDemoReportWriter::reportMessage(const kstd::cAsciiString& docId, const tDemoBytes& message) {
    ksa::cSerializeBinary s;
    demoWriteHeader(s, {eDemoKind::Report, 0, eDemoRow::SendMessage});
    s.store(docId);
    message >> s;
    send(demoFrame(s.ownData()));
}

void cDemoReportWriter::reportDeviceState(std::uint64_t flags, const kucs::cLIMessage& message,
                                          std::uint32_t progress) {
    ksa::cSerializeBinary s;
    demoWriteHeader(s, {eDemoKind::Report, 0, eDemoRow::DeviceStateChanged});
    s.store(flags);
    message >> s;
    s.store(static_cast<unsigned int>(progress));
    send(demoFrame(s.ownData()));
}

void cDemoReportWriter::reportResourceRequest(const kstd::cAsciiString& docId,
                                              const kstd::cAsciiString& name,
                                              const tDemoBytes& request) {
    ksa::cSerializeBinary s;
    demoWriteHeader(s, {eDemoKind::Report, 0, eDemoRow::ResourceRequestReport});
    s.store(docId);
    s.store(name);
    request >> s;
    send(demoFrame(s.ownData()));
}
