// The throw functions of the device-tree interface library.
#include "lib_chiptree/ifchiptree/cdtuiexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cDTUIExceptions::throwTooManyLevels(unsigned int count) {
    throw kstd::cRuntimeException(kucs::cLIMessage()
                                      << "$KTR$Device-tree row with %count% level indices, at "
                                         "most 10!"
                                      << count,
                                  nullptr, 0);
}
