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
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

std::string keyOf(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

/// Whether the action parameters hold the labelled bool label set to true; parameters that
/// cannot be read hold none.
bool flagOf(const tDemoBytes& parameters, const char* label) {
    if (parameters.size() == 0)
        return false;
    try {
        ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        bool value = false;
        if (!in.tryFindLabel(kstd::cAsciiString(label)))
            return false;
        in.load(value);
        return value;
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}

/// Takes the version of every page of the chip that a page it is given covers.
class cUnversion : public cAbstractVMMHandler {
public:
    explicit cUnversion(cVMMPhysical& chip) noexcept : mChip(chip) {}
    bool handlePage(cVMMPage& page) override {
        const std::uint64_t step = mChip.pageSize();
        const std::uint64_t end = std::uint64_t{page.getVAddr()} + page.getMaxSize();
        for (std::uint64_t at = page.getVAddr() / step * step; at < end; at += step)
            if (cVMMPage* const chipPage = mChip.getPage(static_cast<std::uint32_t>(at)))
                chipPage->setVersion64(0);
        return true;
    }

private:
    cVMMPhysical& mChip;
};

/// "0x" and eight upper-case hex digits.
std::string hexAddress(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", address);
    return text;
}

std::string hexByte(char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(byte));
    return text;
}

} // namespace

cDemoReports::~cDemoReports() = default;

cDemoChip::cDemoChip(cDemoIdentity identity, cDemoReports& reports)
    : mIdentity(std::move(identity)), mReports(reports), mMemory(static_cast<char>(0xFF)),
      mpSerial(std::make_unique<cVMMPhysical>(static_cast<char>(0xFF))),
      mSerialWritten(static_cast<char>(0xFF)) {
    mTransfer.setDeviceInfo(mIdentity.type, mIdentity.serial, mIdentity.custom);
    mFinish.setName("demo device action");
    mFinish.sigAction.connect(krmi::slotCall(*this, &cDemoChip::sltFinish), 1);
    mContinue.setName("demo device program");
    mContinue.sigAction.connect(krmi::slotCall(*this, &cDemoChip::sltContinue), 1);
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
        state << "$KTR$Running \"%action%\"" << mActionName;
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
        mControlRequests.insert(keyOf(name));
        mReports.reportResourceRequest(docId, name, request);
        return 0;
    }
    case eDemoControl::CorruptByte: {
        ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(data, 0)};
        unsigned int address = 0;
        in.load(address);
        mMemory.setByte(address, static_cast<char>(~mMemory.getByte(address)));
        return 0;
    }
    }
    return -1;
}

void cDemoChip::actionStart(const kstd::cAsciiString& docId, const kstd::cAsciiString& action,
                            const tDemoBytes& parameters) {
    if (mBusy)
        cDemoDeviceExceptions::throwActionRunning(mActionName, mRunning == docId);
    mBusy = true;
    mCancelled = false;
    mFailing = std::exchange(mFailNext, false);
    mRunning = docId;
    mActionName = action;
    mStates[keyOf(docId)] = 1;
    mResults[keyOf(docId)].clear();
    mSerialHeld.erase(keyOf(docId));
    mAction = action == "program" ? eAction::Program
              : action == "verify" ? eAction::Verify
              : action == "read"   ? eAction::Read
              : action == "serial" ? eAction::Serial
                                   : eAction::Timed;
    mWithSerial = mAction == eAction::Program && flagOf(parameters, cSerialParameter);
    mSerialArrived = false;
    if (mAction == eAction::Timed || mFailing)
        scheduleFinish();

    mReports.reportActionState(docId, 1);
    std::uint64_t flags = 0;
    kucs::cLIMessage state;
    std::uint32_t progress = 0;
    deviceState(flags, state, progress);
    mReports.reportDeviceState(flags, state, progress);
    // The known actions have lines of their own, so that a language names the action in
    // its words; any other action is named by its command.
    struct cActionLines {
        const char* action;
        const char* device;
        const char* document;
    };
    static constexpr cActionLines cKnown[] = {
        {"program", "$KTR$Demo device starts \"program\".", "$KTR$Action \"program\" started."},
        {"verify", "$KTR$Demo device starts \"verify\".", "$KTR$Action \"verify\" started."},
        {"read", "$KTR$Demo device starts \"read\".", "$KTR$Action \"read\" started."},
        {"serial", "$KTR$Demo device starts \"serial\".", "$KTR$Action \"serial\" started."},
    };
    kucs::cLIMessage device;
    kucs::cLIMessage document;
    for (const cActionLines& known : cKnown)
        if (action == known.action) {
            device << known.device;
            document << known.document;
        }
    if (device.key().empty()) {
        device << "$KTR$Demo device starts \"%action%\"." << action;
        document << "$KTR$Action \"%action%\" started." << action;
    }
    mReports.reportMessage(kstd::cAsciiString(), logRecord(device));
    mReports.reportMessage(docId, logRecord(document));
    if (!mFailing)
        startTransfer(docId);
}

