// kedm::cComponent::cProgUnitItem: one accepted device of the device manager, with the
// device node through which the application reaches it and its running device script.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "lib_progunit/lcprogunitmgm/ccomponent.h"
#include "lib_progunit/libprogunit/cprogunit.h"

namespace ksl {
class cKSLScript;
}

namespace kedm {

/// Owns the device node "progUnit" (whose value shares the device object, which owns the
/// device model) and the device script. The address is that of
/// the device's providing component until it departs, then invalid. Deleting the item
/// deletes the script first, then the node.
class cComponent::cProgUnitItem {
public:
    cProgUnitItem(const kcs::cComponentAddr& address, const kstd::cAsciiString& modelPath,
                  kstd::tAutoPtr<tProgUnitNode> node, kstd::tAutoPtr<ksl::cKSLScript> script);
    cProgUnitItem(const cProgUnitItem&) = delete;
    cProgUnitItem& operator=(const cProgUnitItem&) = delete;
    /// Writes "~cProgUnitItem()", then deletes the script and the node.
    ~cProgUnitItem();

    [[nodiscard]] const kcs::cComponentAddr& address() const noexcept { return mAddress; }
    /// Marks the device's component as departed.
    void invalidateAddress() noexcept { mAddress.invalidate(); }
    [[nodiscard]] tProgUnitNode& node() noexcept { return *mpNode; }
    [[nodiscard]] const tProgUnitNode& node() const noexcept { return *mpNode; }
    [[nodiscard]] ksl::cKSLScript& script() noexcept { return *mpScript; }
    [[nodiscard]] const ksl::cKSLScript& script() const noexcept { return *mpScript; }
    /// "ProgUnits.<device model>".
    [[nodiscard]] const kstd::cAsciiString& modelPath() const noexcept { return mModelPath; }
    /// The device object, or null when the node holds none.
    [[nodiscard]] cProgUnit* device() const;
    /// The name of the device object's data model; empty without a device.
    [[nodiscard]] kstd::cAsciiString modelName() const;
    /// The type, then " - " and the id (with includeId, when not empty), then " - " and
    /// the custom string (with includeCustom, when not empty).
    [[nodiscard]] kstd::cAsciiString displayName(bool includeId, bool includeCustom) const;

private:
    kcs::cComponentAddr mAddress;
    kstd::cAsciiString mModelPath;
    kstd::tAutoPtr<tProgUnitNode> mpNode;
    kstd::tAutoPtr<ksl::cKSLScript> mpScript;
};

} // namespace kedm
