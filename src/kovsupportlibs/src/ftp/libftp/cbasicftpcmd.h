// cBasicFTPCmd: the base of the commands an FTP upload runs one after another on the
// control connection.
#pragma once

#include "cftpreplyreader.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"

#include <cstdint>
#include <string>

namespace kce {
class cNetAbstractConnection;
}
namespace kucs {
class cString;
}

class cFTPTxTransfer;

/// One command. Owns its command line (the line sent by start(), with CR LF, kept while it
/// is sent); borrows the transfer it was added to. Created neither started nor finished;
/// start() marks it started, finish() finished.
class cBasicFTPCmd : public krmi::cConnectable {
public:
    explicit cBasicFTPCmd(const char* statusText);
    cBasicFTPCmd(const cBasicFTPCmd&) = delete;
    cBasicFTPCmd& operator=(const cBasicFTPCmd&) = delete;
    ~cBasicFTPCmd() override;

    /// Sends the command line (when there is one) and marks the command started.
    virtual void start(kce::cNetAbstractConnection& connection);
    /// Handles one reply of the server while the command is started; raises what goes wrong.
    virtual void handleReply(kce::cNetAbstractConnection& connection, const cFTPReply& reply) = 0;
    [[nodiscard]] virtual bool isFinished() const;
    /// 100 here.
    [[nodiscard]] virtual unsigned int percent() const;
    /// The file the command sends; empty here.
    virtual void fileName(kucs::cString& out) const;
    /// 0 here.
    [[nodiscard]] virtual std::uint64_t totalBytes() const;
    /// 0 here.
    [[nodiscard]] virtual std::uint64_t doneBytes() const;

    /// Marks the command finished (no longer started) and emits sigFinished.
    void finish();
    [[nodiscard]] bool isStarted() const noexcept { return mStarted; }
    /// What the command does, for messages.
    [[nodiscard]] const kstd::cAsciiString& statusText() const noexcept { return mStatusText; }
    [[nodiscard]] const kstd::cAsciiString& commandLine() const noexcept { return mCommandLine; }
    /// The command line as messages show it: without CR LF, a "pass" argument as "****".
    [[nodiscard]] std::string shownCommand() const;
    /// The line becomes command, a blank when command is not empty, argument, CR LF.
    void setCommand(const char* command, const kstd::cAsciiString& argument);
    /// Raises the text of the reply's code (the transfer names the step and the reply).
    [[noreturn]] static void throwError(const cFTPReply& reply);

    /// Emitted by finish().
    krmi::localSignal0<piVoid> sigFinished;

protected:
    /// The transfer the command was added to; asserts that there is one.
    [[nodiscard]] cFTPTxTransfer& transfer() const;

private:
    friend class cFTPTxTransfer;

    cFTPTxTransfer* mpTransfer = nullptr;
    kstd::cAsciiString mStatusText;
    bool mStarted = false;
    bool mFinished = false;
    kstd::cAsciiString mCommandLine;
};
