// kcs::cRegisteredInterface: an interface provider's record of one interface it offers,
// owned or only referred to.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace kcs {

class cAbstractInterface;

/// Points to an interface and deletes it in its destructor when it owns it. Two records
/// are equal when they point to the same interface.
class cRegisteredInterface {
public:
    /// Takes the interface over and owns it. An empty pointer fails the assertion; a
    /// pointer of type NotOwned gives a record that does not own the interface.
    explicit cRegisteredInterface(kstd::tAutoPtr<cAbstractInterface> iface);
    /// Refers to iface without owning it.
    explicit cRegisteredInterface(cAbstractInterface& iface) noexcept;
    cRegisteredInterface(const cRegisteredInterface&) = delete;
    /// Deletes the interface held when owned, then refers to other's interface without
    /// owning it (other keeps the ownership, so no interface is deleted twice).
    cRegisteredInterface& operator=(const cRegisteredInterface& other);
    /// Deletes the interface when owned.
    ~cRegisteredInterface();

    [[nodiscard]] cAbstractInterface& interface() const noexcept { return *mpInterface; }
    /// Whether the record deletes its interface.
    [[nodiscard]] bool isOwner() const noexcept { return mOwned; }
    /// Same interface object.
    [[nodiscard]] bool operator==(const cRegisteredInterface& other) const noexcept {
        return mpInterface == other.mpInterface;
    }

private:
    cAbstractInterface* mpInterface;
    bool mOwned;
};

} // namespace kcs
