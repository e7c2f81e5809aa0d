// kcs::cManagedComponent: the module manager's record of one component, which owns the
// component or only refers to it.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace kcs {

class cAbstractComponent;

/// Refers to a component (always set) and owns it when made from an auto pointer.
/// Copying moves the ownership to the copy, as the auto pointer does; the pointer is
/// copied.
class cManagedComponent {
public:
    /// A record that does not own component.
    explicit cManagedComponent(cAbstractComponent& component) noexcept;
    /// A record that owns component; an empty pointer fails the assertion
    /// ("mpComponentGuard.get()") and no record is made.
    explicit cManagedComponent(kstd::tAutoPtr<cAbstractComponent> component);
    /// Takes other's ownership, if any; other still refers to the component.
    cManagedComponent(cManagedComponent& other) noexcept;
    /// The same; an owned component held before is deleted unless it is other's.
    cManagedComponent& operator=(cManagedComponent& other);
    /// Deletes the component when the record owns it.
    ~cManagedComponent();

    [[nodiscard]] cAbstractComponent& component() noexcept { return *mpComponent; }
    [[nodiscard]] const cAbstractComponent& component() const noexcept { return *mpComponent; }

private:
    kstd::tAutoPtr<cAbstractComponent> mpComponentGuard;
    cAbstractComponent* mpComponent;
};

} // namespace kcs
