// The throw function of the group box element.
#include "kovqt4uicontrols/src/groupbox/cqgroupboxexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cQGroupBoxExceptions::throwNodeTypeNotSupported(const kstd::cAsciiString& type) {
    kucs::cLIMessage message;
    message << "$KTR$Node type \"%type%\" not supported for groupbox! Supported types are bool "
               "and void!"
            << type;
    throw kstd::cRuntimeException(message, nullptr, 0);
}
