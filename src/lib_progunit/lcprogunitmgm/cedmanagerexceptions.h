// cEDManagerExceptions: the throw functions of the device manager component.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions; none returns. The exceptions carry no source location.
class cEDManagerExceptions {
public:
    /// kstd::cBugException "The end-device management component expectes a model view
    /// environment!".
    [[noreturn]] static void throwNoModelViewEnvironment();
    /// kstd::cRuntimeException "Unable to accept new end device!" with cause linked.
    [[noreturn]] static void throwUnableToAccept(const kstd::cAbstractException& cause);
    /// kstd::cRuntimeException "No script for end device (%s%) found!" naming the file.
    [[noreturn]] static void throwNoDeviceScript(const kstd::cAsciiString& file);
    /// kstd::cRuntimeException "Invalid end-device type "%type%"!": a type that cannot name a
    /// folder below "progUnits/".
    [[noreturn]] static void throwInvalidDeviceType(const kstd::cAsciiString& type);
    /// kstd::cRuntimeException "Invalid component for end device!".
    [[noreturn]] static void throwInvalidComponent();
    /// kstd::cRuntimeException "Device not exists!".
    [[noreturn]] static void throwDeviceNotExists();
    /// kstd::cRuntimeException "No end device of name "%name%" found!" with cause linked.
    [[noreturn]] static void throwNoDeviceOfName(const kucs::cString& name,
                                                 const kstd::cAbstractException& cause);
};
