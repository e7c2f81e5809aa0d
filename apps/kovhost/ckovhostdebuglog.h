// kovHostOpenDebugLog, cKovHostLaterDebugLog: the framework's debug output of one program run
// goes to a log file of its own, named in one line, or, when asked, stays on the terminal.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

/// Unless toTerminal, points the system's debug output at a log file: the one named (an
/// existing file is truncated), or a new one in the temporary folder (TMPDIR, else /tmp)
/// with a name nobody had, "<program>-debug-<yyyymmdd>-<hhmmss>-<suffix>.log", readable by
/// the user only. The user reports of the debug output (errors, warnings) still reach standard error
/// (cDebugStdErr::cUserReport). Prints "<program>: debug output in <path>" and a line feed
/// to notice and returns the path. The file stays open until the process ends, so that the
/// lines of the clean-up and of the exit are kept; written line by line. The first write that
/// fails (a full disk) is told on standard error: "<program>: cannot write the debug log
/// <path>: <reason>; debug lines are lost"; later ones are tried in silence. With toTerminal
/// nothing changes and the result is empty. Throws std::runtime_error "cannot write the
/// debug log <path>: <reason>" when the file cannot be made; the output is unchanged then.
std::string kovHostOpenDebugLog(const char* program, const std::string& file, bool toTerminal,
                                std::FILE* notice);

/// For tools that mostly write no debug output: while it lives, the system's debug output
/// goes to a log file as kovHostOpenDebugLog's, but the file is made and named when the
/// first debug text comes, so that a run without any makes none. A file that cannot be made
/// then is reported once on standard error, which takes the text instead; a failed write is
/// told once as kovHostOpenDebugLog's. Afterwards the
/// debug output is on standard error again and the file is closed. The system must exist
/// while it lives. Main thread only.
class cKovHostLaterDebugLog {
public:
    /// Throws std::runtime_error "cannot write the debug log ...: <reason>" when the stream
    /// cannot be made.
    cKovHostLaterDebugLog(const char* program, const std::string& file, std::FILE* notice);
    ~cKovHostLaterDebugLog();
    cKovHostLaterDebugLog(const cKovHostLaterDebugLog&) = delete;
    cKovHostLaterDebugLog& operator=(const cKovHostLaterDebugLog&) = delete;

private:
    struct cState;
    std::unique_ptr<cState> mpState;
    std::FILE* mStream = nullptr;
};
