// What the Xvfb tests of the Qt host's dialogs share: finding the windows a dialog opens,
// their size, and clicks and menu picks sent with xdotool.
#pragma once

#include "../../gui/hostprocess.h"
#include "demodeviceprocess.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace kovqttest {

/// The ids of the visible windows named name (a regular expression).
inline std::set<std::string> visibleWindows(const std::string& name) {
    std::istringstream lines(
        hostShell("xdotool search --onlyvisible --name '" + name + "' 2>/dev/null"));
    std::set<std::string> ids;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.insert(line);
    return ids;
}

/// A visible window that is not among known, waited for up to 30 s; empty when none comes.
inline std::string newWindow(const std::set<std::string>& known) {
    for (int i = 0; i < 150; ++i) {
        for (const std::string& id : visibleWindows("."))
            if (known.count(id) == 0)
                return id;
        (void)hostShell("sleep 0.2");
    }
    return {};
}

/// Waits up to 60 s until window is no longer visible; false when it stays.
inline bool windowGone(const std::string& window) {
    for (int i = 0; i < 300; ++i) {
        if (visibleWindows(".").count(window) == 0)
            return true;
        (void)hostShell("sleep 0.2");
    }
    return false;
}

/// Width and height of a window.
inline std::pair<int, int> windowSize(const std::string& window) {
    const std::string shell = hostShell("xdotool getwindowgeometry --shell " + window);
    auto number = [&](const std::string& key) {
        const std::size_t at = shell.find(key + "=");
        return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 1);
    };
    return {number("WIDTH"), number("HEIGHT")};
}

/// Clicks at x, y inside window.
inline void clickAt(const std::string& window, int x, int y) {
    (void)hostShell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                    std::to_string(y) + " click 1 sleep 0.5");
}

/// Opens the main window's menu with alt+menuKey (its first entry active) and picks an entry
/// with itemKey; returns the window the entry opens (empty when none comes).
inline std::string openFromMenu(const std::string& window, const std::string& menuKey,
                                const std::string& itemKey) {
    const std::set<std::string> before = visibleWindows(".");
    keys(window, {"alt+" + menuKey});
    // The menu is a window of its own: the entry's key goes to it.
    (void)hostShell("xdotool key --clearmodifiers " + itemKey + " sleep 0.5");
    return newWindow(before);
}

} // namespace kovqttest