void cDemoChip::startTransfer(const kstd::cAsciiString& docId) {
    // The host answers a request of the device with transfer id 0.
    const kstd::cAsciiString name(cBufferResource);
    mControlRequests.erase(keyOf(name));
    switch (mAction) {
    case eAction::Program:
        // The serial number first: a chip without one is not programmed at all.
        if (mWithSerial && !mSerialArrived) {
            requestSerial(docId);
            break;
        }
        mReports.reportResourceRequest(
            docId, name, mTransfer.bufferRequest(name, 0, 0, cChipSize, mMemory));
        break;
    case eAction::Verify:
        // An empty copy has no versions: the host sends every page it holds. The memory of
        // its pages stays for the next verify.
        if (!mpVerifyCopy) {
            mpVerifyCopy = std::make_unique<cVMMPhysical>(mMemory.unInitializedValue());
            mpVerifyCopy->holdPageMemory();
        }
        mpVerifyCopy->unmapAll();
        mReports.reportResourceRequest(
            docId, name,
            mTransfer.bufferRequest(name, 0, 0, cChipSize, *mpVerifyCopy));
        break;
    case eAction::Serial:
        requestSerial(docId);
        break;
    case eAction::Read:
    case eAction::Timed:
        break;
    }
}

void cDemoChip::requestSerial(const kstd::cAsciiString& docId) {
    // An empty area has no versions: the host sends every byte it holds, wherever it lies
    // (the window spans the whole 32-bit space, far beyond the chip).
    const kstd::cAsciiString serial(cSerialResource);
    mControlRequests.erase(keyOf(serial));
    mpSerial = std::make_unique<cVMMPhysical>(static_cast<char>(0xFF));
    mReports.reportResourceRequest(
        docId, serial, mTransfer.bufferRequest(serial, 0, 0, std::uint64_t{1} << 32, *mpSerial));
}

void cDemoChip::failWith(const kstd::cAsciiString& docId, const kucs::cLIMessage& why) {
    mResults[keyOf(docId)] = why;
    mReports.reportMessage(docId, logRecord(why));
    mFailing = true;
}

bool cDemoChip::serialArrived(const kstd::cAsciiString& docId) {
    std::uint32_t first = 0, last = 0;
    if (mpSerial->calcLimits(first, last) && last >= cChipSize) {
        kucs::cLIMessage outside;
        outside << "$KTR$The serial number reaches %address%, outside the chip (%first% .. %last%)."
                << kstd::cAsciiString(hexAddress(last).c_str())
                << kstd::cAsciiString(hexAddress(0).c_str())
                << kstd::cAsciiString(hexAddress(cChipSize - 1).c_str());
        failWith(docId, outside);
        return false;
    }
    if (mAction != eAction::Program)
        return true;
    // The image is requested at the next pass, once the host has ended this transfer.
    mSerialArrived = true;
    kpi::system().workQueue.addJob(mContinue);
    mContinue.start(0, kpi::cWork::SingleTask);
    return false;
}

void cDemoChip::writeSerial(const kstd::cAsciiString& docId) {
    std::uint32_t first = 0, last = 0;
    kucs::cLIMessage text;
    if (!mpSerial->calcLimits(first, last)) {
        text << "$KTR$No serial number received.";
        mReports.reportMessage(docId, logRecord(text));
        return;
    }
    // Into the chip, over the image (block by block, not as a copy of the whole buffer);
    // what the chip holds is said from the chip itself.
    static_cast<cAbstractVM&>(mMemory) = *mpSerial;
    static_cast<cAbstractVM&>(mSerialWritten) = *mpSerial;
    // A page that held the image's version got the one the same write gave it after the
    // last chip: without a version it equals no copy, so the next read and program send it.
    cUnversion unversion(mMemory);
    mpSerial->foreachMappedPage(unversion, 0);
    // At most 16 bytes of the first run.
    std::uint32_t n = 0;
    while (n < 16 && std::uint64_t{first} + n <= last && mpSerial->isByteMapped(first + n))
        ++n;
    char bytes[16];
    mMemory.getBlock(first, bytes, n);
    std::string hex;
    for (std::uint32_t i = 0; i < n; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X",
                      static_cast<unsigned char>(bytes[i]));
        hex += byte;
    }
    const std::string where = hexAddress(first);
    text << "$KTR$Serial number at %where%: %bytes%" << kstd::cAsciiString(where.c_str())
         << kstd::cAsciiString(hex.c_str());
    mResults[keyOf(docId)] = text;
    mSerialHeld[keyOf(docId)] = {where, hex};
    mReports.reportMessage(docId, logRecord(text));
}

