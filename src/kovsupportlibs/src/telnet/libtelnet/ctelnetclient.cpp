// The telnet remote-command client: the login dialogue driven by received blocks, the
// prompt-check work that sends the command, the split of output and exit status when the
// remote shell logs out, and the failures that end a command.
#include "ctelnetclient.h"

#include "ctelnetexceptions.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/kce/net++/cnetexceptions.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"

#include <cstring>

namespace {

constexpr const char cLoginPrompt[] = "login: ";
constexpr const char cPasswordPrompt[] = "password: ";
constexpr const char cStatusSuffix[] = "A=$?; echo; echo $A; exit;";
constexpr unsigned int cConnectTimeoutMs = 1000;
constexpr unsigned int cFlushTimeoutMs = 500;
constexpr unsigned int cSilenceMs = 300;
/// The most text of the last reply that a failure message shows.
constexpr unsigned int cReplyShown = 200;

void refuseLineBreak(const kstd::cAsciiString& text, const char* what) {
    if (std::memchr(text.c_str(), '\r', text.length()) != nullptr ||
        std::memchr(text.c_str(), '\n', text.length()) != nullptr)
        cTelnetExceptions::throwLineBreak(what);
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

/// The decimal number of text without CR and LF (an optional '-' and 1 to 10 digits that fit
/// 32 bits); false when it is none.
bool parseStatus(const char* text, unsigned int n, int& status) {
    std::int64_t value = 0;
    unsigned int digits = 0;
    bool negative = false;
    for (unsigned int i = 0; i < n; ++i) {
        const char c = text[i];
        if (isLineEnd(c))
            continue;
        if (c == '-' && digits == 0 && !negative) {
            negative = true;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > 10)
            return false;
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (digits == 0 || value < INT32_MIN || value > INT32_MAX)
        return false;
    status = static_cast<int>(value);
    return true;
}

} // namespace

cTelnetClient::cTelnetClient(kce::cNetAbstractAddress& address, const kstd::cAsciiString& command,
                             const kstd::cAsciiString& user, const kstd::cAsciiString& password,
                             bool hasUser, bool hasPassword, const kstd::cAsciiString& prompt,
                             kpi::cWorkQueue* queue)
    : mCommand(command), mUser(user), mPassword(password), mPrompt(prompt), mbHasUser(hasUser),
      mbHasPassword(hasPassword) {
    // Each of them goes out as one line: a line break would send lines of the caller's text
    // to the remote shell.
    refuseLineBreak(user, "user");
    refuseLineBreak(password, "password");
    refuseLineBreak(command, "command");
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    miState = hasUser ? WaitLogin : (hasPassword ? WaitPassword : WaitShell);

    mpClient = address.createClient(queue);
    mpClient->sigConnected.connect(krmi::slotCall(*this, &cTelnetClient::sltConnected), 1);
    mpClient->sigTimeout.connect(krmi::slotCall(*this, &cTelnetClient::sltTimeout), 1);
    mPromptCheck.setName("prompt check for telnet client");
    mPromptCheck.sigAction.connect(krmi::slotCall(*this, &cTelnetClient::sltPromptCheck), 1);
    mReplyTimeout.setName("reply time-out for telnet client");
    mReplyTimeout.sigAction.connect(krmi::slotCall(*this, &cTelnetClient::sltReplyTimeout), 1);
    mpClient->wq().addJob(mPromptCheck);
    mpClient->wq().addJob(mReplyTimeout);
    mpClient->connect(cConnectTimeoutMs);
}

cTelnetClient::~cTelnetClient() {
    // Closing the connection reports its invalidation: no step runs any more.
    miState = Failed;
    mPromptCheck.stop();
    mReplyTimeout.stop();
    mpConnection.reset();
    mpClient.reset();
}

void cTelnetClient::filterBlock(const char* data, unsigned int n, bool keepLineEnds,
                                kstd::cAsciiString& out) {
    const unsigned int blockStart = out.length();
    unsigned int runStart = 0;
    for (unsigned int i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\b' && (keepLineEnds || !isLineEnd(c)))
            continue;
        out.append(data + runStart, i - runStart);
        runStart = i + 1;
        // A backspace only takes back what this block appended.
        if (c == '\b' && out.length() > blockStart)
            out.truncate(out.length() - 1);
    }
    out.append(data + runStart, n - runStart);
}

bool cTelnetClient::splitResult(kstd::cAsciiString& text, const kstd::cAsciiString& sentLine,
                                int& status) {
    kstd::cAsciiString rest(text);
    if (!sentLine.empty() && !rest.empty()) {
        bool found = false;
        const unsigned int at = rest.find(sentLine.c_str(), sentLine.length(), found);
        if (found)
            rest.erase(at, sentLine.length());
    }
    if (rest.length() >= 2 && rest[0] == '\r' && rest[1] == '\n')
        rest.erase(0, 2);
    if (rest.empty())
        return false;
    // The status line starts at the second LF from the end (or at the first character).
    unsigned int stop = rest.length();
    unsigned int lineFeeds = 0;
    while (stop > 0 && lineFeeds < 2)
        if (rest[--stop] == '\n')
            ++lineFeeds;
    if (lineFeeds < 2)
        stop = 0;
    int value = 0;
    if (!parseStatus(rest.c_str() + stop, rest.length() - stop, value))
        return false;
    rest.truncate(stop);
    if (!rest.empty() && rest[rest.length() - 1] == '\r')
        rest.truncate(rest.length() - 1);
    if (!rest.empty() && rest[rest.length() - 1] == '\n')
        rest.truncate(rest.length() - 1);
    text = rest;
    status = value;
    return true;
}

kstd::tAutoPtr<cTelnetClient> cTelnetClient::start(const kucs::cString& address,
                                                   const kucs::cString& user,
                                                   const kucs::cString& password,
                                                   const kucs::cString& prompt,
                                                   const kucs::cString& command) {
    kstd::tAutoPtr<kce::cNetAbstractAddress> target =
        kpi::system().coreExtensionMgr.createNetAddress("ipv4");
    target->fromString(address.ascii('?'));
    if (kce::cNetAbstractIPAddress* ip = target->isIPAddress(); ip && ip->port() == 0)
        ip->setPort(23);
    return kstd::tAutoPtr<cTelnetClient>(
        new cTelnetClient(*target, command.ascii('?'), user.ascii('?'), password.ascii('?'),
                          !user.empty(), !password.empty(), prompt.ascii('?'), nullptr));
}

bool cTelnetClient::takeResult(kstd::tAutoPtr<cTelnetClient>& command, std::int64_t& status,
                               kucs::cString& output) {
    output.clear();
    status = 0;
    if (!command)
        return true;
    if (command->hasFailed()) {
        const kstd::cRuntimeException failure(*command->failure());
        command.reset();
        throw failure;
    }
    if (!command->isFinished())
        return false;
    status = command->exitCode();
    output.fromAscii(command->output(), '?');
    command.reset();
    return true;
}

piVoid cTelnetClient::sltConnected() {
    KSTD_ASSERT(mpClient.get() != nullptr, "telnet/libtelnet/ctelnetclient");
    if (miState >= Finished)
        return {};
    if (!mpClient->isConnected()) {
        fail(cTelnetExceptions::unableToConnect(mpClient->address().toString(1)));
        return {};
    }
    mpConnection = mpClient->connection();
    kce::cNetAbstractConnection& connection = *mpConnection;
    connection.receive(true);
    connection.sigDataReceived.connect(krmi::slotCall(*this, &cTelnetClient::sltDataReceived), 1);
    connection.sigInvalidated.connect(krmi::slotCall(*this, &cTelnetClient::sltInvalidated), 1);
    connection.errorHandler().connect(krmi::slotCall(*this, &cTelnetClient::sltNetworkError), 1);
    connection.schedule(&mpClient->wq());
    armReplyTimeout();
    return {};
}

piVoid cTelnetClient::sltTimeout() {
    try {
        kce::cNETExceptions::throwConnectTimeout(mpClient->address().toString(0));
    } catch (const kstd::cRuntimeException& e) {
        fail(e);
    }
    return {};
}

piVoid cTelnetClient::sltDataReceived(kce::cNetAbstractConnection&, const tByteArray& data) {
    if (miState >= Finished)
        return {};
    armReplyTimeout();
    filterBlock(data.data(true), data.size(), miState == Collecting, mOutput);
    switch (miState) {
    case WaitLogin:
        if (outputEndsWith(cLoginPrompt, sizeof cLoginPrompt - 1)) {
            mOutput.clear();
            send(mUser);
            miState = mbHasPassword ? WaitPassword : WaitShell;
        }
        break;
    case WaitPassword:
        if (outputEndsWith(cPasswordPrompt, sizeof cPasswordPrompt - 1)) {
            mOutput.clear();
            send(mPassword);
            miState = WaitShell;
        }
        break;
    case WaitShell:
        mPromptCheck.start(cSilenceMs, kpi::cWork::SingleTask);
        if (outputEndsWith(cPasswordPrompt, sizeof cPasswordPrompt - 1)) {
            fail(cTelnetExceptions::loginIncorrect());
            return {};
        }
        break;
    default:
        break;
    }
    if (miState == WaitShell && !mPrompt.empty() &&
        outputEndsWith(mPrompt.c_str(), mPrompt.length()))
        mPromptCheck.start(0, kpi::cWork::SingleTask);
    return {};
}

piVoid cTelnetClient::sltInvalidated(kce::cNetAbstractConnection&) {
    if (miState >= Finished)
        return {};
    if (miState != Collecting) {
        fail(cTelnetExceptions::connectionClosed());
        return {};
    }
    if (!splitResult(mOutput, mCommand, miExitCode)) {
        fail(cTelnetExceptions::closedBeforeStatus());
        return {};
    }
    miState = Finished;
    mPromptCheck.stop();
    mReplyTimeout.stop();
    sigFinished(miExitCode, mOutput);
    return {};
}

piVoid cTelnetClient::sltNetworkError(kce::cNetAbstractConnection&,
                                      const kstd::cAbstractException& error) {
    fail(error);
    return {};
}

piVoid cTelnetClient::sltPromptCheck() {
    if (miState != WaitShell)
        return {};
    mOutput.clear();
    if (mCommand.empty() || mCommand[mCommand.length() - 1] != ';')
        mCommand += ';';
    mCommand += cStatusSuffix;
    try {
        send(mCommand);
    } catch (const kstd::cAbstractException& e) {
        fail(e);
        return {};
    }
    miState = Collecting;
    return {};
}

piVoid cTelnetClient::sltReplyTimeout() {
    fail(cTelnetExceptions::noReply(miReplyTimeoutMs));
    return {};
}

void cTelnetClient::send(const kstd::cAsciiString& line) {
    if (!mpConnection)
        cTelnetExceptions::throwNoConnection();
    mpConnection->flushTx(cFlushTimeoutMs);
    mLine.clear();
    mLine.append(line.c_str(), line.length());
    mLine.append('\n');
    (void)mpConnection->sendRef(kce::cNetAbstractConnection::tByteView(mLine, 0, mLine.size()));
}

void cTelnetClient::fail(const kstd::cAbstractException& cause) {
    if (miState >= Finished)
        return;
    const char* step = "connecting";
    if (mpConnection) {
        static constexpr const char* cSteps[] = {
            "waiting for the login prompt", "waiting for the password prompt",
            "waiting for the shell prompt", "running the command"};
        step = cSteps[miState];
    }
    // The tail of the last reply, the password masked and bytes that are not printable
    // ASCII shown as '.'.
    const unsigned int keep = cReplyShown + mPassword.length();
    kstd::cAsciiString reply(mOutput, mOutput.length() > keep ? mOutput.length() - keep : 0);
    if (!mPassword.empty())
        reply.replace(mPassword.c_str(), mPassword.length(), "****", 4);
    if (reply.length() > cReplyShown)
        reply.erase(0, reply.length() - cReplyShown);
    for (unsigned int i = 0; i < reply.length(); ++i)
        if (reply[i] < 0x20 || reply[i] > 0x7E)
            reply[i] = '.';
    mpFailure.reset(new kstd::cRuntimeException(cTelnetExceptions::failed(step, reply)));
    mpFailure->link(cause);
    miState = Failed;
    mPromptCheck.stop();
    mReplyTimeout.stop();
    if (mpConnection && !mpConnection->isInvalid())
        mpConnection->invalidateLater();
}

void cTelnetClient::armReplyTimeout() {
    if (miReplyTimeoutMs != 0)
        mReplyTimeout.start(miReplyTimeoutMs, kpi::cWork::SingleTask);
}

bool cTelnetClient::outputEndsWith(const char* text, unsigned int n) const {
    return mOutput.endsWith(text, n);
}
