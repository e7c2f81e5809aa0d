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
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace kovqttest {

/// Runs a shell command line; its standard output without the last line feeds. xdotool runs
/// there under the C.UTF-8 locale whatever the caller's: it reads the texts it types in the
/// locale's character set, and the tests' texts are UTF-8.
inline std::string hostShell(const std::string& commandLine) {
    std::string out =
        kovtest::runProgram("xdotool() { env LC_ALL=C.UTF-8 xdotool \"$@\"; }; " + commandLine)
            .output;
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

/// What the screen shows of window (the whole screen for 0); a null picture without a screen.
inline QImage grabScreen(WId window) {
    QScreen* const screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QImage() : screen->grabWindow(window).toImage();
}

/// The ids of the visible windows xdotool's search with args finds. The search ends with an X
/// error when a window goes while it looks at it: the waits below look again.
inline std::set<std::string> searchWindows(const std::string& args) {
    std::istringstream lines(hostShell("xdotool search --onlyvisible " + args + " 2>/dev/null"));
    std::set<std::string> ids;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.insert(line);
    return ids;
}

/// The visible windows, those without a title (menus, lists) among them: their decimal ids
/// with their titles. A title is read as its bytes from _NET_WM_NAME (UTF-8), as a window
/// manager shows it: WM_NAME, which xdotool's search matches, is in the program's locale's
/// character set (raw UTF-8 under the C locale).
inline std::map<std::string, std::string> windowTitles() {
    std::istringstream lines(
        hostShell("for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do "
                  "printf '%s\\t' \"$w\"; xdotool getwindowname \"$w\" 2>/dev/null || echo; done"));
    std::map<std::string, std::string> titles;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0)
            titles[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return titles;
}

/// The ids of the visible windows.
inline std::set<std::string> allVisibleWindows() {
    std::set<std::string> ids;
    for (const auto& [id, title] : windowTitles())
        ids.insert(id);
    return ids;
}

/// Width and height of a window (0, 0 for one that has gone).
inline std::pair<int, int> windowSize(const std::string& window) {
    const std::string shell = hostShell("xdotool getwindowgeometry --shell " + window);
    auto number = [&](const std::string& key) {
        const std::size_t at = shell.find(key + "=");
        return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 1);
    };
    return {number("WIDTH"), number("HEIGHT")};
}

/// A window the tests wait for, named as a user tells it: by its title, a regular expression
/// (ECMAScript's) on the title's UTF-8 bytes ("^...$" for all of it); or, for a window without a
/// title (a menu, a drop-down list), by its program's class (a regular expression) and its least
/// size.
struct cWantedWindow {
    std::string title;
    std::string windowClass;
    int minWidth = 0;
    int minHeight = 0;
    /// How messages name the window.
    std::string describe() const {
        if (!title.empty())
            return "window titled /" + title + "/";
        return "window of class /" + windowClass + "/ without a title, at least " +
               std::to_string(minWidth) + " x " + std::to_string(minHeight);
    }
};

/// The window whose title matches pattern (a regular expression).
inline cWantedWindow titled(const std::string& pattern) { return {pattern, {}, 0, 0}; }

/// A menu or a drop-down list of the Qt host: its window without a title, at least as large as
/// a menu of one short entry.
inline cWantedWindow hostMenu() { return {{}, "^kovqthost$", 40, 16}; }

/// The ids of the visible windows that fit wanted. A window without a title has no WM_NAME (Qt
/// puts the program's name into its _NET_WM_NAME).
inline std::set<std::string> visibleWindows(const cWantedWindow& wanted) {
    std::set<std::string> ids;
    if (!wanted.title.empty()) {
        const std::regex pattern(wanted.title);
        for (const auto& [id, title] : windowTitles())
            if (std::regex_search(title, pattern))
                ids.insert(id);
        return ids;
    }
    const std::set<std::string> named = searchWindows("--name .");
    for (const std::string& id : searchWindows("--class '" + wanted.windowClass + "'")) {
        if (named.count(id) != 0)
            continue;
        const auto [width, height] = windowSize(id);
        if (width >= wanted.minWidth && height >= wanted.minHeight)
            ids.insert(id);
    }
    return ids;
}

/// Fails the running test for a wait for what that ended after seconds: names the window
/// waited for and the visible ones, and saves the whole screen as "timeout-<test>-<n>".
inline void reportMissingWindow(const std::string& what, int seconds) {
    static int count = 0;
    const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = "timeout-" +
                             (test ? std::string(test->test_suite_name()) + "." + test->name()
                                   : std::string("outside-a-test")) +
                             "-" + std::to_string(++count);
    std::string path;
    if (!saveScreenshot(grabScreen(WId(0)), name, &path))
        path = "(none saved)";
    testing::Message message;
    message << "no " << what << " came within " << seconds << " s; the screen: " << path
            << "; the visible windows:";
    for (const auto& [id, title] : windowTitles())
        message << " " << id << " \"" << title << "\"";
    ADD_FAILURE() << message;
}

/// A visible window that fits wanted and is not among known, waited for up to seconds; empty when
/// none comes (for a step that tries again; newWindow reports it).
inline std::string awaitNewWindow(const std::set<std::string>& known, const cWantedWindow& wanted,
                                  int seconds) {
    std::string found;
    (void)pollUntil(std::chrono::seconds(seconds), [&] {
        for (const std::string& id : visibleWindows(wanted))
            if (known.count(id) == 0) {
                found = id;
                break;
            }
        return !found.empty();
    });
    return found;
}

/// A visible window that fits wanted and is not among known, waited for up to seconds; empty
/// (and the test failed, reportMissingWindow) when none comes.
inline std::string newWindow(const std::set<std::string>& known, const cWantedWindow& wanted,
                             int seconds = 30) {
    const std::string found = awaitNewWindow(known, wanted, seconds);
    if (found.empty())
        reportMissingWindow(wanted.describe(), seconds);
    return found;
}

/// Runs act and waits up to seconds for the window fitting wanted that it opens (newWindow: one
/// not shown before).
template <class Act>
std::string windowOpenedBy(const cWantedWindow& wanted, Act act, int seconds = 30) {
    const std::set<std::string> before = visibleWindows(wanted);
    act();
    return newWindow(before, wanted, seconds);
}

/// Presses key (alt+... for a menu of the menu bar, shift+F10 for a context menu) in window,
/// which gets the focus first; the menu that opens once it shows (empty when none comes).
inline std::string openHostMenu(const std::string& window, const std::string& key) {
    return windowOpenedBy(hostMenu(), [&] {
        (void)hostShell("xdotool windowfocus --sync " + window + " key --clearmodifiers " + key);
    });
}

/// The decimal id of a visible window whose title matches pattern (a regular expression),
/// waiting at most about seconds; empty (and the test failed, reportMissingWindow) when none
/// shows.
inline std::string findWindowMatching(const std::string& pattern, int seconds = 60) {
    return newWindow({}, titled(pattern), seconds);
}

/// findWindowMatching for the window titled exactly title.
inline std::string findWindow(const std::string& title, int seconds = 60) {
    return findWindowMatching("^" + title + "$", seconds);
}

/// Waits up to limit until window is no longer visible; false when it stays.
inline bool windowGone(const std::string& window,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return pollUntil(limit, [&] { return allVisibleWindows().count(window) == 0; });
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

/// The Qt host's windows without a title: its popups (menus, drop-down lists, tooltips) and
/// its splash screen.
inline std::set<std::string> hostPopups() { return visibleWindows(cWantedWindow{{}, "^kovqthost$"}); }

/// Waits (at most 30 s) until the Qt host shows no popup (nor its splash screen); false when
/// one stays.
inline bool noHostPopup() {
    return pollUntil(std::chrono::seconds(30), [] { return hostPopups().empty(); });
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
