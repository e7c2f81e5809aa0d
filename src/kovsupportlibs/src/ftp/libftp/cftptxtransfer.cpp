// The FTP upload job: the control connection, the command queue, progress and failures.
#include "cftptxtransfer.h"

#include "cftpexceptions.h"
#include "ftpcommands/cftplogin.h"
#include "ftpcommands/cftpput.h"
#include "ftpcommands/cftptypeimage.h"
#include "ftpcommands/cftpwaitcommand.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/pi/clocaleventprocessor.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"

#include <cassert>
#include <string_view>

namespace {

void checkNoLineBreak(const kstd::cAsciiString& text, const char* what) {
    const std::string_view s(text.c_str(), text.length());
    if (s.find_first_of("\r\n") != std::string_view::npos)
        cFTPExceptions::throwLineBreak(what);
}

/// Records the end of a connection attempt.
class cAttemptEnd : public krmi::cConnectable {
public:
    piVoid sltEnded() {
        ended = true;
        return {};
    }
    bool ended = false;
};

} // namespace

cFTPTxTransfer::cFTPTxTransfer(kstd::tAutoPtr<kce::cNetAbstractAddress> address,
                               const kstd::cAsciiString& user,
                               const kstd::cAsciiString& password, kpi::cWorkQueue* queue)
    : mpAddress(address) {
    checkNoLineBreak(user, "user");
    checkNoLineBreak(password, "password");
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigCommandStarted.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpClient = mpAddress->createClient(queue);
    mpClient->sigConnected.connect(krmi::slotCall(*this, &cFTPTxTransfer::sltConnected), 1);
    mpClient->sigTimeout.connect(krmi::slotCall(*this, &cFTPTxTransfer::sltConnectTimeout), 1);
    addCommand(std::make_unique<cFTPWaitCommand>());
    addCommand(std::make_unique<cFTPLogin>(user, password));
    addCommand(std::make_unique<cFTPTypeImage>());
    mStepWork.setName("FTP transfer step");
    mStepWork.sigAction.connect(krmi::slotCall(*this, &cFTPTxTransfer::sltStep), 1);
    wq().addJob(mStepWork);
    mReplyTimer.setName("FTP reply time-out");
    mReplyTimer.sigAction.connect(krmi::slotCall(*this, &cFTPTxTransfer::sltReplyTimeout), 1);
    wq().addJob(mReplyTimer);
    noteActivity();
    mpClient->connect(1000);
}

cFTPTxTransfer::~cFTPTxTransfer() {
    // Closing the connections below reports their invalidation to this object.
    mClosing = true;
    mCommands.clear();
    mCtrlConnection.reset();
    mpClient.reset();
}

cBasicFTPCmd& cFTPTxTransfer::addCommand(std::unique_ptr<cBasicFTPCmd> command) {
    cBasicFTPCmd& c = *command;
    c.mpTransfer = this;
    c.sigFinished.connect(krmi::slotCall(*this, &cFTPTxTransfer::sltCommandFinished), 1);
    mCommands.push_back(std::move(command));
    return c;
}

void cFTPTxTransfer::putFile(const kce::cNetAbstractConnection::tByteView& data,
                             const kucs::cString& remoteName) {
    addCommand(std::make_unique<cFTPPut>(data, remoteName));
}

unsigned int cFTPTxTransfer::progress() const {
    std::uint64_t total = 0;
    std::uint64_t done = 0;
    for (const std::unique_ptr<cBasicFTPCmd>& c : mCommands) {
        total += c->totalBytes();
        done += c->doneBytes();
    }
    if (total == 0)
        return 100;
    // Both sums stay below 2^57 (at most 2^25 commands of 2^32 bytes), so done * 100 fits.
    return static_cast<unsigned int>(done * 100 / total);
}

void cFTPTxTransfer::currentFileName(kucs::cString& out) const {
    if (isFinished())
        out = kucs::cString();
    else
        mCommands[mCurrent]->fileName(out);
}

kpi::cWorkQueue& cFTPTxTransfer::wq() const { return mpClient->wq(); }

void cFTPTxTransfer::fail(const kstd::cAbstractException& cause) {
    if (mFailure || mClosing)
        return;
    const cBasicFTPCmd& current = *mCommands[isFinished() ? mCommands.size() - 1 : mCurrent];
    std::string reply = mLastReply;
    std::erase_if(reply, [](char c) { return c == '\r' || c == '\n'; });
    const kstd::cAsciiString& step = current.statusText();
    mFailure.emplace(cFTPExceptions::communicationError(
        reply, std::string_view(step.c_str(), step.length()), current.shownCommand(), cause));
    mStepWork.stop();
    mReplyTimer.stop();
}

