// cDTUIProviderInterface: the source side of "DeviceTreeUI-Interface". It publishes the six
// slots through which the view pulls rows and states, each forwarding to a handler, and the
// two notices a source may send.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "lib_chiptree/ifchiptree/cdtuidevicedesc.h"

namespace kstd {
class cAsciiString;
}

/// Provider side (type 1) of "DeviceTreeUI-Interface", version 1. Owns its two notice
/// signals (published; emitting them while nothing is connected is ignored) and its six slot
/// records. A source derives from it and implements the six handlers, which the slots call
/// with their arguments unchanged. The view side makes every connection. Main work queue
/// only.
class cDTUIProviderInterface : public kcs::cAbstractInterface {
public:
    /// The whole tree is invalid.
    krmi::signal0<piVoid> sigDTUiDeviceTreeChanged;
    /// One more row (the number is not used by the view).
    krmi::signal2<piVoid, unsigned int, const cDTUIDeviceDesc&> sigDTUiNewDevice;

    /// Publishes the two signals, then the slots "sltDTUiHandleDeviceSelectIdx",
    /// "sltDTUiHandleRescan", "sltDTUiRequestDevice", "sltDTUiGetLoadingState",
    /// "sltDTUiIsProgUnitSuitably" and "sltDTUiCreateBitMask".
    cDTUIProviderInterface();
    ~cDTUIProviderInterface() override;
    cDTUIProviderInterface(const cDTUIProviderInterface&) = delete;
    cDTUIProviderInterface& operator=(const cDTUIProviderInterface&) = delete;

    /// A new provider-side description: type 1, "DeviceTreeUI-Interface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc desc();

    /// Nothing: the view side makes every connection.
    void connect(kcs::cAbstractInterface& manager) override;
    /// Nothing.
    void disconnect() override;

    /// The user chose the row with this devId.
    virtual void dtUiHandleDeviceSelect(int row) = 0;
    /// Start the scan, unless it runs already.
    virtual void dtUiHandleRescan() = 0;
    /// Fill row with the row at index in the sort order; next and more as the paging
    /// protocol says. True when the row was filled.
    virtual bool dtUiRequestDevice(int index, unsigned int order, cDTUIDeviceDesc& row, int& next,
                                   bool& more) = 0;
    /// True when the device list is complete.
    virtual bool dtUiGetLoadingState() = 0;
    /// 1 suits, -1 suits by family but the programmer's version is too low, 0 not.
    virtual int dtUiIsProgUnitSuitably(int row, const kstd::cAsciiString& name) = 0;
    /// The programmer-family mask of text.
    virtual unsigned int dtUiCreateBitMask(const kstd::cAsciiString& text) = 0;

    [[nodiscard]] cDTUIProviderInterface& dtUiProviderInterface() noexcept { return *this; }

private:
    piVoid sltDTUiHandleDeviceSelectIdx(int row);
    piVoid sltDTUiHandleRescan();
    bool sltDTUiRequestDevice(int index, unsigned int order, cDTUIDeviceDesc& row, int& next,
                              bool& more);
    bool sltDTUiGetLoadingState();
    int sltDTUiIsProgUnitSuitably(int row, const kstd::cAsciiString& name);
    unsigned int sltDTUiCreateBitMask(const kstd::cAsciiString& text);
};
