// cDTUIManagerInterface: the view side of "DeviceTreeUI-Interface". It owns the requests the
// view sends to the source, receives the source's two notices through its slots and makes
// every connection between the two sides by name.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "lib_chiptree/ifchiptree/cdtuidevicedesc.h"

namespace kstd {
class cAsciiString;
}

/// Manager side (type 0) of "DeviceTreeUI-Interface", version 1. Owns its six request
/// signals (published on itself; each may be emitted while nothing is connected, and a
/// signal with a result then gives false or 0) and its two slot records. The view derives
/// from it and implements the two notices. Main work queue only.
class cDTUIManagerInterface : public kcs::cAbstractInterface {
public:
    /// The chosen row's devId.
    krmi::signal1<piVoid, int> sigDtUiSelectDeviceIdx;
    /// Asks the source to scan its database.
    krmi::signal0<piVoid> sigDTUiRescan;
    /// Index, sort order (0..4, any other value: list order), the row (in: levelCount
    /// wanted; out: filled), next index and more (out); true when the row was filled.
    krmi::signal5<bool, int, unsigned int, cDTUIDeviceDesc&, int&, bool&> sigDTUiRequestDevice;
    /// True when the source's device list is complete.
    krmi::signal0<bool> sigDTUiGetLoadingState;
    /// Row index and programmer-device name: 1 suits, -1 suits but the version is too low,
    /// 0 does not suit.
    krmi::signal2<int, int, const kstd::cAsciiString&> sigDTUiIsProgUnitSuitably;
    /// The programmer-family mask of a text.
    krmi::signal1<unsigned int, const kstd::cAsciiString&> sigDTUiCreateBitMask;

    /// Publishes the slots "sltDTUiDeviceTreeChanged" and "sltDTUiNewDevice", then the six
    /// signals in member order.
    cDTUIManagerInterface();
    ~cDTUIManagerInterface() override;
    cDTUIManagerInterface(const cDTUIManagerInterface&) = delete;
    cDTUIManagerInterface& operator=(const cDTUIManagerInterface&) = delete;

    /// A new manager-side description: type 0, "DeviceTreeUI-Interface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc desc();

    /// Connects each of the six signals, in member order, to the provider's slot of the
    /// same request, then the provider's "sigDTUiDeviceTreeChanged" and "sigDTUiNewDevice"
    /// to this side's slots; every slot resolved now. A missing slot or signal throws the
    /// framework's lookup error (krmi::cNoSuchSlotException or
    /// krmi::cNoSuchSignalException); the connections made before stay.
    void connect(kcs::cAbstractInterface& provider) override;
    /// Nothing: the connections last as long as the two interfaces.
    void disconnect() override;

    /// The source says that the whole tree is invalid.
    virtual void dtUiDeviceTreeChanged() = 0;
    /// The source offers one more row; the number is not used.
    virtual void dtUiNewDevice(unsigned int number, const cDTUIDeviceDesc& row) = 0;

    [[nodiscard]] cDTUIManagerInterface& dtUiManagerInterface() noexcept { return *this; }

private:
    piVoid sltDTUiDeviceTreeChanged();
    piVoid sltDTUiNewDevice(unsigned int number, const cDTUIDeviceDesc& row);
};
