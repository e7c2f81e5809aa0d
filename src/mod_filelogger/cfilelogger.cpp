// kfilejournal::cFileLogger: the header and record lines of the log file, and what happens
// when the file cannot be written.
#include "mod_filelogger/cfilelogger.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "lib_logger/cabstractloggerpvd.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kfilejournal {

namespace {

// Column widths of time, source, level and message; each column is followed by two blanks.
constexpr std::size_t cTimeWidth = 12;
constexpr std::size_t cSourceWidth = 15;
constexpr std::size_t cLevelWidth = 15;
constexpr std::size_t cMessageWidth = 40;

kstd::cTime now() { return kstd::cTime(); }

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

/// Appends the n bytes of text with control characters escaped.
void appendEscaped(std::string& out, const char* text, std::size_t n) {
    static const char digits[] = "0123456789ABCDEF";
    std::size_t from = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!isControl(c))
            continue;
        out.append(text + from, i - from);
        from = i + 1;
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0x0F];
            break;
        }
    }
    out.append(text + from, n - from);
}

/// Appends text in UTF-8 with control characters escaped.
void appendEscaped(std::string& out, const kucs::cString& text) {
    const std::string bytes = kucs::systemBytes(text, '?');
    appendEscaped(out, bytes.data(), bytes.size());
}

/// Pads the column that began at start with blanks to width characters (UTF-8 sequences
/// count once), then adds the two blanks between columns.
void closeColumn(std::string& out, std::size_t start, std::size_t width) {
    std::size_t used = 0;
    for (std::size_t i = start; i < out.size(); ++i)
        used += (static_cast<unsigned char>(out[i]) & 0xC0) != 0x80 ? 1 : 0;
    if (used < width)
        out.append(width - used, ' ');
    out += "  ";
}

void appendTwoDigits(std::string& out, unsigned int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

/// The messages of e's chain, untranslated, joined by ": ".
kucs::cString messageText(const kstd::cAbstractException& e) {
    kucs::cString text;
    e.createMessage(text, kucs::cString(": "), 1, nullptr);
    return text;
}

} // namespace

cFileLogger::cFileLogger(kcs::cModuleMgr& mgr, tEnableNode& enable, tFileNameNode& fileName)
    : mMgr(mgr), mEnable(enable), mFileName(fileName), mClock(&now) {
    mReportWork.setName("lcFileJournal report");
    mReportWork.connectAction(krmi::slotCall(*this, &cFileLogger::sltSendReport));
    kpi::schedule(mReportWork);
}

cFileLogger::~cFileLogger() { kpi::unschedule(mReportWork); }

void cFileLogger::connect(kcs::cAbstractInterface& provider) {
    cAbstractLoggerMgr::connect(provider);
    if (const kcs::cAbstractComponent* owner = [&]() -> const kcs::cAbstractComponent* {
            try {
                return &mMgr.findComponent(provider);
            } catch (const kstd::cAbstractException&) {
                return nullptr; // a provider of no listed component gets no reports
            }
        }())
        mProvider = owner->address();
}

piVoid cFileLogger::sltLogMessage(const kucs::cString& sLogSource, const kucs::cString& rsModelNode,
                                  const kucs::cLIMessage& rliMsg, const kucs::cString& rsFilename,
                                  unsigned int iLineNumber, unsigned int) {
    auto level = cLoggerMsgFormat::llDebug;
    auto format = cLoggerMsgFormat::lfPlain;
    mKinds.getLLevelAndLFormat(rsModelNode, level, format);
    if (!mEnable.value())
        return {};
    if (format == cLoggerMsgFormat::lfIndent)
        ++mIndent;
    else if (format == cLoggerMsgFormat::lfUnindent && mIndent > 0)
        --mIndent;

    mLine.clear();
    mLine.append(mIndent, ' ');
    std::size_t start = mLine.size();
    const kstd::cTime time = mClock();
    appendTwoDigits(mLine, time.hour());
    mLine += ':';
    appendTwoDigits(mLine, time.minutes());
    mLine += ':';
    appendTwoDigits(mLine, time.sec());
    mLine += " UTC";
    closeColumn(mLine, start, cTimeWidth);

    start = mLine.size();
    appendEscaped(mLine, sLogSource);
    closeColumn(mLine, start, cSourceWidth);

    start = mLine.size();
    kstd::cAsciiString text;
    cLoggerMsgFormat::getLogLeveltoString(level).untranslated(text);
    mLine.append(text.c_str(), text.length());
    closeColumn(mLine, start, cLevelWidth);

    start = mLine.size();
    kucs::cString message;
    rliMsg.untranslated(message);
    appendEscaped(mLine, message);
    closeColumn(mLine, start, cMessageWidth);

    appendEscaped(mLine, rsFilename);
    mLine += ':';
    mLine += std::to_string(iLineNumber);
    mLine += '\n';
    writeBuffer();
    return {};
}

