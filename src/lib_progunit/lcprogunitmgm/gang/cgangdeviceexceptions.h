// cGangDeviceExceptions: the throw functions of the gang device.
#pragma once

/// Static throw functions; none returns. The exceptions carry no source location.
class cGangDeviceExceptions {
public:
    /// kstd::cRuntimeException "edHandleResourceFetch not implemented in gang mode!".
    [[noreturn]] static void throwResourceFetchNotImplemented();
    /// kstd::cRuntimeException "edPropertiesRequest not implemented in gang mode!".
    [[noreturn]] static void throwPropertiesRequestNotImplemented();
};
