// The buffer interface: change notification, the base walks and whole-buffer operations,
// the block reference and the walk-handler base.
#include "lib_vmm/cabstractvm.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/cvmmexceptions.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace {

/// First and last mapped address of a block walk (behind calcLimits).
class cFLMappedHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    bool handlePage(cVMMPage&) override { return true; }
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char*) override {
        // Blocks come in ascending order and never empty; last in 64 bits first, so that a
        // block ending at the top of the space does not wrap.
        const std::uint64_t end = std::uint64_t{address} + size;
        if (address < miFirst || mbEmpty)
            miFirst = address;
        if (end > std::uint64_t{miLast} + 1 || mbEmpty)
            miLast = static_cast<std::uint32_t>(end - 1);
        mbEmpty = false;
        return true;
    }

    std::uint32_t miFirst = 0;
    std::uint32_t miLast = 0;
    bool mbEmpty = true;
};

/// Writes every block it is given into a target buffer (behind operator=).
class cVMMCopyHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    explicit cVMMCopyHandler(cAbstractVM& target) noexcept : mTarget(target) {}
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        mTarget.setBlock(address, data, size);
        return true;
    }

private:
    cAbstractVM& mTarget;
};

/// Unmaps the part of a range in every page it meets (behind unmapBlock of a physical
/// buffer); stops at the first page past the range.
class cUnmapRangeHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    cUnmapRangeHandler(std::uint32_t address, std::uint64_t end) noexcept
        : miAddress(address), miEnd(end) {}
    bool handlePage(cVMMPage& page) override {
        if (page.getVAddr() >= miEnd)
            return false;
        page.unmapBlockPart(miAddress, miEnd - miAddress);
        return true;
    }

private:
    std::uint32_t miAddress;
    std::uint64_t miEnd;
};

} // namespace

// cVMMBlockRef

cVMMBlockRef::cVMMBlockRef(char* data, std::uint32_t size, std::uint32_t start) noexcept
    : mpData(data), miSize(size), miStart(start), mType(rtShared) {}

cVMMBlockRef::cVMMBlockRef(std::uint32_t size, std::uint32_t start, ReferenceType type)
    : mCopy(kstd::tAutoPtr<cVMMByteArray>(new cVMMByteArray(size))), miSize(size), miStart(start),
      mType(type) {
    mpData = mCopy->data();
}

char& cVMMBlockRef::operator[](std::uint32_t i) noexcept {
    assert(i < miSize && "cVMMBlockRef index past the block");
    return mpData[i];
}

const char& cVMMBlockRef::operator[](std::uint32_t i) const noexcept {
    assert(i < miSize && "cVMMBlockRef index past the block");
    return mpData[i];
}

void cVMMBlockRef::clear() noexcept {
    mCopy = kstd::tSharedObject<cVMMByteArray>();
    mpData = nullptr;
    miSize = 0;
    miStart = 0;
}

const char* cVMMBlockRef::rt2String(ReferenceType type) noexcept {
    switch (type) {
    case rtNone:
        return "rtNone: No data refered.";
    case rtShared:
        return "rtShared: Data = page memory.";
    case rtAllocatedPageNotMapped:
        return "rtAllocatedPageNotMapped: Data allocated / requested page was not mapped.";
    case rtAllocatedInternalMappingError:
        return "rtAllocatedInternalMappingError: Data allocated / internal mapping error.";
    case rtAllocatedDataExceedsPageSize:
        return "rtAllocatedDataExceedsPageSize: Data allocated / size exceeds page size.";
    case rtAllocatedDataNotPageAligned:
        return "rtAllocatedDataNotPageAligned: Data allocated / data not aligned with page "
               "boundary.";
    }
    return "invalid";
}

// cAbstractVMUIData

