// A remote-control connection: blocks in, script replies out.
#define KOV_QNSCRIPT_FULL 0
#include "mod_remotecontrol/cappscriptconnection.h"

#include "mod_lcscriptkit/qnscript/cqnscript.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetlocalpeers.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/view/dvapplog.h"

namespace krd {

namespace {

constexpr const char* cSourceFile = "cappscriptconnection.cpp";
constexpr unsigned int cFlushMs = 500;
/// The quiet interval that ends a block sent without NUL (it may arrive in several receives).
constexpr unsigned int cBurstMs = 200;
/// How often a script that runs after its client's closing looks whether the client is gone.
constexpr unsigned int cClientCheckMs = 250;

} // namespace

cAppScriptConnection::cAppScriptConnection(kcs::cAbstractComponent& host,
                                           kstd::tAutoPtr<kce::cNetAbstractConnection> connection,
                                           cRemoteTextBudget& budget, unsigned int timeLimit,
                                           std::uint64_t memoryLimit)
    : mpHost(&host), mpConnection(connection), mReader(budget), mTimeLimit(timeLimit),
      miMemoryLimit(memoryLimit) {
    using tSelf = cAppScriptConnection;
    using tConn = kce::cNetAbstractConnection;
    mTimeLimitWork.setName("remote script time limit");
    mTimeLimitWork.sigAction.connect(krmi::slotCall(*this, &tSelf::sltTimeLimit), 1);
    if (mTimeLimit != 0)
        kpi::schedule(mTimeLimitWork);
    mClientCheckWork.setName("remote client check");
    mClientCheckWork.sigAction.connect(krmi::slotCall(*this, &tSelf::sltClientCheck), 1);
    kpi::schedule(mClientCheckWork);
    sigClosed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    tConn& c = *mpConnection;
    c.sigDataReceived.connect(krmi::slotCall(*this, &tSelf::sltDataReceived), 1);
    // The replies go out after the client's closing; the connection is closed from here.
    c.setCloseOnPeerClose(false);
    c.sigClosedByPeer.connect(krmi::slotCall(*this, &tSelf::sltPeerClosed), 1);
    c.sigInvalidated.connect(krmi::slotCall(*this, &tSelf::sltClosed), 1);
    c.errorHandler().connect(krmi::slotCall(*this, &tSelf::sltNetError), 1);
    c.receive(true);
    c.schedule(nullptr);
}

cAppScriptConnection::~cAppScriptConnection() {
    // The script first: its end must not reach a connection that is going.
    mpScript.reset();
    if (mTimeLimit != 0)
        kpi::unschedule(mTimeLimitWork);
    kpi::unschedule(mClientCheckWork);
}

bool cAppScriptConnection::isGone() const {
    return mpConnection.get() == nullptr || mpConnection->isInvalid();
}

piVoid cAppScriptConnection::sltDataReceived(kce::cNetAbstractConnection&,
                                             const tByteArray& data) {
    if (mRefused)
        return {}; // read and dropped until the connection closes
    // The length only: a script may hold secrets.
    kpi::debugLine(cSourceFile, __LINE__, "Data received: ", data.size(), " bytes");
    std::vector<std::string> blocks;
    const cRemoteBlockReader::Status status = mReader.feed(data.data(), data.size(), blocks);
    mLastReceive = std::chrono::steady_clock::now();
    if (status == cRemoteBlockReader::Status::Ok && mReader.hasPending() && !mReader.nulMode() &&
        !mBurstPlanned)
        planEndOfBurst(cBurstMs);
    runBlocks(blocks, status);
    return {};
}

void cAppScriptConnection::planEndOfBurst(unsigned int ms) {
    mBurstPlanned = true;
    (void)kpi::schedule(krmi::slotCall(*this, &cAppScriptConnection::sltEndOfBurst), ms,
                        "remote script text complete");
}

piVoid cAppScriptConnection::sltEndOfBurst() {
    mBurstPlanned = false;
    // The burst goes on while data keeps coming: wait for a quiet interval.
    const auto quiet = std::chrono::steady_clock::now() - mLastReceive;
    if (quiet < std::chrono::milliseconds(cBurstMs)) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::milliseconds(cBurstMs) - quiet);
        planEndOfBurst(static_cast<unsigned int>(rest.count()) + 1);
        return {};
    }
    std::vector<std::string> blocks;
    const cRemoteBlockReader::Status status = mReader.endOfBurst(blocks);
    runBlocks(blocks, status);
    return {};
}

