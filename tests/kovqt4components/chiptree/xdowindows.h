// What the Xvfb tests of the Qt host's dialogs share: clicks, file names and menu picks sent
// with xdotool.
#pragma once

#include "../../gui/hostprocess.h"
#include "demodeviceprocess.h"

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace kovqttest {

/// The titles of the Qt host's file dialogs, as patterns.
inline const std::string cOpenFileTitle = "^Open a File\\.\\.\\.$";
inline const std::string cSaveFileTitle = "^Save a File\\.\\.\\.$";

/// Clicks at x, y inside window.
inline void clickAt(const std::string& window, int x, int y) {
    (void)hostShell(clickCommand(window, x, y));
}

/// Qt's file dialog puts its preselected file into the name field once it has listed the
/// folder, unless the field has the focus: clicks the field (left third of the second row
/// from the bottom) and selects what it holds, so that what is typed next replaces it.
inline void focusFileName(const std::string& dialog) {
    const auto [width, height] = windowSize(dialog);
    clickAt(dialog, width / 3, height - 54);
    keys(dialog, {"ctrl+a"});
}

/// Types path into a file dialog's name field (focusFileName) and presses Return.
inline void typeFileName(const std::string& dialog, const std::string& path) {
    focusFileName(dialog);
    (void)hostShell("xdotool type --delay 20 '" + path + "'; xdotool key Return");
}

/// typeFileName for a dialog that closes once it takes a name. Under load the name can be
/// lost (the dialog fills the field after it was typed, or the click came before the dialog
/// had its final size): while the dialog stays open, the name is typed again, three times at
/// most. False when it stays open.
inline bool enterFileName(const std::string& dialog, const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        typeFileName(dialog, path);
        if (windowGone(dialog, std::chrono::seconds(20)))
            return true;
    }
    return false;
}

/// Opens the main window's menu with alt+menuKey (its first entry active) and picks an entry
/// with itemKey; returns the window fitting opens that the entry opens (empty when none comes).
inline std::string openFromMenu(const std::string& window, const std::string& menuKey,
                                const std::string& itemKey, const cWantedWindow& opens) {
    return windowOpenedBy(opens, [&] {
        // The menu is a window of its own: the entry's key goes to it once it shows.
        if (!openHostMenu(window, "alt+" + menuKey).empty())
            (void)hostShell("xdotool key --clearmodifiers " + itemKey);
    });
}

} // namespace kovqttest
