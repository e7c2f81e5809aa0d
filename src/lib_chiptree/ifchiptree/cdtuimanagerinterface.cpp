// The view side of the device-tree interface: publishing its signals and slots and wiring
// itself to a source by name.
#include "lib_chiptree/ifchiptree/cdtuimanagerinterface.h"

#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/std/casciistring.h"

cDTUIManagerInterface::cDTUIManagerInterface() : kcs::cAbstractInterface(desc()) {
    using tSelf = cDTUIManagerInterface;
    const kstd::cAsciiString none;
    krmi::cDirectSlotCall0<tSelf, piVoid>(*this, &tSelf::sltDTUiDeviceTreeChanged)
        .exportSlot("sltDTUiDeviceTreeChanged", none);
    krmi::cDirectSlotCall2<tSelf, piVoid, unsigned int, const cDTUIDeviceDesc&>(
        *this, &tSelf::sltDTUiNewDevice)
        .exportSlot("sltDTUiNewDevice", none);
    const struct {
        krmi::cAbstractSignal* signal;
        const char* name;
    } signals[] = {
        {&sigDtUiSelectDeviceIdx, "sigDtUiSelectDeviceIdx"},
        {&sigDTUiRescan, "sigDTUiRescan"},
        {&sigDTUiRequestDevice, "sigDTUiRequestDevice"},
        {&sigDTUiGetLoadingState, "sigDTUiGetLoadingState"},
        {&sigDTUiIsProgUnitSuitably, "sigDTUiIsProgUnitSuitably"},
        {&sigDTUiCreateBitMask, "sigDTUiCreateBitMask"},
    };
    for (const auto& s : signals) {
        s.signal->exportSignal(*this, s.name, krmi::cAbstractSignal::itManager, none);
        s.signal->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
}

cDTUIManagerInterface::~cDTUIManagerInterface() = default;

kcs::cInterfaceDesc cDTUIManagerInterface::desc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itManager, "DeviceTreeUI-Interface", "Kov", 1,
                               "Provides the view for the device-tree.");
}

void cDTUIManagerInterface::connect(kcs::cAbstractInterface& provider) {
    const struct {
        krmi::cAbstractSignal* signal;
        const char* slot;
    } requests[] = {
        {&sigDtUiSelectDeviceIdx, "sltDTUiHandleDeviceSelectIdx"},
        {&sigDTUiRescan, "sltDTUiHandleRescan"},
        {&sigDTUiRequestDevice, "sltDTUiRequestDevice"},
        {&sigDTUiGetLoadingState, "sltDTUiGetLoadingState"},
        {&sigDTUiIsProgUnitSuitably, "sltDTUiIsProgUnitSuitably"},
        {&sigDTUiCreateBitMask, "sltDTUiCreateBitMask"},
    };
    for (const auto& r : requests)
        r.signal->connect(provider, r.slot, krmi::cAbstractSignal::Resolving);
    provider.findSignal("sigDTUiDeviceTreeChanged")
        .connect(*this, "sltDTUiDeviceTreeChanged", krmi::cAbstractSignal::Resolving);
    provider.findSignal("sigDTUiNewDevice")
        .connect(*this, "sltDTUiNewDevice", krmi::cAbstractSignal::Resolving);
}

void cDTUIManagerInterface::disconnect() {}

piVoid cDTUIManagerInterface::sltDTUiDeviceTreeChanged() {
    dtUiDeviceTreeChanged();
    return {};
}

piVoid cDTUIManagerInterface::sltDTUiNewDevice(unsigned int number, const cDTUIDeviceDesc& row) {
    dtUiNewDevice(number, row);
    return {};
}
