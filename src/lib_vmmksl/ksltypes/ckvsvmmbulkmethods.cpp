// The buffer script methods over ranges and whole buffers: argument handling, buffer
// resolution and the notify guards around the bulk operations.
#include "lib_vmmksl/ksltypes/ckvsvmmbulkmethods.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmmksl/ksltypes/clastmappedaddrvmmhandler.h"
#include "lib_vmmksl/ksltypes/cvmmbufferops.h"
#include "lib_vmmksl/ksltypes/cvmmmethoddebug.h"
#include "lib_vmmksl/ksltypes/cvmmmethodexceptions.h"
#include "lib_vmmksl/ksltypes/cvmmnotifyguard.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

#include <cstdio>

namespace {

constexpr const char* cKVSVMMBulkMethodsModule = "lib_vmmksl/ksltypes/ckvsvmmbulkmethods";
/// The number of addresses of the 32-bit address space.
constexpr std::uint64_t kSpaceSize = 0x100000000ull;

/// The three arguments of shuffleTo and splitTo after the destination.
struct sOrganisation {
    std::uint32_t destinationOrg;
    std::uint32_t sourceOrg;
    std::uint32_t position;
};

/// Reads the organisation arguments 1 to 3, pops all four and writes their debug lines.
template <class TArguments> sOrganisation organisation(TArguments& args) {
    const sOrganisation org{args.uint32(1), args.uint32(2), args.uint32(3)};
    args.pop();
    vmmMethodDebugLine("--------------------- uiDestDataOrg: ", org.destinationOrg);
    vmmMethodDebugLine("--------------------- uiSrcDataOrg: ", org.sourceOrg);
    vmmMethodDebugLine("--------------------- DI: ", org.position);
    return org;
}

/// Whether a call with n arguments (the method takes expected) on object goes on: false
/// for an object without a model node, where the call only takes its arguments.
[[nodiscard]] bool calledOnModel(const cAbstractKVSObject& object, unsigned int n,
                                 unsigned int expected) {
    KSTD_ASSERT(n == expected, cKVSVMMBulkMethodsModule);
    return object.hasModel() != nullptr;
}

} // namespace

cMthCopy::cMthCopy(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "copyTo", "vmm", 1, 1) {}

cNodeMethod::tResult cMthCopy::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                    tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!calledOnModel(object, n, 1))
        return {};
    const tHandle destination = args.object(0);
    args.pop();
    cAbstractVM& target = getDestVmm(destination, object);
    cVMMBufferOps::copy(*getSourceVmm(object), target);
    return {};
}

cMthFill::cMthFill(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "fill", "int,int,int,int", 4, 4) {}

cNodeMethod::tResult cMthFill::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                    tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!calledOnModel(object, n, 4))
        return {};
    const std::uint32_t start = args.uint32(0);
    const std::uint32_t size = args.uint32(1);
    const std::uint32_t width = args.uint32(2);
    const auto pattern = static_cast<std::uint64_t>(args.integer(3));
    args.pop();
    cAbstractVM* const vm = getSourceVmm(object);
    const cVmmNotifyGuard guard(vm);
    cVMMBufferOps::fill(*vm, start, size, width, pattern);
    return {};
}

cMthLastMappedAddr::cMthLastMappedAddr(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "lastMappedAddr", "", 0, 0) {}

std::uint64_t cMthLastMappedAddr::getLastMappedAddr(const cAbstractVM& vm, bool& found) {
    cLastMappedAddrVMMHandler handler;
    vm.foreachMappedBlock(handler, 0);
    found = handler.found();
    return handler.lastAddress();
}

cNodeMethod::tResult cMthLastMappedAddr::exec(ksl::cScope&, const tHandle& thisObject,
                                              unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 0, cKVSVMMBulkMethodsModule);
    cArguments args(*this, stack, n);
    args.pop();
    cAbstractVM* const vm = getSourceVmm(object);
    if (!vm)
        return {};
    const cVmmNotifyGuard guard(vm);
    bool found = false;
    const std::uint64_t last = getLastMappedAddr(*vm, found);
    if (!found)
        cVMMMethodExceptions::throwNoMappedData(kstd::cAsciiString(object.name()));
    return intResult(static_cast<std::int64_t>(last));
}

namespace {

/// The first mapped address and the count of mapped bytes of a walk; with stopAtFirst the
/// walk ends at the first run.
class cMappedFromHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    explicit cMappedFromHandler(bool stopAtFirst) noexcept : mbStopAtFirst(stopAtFirst) {}
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char*) override {
        if (!mbFound)
            mFirst = address;
        mbFound = true;
        mCount += size;
        return !mbStopAtFirst;
    }
    bool handlePage(cVMMPage&) override { return true; }
    void finish() override {}

    bool mbStopAtFirst;
    bool mbFound = false;
    std::uint32_t mFirst = 0;
    std::uint64_t mCount = 0;
};

/// Walks vm from address from; false (nothing walked) without a buffer or for an address
/// outside the 32-bit space.
bool walkFrom(std::int64_t from, cAbstractVM* vm, cMappedFromHandler& handler) {
    if (!vm || from < 0 || static_cast<std::uint64_t>(from) >= kSpaceSize)
        return false;
    // A read: no change signal, which would tell the buffer's watchers of a change.
    vm->foreachMappedBlock(handler, static_cast<std::uint32_t>(from));
    return true;
}

} // namespace