void cAppScriptConnection::runBlocks(std::vector<std::string>& blocks,
                                     cRemoteBlockReader::Status status) {
    if (status != cRemoteBlockReader::Status::Ok) {
        refuse(status);
        return;
    }
    for (std::string& block : blocks)
        runBlock(std::move(block));
}

void cAppScriptConnection::refuse(cRemoteBlockReader::Status status) {
    switch (status) {
    case cRemoteBlockReader::Status::Http:
        kpi::debugLine(cSourceFile, __LINE__, "Refused a block that looks like an HTTP request.");
        break;
    case cRemoteBlockReader::Status::OverBudget:
        kpi::debugLine(cSourceFile, __LINE__,
                       "Remote control holds the most script text of all connections; closing "
                       "the connection from ",
                       mpConnection->peer().toString(1), ".");
        sendLine("$KTR$#01 %s%\n", kucs::cString("Too much script text held, try again later!"));
        break;
    case cRemoteBlockReader::Status::TooLarge:
        sendLine("$KTR$#01 %s%\n", kucs::cString("Script text too large!"));
        break;
    case cRemoteBlockReader::Status::Ok:
        return;
    }
    mRefused = true;
    mpScript.reset();
    mpConnection->invalidateLater();
}

void cAppScriptConnection::runBlock(std::string block) {
    if (block.compare(0, 4, "keep") == 0) {
        block.erase(0, 4);
        mKeep = true;
    }
    if (block.empty())
        return;
    mpScript.reset();
    mpEnded = nullptr; // a new script may take the old one's address
    kstd::cAsciiString text;
    text.append(block.data(), static_cast<unsigned int>(block.size()));
    try {
        ksl::cScriptLimits limits;
        limits.miMaxValueBytes = miMemoryLimit;
        mpScript = std::make_unique<cQNScript>(*mpHost, cQNScript::tText(text, 0, text.length()),
                                               limits);
    } catch (const kstd::cAbstractException& e) {
        sendErrorLines(e);
        return;
    } catch (...) {
        sendLine("$KTR$#01 %s%\n", kucs::cString("Unable to execute script!"));
        return;
    }
    using tSelf = cAppScriptConnection;
    mpScript->sigMessage.connect(krmi::slotCall(*this, &tSelf::sltMessage), 1);
    mpScript->sigError.connect(krmi::slotCall(*this, &tSelf::sltScriptError), 1);
    mpScript->sigFinished.connect(krmi::slotCall(*this, &tSelf::sltFinished), 1);
    if (mTimeLimit != 0)
        mTimeLimitWork.start(mTimeLimit, kpi::cWork::SingleTask);
    // A client that shuts its reading side sends nothing: look for it while the script runs.
    mClientCheckWork.start(cClientCheckMs, kpi::cWork::Periodic);
}

bool cAppScriptConnection::flush() {
    if (mSendFailed || mpConnection->isInvalid())
        return false;
    try {
        mpConnection->flushTx(cFlushMs);
        return true;
    } catch (const kstd::cAbstractException& e) {
        sendFailed(e);
        return false;
    }
}

void cAppScriptConnection::sendText(const kstd::cAsciiString& text) {
    if (!flush())
        return;
    try {
        mTx = tByteArray();
        mTx.append(text.c_str(), text.length());
        mpConnection->send(mTx);
    } catch (const kstd::cAbstractException& e) {
        sendFailed(e);
    }
}

void cAppScriptConnection::sendFailed(const kstd::cAbstractException& e) {
    mSendFailed = true;
    kucs::cString reason;
    if (const kucs::cLIMessage* message = e.liMessage())
        message->untranslated(reason);
    else
        reason = kucs::cString(e.what());
    kpi::debugLine(cSourceFile, __LINE__, "Remote control could not reply to ",
                   mpConnection->peer().toString(1), " (", reason.ascii('?'),
                   "); closing the connection.");
    mpConnection->clearTx();
    endScript();
}

void cAppScriptConnection::sendLine(const char* key, const kucs::cString& text) {
    kucs::cLIMessage line;
    line << key << text;
    kucs::cString rendered;
    line.untranslated(rendered);
    sendText(rendered.ascii('?'));
}

void cAppScriptConnection::sendErrorLines(const kstd::cAbstractException& e) {
    for (const kstd::cAbstractException* x = &e; x != nullptr; x = x->history()) {
        kucs::cString text;
        if (const kucs::cLIMessage* message = x->liMessage()) {
            message->untranslated(text);
        } else {
            kucs::cLIMessage plain;
            plain << "$KTR$Error \"%s%" << kstd::cAsciiString(x->what());
            plain.untranslated(text);
        }
        sendLine("$KTR$#01 %s%\n", text);
    }
}

