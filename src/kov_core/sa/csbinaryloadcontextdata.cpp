// Leaving contexts of the binary reader.
#include "kov_core/sa/csbinaryloadcontextdata.h"

#include "kov_core/sa/cdeserializebinary.h"

namespace ksa {

cSBinaryLoadContextData::cSBinaryLoadContextData(cDeserializeBinary& reader,
                                                 cSBinaryLoadContextData* parent,
                                                 unsigned int start, unsigned int lengthPos,
                                                 unsigned int contentStart,
                                                 unsigned int end) noexcept
    : mpReader(&reader), mpParent(parent), mStart(start), mLengthPos(lengthPos),
      mContentStart(contentStart), mEnd(end) {}

cSBinaryLoadContextData::~cSBinaryLoadContextData() { unset(); }

void cSBinaryLoadContextData::rewind() {
    if (mpReader != nullptr && !mUnset)
        mpReader->mPos = mContentStart;
}

void cSBinaryLoadContextData::unset() noexcept {
    if (mUnset || mpReader == nullptr)
        return;
    cDeserializeBinary& reader = *mpReader;
    for (cSBinaryLoadContextData* inner = reader.mpCurrentContext;
         inner != nullptr && inner != this; inner = inner->mpParent) {
        inner->mUnset = true;
        inner->mpReader = nullptr;
        --reader.mDepth;
    }
    reader.mPos = mReleased ? mEnd : mStart;
    reader.setCurrentContextData(mpParent);
    --reader.mDepth;
    mUnset = true;
}

} // namespace ksa