void cFTPTxTransfer::noteActivity() {
    if (mFailure || mClosing || isFinished() || mReplyTimeout == 0)
        return;
    mReplyTimer.start(mReplyTimeout, kpi::cWork::SingleTask);
}

void cFTPTxTransfer::throwConnectFailure(kce::cNetAbstractClient& client) {
    try {
        (void)client.connection();
    } catch (const kstd::cAbstractException& e) {
        cFTPExceptions::throwUnableToConnect(&e);
    }
    cFTPExceptions::throwUnableToConnect(nullptr);
}

bool cFTPTxTransfer::isServiceAvailable(kstd::tAutoPtr<kce::cNetAbstractAddress> address) {
    try {
        kpi::cWorkQueue queue;
        queue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new kpi::cLocalEventProcessor));
        cAttemptEnd end;
        kstd::tAutoPtr<kce::cNetAbstractClient> client = address->createClient(&queue);
        client->sigConnected.connect(krmi::slotCall(end, &cAttemptEnd::sltEnded), 1);
        client->connect(1000);
        // The client's time-out raises out of process() when the attempt hangs.
        while (!end.ended) {
            client->poll();
            queue.process();
        }
        return client->isConnected();
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}

piVoid cFTPTxTransfer::sltConnected() {
    guarded([this] {
        if (!mpClient->isConnected())
            throwConnectFailure(*mpClient);
        mCtrlConnection = mpClient->connection();
        kce::cNetAbstractConnection& c = *mCtrlConnection;
        c.sigDataReceived.connect(krmi::slotCall(*this, &cFTPTxTransfer::sltDataReceived), 1);
        c.sigInvalidated.connect(krmi::slotCall(*this, &cFTPTxTransfer::sltInvalidated), 1);
        c.errorHandler().connect(krmi::slotCall(*this, &cFTPTxTransfer::sltConnectionError), 1);
        c.receive(true);
        c.schedule(&wq());
        noteActivity();
        mStepWork.start();
    });
    return {};
}

piVoid cFTPTxTransfer::sltConnectTimeout() {
    guarded([this] { cFTPExceptions::throwConnectTimeout(mpAddress->toString(1).c_str()); });
    return {};
}

piVoid cFTPTxTransfer::sltDataReceived(kce::cNetAbstractConnection&,
                                       const kce::cNetAbstractConnection::tByteArray& bytes) {
    guarded([this, &bytes] {
        noteActivity();
        mReplies.clear();
        try {
            mReader.feed(std::string_view(bytes.data(), bytes.size()), mReplies);
        } catch (const kstd::cAbstractException&) {
            mLastReply = mReader.badText();
            throw;
        }
        for (const cFTPReply& reply : mReplies) {
            if (mFailure)
                break;
            handleReply(reply);
        }
    });
    return {};
}

void cFTPTxTransfer::handleReply(const cFTPReply& reply) {
    mLastReply = reply.text;
    if (isFinished())
        return;
    cBasicFTPCmd& command = *mCommands[mCurrent];
    if (!command.isStarted())
        cFTPExceptions::throwUnexpectedData();
    command.handleReply(*mCtrlConnection, reply);
}

piVoid cFTPTxTransfer::sltInvalidated(kce::cNetAbstractConnection&) {
    guarded([this] {
        if (!isFinished())
            cFTPExceptions::throwClosedUnexpectedly();
    });
    return {};
}

piVoid cFTPTxTransfer::sltConnectionError(kce::cNetAbstractConnection&,
                                          const kstd::cAbstractException& error) {
    fail(error);
    return {};
}

piVoid cFTPTxTransfer::sltCommandFinished() {
    if (mCurrent < mCommands.size()) {
        if (!mCommands[mCurrent]->isFinished())
            cFTPExceptions::throwCommandNotFinished();
        ++mCurrent;
        if (isFinished()) {
            mReplyTimer.stop();
            sigFinished();
        }
    }
    mStepWork.start();
    return {};
}

piVoid cFTPTxTransfer::sltStep() {
    guarded([this] {
        assert(mCtrlConnection && "mCtrlConnection != 0");
        if (isFinished())
            return;
        cBasicFTPCmd& command = *mCommands[mCurrent];
        if (command.isStarted())
            cFTPExceptions::throwCommandActive();
        sigCommandStarted(command);
        noteActivity();
        command.start(*mCtrlConnection);
    });
    return {};
}

piVoid cFTPTxTransfer::sltReplyTimeout() {
    guarded([this] { cFTPExceptions::throwReplyTimeout(mReplyTimeout); });
    return {};
}
