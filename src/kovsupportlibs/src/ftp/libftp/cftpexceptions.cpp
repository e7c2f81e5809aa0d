// The FTP client's throw functions and the texts of the reply codes.
#include "cftpexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <iterator>

namespace {

kstd::cAsciiString ascii(std::string_view text) {
    kstd::cAsciiString s;
    s.append(text.data(), static_cast<unsigned int>(text.size()));
    return s;
}

kstd::cRuntimeException runtime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    return kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

struct cCodeText {
    int code;
    const char* text;
};

/// Sorted by code.
constexpr cCodeText CodeTexts[] = {
    {120, "$KTR$Service ready in a few minutes."},
    {125, "$KTR$Data connection already open; transfer starting."},
    {150, "$KTR$File status okay; about to open data connection."},
    {200, "$KTR$Command okay."},
    {202, "$KTR$Command not implemented, superfluous at this site."},
    {211, "$KTR$System status, or system help reply."},
    {212, "$KTR$Directory status."},
    {213, "$KTR$File status."},
    {214, "$KTR$Help message on how to use the server or the meaning of a particular "
          "non-standard command."},
    {220, "$KTR$Service ready for new user."},
    {221, "$KTR$Service closing control connection. Logged out if appropriate."},
    {225, "$KTR$Data connection open; no transfer in progress."},
    {226, "$KTR$Closing data connection. Requested file action successful."},
    {227, "$KTR$Entering Passive Mode."},
    {230, "$KTR$User logged in, proceed."},
    {250, "$KTR$Requested file action okay, completed."},
    {257, "$KTR$Path created."},
    {331, "$KTR$User name okay, need password."},
    {332, "$KTR$Need account for login."},
    {350, "$KTR$Requested file action pending further information."},
    {421, "$KTR$Service not available, closing control connection."},
    {425, "$KTR$Can't open data connection."},
    {426, "$KTR$Connection closed; transfer aborted."},
    {450, "$KTR$Requested file action not taken. File unavailable (file busy)."},
    {451, "$KTR$Requested action aborted: local error in processing."},
    {452, "$KTR$Requested action not taken. Insufficient storage space in system."},
    {500, "$KTR$Syntax error, command unrecognized. This may include errors such as command "
          "line too long."},
    {501, "$KTR$Syntax error in parameters or arguments."},
    {502, "$KTR$Command not implemented."},
    {503, "$KTR$Bad sequence of commands."},
    {504, "$KTR$Command not implemented for that parameter."},
    {530, "$KTR$Not logged in."},
    {532, "$KTR$Need account for storing files."},
    {550, "$KTR$Requested action not taken. File unavailable (e.g., file not found, no "
          "access)."},
    {551, "$KTR$Requested action aborted: page type unknown."},
    {552, "$KTR$Requested file action aborted. Exceeded storage allocation (for current "
          "directory or dataset)."},
    {553, "$KTR$Requested action not taken. File name not allowed."},
};

} // namespace

kstd::cRuntimeException cFTPExceptions::communicationError(std::string_view reply,
                                                           std::string_view step,
                                                           std::string_view command,
                                                           const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$FTP communication error (%x%) in %in% : %cmd%.!" << ascii(reply)
            << ascii(step) << ascii(command);
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(cause);
    return error;
}

kstd::cRuntimeException cFTPExceptions::codeText(int code) {
    const auto* const end = std::end(CodeTexts);
    const auto* const it = std::lower_bound(
        std::begin(CodeTexts), end, code,
        [](const cCodeText& entry, int value) { return entry.code < value; });
    if (it != end && it->code == code)
        return runtime(it->text);
    kucs::cLIMessage message;
    message << "$KTR$Unknown ftp code (Code %code%)!" << code;
    return kstd::cRuntimeException(message, nullptr, 0);
}

void cFTPExceptions::throwUnexpectedCode(int code) { throw codeText(code); }

void cFTPExceptions::throwInvalidResponse() { throw runtime("$KTR$Invalid server response!"); }

void cFTPExceptions::throwReplyTooLong() { throw runtime("$KTR$FTP server reply too long!"); }

void cFTPExceptions::throwUnexpectedData() { throw runtime("$KTR$Unexpected data from server!"); }

void cFTPExceptions::throwClosedUnexpectedly() {
    throw runtime("$KTR$FTP server has unexpectedly closed the connection!");
}

void cFTPExceptions::throwReplyTimeout(unsigned int ms) {
    kucs::cLIMessage message;
    message << "$KTR$No reply from FTP server within %ms% milliseconds!" << ms;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFTPExceptions::throwUnableToConnect(const kstd::cAbstractException* cause) {
    kstd::cRuntimeException error = runtime("$KTR$Unable to connect to FTP server!");
    if (cause)
        error.link(*cause);
    throw error;
}

void cFTPExceptions::throwConnectTimeout(std::string_view to) {
    kucs::cLIMessage message;
    message << "$KTR$Timeout while establish network connection to %to%!" << ascii(to);
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFTPExceptions::throwLineBreak(std::string_view what) {
    kucs::cLIMessage message;
    message << "$KTR$FTP %what% must not contain a line break!" << ascii(what);
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFTPExceptions::throwFileTooLarge(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$File %file% is too large for an FTP upload!" << file;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFTPExceptions::throwOnlyOneTransfer() {
    throw runtime("$KTR$Only one ftp transfer can be started at once within one script!");
}

void cFTPExceptions::throwInvalidAddressType() { throwBug("$KTR$Invalid address type!"); }

void cFTPExceptions::throwCommandNotFinished() {
    throwBug("$KTR$Current FTP command has not been finished!");
}

void cFTPExceptions::throwCommandActive() {
    throwBug("$KTR$Current FTP command has not been started but is active!");
}
