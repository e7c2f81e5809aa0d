// kdoc::cDocMgrActions: the document manager's provider side of the document-manager action
// interface; it passes each request for a new document to its component.
#pragma once

#include "lib_dochost/ifdochost/cdocmgractionproviderinterface.h"

namespace kdoc {

class cComponent;

/// Borrows its component, which owns it and outlives it.
class cDocMgrActions : public cDocMgrActionProviderInterface {
public:
    explicit cDocMgrActions(cComponent& component) : mComponent(component) {}

    /// newDocumentByDevice of the component with path; the key is dropped. Its exceptions
    /// reach the caller.
    piVoid sltNewDocumentByDevice(const kucs::cString& path) override;

private:
    cComponent& mComponent;
};

} // namespace kdoc
