// The FTP command base: the command line, the started and finished states.
#include "cbasicftpcmd.h"

#include "cftpexceptions.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/ucs/cstring.h"

#include <cassert>

cBasicFTPCmd::cBasicFTPCmd(const char* statusText) : mStatusText(statusText) {
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cBasicFTPCmd::~cBasicFTPCmd() = default;

void cBasicFTPCmd::start(kce::cNetAbstractConnection& connection) {
    if (mCommandLine.length() != 0)
        (void)connection.sendRef(kce::cNetAbstractConnection::tByteView(
            mCommandLine, 0, mCommandLine.length()));
    mStarted = true;
    mFinished = false;
}

bool cBasicFTPCmd::isFinished() const { return mFinished; }

unsigned int cBasicFTPCmd::percent() const { return 100; }

void cBasicFTPCmd::fileName(kucs::cString& out) const { out = kucs::cString(); }

std::uint64_t cBasicFTPCmd::totalBytes() const { return 0; }

std::uint64_t cBasicFTPCmd::doneBytes() const { return 0; }

void cBasicFTPCmd::finish() {
    mFinished = true;
    mStarted = false;
    sigFinished();
}

std::string cBasicFTPCmd::shownCommand() const {
    std::string line(mCommandLine.c_str(), mCommandLine.length());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.rfind("pass", 0) == 0)
        return "pass ****";
    return line;
}

void cBasicFTPCmd::setCommand(const char* command, const kstd::cAsciiString& argument) {
    mCommandLine = kstd::cAsciiString();
    const kstd::cAsciiString c(command);
    if (c.length() != 0) {
        mCommandLine += c;
        mCommandLine += ' ';
    }
    mCommandLine += argument;
    mCommandLine += "\r\n";
}

void cBasicFTPCmd::throwError(const cFTPReply& reply) {
    cFTPExceptions::throwUnexpectedCode(reply.code);
}

cFTPTxTransfer& cBasicFTPCmd::transfer() const {
    assert(mpTransfer && "mpTransfer != 0");
    return *mpTransfer;
}
