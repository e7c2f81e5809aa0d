// What the tests that run a host process under Xvfb share: running a shell command line,
// reading the host's output up to a line, and grabbing what the screen shows of a window.
#pragma once

#include "../kov_core/io/iotesthelpers.h"
#include "guitest.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <string>

namespace kovqttest {

/// Runs a shell command line; its standard output without the last line feeds.
inline std::string hostShell(const std::string& commandLine) {
    std::string out = kovtest::runProgram(commandLine).output;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

/// Starts the Qt host at program in its own folder on config (relative to that folder, or
/// absolute) with script, further options and further NAME=value assignments in environment;
/// its settings below dir's "config", its error output in dir's "stderr.txt", ended by timeout
/// after seconds. Its standard output is the pipe returned (null when it cannot start).
inline FILE* startQtHost(const kovtest::cTempDir& dir, const std::string& program,
                         const std::string& script, int seconds, const std::string& options = {},
                         const std::string& environment = {},
                         const std::string& config = "gui/app.xml") {
    const std::string bin = program.substr(0, program.rfind('/'));
    const std::string line =
        "cd '" + bin + "' && XDG_CONFIG_HOME='" + dir.path("config") + "' " + environment +
        (environment.empty() ? "" : " ") + "timeout " + std::to_string(seconds) +
        " ./kovqthost " + options + (options.empty() ? "" : " ") + "--script '" + script +
        "' '" + config + "' 2>'" + dir.path("stderr.txt") + "'";
    return ::popen(line.c_str(), "r");
}

/// Reads lines of the host until one starts with prefix (false when the host ends first);
/// all of them are added to out.
inline bool readHostUntil(FILE* host, const std::string& prefix, std::string& out) {
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, host) != nullptr) {
        out += buffer;
        if (std::string(buffer).rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

/// The host's reports, read from its standard output as they come.
class cHostOutput {
public:
    explicit cHostOutput(FILE* pipe) : mPipe(pipe) {}
    /// Reads until a line holding marker (true, the line in last) or the end of the output
    /// (false).
    bool waitFor(const std::string& marker) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, mPipe) != nullptr) {
            text += buffer;
            if (std::string(buffer).find(marker) != std::string::npos) {
                last = buffer;
                return true;
            }
        }
        return false;
    }
    /// Reads until a line holding marker: that line, or empty at the end of the output.
    std::string waitForLine(const std::string& marker) { return waitFor(marker) ? last : ""; }
    std::string text;
    std::string last;

private:
    FILE* mPipe;
};

/// The decimal id of the first visible window whose name matches pattern (a regular
/// expression, as xdotool reads it), waiting at most about seconds; empty when none shows.
/// xdotool's search ends with an X error when a window goes while it looks at it, so a search
/// that ends early is run again.
inline std::string findWindowMatching(const std::string& pattern, int seconds = 60) {
    for (int left = seconds; left > 0; left -= 10) {
        const std::string window = hostShell("timeout " + std::to_string(std::min(left, 10)) +
                                             " xdotool search --sync --onlyvisible --name '" +
                                             pattern + "' 2>/dev/null | head -n 1");
        if (!window.empty())
            return window;
    }
    return {};
}

/// findWindowMatching for the window titled exactly title.
inline std::string findWindow(const std::string& title, int seconds = 60) {
    return findWindowMatching("^" + title + "$", seconds);
}

/// What the screen shows of window (the whole screen for 0).
inline QImage grabScreen(WId window) {
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

/// What the screen shows of the X window whose decimal id (as xdotool prints it) is window.
inline QImage grabScreen(const std::string& window) {
    return grabScreen(static_cast<WId>(std::stoull(window)));
}

/// Saves what the screen shows of the X window whose decimal id is window as name.
inline bool screenshotOfWindow(const std::string& window, const std::string& name) {
    return saveScreenshot(grabScreen(window), name);
}

} // namespace kovqttest
