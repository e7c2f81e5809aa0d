// kpi::cDebugStdErr: the debug output on standard error, with source tags and the
// PIDBG_FILTER filter.
#pragma once

#include "kov_core/pi/cabstractout.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"

#include <cstdio>
#include <string>

namespace kpi {

/// Collects characters into lines and writes each finished line to its target (standard
/// error by default) as "<base name>:<line>: <indentation><text>" while a debug message is
/// open, or as the plain indented text otherwise. Tagged lines whose source file name
/// contains one of the blank-separated words of PIDBG_FILTER (read once, at construction)
/// are dropped. Does not own the target. Lines written during a user report (cUserReport)
/// also go to the error target.
class cDebugStdErr : public cAbstractOut {
public:
    /// Writes to standard error.
    cDebugStdErr();
    /// Writes to target instead; for redirection (tests, log capture).
    explicit cDebugStdErr(std::FILE* target);
    ~cDebugStdErr() override;

    /// While one lives, every line written also goes to the error target (the terminal's
    /// standard error): lines that the user must see also when the debug output goes to a
    /// log file, such as errors, warnings and what a component without a window shows in
    /// place of one. Nests; the stream must outlive it.
    class cUserReport {
    public:
        explicit cUserReport(cDebugStdErr& stream) noexcept;
        ~cUserReport();
        cUserReport(const cUserReport&) = delete;
        cUserReport& operator=(const cUserReport&) = delete;

    private:
        cDebugStdErr& mStream;
    };

    /// Lines go to target from now on (null: standard error); the old target is flushed
    /// first. Not owned: the caller keeps it open while it is the target.
    void setTarget(std::FILE* target) noexcept;
    [[nodiscard]] std::FILE* target() const noexcept { return mTarget; }
    /// Where the lines of user reports go besides the target (not owned; null: nowhere
    /// else). Nothing is copied while it is the target itself.
    void setErrorTarget(std::FILE* target) noexcept { mErrorTarget = target; }
    [[nodiscard]] std::FILE* errorTarget() const noexcept { return mErrorTarget; }

    using cAbstractOut::operator<<;

    void printChar(char c) override;
    /// Same lines as character by character, but every line the text completes is written
    /// with one call to the target.
    cAbstractOut& operator<<(const char* text) override;
    /// Writes the unfinished line as it is (no tag, no indentation, no line end) and
    /// flushes the target.
    void flush() override;

    /// Whether lines tagged with file are dropped: by this stream's filter or, when it is
    /// linked, by the standard-error stream it hands its lines to. False when unsure.
    [[nodiscard]] bool dropsLinesOf(const char* file) const;
    /// When dropsLinesOf(file) holds, for a debug message of file: does what a line feed
    /// would (the pending line is ended and dropped) and returns true; else does nothing.
    bool endLineIfDropped(const char* file);

private:
    /// Whether one of the filter words occurs in file.
    [[nodiscard]] bool filterMatches(const char* file) const;
    /// Whether written text also goes to the error target now.
    [[nodiscard]] bool copiesErrors() const noexcept {
        return mUserReports != 0 && mErrorTarget != nullptr && mErrorTarget != mTarget;
    }
    /// Writes length bytes of text to the target, and to the error target in a user
    /// report.
    void write(const char* text, std::size_t length);
    /// Appends the line buffer as a finished line to out, unless the filter drops it, and
    /// empties the buffer.
    void finishLine(std::string& out);

    std::FILE* mTarget;
    std::FILE* mErrorTarget = nullptr;
    unsigned int mUserReports = 0; ///< user reports alive
    kstd::cAsciiString mLine;
    kstd::tVector<kstd::cAsciiString> mFilter;
    std::string mOut;    ///< finished lines not written yet (reused)
    std::string mPrefix; ///< the line start of the text being written (reused)
    // The last text of whole lines written, its line start and what was written for it.
    std::string mLastText;
    std::string mLastPrefix;
    std::string mLastOut;
};

} // namespace kpi
