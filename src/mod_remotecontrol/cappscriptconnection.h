// cAppScriptConnection: one remote-control client. Runs each script block it sends with the
// reduced script host and answers with "#10" output, "#01" error and "#00" end lines.
#pragma once

#include "mod_remotecontrol/cremoteblockreader.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace kcs {
class cAbstractComponent;
}
namespace kstd {
class cAbstractException;
}
inline namespace qnreduced {
class cQNScript;
}

namespace krd {

/// Owns the network connection and the script of its last block; borrows the host component.
/// The keep flag, once set by a block starting with "keep", stays. The script is deleted only
/// from the work "stop remote script", by a newer block, or with the connection. A client that
/// closes its sending side (socat, nc) still gets the replies of what it sent: text held then
/// runs at once, and the connection closes once no script is held. A script whose client is
/// gone (ended, killed, closed its socket) is stopped within a second and the log says so.
class cAppScriptConnection : public krmi::cConnectable {
public:
    /// The client closed or the connection became invalid.
    krmi::localSignal0<piVoid> sigClosed;

    /// Connects to the network connection's signals, switches it to continuous receive and
    /// schedules it on the main work queue.
    /// The text held for scripts is charged to budget (borrowed; outlives the connection).
    /// A script still running after timeLimit milliseconds is stopped with an error reply
    /// (0: no limit). The values of a script may hold memoryLimit bytes together (0: no
    /// limit).
    cAppScriptConnection(kcs::cAbstractComponent& host,
                         kstd::tAutoPtr<kce::cNetAbstractConnection> connection,
                         cRemoteTextBudget& budget, unsigned int timeLimit = 0,
                         std::uint64_t memoryLimit = std::uint64_t(1) << 30);
    cAppScriptConnection(const cAppScriptConnection&) = delete;
    cAppScriptConnection& operator=(const cAppScriptConnection&) = delete;
    ~cAppScriptConnection() override;

    /// No network connection, or an invalid one.
    [[nodiscard]] bool isGone() const;
    [[nodiscard]] bool keep() const noexcept { return mKeep; }
    /// A script is held (running or ending).
    [[nodiscard]] bool hasScript() const noexcept { return mpScript != nullptr; }

private:
    using tByteArray = kce::cNetAbstractConnection::tByteArray;

    piVoid sltDataReceived(kce::cNetAbstractConnection&, const tByteArray& data);
    piVoid sltClosed(kce::cNetAbstractConnection&);
    piVoid sltPeerClosed(kce::cNetAbstractConnection&);
    /// After the client's closing: closes the connection when no script is held.
    void closeWhenIdle();
    piVoid sltNetError(kce::cNetAbstractConnection&, const kstd::cAbstractException& e);
    piVoid sltEndOfBurst();
    /// Plans sltEndOfBurst in ms milliseconds.
    void planEndOfBurst(unsigned int ms);
    piVoid sltMessage(const kucs::cLIMessage& message);
    piVoid sltScriptError(const kstd::cAbstractException* e);
    piVoid sltFinished();
    piVoid sltStopScript();
    piVoid sltTimeLimit();
    /// While a script runs after the client's closing: stops it once the client reads no
    /// more (it ended, was killed or closed its socket).
    piVoid sltClientCheck();
    /// The client is gone while its script runs: the script is stopped without a reply, the
    /// log says so, and the connection closes.
    void stopForGoneClient();
    /// The script held has been answered for (end, error or time limit) and waits for
    /// "stop remote script".
    [[nodiscard]] bool scriptEnded() const noexcept;

    /// Runs the blocks cut from the input: each deletes the script before it.
    void runBlocks(std::vector<std::string>& blocks, cRemoteBlockReader::Status status);
    void runBlock(std::string block);
    /// Answers refused text as status says and closes the connection; what comes meanwhile
    /// is dropped.
    void refuse(cRemoteBlockReader::Status status);
    /// flushTx(500), then sends the line; nothing once a reply has failed.
    void sendText(const kstd::cAsciiString& text);
    /// flushTx(500); false when it failed (or had failed before).
    bool flush();
    /// A reply could not be sent: logged, the script ended and the connection closed; the
    /// host goes on.
    void sendFailed(const kstd::cAbstractException& e);
    /// "#01 <text>" for each exception of the chain.
    void sendErrorLines(const kstd::cAbstractException& e);
    void sendLine(const char* key, const kucs::cString& text);
    /// Plans "stop remote script" and, without keep, closes the connection later.
    void endScript();

    kcs::cAbstractComponent* mpHost;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    std::unique_ptr<cQNScript> mpScript;
    /// The script whose end or error was answered, until "stop remote script" runs.
    const cQNScript* mpEnded = nullptr;
    bool mKeep = false;
    /// The client has closed its sending side.
    bool mPeerClosed = false;
    /// The client's text was refused: what it sends until the connection closes is dropped.
    bool mRefused = false;
    /// A reply could not be sent: nothing more is sent, the connection closes.
    bool mSendFailed = false;
    cRemoteBlockReader mReader;
    bool mBurstPlanned = false;
    std::chrono::steady_clock::time_point mLastReceive;
    /// The bytes being sent (the connection borrows them until the transfer ends).
    tByteArray mTx;
    unsigned int mTimeLimit;
    std::uint64_t miMemoryLimit;
    /// Due when the running script has used up its time.
    kpi::cWork mTimeLimitWork;
    /// Looks for the client while a script runs after its closing.
    kpi::cWork mClientCheckWork;
};

} // namespace krd
