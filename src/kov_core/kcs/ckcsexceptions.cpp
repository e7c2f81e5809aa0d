// The component system's throw functions.
#include "kov_core/kcs/ckcsexceptions.h"

#include "kov_core/kcs/cnopublicinterfaceexception.h"
#include "kov_core/kcs/cnosuchmoduleexception.h"
#include "kov_core/kcs/cunmatchedinterfaceexception.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kcs {

void cKCSExceptions::throwNoCoreExtension(const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Module (\"%name%\") does not provide core extension functionality." << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKCSExceptions::throwNoSuchInterface(const kstd::cAsciiString& name,
                                          const kstd::cAbstractException* cause) {
    kucs::cLIMessage message;
    message << "$KTR$No such interface (\"%interface%\")!" << name;
    kstd::cRuntimeException noSuch(message, nullptr, 0);
    if (cause)
        noSuch.link(*cause);
    throw noSuch;
}

void cKCSExceptions::throwComponentIdNotUnique(unsigned int id) {
    kucs::cLIMessage message;
    message << "$KTR$Component id (%id%) not unique!" << id;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKCSExceptions::throwInterfaceLoadError(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to deserialize interface description of \"%name%\"!" << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKCSExceptions::throwNoSuchModule(const cComponentAddr& address) {
    throw cNoSuchModuleException(address);
}

void cKCSExceptions::throwNoSuchModule(const cComponentLocation& location) {
    throw cNoSuchModuleException(location);
}

void cKCSExceptions::throwNoSuchModule(const kstd::cAsciiString& context) {
    throw cNoSuchModuleException(context);
}

void cKCSExceptions::throwNoPublicInterface(const krmi::cConnectable&) {
    throw cNoPublicInterfaceException();
}

void cKCSExceptions::throwExpectingColon() {
    kucs::cLIMessage message;
    message << "$KTR$Expecting \":\"!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKCSExceptions::throwMalformedComponentAddress(const kstd::cAsciiString& text,
                                                    const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Malformed component address (\"%addr%\")!" << text;
    kstd::cRuntimeException malformed(message, nullptr, 0);
    malformed.link(cause);
    throw malformed;
}

void cKCSExceptions::throwUnmatchedInterface() { throw cUnmatchedInterfaceException(); }

void cKCSExceptions::throwNoApplicationObject() {
    kucs::cLIMessage message;
    message << "$KTR$No application object set!";
    throw kstd::cBugException(message, nullptr, 0);
}

void cKCSExceptions::throwRemoveAllDuringManagement() {
    kucs::cLIMessage message;
    message << "$KTR$cModuleMgr::removeAllComponentsNow called while the component management "
               "runs!";
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace kcs