void cDemoChip::scheduleFinish() {
    kpi::system().workQueue.addJob(mFinish);
    mFinish.start(0, kpi::cWork::SingleTask);
}

namespace {

/// The offset of the first byte in which the n bytes at a and b differ, n when none; a null
/// side holds erased bytes only.
std::uint32_t firstDifference(const char* a, const char* b, std::uint32_t n, char erased) {
    if (a == nullptr && b == nullptr)
        return n;
    if (a != nullptr && b != nullptr && std::memcmp(a, b, n) == 0)
        return n;
    for (std::uint32_t i = 0; i < n; ++i) {
        const char x = a != nullptr ? a[i] : erased;
        const char y = b != nullptr ? b[i] : erased;
        if (x != y)
            return i;
    }
    return n;
}

/// The memory of the page of buffer that holds address, at address; null where no page
/// memory is (the bytes read as erased).
const char* pageBytes(cVMMPhysical& buffer, std::uint32_t address) {
    const cVMMPage* const page = buffer.getPage(address);
    if (page == nullptr || !page->isPhysical())
        return nullptr;
    return page->getPageBuffer() + (address - page->getVAddr());
}

} // namespace

void cDemoChip::compareVerifyCopy(const kstd::cAsciiString& docId) {
    // The chip should hold the image with its serial bytes laid over it.
    static_cast<cAbstractVM&>(*mpVerifyCopy) = mSerialWritten;
    // Both up to the last byte mapped in either; beyond it both read as erased. Page memory
    // holds the erased value where nothing is mapped, so pages compare as they are.
    std::uint32_t first = 0, lastChip = 0, lastCopy = 0;
    const bool chipMapped = mMemory.calcLimits(first, lastChip);
    const bool copyMapped = mpVerifyCopy->calcLimits(first, lastCopy);
    if (!chipMapped && !copyMapped)
        return;
    const std::uint64_t end = std::uint64_t{std::max(lastChip, lastCopy)} + 1;
    const std::uint32_t chipPage = mMemory.pageSize();
    const std::uint32_t copyPage = mpVerifyCopy->pageSize();
    for (std::uint64_t address = 0; address < end;) {
        const auto at = static_cast<std::uint32_t>(address);
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(
            {chipPage - at % chipPage, copyPage - at % copyPage, end - address}));
        const char* const chip = pageBytes(mMemory, at);
        const char* const copy = pageBytes(*mpVerifyCopy, at);
        const std::uint32_t i = firstDifference(chip, copy, n, mMemory.unInitializedValue());
        address += n;
        if (i == n)
            continue;
        const char erased = mMemory.unInitializedValue();
        kucs::cLIMessage failed;
        failed << (mSerialWritten.isByteMapped(at + i)
                       ? "$KTR$Verify failed at %address% in the serial number: expected "
                         "%expected%, found %found%."
                       : "$KTR$Verify failed at %address%: expected %expected%, found %found%.")
               << kstd::cAsciiString(hexAddress(at + i).c_str())
               << kstd::cAsciiString(hexByte(copy != nullptr ? copy[i] : erased).c_str())
               << kstd::cAsciiString(hexByte(chip != nullptr ? chip[i] : erased).c_str());
        failWith(docId, failed);
        return;
    }
}

void cDemoChip::actionCancel(const kstd::cAsciiString& docId) {
    if (!mBusy || !(mRunning == docId))
        return;
    mCancelled = true;
    scheduleFinish();
}

void cDemoChip::abandonAction() {
    if (!mBusy)
        return;
    mCancelled = true;
    finish(false);
}

std::uint64_t cDemoChip::actionState(const kstd::cAsciiString& docId) const {
    const auto it = mStates.find(keyOf(docId));
    return it == mStates.end() ? 0 : it->second;
}

