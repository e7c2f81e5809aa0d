// One registered view-element factory and its owners.
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"

#include "kov_core/kcs/cpluginguard.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"

cQUIDataViewItemExtension::cQUIDataViewItemExtension(kstd::tAutoPtr<kcs::cPlugInGuard> guard,
                                                     cKQ4KMVAbstractMVItemFactory& factory) noexcept
    : mpGuard(guard), mFactory(factory) {}

cQUIDataViewItemExtension::cQUIDataViewItemExtension(
    kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory> factory)
    : mFactory(*factory), mpOwned(factory) {}

cQUIDataViewItemExtension::cQUIDataViewItemExtension(cQUIDataViewItemExtension& other) noexcept
    : mpGuard(other.mpGuard), mFactory(other.mFactory), mpOwned(other.mpOwned) {}

cQUIDataViewItemExtension::~cQUIDataViewItemExtension() {
    mpOwned.reset();
    mpGuard.reset();
}