piVoid cAppScriptConnection::sltMessage(const kucs::cLIMessage& message) {
    if (scriptEnded())
        return {}; // stopped by its time limit: nothing more is sent for it
    kucs::cString text;
    message.untranslated(text);
    sendLine("$KTR$#10 %s%\n", text);
    return {};
}

piVoid cAppScriptConnection::sltScriptError(const kstd::cAbstractException* e) {
    if (scriptEnded())
        return {}; // stopped by its time limit: nothing more is sent for it
    if (e == nullptr)
        sendLine("$KTR$#01 %s%\n", kucs::cString("Unknown problem while script execution!"));
    else
        sendErrorLines(*e);
    endScript();
    return {};
}

piVoid cAppScriptConnection::sltFinished() {
    if (scriptEnded())
        return {}; // stopped by its time limit: nothing more is sent for it
    sendText("#00\n");
    (void)flush();
    endScript();
    return {};
}

void cAppScriptConnection::endScript() {
    mTimeLimitWork.stop();
    // Once for each script: a failed reply may have ended it already.
    if (!scriptEnded()) {
        mpEnded = mpScript.get();
        (void)kpi::schedule(krmi::slotCall(*this, &cAppScriptConnection::sltStopScript), 0,
                            "stop remote script");
    }
    if ((!mKeep || mPeerClosed || mSendFailed) && !mpConnection->isInvalid())
        mpConnection->invalidateLater();
}

piVoid cAppScriptConnection::sltStopScript() {
    // Only the script that ended: a newer block may have started one since.
    if (mpScript.get() == mpEnded)
        mpScript.reset();
    mpEnded = nullptr;
    closeWhenIdle();
    return {};
}

piVoid cAppScriptConnection::sltClosed(kce::cNetAbstractConnection&) {
    // Closed by the client (a reset) while its script runs: the server's cleanup deletes the
    // script with this connection.
    if (mpScript && !scriptEnded() && !mSendFailed && !mRefused)
        stopForGoneClient();
    sigClosed();
    return {};
}

bool cAppScriptConnection::scriptEnded() const noexcept {
    return mpScript && mpEnded == mpScript.get();
}

piVoid cAppScriptConnection::sltTimeLimit() {
    if (!mpScript || scriptEnded())
        return {};
    kucs::cLIMessage message;
    message << "$KTR$Script stopped: it ran longer than %ms% ms!" << mTimeLimit;
    kucs::cString text;
    message.untranslated(text);
    sendLine("$KTR$#01 %s%\n", text);
    endScript();
    return {};
}

piVoid cAppScriptConnection::sltPeerClosed(kce::cNetAbstractConnection&) {
    mPeerClosed = true;
    // The client has sent all it will: its last block is complete now.
    std::vector<std::string> blocks;
    const cRemoteBlockReader::Status status = mReader.endOfBurst(blocks);
    runBlocks(blocks, status);
    closeWhenIdle();
    return {};
}

piVoid cAppScriptConnection::sltClientCheck() {
    if (!mpScript || scriptEnded() || mpConnection->isInvalid()) {
        mClientCheckWork.stop();
        return {};
    }
    if (!kce::cNetLocalPeers::peerReads(*mpConnection))
        stopForGoneClient();
    return {};
}

void cAppScriptConnection::stopForGoneClient() {
    mClientCheckWork.stop();
    const kstd::cAsciiString peer = mpConnection->peer().toString(1);
    kpi::debugLine(cSourceFile, __LINE__, "Remote script from ", peer,
                   " stopped: its client closed the connection.");
    kucs::cLIMessage message;
    message << "$KTR$Remote script from %peer% stopped: its client closed the connection."
            << peer;
    try {
        (void)kmva::toAppLog(kmva::cDVAbstractAppServices::of(mpHost->moduleMgr()), "message",
                             message);
    } catch (const kstd::cAbstractException&) {
        // A host without an application object has no log: the debug line stays.
    }
    // Nothing more goes to the client; the script goes as a cancelled one does.
    mSendFailed = true;
    mpConnection->clearTx();
    endScript();
}

void cAppScriptConnection::closeWhenIdle() {
    if (mPeerClosed && !mpScript && !mpConnection->isInvalid())
        mpConnection->invalidateLater();
}

piVoid cAppScriptConnection::sltNetError(kce::cNetAbstractConnection&,
                                         const kstd::cAbstractException&) {
    mpConnection->invalidateLater();
    return {};
}

} // namespace krd
