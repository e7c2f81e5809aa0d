// cGangDeviceExceptions: the throw functions of the gang device.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

/// Static throw functions; none returns. The exceptions carry no source location.
class cGangDeviceExceptions {
public:
    /// kstd::cRuntimeException "edHandleResourceFetch not implemented in gang mode!".
    [[noreturn]] static void throwResourceFetchNotImplemented();
    /// kstd::cRuntimeException "edPropertiesRequest not implemented in gang mode!".
    [[noreturn]] static void throwPropertiesRequestNotImplemented();
    /// kstd::cRuntimeException "Gang member <member> was lost!": its device is gone or lost.
    [[noreturn]] static void throwMemberLost(const kstd::cAsciiString& member);
    /// kstd::cRuntimeException "Gang member <member> was disconnected.": the user
    /// disconnected its device.
    [[noreturn]] static void throwMemberDisconnected(const kstd::cAsciiString& member);
    /// kstd::cRuntimeException "Gang member <member>: <why>" (why as the locale shows it),
    /// with cause linked below it.
    [[noreturn]] static void throwMemberFailed(const kstd::cAsciiString& member,
                                               const kstd::cAbstractException& cause);
    /// kstd::cRuntimeException "Gang member <member> was lost: <why>" (why as the locale
    /// shows it), with cause linked below it.
    [[noreturn]] static void throwMemberLostBecause(const kstd::cAsciiString& member,
                                                    const kstd::cAbstractException& cause);
};
