// The throw functions of the script type MVAHandlerLock.
#include "mva2/mva_ksl/types/ckvshandlerblockexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cKVSHandlerBlockExceptions::throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

void cKVSHandlerBlockExceptions::throwUnsupported(const kstd::cAsciiString& type,
                                                  const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Unsupported type (%type%) for object %oname% passed as argument for "
               "MVAHandlerLock!"
            << type << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKVSHandlerBlockExceptions::throwNotKVS(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Object \"%name%\" given in MVAHandlerLock object list is not a KVS object!"
            << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKVSHandlerBlockExceptions::throwNotFound(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to find object \"%name%\"!" << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKVSHandlerBlockExceptions::throwNoObject(const kstd::cAsciiString& path) {
    kucs::cLIMessage message;
    message << "$KTR$Object \"%path%\" does not exist!" << path;
    throw kstd::cRuntimeException(message, nullptr, 0);
}
