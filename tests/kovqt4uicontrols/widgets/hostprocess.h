// What the Xvfb tests of the view plug-ins in the Qt host share: running a shell command line,
// reading the host's output up to a line, and grabbing what the screen shows of a window.
#pragma once

#include "../../kov_core/io/iotesthelpers.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <string>

namespace kovviewtest {

/// Runs a shell command line; its standard output without the last line feeds.
inline std::string hostShell(const std::string& commandLine) {
    std::string out = kovtest::runProgram(commandLine).output;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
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

/// What the screen shows of window (the whole screen for 0).
inline QImage grabScreen(WId window) {
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

} // namespace kovviewtest
