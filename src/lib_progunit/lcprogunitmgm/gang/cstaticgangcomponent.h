// cStaticGangComponent: the component of one gang. It owns the gang's members and its gang
// device, which it publishes as its interface, so that the device manager lists the gang like
// any programmer device; public slots let scripts look at the single members.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrvector.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangdevice.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangmember.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangsetup.h"

#include <cstdint>

namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs
namespace ksa {
class cReferenceFrame;
}

/// Module "GangProgUnit". Owns the members (member i at position i, deleted when replaced or
/// with the component) and the gang device, which borrows the member vector. Built at run
/// time by the gang manager and owned by the module manager from the hand-over on. Main
/// work queue only.
class cStaticGangComponent : public kcs::cAbstractComponent {
public:
    /// "sigEDStateChanged": (member index) after a member bound, unbound or its device
    /// reported a changed state. Nothing happens when it is unconnected.
    krmi::signal1<piVoid, std::int64_t> sigEDStateChanged;

    /// No members; the gang device is published as the component's interface; the slots
    /// "numGangDevices", "getGangDeviceInfo", "getGangDeviceState" and
    /// "performSingleDeviceIdent" and the signal are exported.
    cStaticGangComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cStaticGangComponent(const cStaticGangComponent&) = delete;
    cStaticGangComponent& operator=(const cStaticGangComponent&) = delete;
    /// Withdraws the interface; then the gang device, the members and the signal go.
    ~cStaticGangComponent() override;

    [[nodiscard]] cGangProgUnit& gangDevice() noexcept { return mGangDevice; }
    /// Replaces the members (the old ones are deleted) by one per key, in list order, with
    /// its position as index, each adopted by the gang device; a member that finds its
    /// device at once is announced at once.
    void setGangMembers(const kstd::tList<kstd::cAsciiString>& keys);
    /// The keys of all members (bound or not) in order, the gang's id and custom string.
    [[nodiscard]] cGangSetup gangSetup() const;
    [[nodiscard]] const kstd::tPtrVector<cGangItem>& members() const noexcept { return mMembers; }

    /// Public slot: the number of members.
    std::int64_t numGangDevices();
    /// Public slot: type, serial and custom string of the member at index (low 32 bits);
    /// all three empty for an unbound member. A position not below the member count raises
    /// the vector's out-of-range error.
    piVoid getGangDeviceInfo(std::int64_t index, kucs::cString& type, kucs::cString& serial,
                             kucs::cString& custom);
    /// Public slot: valid = whether the member at index is bound; a bound member's device
    /// writes flags, msg and progress, an unbound member leaves them. Out-of-range error as
    /// above; the device's errors pass on.
    piVoid getGangDeviceState(std::int64_t index, bool& valid, std::uint64_t& flags,
                              kucs::cLIMessage& msg, std::uint32_t& progress);
    /// Public slot: sends control code 1 with an empty array to the bound member at index;
    /// an index not below the member count does nothing. The device's errors pass on.
    piVoid performSingleDeviceIdent(std::int64_t index);

private:
    /// A member changed: emits sigEDStateChanged(index).
    piVoid sltMemberChanged(std::uint32_t index);

    kstd::tPtrVector<cGangItem> mMembers;
    cGangProgUnit mGangDevice;
};
