// The buffer script methods on single bytes, the UI name, the quiet mode and the change
// count: getByte, setByte, unmap, setQuiet, isByteMapped, setName, getName,
// getUnInitializedValue, changeCount.
#pragma once

#include "lib_vmmksl/ksltypes/cvmmmethod.h"

#include <memory>

class cVMMQuietHolds;

/// getByte(address): the byte (unmapped: the uninitialised value) as int 0..255; int 0
/// without a model. Any failure of the read becomes "Address out of range at address
/// <address>!" with the argument's 64 bits read unsigned.
class cMthGetByte : public cVMMMethod {
public:
    cMthGetByte(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setByte(address, value): writes the low 8 bits of value; failures as getByte.
class cMthSetByte : public cVMMMethod {
public:
    cMthSetByte(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// unmap(), unmap(address), unmap(start, end): everything, one byte, or [start, end) (an
/// end at or below start unmaps nothing). A range is unmapped page by page under one
/// notify raise, so it ends with one change (0, 0).
class cMthUnmap : public cVMMMethod {
public:
    cMthUnmap(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setQuiet(quiet): raises (true) or lowers (false) the buffer's notify counter; the
/// effect outlasts the call. Raises still held when the method object goes (the script
/// ends) are given back, so the buffer's change signals come back.
class cMthSetQuiet : public cVMMMethod {
public:
    cMthSetQuiet(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    cMthSetQuiet(const cMthSetQuiet&) = delete;
    cMthSetQuiet& operator=(const cMthSetQuiet&) = delete;
    ~cMthSetQuiet() override;
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;

private:
    std::unique_ptr<cVMMQuietHolds> mpHolds;
};

/// isByteMapped(address): bool; false without a model.
class cMthIsByteMapped : public cVMMMethod {
public:
    cMthIsByteMapped(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setName(name): the name in the buffer's cVMUIData ('?' for characters outside ASCII);
/// nothing for a buffer without one.
class cMthSetName : public cVMMMethod {
public:
    cMthSetName(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// getName(): that name ('?' for bytes of 128 or more); "" without cVMUIData or model.
class cMthGetName : public cVMMMethod {
public:
    cMthGetName(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// getUnInitializedValue(): the uninitialised value of the physical buffer (behind a
/// window: the one at the end of the chain) as int 0..255; int 0 without a model.
class cMthGetUnInitializedValue : public cVMMMethod {
public:
    cMthGetUnInitializedValue(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// changeCount(): how many change and unmap notifications the buffer has given, as int; 0
/// without a model. A handler that runs late compares it with a count kept before, to
/// tell whether the buffer changed since.
class cMthChangeCount : public cVMMMethod {
public:
    cMthChangeCount(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};