cMthFirstMappedAddr::cMthFirstMappedAddr(ksl::cTypeManager& typeMgr,
                                         ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "firstMappedAddr", "int", 1, 1) {}

cNodeMethod::tResult cMthFirstMappedAddr::exec(ksl::cScope&, const tHandle& thisObject,
                                               unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cKVSVMMBulkMethodsModule);
    cArguments args(*this, stack, n);
    const std::int64_t from = args.integer(0);
    args.pop();
    cMappedFromHandler handler(true);
    if (!walkFrom(from, getSourceVmm(object), handler) || !handler.mbFound)
        return intResult(-1);
    return intResult(static_cast<std::int64_t>(handler.mFirst));
}

cMthMappedBytes::cMthMappedBytes(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "mappedBytes", "int", 1, 1) {}

cNodeMethod::tResult cMthMappedBytes::exec(ksl::cScope&, const tHandle& thisObject,
                                           unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cKVSVMMBulkMethodsModule);
    cArguments args(*this, stack, n);
    const std::int64_t from = args.integer(0);
    args.pop();
    cMappedFromHandler handler(false);
    (void)walkFrom(from, getSourceVmm(object), handler);
    return intResult(static_cast<std::int64_t>(handler.mCount));
}

cMthChecksum::cMthChecksum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "checksum", "string, int iStartAddr, int iSize", 3, 3) {}

cNodeMethod::tResult cMthChecksum::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                        tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!calledOnModel(object, n, 3))
        return {};
    const kucs::cString kind = args.text(0);
    const std::int64_t start = args.integer(1);
    const std::int64_t size = args.integer(2);
    args.pop();
    vmmMethodDebugLine("cMthChecksum::exec sTypOfChecksum: ", kind);
    vmmMethodDebugLine("cMthChecksum::exec iStartAddr: ", static_cast<std::uint64_t>(start));
    vmmMethodDebugLine("cMthChecksum::exec iSize: ", static_cast<std::uint64_t>(size));
    if (!(kind == "simpleSum"))
        return stringResult(kucs::cString("UNKNOWN CS."));
    vmmMethodDebugLine("cMthChecksum::exec simpleSum detected.");
    cAbstractVM* const vm = getSourceVmm(object);
    const cVmmNotifyGuard guard(vm);
    const auto first = static_cast<std::uint32_t>(start);
    const auto count = static_cast<std::uint64_t>(size);
    // A size near 2^64 would wrap the last address back into the address space: name the
    // first address past it instead.
    if (count > kSpaceSize)
        cVMMMethodExceptions::throwAddressOutOfRange(kSpaceSize);
    const std::uint64_t sum = cVMMBufferOps::simpleSum(*vm, first, count);
    char text[32];
    std::snprintf(text, sizeof text, "   CS: %llX", static_cast<unsigned long long>(sum));
    return stringResult(kucs::cString(text));
}

cMthCompare::cMthCompare(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "compare", "vmm,vmm,char", 3, 3) {}

cNodeMethod::tResult cMthCompare::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                       tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!calledOnModel(object, n, 3))
        return {};
    const tHandle other = args.object(0);
    const tHandle difference = args.object(1);
    const auto marker = static_cast<char>(args.integer(2));
    args.pop();
    cAbstractVM& otherVm = getArgVmm(other, object);
    cAbstractVM& differenceVm = getArgVmm(difference, object);
    cAbstractVM* const vm = getSourceVmm(object);
    const cVmmNotifyGuard guardSource(vm);
    const cVmmNotifyGuard guardOther(&otherVm);
    const cVmmNotifyGuard guardDifference(&differenceVm);
    return intResult(
        static_cast<std::int64_t>(cVMMBufferOps::compare(*vm, otherVm, differenceVm, marker)));
}

cVMMReorganiseMethod::cVMMReorganiseMethod(ksl::cTypeManager& typeMgr,
                                           ksl::cAbstractType& ownerType, const char* name,
                                           tOperation operation)
    : cVMMMethod(typeMgr, ownerType, name, "vmm,int,int,int", 4, 4), mOperation(operation) {}

cNodeMethod::tResult cVMMReorganiseMethod::exec(ksl::cScope&, const tHandle& thisObject,
                                                unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!calledOnModel(object, n, 4))
        return {};
    const tHandle destination = args.object(0);
    const sOrganisation org = organisation(args);
    cAbstractVM& target = getDestVmm(destination, object);
    mOperation(*getSourceVmm(object), target, org.destinationOrg, org.sourceOrg, org.position);
    return {};
}

cMthShuffle::cMthShuffle(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMReorganiseMethod(typeMgr, ownerType, "shuffleTo", &cVMMBufferOps::shuffleTo) {}

cMthSplit::cMthSplit(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMReorganiseMethod(typeMgr, ownerType, "splitTo", &cVMMBufferOps::splitTo) {}

cMthSwap::cMthSwap(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "swap", "int", 1, 1) {}

cNodeMethod::tResult cMthSwap::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                    tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!calledOnModel(object, n, 1))
        return {};
    const std::uint32_t width = args.uint32(0);
    args.pop();
    // The operation checks the width before it raises the notify counter for the walk, so a
    // width error leaves the buffer and its signals alone.
    cVMMBufferOps::swap(*getSourceVmm(object), width);
    return {};
}
