// cTelnetExceptions: the errors of the telnet remote-command client, thrown or built for the
// client's stored failure.
#pragma once

namespace kstd {
class cAsciiString;
class cRuntimeException;
} // namespace kstd

/// Static throw functions (none returns) and builders of the errors a failed command keeps.
/// All are kstd::cRuntimeException unless noted.
class cTelnetExceptions {
public:
    /// kstd::cBugException "No connection!".
    [[noreturn]] static void throwNoConnection();
    /// "Telnet <what> must not hold a line break!" (what: "user", "password", "command").
    [[noreturn]] static void throwLineBreak(const char* what);

    /// "Login incorrect!".
    [[nodiscard]] static kstd::cRuntimeException loginIncorrect();
    /// "Telnet connection unexpectedly closed!".
    [[nodiscard]] static kstd::cRuntimeException connectionClosed();
    /// "Telnet connection closed before the exit status of the command arrived!".
    [[nodiscard]] static kstd::cRuntimeException closedBeforeStatus();
    /// "Unable to connect to <to>!".
    [[nodiscard]] static kstd::cRuntimeException unableToConnect(const kstd::cAsciiString& to);
    /// "No reply within <ms> milliseconds!".
    [[nodiscard]] static kstd::cRuntimeException noReply(unsigned int ms);
    /// "Telnet command failed while <step> (last received: "<reply>")!".
    [[nodiscard]] static kstd::cRuntimeException failed(const char* step,
                                                        const kstd::cAsciiString& reply);
};
