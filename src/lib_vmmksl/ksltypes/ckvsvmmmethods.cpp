// The buffer script methods on single bytes, the UI name, the quiet mode and the change count.
#include "lib_vmmksl/ksltypes/ckvsvmmmethods.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmksl/ksltypes/cvmmmethodexceptions.h"
#include "lib_vmmksl/ksltypes/cvmmquietholds.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

namespace {

constexpr const char* cKVSVMMMethodsModule = "lib_vmmksl/ksltypes/ckvsvmmmethods";

cVMUIData* uiDataOf(const cAbstractVM& vm) { return dynamic_cast<cVMUIData*>(vm.hasUIData()); }

} // namespace

cMthGetByte::cMthGetByte(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "getByte", "int", 1, 1) {}

cNodeMethod::tResult cMthGetByte::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                       tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cKVSVMMMethodsModule);
    cArguments args(*this, stack, n);
    const std::int64_t address = args.integer(0);
    args.pop();
    cAbstractVM* const vm = getSourceVmm(object);
    if (!vm)
        return intResult(0);
    char byte = 0;
    try {
        byte = vm->getByte(static_cast<std::uint32_t>(address));
    } catch (const kstd::cAbstractException&) {
        cVMMMethodExceptions::throwAddressOutOfRange(static_cast<std::uint64_t>(address));
    }
    return intResult(static_cast<unsigned char>(byte));
}

cMthSetByte::cMthSetByte(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "setByte", "int, int", 2, 2) {}

cNodeMethod::tResult cMthSetByte::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                       tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 2, cKVSVMMMethodsModule);
    cArguments args(*this, stack, n);
    const std::int64_t address = args.integer(0);
    const auto value = static_cast<char>(args.integer(1));
    args.pop();
    if (cAbstractVM* const vm = getSourceVmm(object)) {
        try {
            vm->setByte(static_cast<std::uint32_t>(address), value);
        } catch (const kstd::cAbstractException&) {
            cVMMMethodExceptions::throwAddressOutOfRange(static_cast<std::uint64_t>(address));
        }
    }
    return {};
}

cMthUnmap::cMthUnmap(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "unmap", "[ int [, int] ]", 0, 2) {}

cNodeMethod::tResult cMthUnmap::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                     tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!object.hasModel())
        return {};
    const std::uint32_t start = n > 0 ? args.uint32(0) : 0;
    const std::uint32_t end = n > 1 ? args.uint32(1) : 0;
    args.pop();
    cAbstractVM* const vm = getSourceVmm(object);
    if (n == 0)
        vm->unmapAll();
    else if (n == 1)
        vm->unmapByte(start);
    else if (end > start)
        vm->unmapBlock(start, end - start);
    return {};
}

cMthSetQuiet::cMthSetQuiet(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "setQuiet", "bool", 1, 1),
      mpHolds(std::make_unique<cVMMQuietHolds>()) {}

cMthSetQuiet::~cMthSetQuiet() = default;

cNodeMethod::tResult cMthSetQuiet::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                        tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cKVSVMMMethodsModule);
    cArguments args(*this, stack, n);
    const bool quiet = args.flag(0);
    args.pop();
    if (cAbstractVM* const vm = getSourceVmm(object)) {
        if (quiet)
            mpHolds->take(*vm);
        else
            mpHolds->give(*vm);
    }
    return {};
}

cMthIsByteMapped::cMthIsByteMapped(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "isByteMapped", "int", 1, 1) {}

cNodeMethod::tResult cMthIsByteMapped::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                            tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cKVSVMMMethodsModule);
    cArguments args(*this, stack, n);
    const std::uint32_t address = args.uint32(0);
    args.pop();
    const cAbstractVM* const vm = getSourceVmm(object);
    return boolResult(vm && vm->isByteMapped(address));
}

cMthSetName::cMthSetName(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "setName", "string", 1, 1) {}

cNodeMethod::tResult cMthSetName::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                       tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    if (!object.hasModel() || n == 0)
        return {};
    const kucs::cString name = args.text(0);
    args.pop();
    if (cVMUIData* const ui = uiDataOf(*getSourceVmm(object)))
        ui->setName(name.ascii('?'));
    return {};
}

cMthGetName::cMthGetName(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "getName", "", 0, 0) {}

cNodeMethod::tResult cMthGetName::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                       tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    cArguments args(*this, stack, n);
    args.pop();
    const cAbstractVM* const vm = getSourceVmm(object);
    const cVMUIData* const ui = vm ? uiDataOf(*vm) : nullptr;
    return stringResult(ui ? kucs::cString(ui->name(), '?') : kucs::cString());
}

cMthGetUnInitializedValue::cMthGetUnInitializedValue(ksl::cTypeManager& typeMgr,
                                                     ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "getUnInitializedValue", "", 0, 0) {}

cNodeMethod::tResult cMthGetUnInitializedValue::exec(ksl::cScope&, const tHandle& thisObject,
                                                     unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 0, cKVSVMMMethodsModule);
    cArguments args(*this, stack, n);
    args.pop();
    if (!object.hasModel())
        return intResult(0);
    return intResult(static_cast<unsigned char>(getSourcePhysicalVmm(object).unInitializedValue()));
}

cMthChangeCount::cMthChangeCount(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cVMMMethod(typeMgr, ownerType, "changeCount", "", 0, 0) {}

cNodeMethod::tResult cMthChangeCount::exec(ksl::cScope&, const tHandle& thisObject,
                                           unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 0, cKVSVMMMethodsModule);
    cArguments args(*this, stack, n);
    args.pop();
    if (!object.hasModel())
        return intResult(0);
    return intResult(static_cast<std::int64_t>(getSourceVmm(object)->changeCount()));
}