cAbstractVMUIData::cAbstractVMUIData() {
    sigUIDataChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cAbstractVMUIData::~cAbstractVMUIData() = default;

// cAbstractVMMHandler

cAbstractVMMHandler::~cAbstractVMMHandler() = default;

bool cAbstractVMMHandler::handlePage(cVMMPage&) { return false; }

bool cAbstractVMMHandler::handleByte(std::uint32_t, char) { return false; }

cAbstractVMMHandler::deprecated cAbstractVMMHandler::handleBlock(std::uint32_t, std::uint32_t,
                                                                 char*) {
    throw static_cast<int>(deprecatedBlockForm);
}

bool cAbstractVMMHandler::handleBlock(cVMMPage&, std::uint32_t, std::uint32_t, char*) {
    return false;
}

void cAbstractVMMHandler::finish() {}

// cAbstractVM

cAbstractVM::cAbstractVM() {
    sigVMMRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cAbstractVM::cAbstractVM(const cAbstractVM&) : cAbstractVM() {}

cAbstractVM::~cAbstractVM() = default;

cVMMPhysical* cAbstractVM::isPhysical() { return nullptr; }

const cVMMPhysical* cAbstractVM::isPhysical() const { return nullptr; }

bool cAbstractVM::calcLimits(std::uint32_t& first, std::uint32_t& last) const {
    cFLMappedHandler limits;
    foreachMappedBlock(limits, 0);
    first = limits.miFirst;
    last = limits.miLast;
    return !limits.mbEmpty;
}

void cAbstractVM::unmapBlock(std::uint32_t address, std::uint32_t size) {
    const cVMMNotifyLock lock(*this);
    const std::uint64_t end = std::min(std::uint64_t{address} + size, std::uint64_t{1} << 32);
    if (isPhysical()) {
        // Page by page: the same bytes and versions as unmapByte on every address, and the
        // per-byte signals are suppressed by the lock anyway.
        if (address < end) {
            cUnmapRangeHandler unmap(address, end);
            foreachMappedPage(unmap, address);
        }
        return;
    }
    for (std::uint64_t i = address; i < end; ++i)
        unmapByte(static_cast<std::uint32_t>(i));
}

bool cAbstractVM::foreachMappedBlock(cAbstractVMMHandler& handler, std::uint32_t from) const {
    // A physical buffer reports its highest address as its size: its walks end behind it.
    const std::uint64_t end = std::uint64_t{logicalSize()} + (isPhysical() ? 1 : 0);
    return foreachMappedBlockRecursive(handler, from, end, 0);
}

void cAbstractVM::incVMMNotify() noexcept { ++miNotify; }

void cAbstractVM::decVMMNotify() {
    if (miNotify <= 0)
        return;
    const int previous = miNotify--;
    setVMMNotify(previous);
}

void cAbstractVM::setVMMNotify(int previous) {
    if (miNotify != 0 || previous == 0)
        return;
    ++miChangeCount;
    if (mpChanged)
        (*mpChanged)(0, 0);
}

cVMMChangeSignal& cAbstractVM::sigVMMChanged() {
    if (!mpChanged) {
        mpChanged = std::make_unique<cVMMChangeSignal>();
        mpChanged->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        miNotify = 0;
    }
    return *mpChanged;
}

cVMMChangeSignal& cAbstractVM::sigVMMDataUnmapped() {
    if (!mpUnmapped) {
        mpUnmapped = std::make_unique<cVMMChangeSignal>();
        mpUnmapped->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        miNotify = 0;
    }
    return *mpUnmapped;
}

void cAbstractVM::submitDataChanged(std::uint32_t address, std::uint32_t size) {
    if (miNotify != 0)
        return;
    ++miChangeCount;
    if (mpChanged)
        (*mpChanged)(address, size);
}

void cAbstractVM::submitDataUnmaped(std::uint32_t address, std::uint32_t size) {
    if (miNotify != 0)
        return;
    ++miChangeCount;
    if (mpUnmapped)
        (*mpUnmapped)(address, size);
}

cAbstractVM& cAbstractVM::operator=(const cAbstractVM& source) {
    if (&source != this) {
        cVMMCopyHandler copy(*this);
        source.foreachMappedBlock(copy, 0);
    }
    return *this;
}

cVMMBlockRef cAbstractVM::data(std::uint32_t address, std::uint32_t size) {
    cVMMBlockRef ref;
    getData(ref, address, size);
    return ref;
}

void cAbstractVM::applyData(const cVMMBlockRef& ref) {
    setBlock(ref.addrStart(), ref.data(), ref.size());
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("lib_vmm/cabstractvm", __LINE__)
        << "***HACK*** Marking copied block as invalid at address " << ref.addrStart()
        << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

void cAbstractVM::setUIData(kstd::tAutoPtr<cAbstractVMUIData> data) {
    mpUIData.reset(data.release());
}

cAbstractVMUIData& cAbstractVM::uiData() {
    if (!mpUIData)
        cVMMExceptions::throwNoUIData();
    return *mpUIData;
}

const cAbstractVMUIData& cAbstractVM::uiData() const {
    if (!mpUIData)
        cVMMExceptions::throwNoUIData();
    return *mpUIData;
}

// cVMMNotifyLock

cVMMNotifyLock::~cVMMNotifyLock() noexcept(false) {
    if (mbReleased)
        return;
    if (std::uncaught_exceptions() == 0) {
        mVM.decVMMNotify();
        return;
    }
    try {
        mVM.decVMMNotify();
    } catch (const kstd::cAbstractException& e) {
        // The exception already unwinding is the one the caller sees; keep this one visible.
        kpi::cAbstractOut& out = kpi::system().debugOut;
        {
            const kp::cLocker::cLock lock(&out.mutex());
            out.debugMessage("lib_vmm/cabstractvm", __LINE__)
                << "cVMMNotifyLock: change signal failed while unwinding: " << e.what()
                << kpi::cAbstractOut::endl
                << kpi::cAbstractOut::clearDebugMessage();
        }
        e.dump();
    }
}
