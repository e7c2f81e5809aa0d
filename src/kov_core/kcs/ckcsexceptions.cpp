// The component system's throw functions.
#include "kov_core/kcs/ckcsexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kcs {

void cKCSExceptions::throwNoCoreExtension(const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Module (\"%name%\") does not provide core extension functionality." << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace kcs
