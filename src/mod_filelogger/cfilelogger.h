// kfilejournal::cFileLogger: the consumer of "Logger-Interface" that writes every log record
// as one fixed-width text line into the log file, and the header that opens each session of
// logging. The file is opened, appended to and closed for every write.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/ctime.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_logger/cabstractloggermgr.h"
#include "lib_logger/cloggermsgformat.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <string>

namespace kcs {
class cModuleMgr;
}
namespace kstd {
class cAbstractException;
}

namespace kfilejournal {

/// Borrows the component's nodes "enable" and "setFilename" and its module manager; owns the
/// kind table, the indentation level (blanks in front of each record, never below 0) and a
/// line buffer reused for every record. A record's kind is resolved first, so a kind missing
/// from the table throws whether logging is on or off; while "enable" is false nothing else
/// happens. Control characters of source, message and file name are written escaped ("\n",
/// "\r", "\t", "\xNN") and characters outside ASCII as "?", so every record stays one line.
///
/// Logging never fails the code that logged: when the log file cannot be opened or written
/// (the header as well as a record), the failure goes to the debug output, "enable" becomes
/// false and the text is dropped; the work "lcFileJournal report" (on the main work queue)
/// then sends it as an "error" record to the other consumers of the provider, outside the
/// emission that failed. Main work queue only.
class cFileLogger : public cAbstractLoggerMgr {
public:
    using tEnableNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tFileNameNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    /// The clock of the records: the current time (UTC).
    using tClock = kstd::cTime (*)();

    /// Source of the error record that reports a failed write.
    static constexpr const char* cSource = "lcFileJournal";

    cFileLogger(kcs::cModuleMgr& mgr, tEnableNode& enable, tFileNameNode& fileName);
    cFileLogger(const cFileLogger&) = delete;
    cFileLogger& operator=(const cFileLogger&) = delete;
    /// Takes the report work off the queue; a report not sent yet is dropped.
    ~cFileLogger() override;

    /// Connects to provider (see cAbstractLoggerMgr) and remembers its component, to which a
    /// failed write is reported.
    void connect(kcs::cAbstractInterface& provider) override;

    /// One record (see the class). Cost: O(length of the texts), one open, write and close.
    piVoid sltLogMessage(const kucs::cString& sLogSource, const kucs::cString& rsModelNode,
                         const kucs::cLIMessage& rliMsg, const kucs::cString& rsFilename,
                         unsigned int iLineNumber, unsigned int colorRGB) override;

    /// Appends the header: "\n", the column titles (109 characters), "\n", 111 dashes,
    /// "\n". A failure is handled as for a record.
    void writeHeader();

    [[nodiscard]] unsigned int indentation() const noexcept { return mIndent; }
    /// Replaces the clock (tests set it).
    void setClock(tClock clock) noexcept { mClock = clock; }

private:
    /// Appends the buffer's text to the log file; a failure is reported and switches
    /// logging off.
    void writeBuffer();
    /// Writes the failure e of the file name to the debug output, switches logging off and
    /// plans the report to the other consumers. Throws nothing.
    void reportFailure(const kstd::cAbstractException& e, const kucs::cString& fileName) noexcept;
    /// Sends the planned report as an "error" record through the provider's signal.
    piVoid sltSendReport();

    kcs::cModuleMgr& mMgr;
    tEnableNode& mEnable;
    tFileNameNode& mFileName;
    unsigned int mIndent = 0;
    cLoggerMsgFormat mKinds;
    tClock mClock;
    /// The component of the provider connected last; invalid before.
    kcs::cComponentAddr mProvider;
    std::string mLine;
    /// The report planned by the last failure, and the file it names.
    kucs::cLIMessage mReport;
    kucs::cString mReportFile;
    kpi::cWork mReportWork;
};

} // namespace kfilejournal
