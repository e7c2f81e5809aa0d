// What the tests that run a host process under Xvfb share: running a shell command line,
// reading the host's output up to a line, and grabbing what the screen shows of a window.
#pragma once

#include "../kov_core/io/iotesthelpers.h"
#include "guitest.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace kovqttest {

/// Runs a shell command line; its standard output without the last line feeds.
inline std::string hostShell(const std::string& commandLine) {
    std::string out = kovtest::runProgram(commandLine).output;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

/// Starts the Qt host at program in its own folder on config (relative to that folder, or
/// absolute) with script (none when empty), further options and further NAME=value assignments in environment;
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
        " ./kovqthost " + options + (options.empty() ? "" : " ") +
        (script.empty() ? "" : "--script '" + script + "' ") + "'" + config + "' 2>'" +
        dir.path("stderr.txt") + "'";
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

/// Waits, bounded, for the X server's state: sleeps 40 ms between two looks.
inline void pollPause() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }

/// Looks whether done() holds, every 40 ms for at most limit; false when it never does.
template <class Done> bool pollUntil(std::chrono::milliseconds limit, Done done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        pollPause();
    }
    return true;
}

/// The decimal id of the first visible window whose name matches pattern (a regular
/// expression, as xdotool reads it), waiting at most about seconds; empty when none shows.
/// xdotool's search ends with an X error when a window goes while it looks at it, so an empty
/// search is run again.
inline std::string findWindowMatching(const std::string& pattern, int seconds = 60) {
    std::string window;
    (void)pollUntil(std::chrono::seconds(seconds), [&] {
        window = hostShell("xdotool search --onlyvisible --name '" + pattern +
                           "' 2>/dev/null | head -n 1");
        return !window.empty();
    });
    return window;
}

/// findWindowMatching for the window titled exactly title.
inline std::string findWindow(const std::string& title, int seconds = 60) {
    return findWindowMatching("^" + title + "$", seconds);
}

/// The ids of the visible windows named name (a regular expression), or of class name when
/// byClass.
inline std::set<std::string> visibleWindows(const std::string& name, bool byClass = false) {
    std::istringstream lines(
        hostShell("xdotool search --onlyvisible " + std::string(byClass ? "--class" : "--name") +
                  " '" + name + "' 2>/dev/null"));
    std::set<std::string> ids;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.insert(line);
    return ids;
}

/// A visible window named name that is not among known, waited for up to 30 s; empty when
/// none comes.
inline std::string newWindow(const std::set<std::string>& known, const std::string& name = ".") {
    std::string found;
    (void)pollUntil(std::chrono::seconds(30), [&] {
        for (const std::string& id : visibleWindows(name))
            if (known.count(id) == 0) {
                found = id;
                break;
            }
        return !found.empty();
    });
    return found;
}

/// Waits up to limit until window is no longer visible; false when it stays.
inline bool windowGone(const std::string& window,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return pollUntil(limit,
                     [&] { return visibleWindows(".").count(window) == 0; });
}

/// The xdotool command line that clicks mouse button (1 left, 3 right) at x, y inside window.
/// Two clicks at one place count as a double click when they come quickly: a second one
/// there waits out the interval first.
inline std::string clickCommand(const std::string& window, int x, int y, int button = 1) {
    static std::string lastWindow;
    static int lastX = 0;
    static int lastY = 0;
    static auto lastTime = std::chrono::steady_clock::time_point();
    const auto interval = std::chrono::milliseconds(700);
    if (window == lastWindow && std::abs(x - lastX) + std::abs(y - lastY) < 8 &&
        std::chrono::steady_clock::now() - lastTime < interval)
        std::this_thread::sleep_until(lastTime + interval);
    lastWindow = window;
    lastX = x;
    lastY = y;
    lastTime = std::chrono::steady_clock::now();
    return "xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
           std::to_string(y) + " click " + std::to_string(button);
}

/// The Qt host's popups (menus, drop-down lists) and its splash screen: its visible windows
/// without a name.
inline std::set<std::string> hostPopups() {
    std::set<std::string> ids = visibleWindows("^kovqthost$", true);
    for (const std::string& named : visibleWindows("."))
        ids.erase(named);
    return ids;
}

/// Waits (at most 30 s) until the Qt host shows no popup (nor its splash screen); false when
/// one stays.
inline bool noHostPopup() {
    return pollUntil(std::chrono::seconds(30), [] { return hostPopups().empty(); });
}

/// What the screen shows of window (the whole screen for 0).
inline QImage grabScreen(WId window) {
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

/// The X window whose decimal id (as xdotool prints it) is text; 0 for text that is no id.
inline WId windowId(const std::string& text) {
    char* end = nullptr;
    const unsigned long long id = std::strtoull(text.c_str(), &end, 10);
    return text.empty() || end == nullptr || *end != '\0' ? 0 : static_cast<WId>(id);
}

/// What the screen shows of the X window whose decimal id (as xdotool prints it) is window; a
/// null picture for text that is no id.
inline QImage grabScreen(const std::string& window) {
    const WId id = windowId(window);
    return id == 0 ? QImage() : grabScreen(id);
}

/// What the screen shows of the part area of the X window whose decimal id is window (all of
/// it for an empty area), as 32-bit RGB; a null picture for text that is no id.
inline QImage grabPart(const std::string& window, const QRect& area = {}) {
    const QRect part = area.isEmpty() ? QRect(0, 0, -1, -1) : area;
    const WId id = windowId(window);
    if (id == 0)
        return {};
    return QGuiApplication::primaryScreen()
        ->grabWindow(id, part.x(), part.y(), part.width(), part.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

/// What the screen shows of area of window (grabPart) once wanted holds for it, looking every
/// 40 ms for at most ms milliseconds; a null picture when it never holds.
template <class Wanted>
QImage waitForPicture(const std::string& window, Wanted wanted, int ms = 30000,
                      const QRect& area = {}) {
    QImage shown;
    if (pollUntil(std::chrono::milliseconds(ms), [&] {
            shown = grabPart(window, area);
            return !shown.isNull() && wanted(shown);
        }))
        return shown;
    return {};
}

/// What the screen shows of area of window once it has painted there: the same, not of one
/// colour, for 150 ms (at most ms milliseconds); a null picture when it keeps changing.
inline QImage stillPicture(const std::string& window, int ms = 30000, const QRect& area = {}) {
    QImage last;
    auto since = std::chrono::steady_clock::now();
    return waitForPicture(
        window,
        [&](const QImage& shown) {
            const auto now = std::chrono::steady_clock::now();
            if (shown != last || isUniform(shown)) {
                last = shown;
                since = now;
                return false;
            }
            return now - since >= std::chrono::milliseconds(150);
        },
        ms, area);
}

/// What the screen shows of area of window once it differs from before (a picture of that
/// area) and is still there (stillPicture); a null picture when no change comes within ms.
inline QImage pictureAfterChange(const std::string& window, const QImage& before,
                                 const QRect& area, int ms = 30000) {
    if (waitForPicture(window, [&](const QImage& shown) { return shown != before; }, ms, area)
            .isNull())
        return {};
    return stillPicture(window, ms, area);
}

/// Saves what the screen shows of the X window whose decimal id is window as name, once the
/// window has painted (stillPicture, at most ms milliseconds: a window just mapped on a busy
/// machine shows nothing yet); after that, what it shows then.
inline bool screenshotOfWindow(const std::string& window, const std::string& name,
                               int ms = 60000) {
    QImage shown = stillPicture(window, ms);
    if (shown.isNull())
        shown = grabScreen(window);
    return saveScreenshot(shown, name);
}

} // namespace kovqttest
