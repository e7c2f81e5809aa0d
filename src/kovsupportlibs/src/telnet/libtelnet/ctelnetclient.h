// cTelnetClient: runs one shell command on a remote device over a plain-text telnet
// connection (login, password, shell prompt, command with a suffix that prints the exit status
// and logs out) and captures its output and exit status. Built into the telnet component and
// the telnet script binding.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>

namespace kstd {
class cAbstractException;
class cRuntimeException;
} // namespace kstd
namespace kucs {
class cString;
}
namespace kpi {
class cWorkQueue;
}
namespace kce {
class cNetAbstractAddress;
class cNetAbstractClient;
class cNetAbstractConnection;
} // namespace kce

/// One command on one connection; a new command needs a new object. Owns its network client
/// and connection (destroyed with it, the connection first), the prompt-check work and the
/// reply time-out work (both on the network client's queue while the object lives).
///
/// Every byte received is text: no telnet options are sent or interpreted. A failure of the
/// dialogue (no connection, a network error, the login asked again, the connection closed
/// before the exit status arrived, no reply within the reply time-out) ends the command in
/// state Failed with an error that names the step and the last text received (the password
/// shown as "****"); takeResult raises it. Single-threaded, on the queue given at
/// construction.
class cTelnetClient : public krmi::cConnectable {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    enum State : int {
        WaitLogin = 0,    ///< waiting for "login: "
        WaitPassword = 1, ///< waiting for "password: "
        WaitShell = 2,    ///< waiting for the shell prompt
        Collecting = 3,   ///< command sent, collecting its output
        Finished = 4,     ///< output and exit status captured
        Failed = 5        ///< ended with the error failure()
    };

    /// The reply time-out when none is set: 30 s.
    static constexpr unsigned int cDefaultReplyTimeoutMs = 30000;

    /// Stores the dialogue, creates the network client for address on queue (null: the main
    /// work queue) and starts connecting (1000 ms). The address is only used here. A user,
    /// password or command holding CR or LF is refused before anything is sent
    /// (kstd::cRuntimeException); errors of the network layer pass through.
    cTelnetClient(kce::cNetAbstractAddress& address, const kstd::cAsciiString& command,
                  const kstd::cAsciiString& user, const kstd::cAsciiString& password, bool hasUser,
                  bool hasPassword, const kstd::cAsciiString& prompt, kpi::cWorkQueue* queue);
    cTelnetClient(const cTelnetClient&) = delete;
    cTelnetClient& operator=(const cTelnetClient&) = delete;
    ~cTelnetClient() override;

    [[nodiscard]] bool isFinished() const noexcept { return miState == Finished; }
    [[nodiscard]] bool hasFailed() const noexcept { return miState == Failed; }
    [[nodiscard]] int state() const noexcept { return miState; }
    /// The captured exit status (0 before Finished).
    [[nodiscard]] int exitCode() const noexcept { return miExitCode; }
    /// The captured output (meaningful once Finished).
    [[nodiscard]] const kstd::cAsciiString& output() const noexcept { return mOutput; }
    /// The error of a failed command; null unless Failed.
    [[nodiscard]] const kstd::cRuntimeException* failure() const noexcept {
        return mpFailure.get();
    }
    /// Silence longer than ms (0: no limit) while connected and not finished fails the
    /// command; applies from the next received block or connection on.
    void setReplyTimeout(unsigned int ms) noexcept { miReplyTimeoutMs = ms; }

    /// Emitted once when Finished is reached; may stay unconnected.
    krmi::localSignal2<piVoid, int, const kstd::cAsciiString&> sigFinished;

    /// Appends the telnet filter's text of one received block to out: CR and LF dropped
    /// unless keepLineEnds, a backspace removes the last character appended from this block
    /// (none: no effect) and is dropped, every other byte is kept. O(n).
    static void filterBlock(const char* data, unsigned int n, bool keepLineEnds,
                            kstd::cAsciiString& out);
    /// Splits the text collected after the command line was sent into output and exit
    /// status: removes the first echo of sentLine and a leading CR LF, takes the last line
    /// as the status and cuts it off, then one CR and one LF at the end. Returns false, and
    /// leaves status, when there is no status line (empty text, or the last line is no
    /// decimal number that fits 32 bits). O(n).
    static bool splitResult(kstd::cAsciiString& text, const kstd::cAsciiString& sentLine,
                            int& status);

    /// A new command for the address text ("a.b.c.d" or "a.b.c.d:port"; port 23 when none
    /// or 0) on the main work queue; the texts go out as 8-bit text with "?" for characters
    /// above 0x7F; hasUser and hasPassword are "not empty". Errors of the address, the
    /// network extension and the constructor pass through.
    [[nodiscard]] static kstd::tAutoPtr<cTelnetClient>
    start(const kucs::cString& address, const kucs::cString& user, const kucs::cString& password,
          const kucs::cString& prompt, const kucs::cString& command);
    /// The polling rule of the component and the binding: clears output and sets status 0;
    /// true when there is no command; false while it runs; when it finished, hands over its
    /// status and output (8-bit text, "?" for bytes that are not ASCII), drops it and
    /// returns true; when it failed, drops it and raises its error.
    static bool takeResult(kstd::tAutoPtr<cTelnetClient>& command, std::int64_t& status,
                           kucs::cString& output);

private:
    piVoid sltConnected();
    piVoid sltTimeout();
    piVoid sltDataReceived(kce::cNetAbstractConnection& connection, const tByteArray& data);
    piVoid sltInvalidated(kce::cNetAbstractConnection& connection);
    piVoid sltNetworkError(kce::cNetAbstractConnection& connection,
                           const kstd::cAbstractException& error);
    piVoid sltPromptCheck();
    piVoid sltReplyTimeout();

    /// Sends line and one LF; waits at most 500 ms for the previous line first.
    void send(const kstd::cAsciiString& line);
    /// Ends the command in state Failed with the step's error, cause linked, and closes the
    /// connection. Nothing once Finished or Failed.
    void fail(const kstd::cAbstractException& cause);
    /// Restarts the reply time-out when one is set.
    void armReplyTimeout();
    [[nodiscard]] bool outputEndsWith(const char* text, unsigned int n) const;

    kstd::tAutoPtr<kce::cNetAbstractClient> mpClient;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    kstd::cAsciiString mCommand;
    kstd::cAsciiString mUser;
    kstd::cAsciiString mPassword;
    kstd::cAsciiString mPrompt;
    bool mbHasUser;
    bool mbHasPassword;
    tByteArray mLine;
    kstd::cAsciiString mOutput;
    int miExitCode = 0;
    int miState = WaitShell;
    kpi::cWork mPromptCheck;
    kpi::cWork mReplyTimeout;
    unsigned int miReplyTimeoutMs = cDefaultReplyTimeoutMs;
    kstd::tAutoPtr<kstd::cRuntimeException> mpFailure;
};
