// ksa::cSDOMStoreContextData: completing and abandoning a context of the tree serializer.
#include "serialization_dom/csdomstorecontextdata.h"

#include "kov_core/std/cstdexceptions.h"
#include "serialization_dom/cserializedom.h"
#include "serialization_dom/cvsacontext.h"

namespace ksa {

cSDOMStoreContextData::cSDOMStoreContextData(cSerializeDOM& owner, cSDOMStoreContextData* enclosing,
                                             cVSAContext& context, cVSAContext& parent) noexcept
    : mpOwner(&owner), mpEnclosing(enclosing), mpContext(&context), mpParent(&parent) {}

cSDOMStoreContextData::~cSDOMStoreContextData() { unset(); }

void cSDOMStoreContextData::release() {
    if (mFinished || mpOwner == nullptr)
        return;
    KSTD_ASSERT(mpOwner->mpCurrent == this, "serialization_dom/csdomstorecontextdata");
    mReleased = true;
    unset();
}

void cSDOMStoreContextData::unset() noexcept {
    if (mFinished || mpOwner == nullptr)
        return;
    // Inner contexts still held lose their tree when this one is removed.
    for (cSDOMStoreContextData* inner = mpOwner->mpCurrent; inner != nullptr && inner != this;
         inner = inner->mpEnclosing)
        inner->makeInert();
    if (!mReleased)
        mpParent->removeChild(mpContext);
    mpOwner->mpCurrent = mpEnclosing;
    mFinished = true;
}

void cSDOMStoreContextData::makeInert() noexcept {
    mpOwner = nullptr;
    mFinished = true;
}

} // namespace ksa
