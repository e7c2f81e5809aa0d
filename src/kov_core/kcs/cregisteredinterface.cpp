// The provider's record of one interface.
#include "kov_core/kcs/cregisteredinterface.h"

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/std/cstdexceptions.h"

namespace kcs {

cRegisteredInterface::cRegisteredInterface(kstd::tAutoPtr<cAbstractInterface> iface)
    : mpInterface(iface.get()), mOwned(iface.pointerType() == kstd::tAutoPtrType::Object) {
    if (!mpInterface)
        kstd::cSTDExceptions::throwAssertionFailed("iface.get()", __FILE_NAME__, __LINE__);
    (void)iface.release();
}

cRegisteredInterface::cRegisteredInterface(cAbstractInterface& iface) noexcept
    : mpInterface(&iface), mOwned(false) {}

cRegisteredInterface& cRegisteredInterface::operator=(const cRegisteredInterface& other) {
    if (&other != this && other.mpInterface != mpInterface) {
        if (mOwned)
            delete mpInterface;
        mpInterface = other.mpInterface;
        mOwned = false;
    }
    return *this;
}

cRegisteredInterface::~cRegisteredInterface() {
    if (mOwned)
        delete mpInterface;
}

} // namespace kcs
