// Closing and abandoning contexts of the binary writer.
#include "kov_core/sa/csbinarystorecontextdata.h"

#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializebinaryshared.h"
#include "kov_core/std/cstdexceptions.h"

namespace ksa {

cSBinaryStoreContextData::cSBinaryStoreContextData(cSerializeBinary& writer,
                                                   cSBinaryStoreContextData* parent,
                                                   unsigned int start) noexcept
    : mpWriter(&writer), mpParent(parent), mStart(start) {}

cSBinaryStoreContextData::~cSBinaryStoreContextData() { unset(); }

void cSBinaryStoreContextData::release() {
    if (mReleased || mUnset || mpWriter == nullptr)
        return;
    KSTD_ASSERT(mpWriter->mpCurrentContext == this, "kov_core/sa/csbinarystorecontextdata");
    cSerializeBinary& writer = *mpWriter;
    mEnd = writer.mPos;
    char item[8];
    le::putU32(item, cSerializeBinaryShared::UInt32);
    le::putU32(item + 4, mEnd - mLengthPos);
    writer.mPos = mLengthPos;
    try {
        writer.storeRaw(item, 8); // overwrites the length item in place
    } catch (...) {
        writer.mPos = mEnd;
        throw;
    }
    writer.mPos = mEnd;
    mReleased = true;
    unset();
}

void cSBinaryStoreContextData::rewind() {
    if (mpWriter != nullptr && !mUnset)
        mpWriter->mPos = mContentStart;
}

void cSBinaryStoreContextData::unset() noexcept {
    if (mUnset || mpWriter == nullptr)
        return;
    cSerializeBinary& writer = *mpWriter;
    // Inner contexts still open (only possible when handles outlive their scope) go with it.
    for (cSBinaryStoreContextData* inner = writer.mpCurrentContext;
         inner != nullptr && inner != this; inner = inner->mpParent) {
        inner->mUnset = true;
        inner->mpWriter = nullptr;
    }
    if (!mReleased)
        writer.mPos = mStart;
    writer.setCurrentContextData(mpParent);
    mUnset = true;
}

} // namespace ksa
