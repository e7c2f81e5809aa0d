// The data handles of senders and fetchers.
#include "mod_lcdocumentmgr/hostjobctrl/cresourcehandles.h"

#include "kov_core/std/cstdexceptions.h"
#include "lib_vmm/core/cvmmphysical.h"

namespace {
const char* const cSourceFile = "mod_lcdocumentmgr/hostjobctrl/cresourcehandles";
}

cByteArrayHndConst::cByteArrayHndConst(const cResourceBytes* origin) : mpBAOrigin(origin) {
    KSTD_ASSERT(mpBAOrigin, cSourceFile);
}

cByteArrayHndConst::cByteArrayHndConst(const kstd::tSharedObject<cResourceBytes>& origin)
    : msoBAOrigin(origin) {
    if (msoBAOrigin.get() == nullptr)
        kstd::cSTDExceptions::throwAssertionFailed("msoBAOrigin", cSourceFile, __LINE__);
}

cByteArrayHnd::cByteArrayHnd(const kstd::tSharedObject<cResourceBytes>& origin)
    : msoBAOrigin(origin) {
    if (msoBAOrigin.get() == nullptr)
        kstd::cSTDExceptions::throwAssertionFailed("msoBAOrigin", cSourceFile, __LINE__);
}

cVmmHnd::cVmmHnd(cAbstractVM* origin) : mpVMMOrigin(origin) {
    KSTD_ASSERT(mpVMMOrigin, cSourceFile);
}

cVmmHnd::cVmmHnd(char unInitializedValue)
    : msoVMMOrigin(new cVMMPhysical(unInitializedValue)) {}

cVmmHnd::~cVmmHnd() = default;

cAbstractVM& cVmmHnd::origin() const noexcept {
    if (msoVMMOrigin.get() != nullptr)
        return *msoVMMOrigin.get();
    return *mpVMMOrigin;
}
