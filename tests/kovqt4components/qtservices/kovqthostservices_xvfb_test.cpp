// The Qt host on its GUI configuration with the service components, on a real X server,
// driven with real input (xdotool): the splash screen during a slow start-up, the error
// dialog of a failing step (Return retries it, Skip goes on), a component's error after the
// start-up, a script's records in the message view (and its context menu) and the log file,
// and the settings question when the main window closes. Each is kept as a screenshot.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "xcloserequest.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

/// Waits at most ms milliseconds until the file at path holds part at least times times.
bool waitForText(const std::string& path, const std::string& part, int times = 1, int ms = 90000) {
    return QTest::qWaitFor([&] { return count(kovtest::readFile(path), part) >= times; }, ms);
}

bool saveScreen(const std::string& name) {
    return kovqttest::saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                     name);
}

/// Presses keys in window (a xdotool key list).
void keys(const std::string& window, const std::string& list) {
    (void)kovqttest::hostShell("xdotool windowfocus --sync " + window + " key --clearmodifiers " +
                               list);
}

/// Where window (a decimal X window id) lies on the screen.
QRect geometry(const std::string& window) {
    const std::string shell = kovqttest::hostShell("xdotool getwindowgeometry --shell " + window);
    auto number = [&](const std::string& key) {
        const std::size_t at = shell.find("\n" + key + "=");
        return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 2);
    };
    return {number("X"), number("Y"), number("WIDTH"), number("HEIGHT")};
}

/// The middle of the first row of link blue in picture; a null point when there is none.
QPoint linkIn(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0)
            return {(first + last) / 2, y + 2};
    }
    return {};
}

/// The GUI configuration with, behind the error dialog, a module that cannot be loaded and
/// the tests' Qt component, which announces itself 8 s after its creation (the loader waits
/// for it, as it has settings) and throws a framework exception once the start-up has ended.
std::string testConfig() {
    const std::string program = KOV_QTHOST;
    std::string xml = kovtest::readFile(program.substr(0, program.rfind('/')) + "/gui/app.xml");
    const std::string anchor = "<FileName Type=\"UCString\">KQ4ErrorBox</FileName>";
    const std::size_t at = xml.find("</AppComponent>", xml.find(anchor));
    if (xml.find(anchor) == std::string::npos || at == std::string::npos)
        return {};
    xml.insert(at + std::string("</AppComponent>").size(),
               "\n<Component><FileName Type=\"UCString\">NoSuchStepOfTheTests</FileName>"
               "<ModuleContext Type=\"AsciiString\">missing</ModuleContext>"
               "<ModuleParameter ContextType=\"ModuleSpecific\"/></Component>\n"
               "<AppComponent><FileName Type=\"UCString\">KQ4TestComponent</FileName>"
               "<ModuleContext Type=\"AsciiString\">slow</ModuleContext>"
               "<Type Type=\"AsciiString\">DirectUI</Type>"
               "<ModuleParameter ContextType=\"ModuleSpecific\">"
               "<Delay Type=\"UInt32\">8000</Delay>"
               "<Throw Type=\"AsciiString\">framework</Throw></ModuleParameter>"
               "<ModuleSettings ContextType=\"ModuleSpecific\">"
               "<Slow Type=\"Bool\">true</Slow></ModuleSettings></AppComponent>\n");
    return xml;
}

/// The test program is a Qt application too: it grabs the screen.
using cQtServicesHostXvfb = kq4apptest::cAppTest;

