// Helpers of the Qt tests: waiting, bounded, for a window to appear, driving it with xdotool,
// grabbing what the screen shows of it, and saving screenshots into the build tree's
// screenshots folder.
#pragma once

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

class QImage;
class QWidget;

namespace kovqttest {

/// The path of the module (shared library) name in the build tree's module folder, beside
/// the test program's folder: <program folder>/../lib/lib<name>.so. Test programs load plug-ins
/// by this path, so that no source carries a path of the build tree.
std::string modulePath(const std::string& name);

/// Waits at most ms milliseconds, processing Qt's events, until the window of widget is
/// shown and exposed on its screen and has painted once. Fails at once for a window that was
/// never shown. The bound is long enough for a busy machine.
testing::AssertionResult waitForWindow(QWidget& widget, int ms = 30000);

/// Runs xdotool with args, processing Qt's events meanwhile; fails when xdotool is missing,
/// fails or takes more than 15 s.
testing::AssertionResult runXdotool(const QStringList& args);

/// Paints the window of widget now and returns what its screen shows of it
/// (QScreen::grabWindow); where the platform grabs nothing, the window's own rendering.
QImage grabWindow(QWidget& widget);

/// True when every pixel of image has one colour; an empty image counts as uniform.
bool isUniform(const QImage& image);

/// The folder of the screenshots: KOV_SCREENSHOT_DIR, else "screenshots" in the working
/// folder.
std::string screenshotDir();

/// Saves image as <screenshotDir()>/<name>.png (the folder made when missing) and puts the
/// path into *path when path is not null. Fails and saves nothing for a uniform image; fails
/// when the file cannot be written.
testing::AssertionResult saveScreenshot(const QImage& image, const std::string& name,
                                        std::string* path = nullptr);

} // namespace kovqttest
