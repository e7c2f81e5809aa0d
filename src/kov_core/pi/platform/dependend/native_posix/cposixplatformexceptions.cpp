// The throw functions of the POSIX platform information and class loader.
#include "kov_core/pi/platform/dependend/native_posix/cposixplatformexceptions.h"

#include "kov_core/kcs/cmoduleloadexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kpi {

namespace {

[[noreturn]] void throwModuleLoad(kcs::cModuleLoadException::KindOfProblem kind,
                                  const kucs::cString& file, const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kcs::cModuleLoadException(kind, file, message);
}

[[noreturn]] void throwModuleLoad(kcs::cModuleLoadException::KindOfProblem kind,
                                  const kucs::cString& file, const char* key,
                                  const kucs::cString& value) {
    kucs::cLIMessage message;
    message << key << value;
    throw kcs::cModuleLoadException(kind, file, message);
}

} // namespace

void cPosixPlatformExceptions::throwNoSpecialPath() {
    kucs::cLIMessage message;
    message << "$KTR$Unable to find out os specific path!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cPosixPlatformExceptions::throwUnableToLoadModule(const kucs::cString& file,
                                                       const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to component \"%sModuleName%\"" << file;
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

void cPosixPlatformExceptions::throwOSRefusedModule(const kucs::cString& file,
                                                    const kstd::cAsciiString& error) {
    kucs::cLIMessage message;
    message << "$KTR$Operating system returned error: %error%!" << error;
    throw kcs::cModuleLoadException(kcs::cModuleLoadException::OSError, file, message);
}

void cPosixPlatformExceptions::throwUnresolvableModulePath(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::OSError, file,
                    "$KTR$Module path \"%file%\" is relative and no program folder is known to "
                    "resolve it against!",
                    file);
}

void cPosixPlatformExceptions::throwMissingModuleInit(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::InvalidModule, file,
                    "$KTR$Invalid module. Missing moduleInit section!");
}

void cPosixPlatformExceptions::throwMissingModuleVersion(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::InvalidModule, file,
                    "$KTR$Invalid module. Missing moduleVersion section!");
}

void cPosixPlatformExceptions::throwMissingKovVersion(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::InvalidModule, file,
                    "$KTR$Invalid module. Missing kovVersion section!");
}

void cPosixPlatformExceptions::throwNoComponent(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::NoInstance, file,
                    "$KTR$cClassLoader: No component!");
}

void cPosixPlatformExceptions::throwNoComponentInstance(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::NoInstance, file, "$KTR$cClassLoader: no instance!");
}

void cPosixPlatformExceptions::throwNotAPlugIn(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::NoInstance, file,
                    "$KTR$File %file% is not a plugin!", file);
}

void cPosixPlatformExceptions::throwNoPlugInInstance(const kucs::cString& file) {
    throwModuleLoad(kcs::cModuleLoadException::NoInstance, file,
                    "$KTR$Plugin (%file%) does not provide functionality!", file);
}

} // namespace kpi
