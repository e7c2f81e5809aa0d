// The window, grab and screenshot helpers of the Qt tests.
#include "guitest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace kovqttest {

std::string modulePath(const std::string& name) {
    return (QCoreApplication::applicationDirPath() + "/../lib/lib" + QString::fromStdString(name) +
            ".so")
        .toStdString();
}

testing::AssertionResult runXdotool(const QStringList& args) {
    const QString program = QStandardPaths::findExecutable("xdotool");
    if (program.isEmpty())
        return testing::AssertionFailure() << "xdotool is missing (scripts/setup.sh installs it)";
    // Under C.UTF-8 whatever the caller's locale: xdotool reads the texts it types in the
    // locale's character set, and the tests' texts are UTF-8.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForStarted(5000))
        return testing::AssertionFailure() << "xdotool did not start";
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        return testing::AssertionFailure() << "xdotool did not finish";
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return testing::AssertionFailure()
               << "xdotool failed: " << process.readAllStandardError().toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult waitForWindow(QWidget& widget, int ms) {
    QWidget& window = *widget.window();
    if (!window.isVisible())
        return testing::AssertionFailure()
               << "the window \"" << window.windowTitle().toStdString() << "\" was never shown";
    if (!QTest::qWaitForWindowExposed(&window, ms))
        return testing::AssertionFailure() << "the window \"" << window.windowTitle().toStdString()
                                           << "\" did not appear within " << ms << " ms";
    // Exposed is not yet painted: one synchronous paint puts the content on the screen.
    window.repaint();
    QCoreApplication::processEvents();
    return testing::AssertionSuccess();
}

QImage grabWindow(QWidget& widget) {
    QWidget& window = *widget.window();
    // A synchronous paint flushes the window's content before the screen is read.
    window.repaint();
    QImage image;
    if (QScreen* const screen = window.screen())
        image = screen->grabWindow(window.winId()).toImage();
    if (image.isNull())
        image = window.grab().toImage();
    return image;
}

bool isUniform(const QImage& image) {
    if (image.isNull())
        return true;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

std::string screenshotDir() {
    const char* const dir = std::getenv("KOV_SCREENSHOT_DIR");
    return dir && *dir ? dir : "screenshots";
}

testing::AssertionResult saveScreenshot(const QImage& image, const std::string& name,
                                        std::string* path) {
    if (isUniform(image))
        return testing::AssertionFailure()
               << "the screenshot \"" << name << "\" is uniform (" << image.width() << "x"
               << image.height() << "): nothing was drawn";
    const QString dir = QString::fromStdString(screenshotDir());
    const QString file = dir + "/" + QString::fromStdString(name) + ".png";
    if (!QDir().mkpath(dir) || !image.save(file, "PNG"))
        return testing::AssertionFailure() << "cannot write " << file.toStdString();
    if (path)
        *path = file.toStdString();
    return testing::AssertionSuccess();
}

} // namespace kovqttest
