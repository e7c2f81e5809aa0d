// cAppScriptConnection: one remote-control client. Runs each script block it sends with the
// reduced script host and answers with "#10" output, "#01" error and "#00" end lines.
#pragma once

#include "mod_remotecontrol/cremoteblockreader.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"

#include <chrono>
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
/// from the work "stop remote script", by a newer block, or with the connection.
class cAppScriptConnection : public krmi::cConnectable {
public:
    /// The client closed or the connection became invalid.
    krmi::localSignal0<piVoid> sigClosed;

    /// Connects to the network connection's signals, switches it to continuous receive and
    /// schedules it on the main work queue.
    cAppScriptConnection(kcs::cAbstractComponent& host,
                         kstd::tAutoPtr<kce::cNetAbstractConnection> connection);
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
    piVoid sltNetError(kce::cNetAbstractConnection&, const kstd::cAbstractException& e);
    piVoid sltEndOfBurst();
    /// Plans sltEndOfBurst in ms milliseconds.
    void planEndOfBurst(unsigned int ms);
    piVoid sltMessage(const kucs::cLIMessage& message);
    piVoid sltScriptError(const kstd::cAbstractException* e);
    piVoid sltFinished();
    piVoid sltStopScript();

    /// Runs the blocks cut from the input: each deletes the script before it.
    void runBlocks(std::vector<std::string>& blocks, cRemoteBlockReader::Status status);
    void runBlock(std::string block);
    /// flushTx(500), then sends the line.
    void sendText(const kstd::cAsciiString& text);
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
    cRemoteBlockReader mReader;
    bool mBurstPlanned = false;
    std::chrono::steady_clock::time_point mLastReceive;
    /// The bytes being sent (the connection borrows them until the transfer ends).
    tByteArray mTx;
};

} // namespace krd
