// The module manager's component record and its ownership transfer on copy.
#include "kov_core/kcs/cmanagedcomponent.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/std/cstdexceptions.h"

namespace kcs {

namespace {

/// The component of an owning record; an empty pointer fails the assertion.
cAbstractComponent* checkedOwned(const kstd::tAutoPtr<cAbstractComponent>& component) {
    if (!component.get())
        kstd::cSTDExceptions::throwAssertionFailed("mpComponentGuard.get()", __FILE_NAME__, __LINE__);
    return component.get();
}

} // namespace

cManagedComponent::cManagedComponent(cAbstractComponent& component) noexcept
    : mpComponent(&component) {}

cManagedComponent::cManagedComponent(kstd::tAutoPtr<cAbstractComponent> component)
    : mpComponent(checkedOwned(component)) {
    mpComponentGuard = component;
}

cManagedComponent::cManagedComponent(cManagedComponent& other) noexcept
    : mpComponentGuard(other.mpComponentGuard), mpComponent(other.mpComponent) {}

cManagedComponent& cManagedComponent::operator=(cManagedComponent& other) {
    mpComponentGuard = other.mpComponentGuard;
    mpComponent = other.mpComponent;
    return *this;
}

cManagedComponent::~cManagedComponent() = default;

} // namespace kcs
