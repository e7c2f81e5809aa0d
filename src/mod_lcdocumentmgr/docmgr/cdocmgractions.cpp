// The provider side of the document-manager action interface.
#include "cdocmgractions.h"

#include "ccomponent.h"

namespace kdoc {

piVoid cDocMgrActions::sltNewDocumentByDevice(const kucs::cString& path) {
    (void)mComponent.newDocumentByDevice(path);
    return {};
}

} // namespace kdoc
