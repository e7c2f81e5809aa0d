// kpi::cPosixPlatformExceptions: the throw functions of the POSIX platform information and
// class loader (special folders, module loading).
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace kucs {
class cString;
}

namespace kpi {

/// Static throw functions; none returns. The exceptions carry no source file and line 0.
class cPosixPlatformExceptions {
public:
    cPosixPlatformExceptions() = delete;

    /// kstd::cRuntimeException "Unable to find out os specific path!".
    [[noreturn]] static void throwNoSpecialPath();
    /// kstd::cRuntimeException "Unable to component "<file>"" with cause linked.
    [[noreturn]] static void throwUnableToLoadModule(const kucs::cString& file,
                                                     const kstd::cAbstractException& cause);
    /// kcs::cModuleLoadException kind 0 "Operating system returned error: <error>!", error
    /// being the system's code and text as "(<code>): "<text>"".
    [[noreturn]] static void throwOSRefusedModule(const kucs::cString& file,
                                                  const kstd::cAsciiString& error);
    /// kcs::cModuleLoadException kind 0 "Module path "<file>" is relative and no program
    /// folder is known to resolve it against!".
    [[noreturn]] static void throwUnresolvableModulePath(const kucs::cString& file);
    /// kcs::cModuleLoadException kind 2 "Invalid module. Missing moduleInit section!".
    [[noreturn]] static void throwMissingModuleInit(const kucs::cString& file);
    /// kcs::cModuleLoadException kind 2 "Invalid module. Missing moduleVersion section!".
    [[noreturn]] static void throwMissingModuleVersion(const kucs::cString& file);
    /// kcs::cModuleLoadException kind 2 "Invalid module. Missing kovVersion section!".
    [[noreturn]] static void throwMissingKovVersion(const kucs::cString& file);
    /// kcs::cModuleLoadException kind 1 "cClassLoader: No component!".
    [[noreturn]] static void throwNoComponent(const kucs::cString& file);
    /// kcs::cModuleLoadException kind 1 "cClassLoader: no instance!".
    [[noreturn]] static void throwNoComponentInstance(const kucs::cString& file);
    /// kcs::cModuleLoadException kind 1 "File <file> is not a plugin!".
    [[noreturn]] static void throwNotAPlugIn(const kucs::cString& file);
    /// kcs::cModuleLoadException kind 1 "Plugin (<file>) does not provide functionality!".
    [[noreturn]] static void throwNoPlugInInstance(const kucs::cString& file);
};

} // namespace kpi
