// cVMMLogical: forwarded accesses with their window checks, the re-announcement of target
// changes, the page walk bounded down the chain of windows and the window's unmapAll.
#include "lib_vmm/core/cvmmlogical.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/arraychecks.h"
#include "kov_core/std/cstdexceptions.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmserialize.h"
#include "lib_vmm/core/cvmmversion.h"

#include <algorithm>

namespace {

constexpr const char* cClassName = "cVMMLogical";
constexpr std::uint64_t cSpaceEnd = std::uint64_t{1} << 32;

/// Passes the pages of a physical walk to the caller's handler until one lies past the last
/// address of [start, start + size).
class cVMMFEMBHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    cVMMFEMBHandler(cAbstractVMMHandler& inner, std::uint64_t start, std::uint64_t size) noexcept
        : mInner(inner), miLast(start + size - 1) {}

    bool handlePage(cVMMPage& page) override {
        if (page.getVAddr() > miLast)
            return false;
        return mInner.handlePage(page);
    }
    void finish() override {}

private:
    cAbstractVMMHandler& mInner;
    std::uint64_t miLast;
};

} // namespace

bool intersection(std::uint32_t aStart, std::uint32_t aSize, std::uint32_t bStart,
                  std::uint32_t bSize, std::uint32_t& outStart, std::uint32_t& outSize) {
    const std::uint64_t aEnd = std::uint64_t{aStart} + aSize;
    const std::uint64_t bEnd = std::uint64_t{bStart} + bSize;
    if (aStart <= bStart && bStart < aEnd) {
        outStart = bStart;
        outSize = static_cast<std::uint32_t>(std::min(aEnd, bEnd) - bStart);
        return true;
    }
    if (bStart <= aStart && aStart < bEnd) {
        outStart = aStart;
        outSize = static_cast<std::uint32_t>(std::min(aEnd, bEnd) - aStart);
        return true;
    }
    outStart = 0;
    outSize = 0;
    return false;
}

cVMMLogical::cVMMLogical() = default;

cVMMLogical::cVMMLogical(cAbstractVM& target, std::uint32_t start, std::uint32_t size)
    : mpVM(target), miStart(start), miSize(size) {
    connectTarget();
}

cVMMLogical::cVMMLogical(const cVMMLogical& other)
    : cAbstractVM(other), krmi::cConnectable(), mpVM(other.mpVM), miStart(other.miStart),
      miSize(other.miSize) {
    connectTarget();
}

cVMMLogical& cVMMLogical::operator=(const cVMMLogical& other) {
    if (&other != this) {
        cVMMLogical copy(other);
        swap(copy);
    }
    return *this;
}

cVMMLogical::~cVMMLogical() {
    try {
        sigVMMRemoved();
    } catch (const kstd::cAbstractException& e) {
        // A destructor cannot pass it on; the windows reached before the failure let go.
        e.dump();
    }
    disconnectTarget();
    mpVM = kstd::tSharedObject<cAbstractVM>();
}

void cVMMLogical::swap(cVMMLogical& other) {
    if (&other == this)
        return;
    disconnectTarget();
    other.disconnectTarget();
    mpVM.swap(other.mpVM);
    std::swap(miStart, other.miStart);
    std::swap(miSize, other.miSize);
    // Each window follows the target it holds now.
    connectTarget();
    other.connectTarget();
}

void cVMMLogical::connectTarget() {
    cAbstractVM* const vm = mpVM.get();
    if (!vm)
        return;
    vm->sigVMMChanged().connect(krmi::slotCall(*this, &cVMMLogical::sltmVMDataChanged), 1);
    vm->sigVMMDataUnmapped().connect(krmi::slotCall(*this, &cVMMLogical::sltmVMDataUnmapped), 1);
    vm->sigVMMRemoved.connect(krmi::slotCall(*this, &cVMMLogical::sltRemoveRef), 1);
}

void cVMMLogical::disconnectTarget() noexcept {
    cAbstractVM* const vm = mpVM.get();
    if (!vm)
        return;
    vm->sigVMMChanged().disconnect(*this);
    vm->sigVMMDataUnmapped().disconnect(*this);
    vm->sigVMMRemoved.disconnect(*this);
}

cAbstractVM& cVMMLogical::target() const {
    cAbstractVM* const vm = mpVM.get();
    if (!vm)
        kstd::cSTDExceptions::throwAssertionFailed("mpVM != 0", "lib_vmm/core/cvmmlogical",
                                                   __LINE__);
    return *vm;
}

const cVMMPhysical& cVMMLogical::findPhysical() const {
    const cAbstractVM& vm = target();
    if (const cVMMPhysical* phys = vm.isPhysical())
        return *phys;
    return vm.findPhysical();
}

cVMMPhysical& cVMMLogical::findPhysical() {
    cAbstractVM& vm = target();
    if (cVMMPhysical* phys = vm.isPhysical())
        return *phys;
    return vm.findPhysical();
}

void cVMMLogical::physicalRange(std::uint64_t& first, std::uint64_t& end) const {
    const cAbstractVM& vm = target();
    std::uint64_t parentFirst = 0;
    std::uint64_t parentEnd = cSpaceEnd;
    if (const cVMMLogical* parent = vm.isLogical())
        parent->physicalRange(parentFirst, parentEnd);
    first = std::min(parentFirst + miStart, parentEnd);
    end = std::min(first + miSize, parentEnd);
}

