// The throw functions of the plot screen's objects.
#include "kovqt4uicontrols/src/2dplot/core/cwfmexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cWFMExceptions::throwNoLastEvent() {
    kucs::cLIMessage message;
    message << "$KTR$No last event!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}
