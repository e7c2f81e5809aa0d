// klpt::cLptPortExceptions: the throw functions of the parallel-port component.
#pragma once

namespace kucs {
class cString;
}

namespace klpt {

/// Static throw functions; none returns. All raise kstd::cRuntimeException.
class cLptPortExceptions {
public:
    /// "LptPort setAddress: "<text>" names the address <address>, which is no parallel port
    /// (378, 278, 3bc, bc00)!".
    [[noreturn]] static void throwRefusedAddress(const kucs::cString& text,
                                                 const kucs::cString& address);
    /// "LptPort <operation>: port <port> failed: <error>!", the error of the port library's
    /// negative errno.
    [[noreturn]] static void throwPortFailed(const char* operation, unsigned int port, int error);
};

} // namespace klpt
