// A remote-control connection: blocks in, script replies out.
#define KOV_QNSCRIPT_FULL 0
#include "mod_remotecontrol/cappscriptconnection.h"

#include "mod_lcscriptkit/qnscript/cqnscript.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"

namespace krd {

namespace {

constexpr const char* cSourceFile = "cappscriptconnection.cpp";
constexpr unsigned int cFlushMs = 500;
/// The quiet interval that ends a block sent without NUL (it may arrive in several receives).
constexpr unsigned int cBurstMs = 200;

} // namespace

cAppScriptConnection::cAppScriptConnection(kcs::cAbstractComponent& host,
                                           kstd::tAutoPtr<kce::cNetAbstractConnection> connection)
    : mpHost(&host), mpConnection(connection) {
    using tSelf = cAppScriptConnection;
    using tConn = kce::cNetAbstractConnection;
    sigClosed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    tConn& c = *mpConnection;
    c.sigDataReceived.connect(
        krmi::cDirectLocalSlotCall2<tSelf, piVoid, tConn&, const tByteArray&>(
            *this, &tSelf::sltDataReceived),
        1);
    c.sigClosedByPeer.connect(
        krmi::cDirectLocalSlotCall1<tSelf, piVoid, tConn&>(*this, &tSelf::sltClosed), 1);
    c.sigInvalidated.connect(
        krmi::cDirectLocalSlotCall1<tSelf, piVoid, tConn&>(*this, &tSelf::sltClosed), 1);
    c.errorHandler().connect(
        krmi::cDirectLocalSlotCall2<tSelf, piVoid, tConn&, const kstd::cAbstractException&>(
            *this, &tSelf::sltNetError),
        1);
    c.receive(true);
    c.schedule(nullptr);
}

cAppScriptConnection::~cAppScriptConnection() {
    // The script first: its end must not reach a connection that is going.
    mpScript.reset();
}

bool cAppScriptConnection::isGone() const {
    return mpConnection.get() == nullptr || mpConnection->isInvalid();
}

piVoid cAppScriptConnection::sltDataReceived(kce::cNetAbstractConnection&,
                                             const tByteArray& data) {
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
    (void)kpi::schedule(krmi::cDirectLocalSlotCall0<cAppScriptConnection, piVoid>(
                            *this, &cAppScriptConnection::sltEndOfBurst),
                        ms, "remote script text complete");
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
    if (status == cRemoteBlockReader::Status::Http) {
        kpi::debugLine(cSourceFile, __LINE__, "Refused a block that looks like an HTTP request.");
        mpScript.reset();
        mpConnection->invalidateLater();
        return;
    }
    if (status == cRemoteBlockReader::Status::TooLarge) {
        sendLine("$KTR$#01 %s%\n", kucs::cString("Script text too large!"));
        mpScript.reset();
        mpConnection->invalidateLater();
        return;
    }
    for (std::string& block : blocks)
        runBlock(std::move(block));
}

void cAppScriptConnection::runBlock(std::string block) {
    if (block.compare(0, 4, "keep") == 0) {
        block.erase(0, 4);
        mKeep = true;
    }
    if (block.empty())
        return;
    mpScript.reset();
    kstd::cAsciiString text;
    text.append(block.data(), static_cast<unsigned int>(block.size()));
    try {
        mpScript = std::make_unique<cQNScript>(*mpHost,
                                               cQNScript::tText(text, 0, text.length()));
    } catch (const kstd::cAbstractException& e) {
        sendErrorLines(e);
        return;
    } catch (...) {
        sendLine("$KTR$#01 %s%\n", kucs::cString("Unable to execute script!"));
        return;
    }
    using tSelf = cAppScriptConnection;
    mpScript->sigMessage.connect(
        krmi::cDirectLocalSlotCall1<tSelf, piVoid, const kucs::cLIMessage&>(*this,
                                                                           &tSelf::sltMessage),
        1);
    mpScript->sigError.connect(
        krmi::cDirectLocalSlotCall1<tSelf, piVoid, const kstd::cAbstractException*>(
            *this, &tSelf::sltScriptError),
        1);
    mpScript->sigFinished.connect(
        krmi::cDirectLocalSlotCall0<tSelf, piVoid>(*this, &tSelf::sltFinished), 1);
}

void cAppScriptConnection::sendText(const kstd::cAsciiString& text) {
    mpConnection->flushTx(cFlushMs);
    mTx = tByteArray();
    mTx.append(text.c_str(), text.length());
    mpConnection->send(mTx);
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
    kucs::cString text;
    message.untranslated(text);
    sendLine("$KTR$#10 %s%\n", text);
    return {};
}

piVoid cAppScriptConnection::sltScriptError(const kstd::cAbstractException* e) {
    if (e == nullptr)
        sendLine("$KTR$#01 %s%\n", kucs::cString("Unknown problem while script execution!"));
    else
        sendErrorLines(*e);
    endScript();
    return {};
}

piVoid cAppScriptConnection::sltFinished() {
    mpConnection->flushTx(cFlushMs);
    sendText("#00\n");
    mpConnection->flushTx(cFlushMs);
    endScript();
    return {};
}

void cAppScriptConnection::endScript() {
    mpEnded = mpScript.get();
    (void)kpi::schedule(krmi::cDirectLocalSlotCall0<cAppScriptConnection, piVoid>(
                            *this, &cAppScriptConnection::sltStopScript),
                        0, "stop remote script");
    if (!mKeep)
        mpConnection->invalidateLater();
}

piVoid cAppScriptConnection::sltStopScript() {
    // Only the script that ended: a newer block may have started one since.
    if (mpScript.get() == mpEnded)
        mpScript.reset();
    mpEnded = nullptr;
    return {};
}

piVoid cAppScriptConnection::sltClosed(kce::cNetAbstractConnection&) {
    sigClosed();
    return {};
}

piVoid cAppScriptConnection::sltNetError(kce::cNetAbstractConnection&,
                                         const kstd::cAbstractException&) {
    mpConnection->invalidateLater();
    return {};
}

} // namespace krd
