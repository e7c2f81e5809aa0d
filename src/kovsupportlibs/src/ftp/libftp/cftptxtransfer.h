// cFTPTxTransfer: one FTP upload job: connect, wait for the greeting, log in and upload
// the queued files one after another, on one work queue. A failure is kept for the owner
// to collect when it polls.
#pragma once

#include "cbasicftpcmd.h"
#include "cftpreplyreader.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kpi {
class cWorkQueue;
}
namespace kucs {
class cString;
}

/// Owns the server address, the network client, the control connection, the commands and
/// its works; borrows the work queue. Commands run strictly in queue order; the current
/// index only grows. Once a failure is recorded nothing advances any more: the transfer is
/// neither finished nor running, and its owner is expected to collect failure() and
/// destroy it. No log-out is sent: destruction closes the connections.
class cFTPTxTransfer : public krmi::cConnectable {
public:
    /// Silence on the control connection (and on a data connection while it sends) that
    /// fails a running transfer, in milliseconds.
    static constexpr unsigned int DefaultReplyTimeout = 30000;

    /// Queues the greeting wait, the login and the switch to binary type and starts connecting (1000 ms limit) on
    /// queue (null: the main work queue). A user or password with CR or LF raises "FTP
    /// user/password must not contain a line break!" before anything is sent.
    cFTPTxTransfer(kstd::tAutoPtr<kce::cNetAbstractAddress> address,
                   const kstd::cAsciiString& user, const kstd::cAsciiString& password,
                   kpi::cWorkQueue* queue);
    cFTPTxTransfer(const cFTPTxTransfer&) = delete;
    cFTPTxTransfer& operator=(const cFTPTxTransfer&) = delete;
    ~cFTPTxTransfer() override;

    /// Appends command (owned from now on) and returns it.
    cBasicFTPCmd& addCommand(std::unique_ptr<cBasicFTPCmd> command);
    /// Queues an upload of data (borrowed, kept unchanged while the transfer lives) under
    /// remoteName; see cFTPPut.
    void putFile(const kce::cNetAbstractConnection::tByteView& data,
                 const kucs::cString& remoteName);
    /// Every queued command has finished.
    [[nodiscard]] bool isFinished() const noexcept { return mCurrent >= mCommands.size(); }
    /// Percent of the queued file bytes sent, rounded down; 100 when there are none.
    [[nodiscard]] unsigned int progress() const;
    /// The file of the current command; empty when there is none.
    void currentFileName(kucs::cString& out) const;
    /// The error that stopped the transfer, or null: "FTP communication error (<last
    /// reply>) in <step> : <command>.!" with the reason as its cause.
    [[nodiscard]] const kstd::cRuntimeException* failure() const noexcept {
        return mFailure ? &*mFailure : nullptr;
    }
    /// Sets the reply time-out (milliseconds, 0: none); applies from the next activity on.
    void setReplyTimeout(unsigned int ms) noexcept { mReplyTimeout = ms; }

    /// A TCP connection to address can be made within 1000 ms. Runs a private work queue
    /// until the attempt ends; never raises.
    [[nodiscard]] static bool isServiceAvailable(kstd::tAutoPtr<kce::cNetAbstractAddress> address);

    /// The server address (the control connection's).
    [[nodiscard]] kce::cNetAbstractAddress& address() const noexcept { return *mpAddress; }
    /// The work queue the transfer runs on.
    [[nodiscard]] kpi::cWorkQueue& wq() const;
    /// Records cause as the failure (the first one only) and stops the transfer.
    void fail(const kstd::cAbstractException& cause);
    /// Restarts the reply time-out while the transfer runs.
    void noteActivity();
    /// Runs f, recording what it raises as the failure; does nothing once failed.
    template <class F> void guarded(F&& f) {
        if (mFailure || mClosing)
            return;
        try {
            f();
        } catch (const kstd::cAbstractException& e) {
            fail(e);
        }
    }
    /// Raises why client's attempt ended without a connection: "Unable to connect to FTP
    /// server!" with the client's reason as cause.
    [[noreturn]] static void throwConnectFailure(kce::cNetAbstractClient& client);

    /// Emitted when the last queued command has finished.
    krmi::localSignal0<piVoid> sigFinished;
    /// Emitted just before a command is started.
    krmi::localSignal1<piVoid, const cBasicFTPCmd&> sigCommandStarted;

private:
    piVoid sltConnected();
    piVoid sltConnectTimeout();
    piVoid sltDataReceived(kce::cNetAbstractConnection& connection,
                           const kce::cNetAbstractConnection::tByteArray& bytes);
    piVoid sltInvalidated(kce::cNetAbstractConnection& connection);
    piVoid sltConnectionError(kce::cNetAbstractConnection& connection,
                              const kstd::cAbstractException& error);
    piVoid sltCommandFinished();
    piVoid sltStep();
    piVoid sltReplyTimeout();
    void handleReply(const cFTPReply& reply);

    kstd::tAutoPtr<kce::cNetAbstractAddress> mpAddress;
    kstd::tAutoPtr<kce::cNetAbstractClient> mpClient;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mCtrlConnection;
    cFTPReplyReader mReader;
    std::vector<cFTPReply> mReplies;
    std::string mLastReply;
    std::vector<std::unique_ptr<cBasicFTPCmd>> mCommands;
    std::size_t mCurrent = 0;
    unsigned int mReplyTimeout = DefaultReplyTimeout;
    std::optional<kstd::cRuntimeException> mFailure;
    bool mClosing = false;
    kpi::cWork mStepWork;
    kpi::cWork mReplyTimer;
};
