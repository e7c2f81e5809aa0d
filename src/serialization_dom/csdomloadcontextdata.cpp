// ksa::cSDOMLoadContextData: entering and handing back a context of the tree deserializer.
#include "serialization_dom/csdomloadcontextdata.h"

#include "serialization_dom/cdeserializedom.h"

namespace ksa {

cSDOMLoadContextData::cSDOMLoadContextData(cDeserializeDOM& owner, cSDOMLoadContextData* enclosing,
                                           const cVSAContext& context)
    : mpOwner(&owner), mpEnclosing(enclosing), mpContext(&context), mpChildren(&context.children()),
      mPosition(context.children().begin()), mStart(mPosition) {
    if (enclosing != nullptr) {
        mResume = enclosing->mPosition;
        ++mResume;
    }
}

cSDOMLoadContextData::~cSDOMLoadContextData() { unset(); }

void cSDOMLoadContextData::unset() noexcept {
    if (mFinished || mpOwner == nullptr)
        return;
    // Contexts entered inside this one and still held go with it, unreleased.
    for (cSDOMLoadContextData* inner = mpOwner->mpCurrent; inner != nullptr && inner != this;
         inner = inner->mpEnclosing)
        inner->makeInert();
    if (mReleased && mpEnclosing != nullptr)
        mpEnclosing->mPosition = mResume;
    mpOwner->mpCurrent = mpEnclosing;
    mFinished = true;
}

void cSDOMLoadContextData::makeInert() noexcept {
    mpOwner = nullptr;
    mFinished = true;
}

} // namespace ksa
