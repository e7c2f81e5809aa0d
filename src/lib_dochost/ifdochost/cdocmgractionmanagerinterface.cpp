// The device database tree's side of the document-manager action interface: the request
// signal, the database root and the connections by name.
#include "lib_dochost/ifdochost/cdocmgractionmanagerinterface.h"

#include "kov_core/rmi/tdirectslotcall.h"

cDocMgrActionManagerInterface::cDocMgrActionManagerInterface() : kcs::cAbstractInterface(desc()) {
    using tSelf = cDocMgrActionManagerInterface;
    sigNewDocumentByDevice.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigNewDocumentByDevice.exportSignal(*this, "sigNewDocumentByDevice",
                                        krmi::cAbstractSignal::itManager, "");
    krmi::cDirectSlotCall0<tSelf, kucs::cString>(*this, &tSelf::sltGetDBRoot)
        .exportSlot("sltGetDBRoot", "");
}

cDocMgrActionManagerInterface::~cDocMgrActionManagerInterface() { sigInterface()(*this); }

kcs::cInterfaceDesc cDocMgrActionManagerInterface::desc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itManager, "DocMgrActionInterface", "Kov", 1,
                               "Creates documents for devices.");
}

void cDocMgrActionManagerInterface::connect(kcs::cAbstractInterface& providerSide) {
    sigNewDocumentByDevice.connect(providerSide, "sltNewDocumentByDevice",
                                   krmi::cAbstractSignal::Resolving);
    providerSide.findSignal("sigGetDBRoot")
        .connect(*this, "sltGetDBRoot", krmi::cAbstractSignal::Resolving);
}

void cDocMgrActionManagerInterface::disconnect() {}

kucs::cString cDocMgrActionManagerInterface::sltGetDBRoot() { return mDBRoot; }