void cFileLogger::writeHeader() {
    mLine.clear();
    mLine += '\n';
    std::size_t start = mLine.size();
    mLine += "HostTime";
    closeColumn(mLine, start, cTimeWidth);
    start = mLine.size();
    mLine += "LogSource";
    closeColumn(mLine, start, cSourceWidth);
    start = mLine.size();
    mLine += " LogLevel";
    closeColumn(mLine, start, cLevelWidth);
    start = mLine.size();
    mLine += "Message";
    closeColumn(mLine, start, cMessageWidth);
    mLine += "Filename:LineNumber";
    // One dash more than the text so far, its leading line feed counted.
    const std::size_t dashes = mLine.size() + 1;
    mLine += '\n';
    mLine.append(dashes, '-');
    mLine += '\n';
    writeBuffer();
}

void cFileLogger::writeBuffer() {
    const kucs::cString fileName = mFileName.value();
    try {
        const int fd = kio::openLogFile(fileName, false);
        try {
            kio::writeLogFile(fd, fileName, mLine.data(), mLine.size());
        } catch (const kstd::cAbstractException&) {
            ::close(fd);
            throw;
        }
        // Closed here: a failure of the close must not go unnoticed either.
        if (::close(fd) != 0)
            throw kstd::cOSErrorException(kstd::cAsciiString("close"), errno, fileName);
    } catch (const kstd::cAbstractException& e) {
        reportFailure(e, fileName);
    }
}

void cFileLogger::reportFailure(const kstd::cAbstractException& e,
                                const kucs::cString& fileName) noexcept {
    try {
        const kucs::cString reason = messageText(e);
        // A warning: the user sees it also when the debug output goes to a log file.
        const kpi::cDebugStdErr::cUserReport report(kpi::system().debugOut);
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "lcFileJournal: unable to write the log file \"" << fileName << "\" (" << reason
            << "); logging to file is switched off.\n"
            << kpi::cAbstractOut::clearDebugMessage();
        mEnable = false;
        // Sent later: an emission inside the one that failed would hide the failed record
        // from the consumers after this one.
        mReport = kucs::cLIMessage()
                  << "$KTR$Unable to write the log file \"%file%\" (%reason%); logging to "
                     "file is switched off."
                  << fileName << reason;
        mReportFile = fileName;
        mReportWork.start(0, kpi::cWork::SingleTask);
    } catch (const kstd::cAbstractException& failure) {
        // A listener of "enable" failed in turn; logging must go on.
        failure.dump();
    }
}

piVoid cFileLogger::sltSendReport() {
    kcs::cAbstractComponent* owner = mProvider.valid() ? mMgr.hasComponent(mProvider) : nullptr;
    auto* provider =
        owner ? dynamic_cast<cAbstractLoggerPvd*>(owner->hasMatchingInterface(desc())) : nullptr;
    if (provider == nullptr)
        return {};
    try {
        provider->sigLogMessage(kucs::cString(cSource), kucs::cString("error"), mReport,
                                mReportFile, 0u, 0u);
    } catch (const kstd::cAbstractException& failure) {
        // Another consumer failed on the report; the report is not worth more failures.
        failure.dump();
    }
    return {};
}

} // namespace kfilejournal