void cDemoChip::actionResult(const kstd::cAsciiString& docId, tDemoBytes& data) const {
    const auto it = mResults.find(keyOf(docId));
    const kucs::cLIMessage result = it == mResults.end() ? kucs::cLIMessage() : it->second;
    kucs::cString text;
    result.untranslated(text);
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("sResult").store(text);
    s.newLabel("mResult");
    result >> s;
    const auto held = mSerialHeld.find(keyOf(docId));
    if (held != mSerialHeld.end()) {
        s.newLabel("sSerialAt").store(kucs::cString(held->second.first.c_str()));
        s.newLabel("sSerialBytes").store(kucs::cString(held->second.second.c_str()));
    }
    data = s.ownData();
}

void cDemoChip::propertiesRequest(const kstd::cAsciiString& name, tDemoBytes& data) const {
    const auto it = mProperties.find(keyOf(name));
    data = it == mProperties.end() ? tDemoBytes() : it->second;
}

void cDemoChip::propertiesStore(const kstd::cAsciiString& name, const tDemoBytes& data) {
    mProperties[keyOf(name)] = data;
}

piVoid cDemoChip::sltContinue() {
    if (mBusy && !mCancelled && mAction == eAction::Program && mSerialArrived)
        startTransfer(mRunning);
    return {};
}

piVoid cDemoChip::sltFinish() {
    if (mBusy)
        finish(true);
    return {};
}

void cDemoChip::finish(bool reportEnd) {
    const std::uint64_t result = mCancelled || mFailing ? 3 : 2;
    const kstd::cAsciiString docId = mRunning;
    mBusy = false;
    mRunning.clear();
    mActionName.clear();
    mAction = eAction::Timed;
    mWithSerial = false;
    mStates[keyOf(docId)] = result;
    kucs::cLIMessage& outcome = mResults[keyOf(docId)];
    if (result == 3 && outcome.key().empty())
        outcome << (mCancelled ? "$KTR$The action was cancelled."
                               : "$KTR$The demo device failed the action.");
    std::uint64_t flags = 0;
    kucs::cLIMessage state;
    std::uint32_t progress = 0;
    deviceState(flags, state, progress);
    mReports.reportDeviceState(flags, state, progress);
    if (reportEnd)
        mReports.reportActionState(docId, result);
}

tDemoBytes cDemoChip::logRecord(const kucs::cLIMessage& text) const {
    ksa::cSerializeBinary s;
    s.newLabel("LogMessage");
    ksa::cContext record(s.newContext("LogMessage"));
    s.newLabel("LogSource").store(kucs::cString("DemoDevice"));
    s.newLabel("ModelNode").store(kucs::cString("message"));
    s.newLabel("LIMessage");
    text >> s;
    s.newLabel("Filename").store(kucs::cString());
    s.newLabel("LineNumber").store(0U);
    s.newLabel("colorRGB").store(0U);
    record.release();
    return s.ownData();
}

void cDemoChip::resourceReceive(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                                const tDemoBytesView& part) {
    // A program's image replaces all the chip held, its serial numbers too; one that ended
    // before its image came left the chip, and what a verify lays over the image, as it was.
    if (name == cBufferResource && mAction == eAction::Program)
        mSerialWritten.unmapAll();
    if (!mTransfer.receive(name, part))
        return;
    if (mControlRequests.count(keyOf(name)) != 0) {
        kucs::cLIMessage done;
        done << "$KNTR$Resource %name% received, CRC %crc%." << name
             << static_cast<unsigned int>(mTransfer.crc(name));
        mReports.reportMessage(docId, logRecord(done));
        return;
    }
    // Parts of a cancelled action's transfer change the chip, but end nothing.
    const bool serialTransfer =
        name == cSerialResource &&
        (mAction == eAction::Serial || (mAction == eAction::Program && mWithSerial));
    const bool ownTransfer =
        mBusy && mRunning == docId &&
        ((name == cBufferResource &&
          (mAction == eAction::Program || mAction == eAction::Verify)) ||
         serialTransfer);
    if (!ownTransfer)
        return;
    if (mCancelled) {
        scheduleFinish();
        return;
    }
    // "program" goes on with its image once its serial number has come, unless that
    // failed it.
    if (serialTransfer && !serialArrived(docId)) {
        if (mFailing)
            scheduleFinish();
        return;
    }
    if (mAction == eAction::Verify)
        compareVerifyCopy(docId);
    if (mAction == eAction::Serial || mWithSerial)
        writeSerial(docId);
    scheduleFinish();
}

void cDemoChip::resourceFetch(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                              const tDemoBytesView& request, ksa::cSerializeBinary& reply) {
    bool last = false;
    mTransfer.fetch(name, request, reply, last);
    if (last && mBusy && mRunning == docId && mAction == eAction::Read)
        scheduleFinish();
}
