// The throw functions of the Qt device tree.
#include "kovqt4components/src/qmod_q4chiptree/cchiptreeviewexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace kq4chiptree {

void cChipTreeViewExceptions::throwIncompleteTree(const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(
        kucs::cLIMessage() << "$KTR$Unable to display device tree completely!", nullptr, 0);
    e.link(cause);
    throw e;
}

void cChipTreeViewExceptions::throwViewPrgUnitInactive() {
    throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$slot sltViewPrgUnitChanged inactiv!",
                                  nullptr, 0);
}

void cChipTreeViewExceptions::throwCurrPrgUnitInactive() {
    throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$slot sltCurrPrgUnitChanged inactiv!",
                                  nullptr, 0);
}

} // namespace kq4chiptree
