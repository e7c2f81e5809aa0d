// cFTPExceptions: the throw functions of the FTP upload client and of its users.
#pragma once

#include <string_view>

namespace kstd {
class cAbstractException;
class cRuntimeException;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw and build functions; the throw functions never return. All raise
/// kstd::cRuntimeException unless noted.
class cFTPExceptions {
public:
    /// "FTP communication error (<reply>) in <step> : <command>.!" with cause linked: the
    /// error a failed transfer reports. reply and command hold no CR or LF.
    [[nodiscard]] static kstd::cRuntimeException
    communicationError(std::string_view reply, std::string_view step, std::string_view command,
                       const kstd::cAbstractException& cause);
    /// The text of a reply code as an exception ("Unknown ftp code (Code <code>)!" for a
    /// code without one), the cause of an unexpected reply.
    [[nodiscard]] static kstd::cRuntimeException codeText(int code);
    /// codeText(code) thrown.
    [[noreturn]] static void throwUnexpectedCode(int code);
    /// "Invalid server response!".
    [[noreturn]] static void throwInvalidResponse();
    /// "FTP server reply too long!".
    [[noreturn]] static void throwReplyTooLong();
    /// "Unexpected data from server!".
    [[noreturn]] static void throwUnexpectedData();
    /// "FTP server has unexpectedly closed the connection!".
    [[noreturn]] static void throwClosedUnexpectedly();
    /// "No reply from FTP server within <ms> milliseconds!".
    [[noreturn]] static void throwReplyTimeout(unsigned int ms);
    /// "Unable to connect to FTP server!" with cause linked when there is one.
    [[noreturn]] static void throwUnableToConnect(const kstd::cAbstractException* cause);
    /// "Timeout while establish network connection to <to>!".
    [[noreturn]] static void throwConnectTimeout(std::string_view to);
    /// "FTP <what> must not contain a line break!" (what: "user", "password", "file name").
    [[noreturn]] static void throwLineBreak(std::string_view what);
    /// "File <file> is too large for an FTP upload!".
    [[noreturn]] static void throwFileTooLarge(const kucs::cString& file);
    /// "Only one ftp transfer can be started at once within one script!".
    [[noreturn]] static void throwOnlyOneTransfer();
    /// kstd::cBugException "Invalid address type!".
    [[noreturn]] static void throwInvalidAddressType();
    /// kstd::cBugException "Current FTP command has not been finished!".
    [[noreturn]] static void throwCommandNotFinished();
    /// kstd::cBugException "Current FTP command has not been started but is active!".
    [[noreturn]] static void throwCommandActive();
};
