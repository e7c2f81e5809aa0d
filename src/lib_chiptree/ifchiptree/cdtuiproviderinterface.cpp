// The source side of the device-tree interface: its published notices and the six slots
// that hand the view's requests to the source.
#include "lib_chiptree/ifchiptree/cdtuiproviderinterface.h"

#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/std/casciistring.h"

cDTUIProviderInterface::cDTUIProviderInterface() : kcs::cAbstractInterface(desc()) {
    using tSelf = cDTUIProviderInterface;
    using kstd::cAsciiString;
    const cAsciiString none;
    sigDTUiDeviceTreeChanged.exportSignal(*this, "sigDTUiDeviceTreeChanged",
                                          krmi::cAbstractSignal::itProvider, none);
    sigDTUiDeviceTreeChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigDTUiNewDevice.exportSignal(*this, "sigDTUiNewDevice", krmi::cAbstractSignal::itProvider,
                                  none);
    sigDTUiNewDevice.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);

    krmi::cDirectSlotCall1<tSelf, piVoid, int>(*this, &tSelf::sltDTUiHandleDeviceSelectIdx)
        .exportSlot("sltDTUiHandleDeviceSelectIdx", none);
    krmi::cDirectSlotCall0<tSelf, piVoid>(*this, &tSelf::sltDTUiHandleRescan)
        .exportSlot("sltDTUiHandleRescan", none);
    krmi::cDirectSlotCall5<tSelf, bool, int, unsigned int, cDTUIDeviceDesc&, int&, bool&>(
        *this, &tSelf::sltDTUiRequestDevice)
        .exportSlot("sltDTUiRequestDevice", none);
    krmi::cDirectSlotCall0<tSelf, bool>(*this, &tSelf::sltDTUiGetLoadingState)
        .exportSlot("sltDTUiGetLoadingState", none);
    krmi::cDirectSlotCall2<tSelf, int, int, const cAsciiString&>(*this,
                                                                 &tSelf::sltDTUiIsProgUnitSuitably)
        .exportSlot("sltDTUiIsProgUnitSuitably", none);
    krmi::cDirectSlotCall1<tSelf, unsigned int, const cAsciiString&>(*this,
                                                                     &tSelf::sltDTUiCreateBitMask)
        .exportSlot("sltDTUiCreateBitMask", none);
}

cDTUIProviderInterface::~cDTUIProviderInterface() = default;

kcs::cInterfaceDesc cDTUIProviderInterface::desc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, "DeviceTreeUI-Interface", "Kov", 1,
                               "Provides the source for the device-tree.");
}

void cDTUIProviderInterface::connect(kcs::cAbstractInterface&) {}

void cDTUIProviderInterface::disconnect() {}

piVoid cDTUIProviderInterface::sltDTUiHandleDeviceSelectIdx(int row) {
    dtUiHandleDeviceSelect(row);
    return {};
}

piVoid cDTUIProviderInterface::sltDTUiHandleRescan() {
    dtUiHandleRescan();
    return {};
}

bool cDTUIProviderInterface::sltDTUiRequestDevice(int index, unsigned int order,
                                                  cDTUIDeviceDesc& row, int& next, bool& more) {
    return dtUiRequestDevice(index, order, row, next, more);
}

bool cDTUIProviderInterface::sltDTUiGetLoadingState() { return dtUiGetLoadingState(); }

int cDTUIProviderInterface::sltDTUiIsProgUnitSuitably(int row, const kstd::cAsciiString& name) {
    return dtUiIsProgUnitSuitably(row, name);
}

unsigned int cDTUIProviderInterface::sltDTUiCreateBitMask(const kstd::cAsciiString& text) {
    return dtUiCreateBitMask(text);
}