TEST_F(cQtServicesHostXvfb, SplashErrorsMessagesLogFileAndTheQuitQuestion) {
    kovtest::cTempDir dir;
    const std::string config = testConfig();
    ASSERT_FALSE(config.empty());
    kovtest::writeFile(dir.path("app.xml"), config);
    const std::string log = dir.path("log.txt");
    kovtest::writeFile(dir.path("records.ksl"), "Model files(\"lcFileJournal\");\n"
                                                "files.setFilename = \"" +
                                                    log +
                                                    "\";\n"
                                                    "files.enable = true;\n"
                                                    "Model log(\"lcJournal\");\n"
                                                    "log.messageIndent = \"group one\";\n"
                                                    "log.message = \"inside one\";\n"
                                                    "log.messageIndent = \"group two\";\n"
                                                    "log.warning = \"careful inside two\";\n"
                                                    "log.messageUnindent = \"group two done\";\n"
                                                    "log.error = \"something failed\";\n"
                                                    "log.messageUnindent = \"group one done\";\n"
                                                    "print(\"[svc] logged\");\n"
                                                    "pause(120000);\n");
    const std::string out = dir.path("stdout.txt");
    const std::string err = dir.path("stderr.txt");
    const std::string program = KOV_QTHOST;
    FILE* const host = ::popen(
        ("cd '" + dir.path("") + "' && XDG_CONFIG_HOME='" + dir.path("config") + "' timeout 200 '" +
         program + "' --on-error ask --debug-terminal --script '" + dir.path("records.ksl") +
         "' '" + dir.path("app.xml") + "' >'" + out + "' 2>'" + err + "'")
            .c_str(),
        "w");
    ASSERT_NE(host, nullptr);
    const auto report = [&] { return kovtest::readFile(out) + kovtest::readFile(err); };

    // The failing step: Return retries it (it fails again), Skip goes past it.
    std::string dialog = kovqttest::findWindow("Problem occurred!");
    ASSERT_FALSE(dialog.empty()) << report();
    EXPECT_TRUE(kovqttest::screenshotOfWindow(dialog, "qtservices-startup-error"));
    keys(dialog, "Return");
    // The step ran again: its error is reported a second time.
    ASSERT_TRUE(waitForText(err, "Unable to load module NoSuchStepOfTheTests!", 2)) << report();
    EXPECT_EQ(count(kovtest::readFile(err), "kovqthost: asking"), 2) << report();
    dialog = kovqttest::findWindow("Problem occurred!");
    ASSERT_FALSE(dialog.empty()) << report();
    keys(dialog, "shift+Tab space");

    // The slow component holds the start-up while the splash screen shows.
    ASSERT_TRUE(waitForText(out, "configuring application")) << report();
    QTest::qWait(1500);
    EXPECT_TRUE(saveScreen("qtservices-splash"));

    // Other steps that fail on this configuration are skipped alike.
    int asked = 2;
    while (!QTest::qWaitFor([&] { return count(kovtest::readFile(out), "] started") > 0; }, 1000)) {
        const int now = count(kovtest::readFile(err), "kovqthost: asking");
        if (now > asked) {
            asked = now;
            dialog = kovqttest::findWindow("Problem occurred!");
            if (!dialog.empty())
                keys(dialog, "shift+Tab space");
        }
        ASSERT_FALSE(kovtest::readFile(out).find("giving up") != std::string::npos) << report();
        ASSERT_LT(asked, 10) << report();
    }

    // The component's error after the start-up: the error window with Close only.
    ASSERT_TRUE(waitForText(err, "component failure")) << report();
    dialog = kovqttest::findWindow("Problem occurred!");
    ASSERT_FALSE(dialog.empty()) << report();
    EXPECT_TRUE(kovqttest::screenshotOfWindow(dialog, "qtservices-component-error"));
    // "more..." opens the details beside the error window; they close with it.
    const QPoint more = linkIn(kovqttest::stillPicture(dialog));
    ASSERT_FALSE(more.isNull()) << "no link in the error window";
    (void)kovqttest::hostShell(kovqttest::clickCommand(dialog, more.x(), more.y()));
    const std::string details = kovqttest::findWindow("Details...", 30);
    ASSERT_FALSE(details.empty()) << report();
    (void)kovqttest::stillPicture(details);
    EXPECT_TRUE(saveScreen("qtservices-error-details"));
    const QRect box = geometry(dialog);
    const QRect beside = geometry(details);
    EXPECT_FALSE(box.intersects(beside)) << "the details cover the error window";
    EXPECT_LT(std::abs(beside.top() - box.top()), 40) << "the details are not beside it";
    // Escape closes them; "more..." brings them back.
    keys(details, "Escape");
    EXPECT_TRUE(kovqttest::windowGone(details, std::chrono::seconds(30)))
        << "Escape left the details open";
    (void)kovqttest::hostShell(kovqttest::clickCommand(dialog, more.x(), more.y()));
    const std::string again = kovqttest::findWindow("Details...", 30);
    EXPECT_FALSE(again.empty()) << report();
    // The click left the focus on Close, the default button: Return closes the error window
    // (it would open the details again, had "more..." taken the focus). Again while the window
    // stays (the details can take the focus as they come).
    if (!again.empty())
        (void)kovqttest::stillPicture(again);
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(dialog),
                                          "qtservices-error-after-more"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys(dialog, "Return");
        if (kovqttest::windowGone(dialog, std::chrono::seconds(10)))
            break;
    }
    if (!again.empty()) {
        EXPECT_TRUE(kovqttest::windowGone(again, std::chrono::seconds(30)))
            << "the details stayed after the error window closed";
    }

    // The script's records: in the message view (the screenshot) and in the log file.
    ASSERT_TRUE(waitForText(out, "[svc] logged")) << report();
    const std::string window = kovqttest::findWindow("Quillon");
    ASSERT_FALSE(window.empty()) << report();
    QTest::qWait(1000);
    EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "qtservices-message-view"));
    const std::string logged = kovtest::readFile(log);
    for (const char* text : {"group one", "inside one", "group two", "careful inside two",
                             "group two done", "something failed", "group one done"})
        EXPECT_NE(logged.find(text), std::string::npos) << text << "\n" << logged;
    // Inside a group the records stand indented.
    EXPECT_NE(logged.find("  "), std::string::npos);

    // The message view's context menu: its levels, columns and switches.
    const std::string height = kovqttest::hostShell("xdotool getwindowgeometry --shell " + window +
                                                    " | sed -n 's/^HEIGHT=//p'");
    ASSERT_FALSE(height.empty());
    // The menu comes, built from the shipped menu elements.
    const std::string menu = kovqttest::windowOpenedBy(kovqttest::hostMenu(), [&] {
        (void)kovqttest::hostShell("xdotool mousemove --window " + window + " 300 " +
                                   std::to_string(std::stoi(height) - 60) + " click 3");
    });
    EXPECT_FALSE(menu.empty()) << report();
    if (!menu.empty())
        (void)kovqttest::stillPicture(menu);
    EXPECT_TRUE(saveScreen("qtservices-message-view-menu"));
    (void)kovqttest::hostShell("xdotool key --clearmodifiers Escape");
    EXPECT_TRUE(kovqttest::noHostPopup());
    EXPECT_EQ(kovtest::readFile(err).find("mnuLogMessagesProperties"), std::string::npos)
        << report();
    EXPECT_EQ(kovtest::readFile(err).find("could not be found"), std::string::npos) << report();
    EXPECT_TRUE(kovqttest::visibleWindows(kovqttest::titled("^Problem occurred!$")).empty())
        << report();

    // Closing the main window asks about the settings; Return answers "Quit".
    const int loops = count(kovtest::readFile(err), "Entering local event loop");
    ASSERT_TRUE(kqtservicestest::sendCloseRequest(std::stoul(window)));
    EXPECT_TRUE(waitForText(err, "Entering local event loop", loops + 1, 30000)) << report();
    QTest::qWait(1000);
    EXPECT_TRUE(saveScreen("qtservices-quit-question"));
    const std::string question = kovqttest::hostShell("xdotool getwindowfocus");
    if (!question.empty())
        keys(question, "Return");
    EXPECT_TRUE(waitForText(out, "kovqthost: ", 1, 30000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return kovtest::readFile(out).find("the application quit") != std::string::npos ||
                   kovtest::readFile(out).find("giving up") != std::string::npos;
        },
        30000))
        << report();
    (void)::pclose(host);
}

} // namespace
