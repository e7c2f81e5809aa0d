// kcs::cKCSExceptions: the throw functions of the component system.
#pragma once

namespace kucs {
class cString;
}

namespace kcs {

/// Static throw functions; none returns.
class cKCSExceptions {
public:
    /// kstd::cRuntimeException "Module ("<name>") does not provide core extension
    /// functionality." without source location.
    [[noreturn]] static void throwNoCoreExtension(const kucs::cString& name);
};

} // namespace kcs
