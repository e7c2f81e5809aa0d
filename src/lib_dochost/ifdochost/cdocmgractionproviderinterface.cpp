// The document manager's side of the document-manager action interface: its published
// request slot and database-root signal.
#include "lib_dochost/ifdochost/cdocmgractionproviderinterface.h"

#include "kov_core/rmi/tdirectslotcall.h"

cDocMgrActionProviderInterface::cDocMgrActionProviderInterface() : kcs::cAbstractInterface(desc()) {
    using tSelf = cDocMgrActionProviderInterface;
    // Bound through the member pointer, so the call reaches the override.
    krmi::cDirectSlotCall1<tSelf, piVoid, const kucs::cString&>(*this,
                                                                &tSelf::sltNewDocumentByDevice)
        .exportSlot("sltNewDocumentByDevice", "");
    sigGetDBRoot.exportSignal(*this, "sigGetDBRoot", krmi::cAbstractSignal::itProvider, "");
}

cDocMgrActionProviderInterface::~cDocMgrActionProviderInterface() { sigInterface()(*this); }

kcs::cInterfaceDesc cDocMgrActionProviderInterface::desc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, "DocMgrActionInterface", "Kov", 1,
                               "Creates documents for devices.");
}

void cDocMgrActionProviderInterface::connect(kcs::cAbstractInterface&) {}

void cDocMgrActionProviderInterface::disconnect() {}

piVoid cDocMgrActionProviderInterface::sltNewDocumentByDevice(const kucs::cString&) { return {}; }
