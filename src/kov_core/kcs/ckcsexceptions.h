// kcs::cKCSExceptions: the throw functions of the component system.
#pragma once

namespace kucs {
class cString;
}
namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace kcs {

/// Static throw functions; none returns.
class cKCSExceptions {
public:
    /// kstd::cRuntimeException "Module ("<name>") does not provide core extension
    /// functionality." without source location.
    [[noreturn]] static void throwNoCoreExtension(const kucs::cString& name);
    /// kstd::cRuntimeException "Expecting ":"!".
    [[noreturn]] static void throwExpectingColon();
    /// kstd::cRuntimeException "Malformed component address ("<text>")!" with cause linked.
    [[noreturn]] static void throwMalformedComponentAddress(const kstd::cAsciiString& text,
                                                            const kstd::cAbstractException& cause);
};

} // namespace kcs
