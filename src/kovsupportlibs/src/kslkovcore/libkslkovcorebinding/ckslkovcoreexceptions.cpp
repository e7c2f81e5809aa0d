// The throw functions of the framework-core script binding.
#include "ckslkovcoreexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace {

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwRuntime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throwRuntime(message);
}

[[noreturn]] void throwRuntime(const char* key, const kstd::cAsciiString& value) {
    kucs::cLIMessage message;
    message << key << value;
    throwRuntime(message);
}

[[noreturn]] void throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace

void cKSLKovCoreExceptions::throwInvalidLibraryName(const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid component library name (\"%name%\")!" << name;
    throwRuntime(message);
}

void cKSLKovCoreExceptions::throwLibraryNotFound(const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Component library \"%name%\" not found in the component search paths!" << name;
    throwRuntime(message);
}

void cKSLKovCoreExceptions::throwFindInterfaceNotImplemented() {
    throwBug("$KTR$findInterface not implemented completely.");
}

void cKSLKovCoreExceptions::throwSlotComponentGone() {
    throwRuntime("$KTR$Unable to call slot. The component does not exist anymore!");
}

void cKSLKovCoreExceptions::throwParameterLayout(const kstd::cAsciiString& slot) {
    throwRuntime("$KTR$Parameter layout is not consistently when calling %slot%!", slot);
}

void cKSLKovCoreExceptions::throwConstArgument(unsigned int arg, const kstd::cAsciiString& slot) {
    kucs::cLIMessage message;
    message << "$KTR$Argument %arg% must not be const because it may be changed by slot "
               "\"%slot%(..)\"!"
            << arg << slot;
    throwRuntime(message);
}

void cKSLKovCoreExceptions::throwUnsupportedReturnType(const kstd::cAsciiString& returnType,
                                                       const kstd::cAsciiString& slot) {
    kucs::cLIMessage message;
    message << "$KTR$Unsupported return type (\"%rt%\") as result of slot \"%slot%(..)\"!"
            << returnType << slot;
    throwRuntime(message);
}

void cKSLKovCoreExceptions::throwManagedComponentGone() {
    throwRuntime("$KTR$The managed component does not exist anymore!");
}

void cKSLKovCoreExceptions::throwNoSuchInterfaceOrSignal(const kstd::cAsciiString& name,
                                                         const kstd::cAsciiString& component) {
    kucs::cLIMessage message;
    message << "$KTR$No such interface or signal \"%name%\" for component \"%cname%\"!" << name
            << component;
    throwRuntime(message);
}

void cKSLKovCoreExceptions::throwComponentNotFound(const kstd::cAsciiString& text) {
    throwRuntime("$KTR$Component (\"%s%\") or interface not found!", text);
}

void cKSLKovCoreExceptions::throwCreateCalled(const char* key) { throwBug(key); }

void cKSLKovCoreExceptions::throwSignalByUser() {
    throwRuntime("$KTR$Creating cSignal by user is not supported yet.");
}

void cKSLKovCoreExceptions::throwSignalInvalid(const kstd::cAsciiString& name) {
    throwRuntime("$KTR$The signal \"%name%\" is not valid anymore!", name);
}

void cKSLKovCoreExceptions::throwNoFunction(const kstd::cAsciiString& name) {
    throwRuntime("$KTR$Function \"%name%\" does not exists.", name);
}

void cKSLKovCoreExceptions::throwNotScriptFunction(const kstd::cAsciiString& name) {
    throwRuntime("$KTR$Function \"%name%\" is not a script function. Signal must always be "
                 "connected to KSL script functions when connecting them within a script.",
                 name);
}

void cKSLKovCoreExceptions::throwParameterCount(const kstd::cAsciiString& function,
                                                unsigned int signalCount,
                                                unsigned int functionCount) {
    kucs::cLIMessage causeMessage;
    causeMessage << "$KTR$Number of parameters is different (signal:%sn% / function:%fn%)!"
                 << signalCount << functionCount;
    kstd::cRuntimeException cause(causeMessage, nullptr, 0);
    kucs::cLIMessage message;
    message << "$KTR$Unable to connect signal with function \"%fname%\"!" << function;
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(std::move(cause));
    throw e;
}

void cKSLKovCoreExceptions::throwParameterNotReference(const kstd::cAsciiString& name) {
    throwRuntime("$KTR$Slot parameter \"%name%\" must be a reference!", name);
}

void cKSLKovCoreExceptions::throwReturnMismatch(const kstd::cAsciiString& returnType) {
    throwRuntime("$KTR$Slot return value does not match signal return specification "
                 "(\"%sigRretType%\")!",
                 returnType);
}