void cVMMLogical::setByte(std::uint32_t address, char value) {
    cAbstractVM& vm = target();
    kstd::checkIndex(miSize, address, cClassName, "setByte");
    vm.setByte(miStart + address, value);
}

char cVMMLogical::getByte(std::uint32_t address) {
    cAbstractVM& vm = target();
    kstd::checkIndex(miSize, address, cClassName, "getByte");
    return vm.getByte(miStart + address);
}

bool cVMMLogical::isByteMapped(std::uint32_t address) const {
    const cAbstractVM& vm = target();
    kstd::checkIndex(miSize, address, cClassName, "isByteMapped");
    return vm.isByteMapped(miStart + address);
}

void cVMMLogical::unmapByte(std::uint32_t address) {
    cAbstractVM& vm = target();
    kstd::checkIndex(miSize, address, cClassName, "unmapByte");
    vm.unmapByte(miStart + address);
}

cVMMPage* cVMMLogical::hasPage(std::uint32_t address) {
    cAbstractVM& vm = target();
    kstd::checkIndex(miSize, address, cClassName, "hasPage");
    return vm.hasPage(miStart + address);
}

void cVMMLogical::unmapPage(std::uint32_t address) {
    cAbstractVM& vm = target();
    kstd::checkIndex(miSize, address, cClassName, "unmapPage");
    vm.unmapPage(miStart + address);
}

void cVMMLogical::setBlock(std::uint32_t address, const char* data, std::uint32_t size) {
    cAbstractVM& vm = target();
    kstd::checkRange(miSize, address, size, cClassName, "setBlock");
    vm.setBlock(miStart + address, data, size);
}

void cVMMLogical::getBlock(std::uint32_t address, char* data, std::uint32_t size) {
    cAbstractVM& vm = target();
    kstd::checkRange(miSize, address, size, cClassName, "getBlock");
    vm.getBlock(miStart + address, data, size);
}

void cVMMLogical::getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size) {
    cAbstractVM& vm = target();
    kstd::checkRange(miSize, address, size, cClassName, "getData");
    vm.getData(ref, miStart + address, size);
}

bool cVMMLogical::foreachMappedBlockRecursive(cAbstractVMMHandler& handler, std::uint32_t from,
                                              std::uint64_t to, std::uint32_t offset) const {
    const cAbstractVM& vm = target();
    to = std::min<std::uint64_t>(to, miSize);
    if (from >= to) {
        handler.finish();
        return true;
    }
    // from < to <= size, so start + from lies below start + size <= 2^32.
    return vm.foreachMappedBlockRecursive(handler, miStart + from, to + miStart, miStart + offset);
}

bool cVMMLogical::foreachMappedPage(cAbstractVMMHandler& handler, std::uint32_t from) const {
    const cVMMPhysical& phys = findPhysical();
    if (from >= miSize)
        return true;
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    physicalRange(first, end);
    const std::uint64_t walkStart = first + from;
    if (walkStart >= end)
        return true;
    cVMMFEMBHandler bounded(handler, walkStart, end - walkStart);
    return phys.foreachMappedPage(bounded, static_cast<std::uint32_t>(walkStart));
}

void cVMMLogical::unmapAll() {
    cAbstractVM& vm = target();
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    physicalRange(first, end);
    const cVMMNotifyLock own(*this);
    const cVMMNotifyLock targetLock(vm);
    if (first < end)
        findPhysical().unmapBlock(static_cast<std::uint32_t>(first),
                                  static_cast<std::uint32_t>(end - first));
}

ksa::cAbstractSerializer& cVMMLogical::operator>>(ksa::cAbstractSerializer& s) const {
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    physicalRange(first, end);
    tVMMVersionList list;
    createVersionList(list, nullptr);
    ksa::cContext context(s.newContext(nullptr));
    for (const cVMMVersionPair& pair : list)
        pair >> s;
    context.release();
    cVMMSerializeHandler records(s);
    if (first < end)
        findPhysical().foreachMappedBlockRecursive(records, static_cast<std::uint32_t>(first), end,
                                                   0);
    return s;
}

piVoid cVMMLogical::sltmVMDataChanged(std::uint32_t address, std::uint32_t size) {
    if (address == 0 && size == 0) {
        submitDataChanged(0, 0);
        return {};
    }
    std::uint32_t outStart = 0;
    std::uint32_t outSize = 0;
    if (intersection(miStart, miSize, address, size, outStart, outSize))
        submitDataChanged(outStart - miStart, outSize);
    return {};
}

piVoid cVMMLogical::sltmVMDataUnmapped(std::uint32_t address, std::uint32_t size) {
    if (address == 0 && size == 0)
        submitDataChanged(0, 0);
    {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage("lib_vmm/core/cvmmlogical", __LINE__)
            << "cVMMLogical::sltmVMDataUnmapped(" << address << " / " << size
            << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
    }
    std::uint32_t outStart = 0;
    std::uint32_t outSize = 0;
    if (intersection(miStart, miSize, address, size, outStart, outSize))
        submitDataUnmaped(outStart - miStart, outSize);
    return {};
}

piVoid cVMMLogical::sltRemoveRef() {
    // The target is going: its signals drop our connections themselves.
    mpVM = kstd::tSharedObject<cAbstractVM>();
    sigVMMRemoved();
    return {};
}
