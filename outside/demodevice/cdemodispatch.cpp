// Call and report frames of the demo device: running calls on a chip, delivering reports.
#include "demodevice/cdemodispatch.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"

namespace {

/// The arguments of one call, read in table order.
struct cCallArgs {
    kstd::cAsciiString docId;
    kstd::cAsciiString name;
    kstd::cAsciiString text;
    std::uint64_t number = 0;
    bool flag = false;
    tDemoBytes data;
};

void readArgs(eDemoRow row, ksa::cAbstractDeserializer& in, cCallArgs& a) {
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
    case eDemoRow::ResourceRequest:
    case eDemoRow::ResourceChanged:
    case eDemoRow::ResourceSend:
    case eDemoRow::ResourceFetch:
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
        chip.actionStart(a.docId, a.name);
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
    case eDemoRow::ResourceFetch:
        chip.resourceFetch(a.docId, a.name, a.data);
        a.data >> out;
        break;
    case eDemoRow::ResourceIOCTL:
        if (a.name == "ActionResult")
            chip.actionResult(a.docId, a.data);
        a.data >> out;
        break;
    case eDemoRow::ResourceSend:
        chip.resourceReceive(a.docId, a.name, a.data);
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

tDemoBytes demoRunCall(cDemoChip& chip, const cDemoHeader& call, ksa::cAbstractDeserializer& in) {
    cCallArgs args;
    try {
        readArgs(call.row, in, args);
    } catch (const kstd::cAbstractException& e) {
        cDemoDeviceExceptions::throwBadFrame("unreadable call arguments", &e);
    }
    kstd::cAsciiString error;
    try {
        ksa::cSerializeBinary out;
        demoWriteHeader(out, {eDemoKind::Answer, call.seq, call.row});
        out.newLabel("Error").store(error);
        runArgs(chip, call.row, args, out);
        return out.ownData();
    } catch (const kstd::cAbstractException& e) {
        e.toMessage().untranslated(error);
        if (error.empty())
            error = "failed";
    }
    // The failure replaces whatever results were written before it.
    ksa::cSerializeBinary failed;
    demoWriteHeader(failed, {eDemoKind::Answer, call.seq, call.row});
    failed.newLabel("Error").store(error);
    return failed.ownData();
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
