// cKovHostOptions: the command line of the headless host, read with the command-line
// parser: the application configuration file and what to do when a start-up step fails.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

/// Plain value; parse() fills it from the command line.
class cKovHostOptions {
public:
    /// What the host does with a failed start-up step. Ask: the Qt host hands the step's
    /// exception to the application's exception signal (where the error dialog offers skip
    /// and retry) and gives up when nobody chose; the headless host aborts.
    enum ErrorAction : std::uint32_t { Abort = 0, Skip = 1, Retry = 2, Ask = 3 };

    /// Reads argv: "--help" (or "-h"), "--on-error abort|skip|retry|ask", "--retries <count>",
    /// "--announce-timeout <seconds>", "--script <file>", "--script-memory <MiB>",
    /// "--debug-log <file>", "--debug-terminal" (not both), the Qt host's "--title <key>",
    /// "--mode mdi|sdi" and "--exit-on-close yes|no", and one configuration file; a value
    /// follows its option as the next argument or after "=". Unknown or repeated options, a missing
    /// or bad value and a missing or second configuration file throw kstd::cRuntimeException. With
    /// help, the rest is not checked.
    static cKovHostOptions parse(int argc, const char** argv);
    /// The usage line and the table of options, ended by a line feed.
    [[nodiscard]] static kucs::cString helpText(int argc, const char** argv);

    bool help = false;
    kucs::cString configFile;
    ErrorAction onError = Abort;
    /// How often one failed step is retried before the host gives up.
    unsigned int retries = 3;
    /// How long a component may take to announce itself, in milliseconds.
    unsigned int announceTimeoutMs = 30000;
    /// The script run once loading has ended; empty for none.
    kucs::cString scriptFile;
    /// The memory all values of that script may hold together, in MiB; 0: no limit.
    unsigned int scriptMemoryMiB = 1024;
    /// The debug output's log file; empty for a new one in the temporary folder.
    kucs::cString debugLog;
    /// The debug output goes to the terminal (standard error), not to a log file.
    bool debugOnTerminal = false;
    /// The Qt host's main window: the message key of its title, whether it holds MDI
    /// documents (else a central widget) and whether closing it asks the application to quit.
    /// The headless host has no window and ignores them.
    kstd::cAsciiString windowTitle = "$KTR$Quillon";
    bool mdi = true;
    bool exitOnClose = true;
};
