// The demo chip: identity, action states, control codes, property sets and the reports of
// an action.
#include "demodevice/cdemochip.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/ucs/cstring.h"

#include <utility>

namespace {

std::string keyOf(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

} // namespace

cDemoReports::~cDemoReports() = default;

cDemoChip::cDemoChip(cDemoIdentity identity, cDemoReports& reports)
    : mIdentity(std::move(identity)), mReports(reports), mMemory(static_cast<char>(0xFF)) {
    mFinish.setName("demo device action");
    mFinish.sigAction.connect(
        krmi::cDirectLocalSlotCall0<cDemoChip, piVoid>(*this, &cDemoChip::sltFinish), 1);
}

cDemoChip::~cDemoChip() = default;

void cDemoChip::deviceInfo(kstd::cAsciiString& type, kstd::cAsciiString& serial,
                           kstd::cAsciiString& custom) const {
    type = mIdentity.type;
    serial = mIdentity.serial;
    custom = mIdentity.custom;
}

void cDemoChip::deviceState(std::uint64_t& flags, kucs::cLIMessage& message,
                            std::uint32_t& progress) const {
    flags = mBusy ? cBusyFlag : 0;
    kucs::cLIMessage state;
    if (mBusy)
        state << "$KTR$Running \"%action%\"" << mRunning;
    else
        state << "$KTR$Ready";
    message = state;
    progress = mBusy ? 0 : 100;
}

std::int64_t cDemoChip::control(std::uint64_t code, tDemoBytes& data) {
    switch (static_cast<eDemoControl>(code)) {
    case eDemoControl::Identify: {
        kucs::cLIMessage text;
        text << "$KTR$Demo device %serial% identifies itself." << mIdentity.serial;
        mReports.reportMessage(kstd::cAsciiString(), logRecord(text));
        return 0;
    }
    case eDemoControl::FailNextAction:
        mFailNext = true;
        return 0;
    case eDemoControl::ReportStateNow: {
        std::uint64_t flags = 0;
        kucs::cLIMessage message;
        std::uint32_t progress = 0;
        deviceState(flags, message, progress);
        mReports.reportDeviceState(flags, message, progress);
        return 0;
    }
    case eDemoControl::RequestResource: {
        ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(data, 0)};
        kstd::cAsciiString docId, type, name;
        unsigned int id = 0, offset = 0, size = 0;
        in.load(docId);
        in.load(type);
        in.load(name);
        in.load(id);
        const bool buffer = type == "ResourceBuffer";
        if (buffer) {
            in.load(offset);
            in.load(size);
        }
        const tDemoBytes request = buffer ? mTransfer.bufferRequest(name, id, offset, size)
                                          : mTransfer.request(type, name, id);
        mReports.reportResourceRequest(docId, name, request);
        return 0;
    }
    }
    return -1;
}

void cDemoChip::actionStart(const kstd::cAsciiString& docId, const kstd::cAsciiString& action) {
    if (mBusy)
        cDemoDeviceExceptions::throwActionRunning(mRunning);
    mBusy = true;
    mCancelled = false;
    mFailing = std::exchange(mFailNext, false);
    mRunning = docId;
    mStates[keyOf(docId)] = 1;
    kpi::system().workQueue.addJob(mFinish);
    mFinish.start(0, kpi::cWork::SingleTask);

    mReports.reportActionState(docId, 1);
    std::uint64_t flags = 0;
    kucs::cLIMessage state;
    std::uint32_t progress = 0;
    deviceState(flags, state, progress);
    mReports.reportDeviceState(flags, state, progress);
    kucs::cLIMessage device;
    device << "$KTR$Demo device starts \"%action%\"." << action;
    mReports.reportMessage(kstd::cAsciiString(), logRecord(device));
    kucs::cLIMessage document;
    document << "$KTR$Action \"%action%\" started for document %doc%." << action << docId;
    mReports.reportMessage(docId, logRecord(document));
}

void cDemoChip::actionCancel(const kstd::cAsciiString& docId) {
    if (mBusy && mRunning == docId)
        mCancelled = true;
}

std::uint64_t cDemoChip::actionState(const kstd::cAsciiString& docId) const {
    const auto it = mStates.find(keyOf(docId));
    return it == mStates.end() ? 0 : it->second;
}

void cDemoChip::propertiesRequest(const kstd::cAsciiString& name, tDemoBytes& data) const {
    const auto it = mProperties.find(keyOf(name));
    data = it == mProperties.end() ? tDemoBytes() : it->second;
}

void cDemoChip::propertiesStore(const kstd::cAsciiString& name, const tDemoBytes& data) {
    mProperties[keyOf(name)] = data;
}

piVoid cDemoChip::sltFinish() {
    if (!mBusy)
        return {};
    const std::uint64_t result = mCancelled || mFailing ? 3 : 2;
    const kstd::cAsciiString docId = mRunning;
    mBusy = false;
    mRunning.clear();
    mStates[keyOf(docId)] = result;
    std::uint64_t flags = 0;
    kucs::cLIMessage state;
    std::uint32_t progress = 0;
    deviceState(flags, state, progress);
    mReports.reportDeviceState(flags, state, progress);
    mReports.reportActionState(docId, result);
    return {};
}

tDemoBytes cDemoChip::logRecord(const kucs::cLIMessage& text) const {
    ksa::cSerializeBinary s;
    s.newLabel("LogMessage");
    ksa::cContext record(s.newContext("LogMessage"));
    s.newLabel("LogSource").store(kucs::cString("DemoDevice"));
    s.newLabel("ModelNode").store(kucs::cString());
    s.newLabel("LIMessage");
    text >> s;
    s.newLabel("Filename").store(kucs::cString());
    s.newLabel("LineNumber").store(0U);
    s.newLabel("colorRGB").store(0U);
    record.release();
    return s.ownData();
}

void cDemoChip::resourceReceive(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                                const tDemoBytes& part) {
    if (!mTransfer.receive(name, part))
        return;
    kucs::cLIMessage done;
    done << "$KNTR$Resource %name% received, CRC %crc%." << name
         << static_cast<unsigned int>(mTransfer.crc(name));
    mReports.reportMessage(docId, logRecord(done));
}
