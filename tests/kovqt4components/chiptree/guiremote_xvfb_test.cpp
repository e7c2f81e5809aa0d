// The Qt host on its GUI configuration on a real X server runs remote control: the examples
// of the help page, sent with socat as the page shows them, open the demo chip's document and
// program the in-process demo device; a port that is taken does not stop the start and is
// reported in the message view.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/helpexamples.h"
#include "../../support/reservedport.h"
#include "../../support/testpaths.h"

#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

/// The shipped GUI configuration with the remote-control server on address.
std::string configOn(const std::string& bin, const kovtest::cTempDir& dir,
                     const std::string& address) {
    std::string config = kovtest::readFile(bin + "/gui/app.xml");
    const std::string shipped = "<Address Type=\"AsciiString\">127.0.0.1:1233</Address>";
    const std::size_t at = config.find(shipped);
    if (at == std::string::npos)
        return {};
    config.replace(at, shipped.size(), "<Address Type=\"AsciiString\">" + address + "</Address>");
    kovtest::writeFile(dir.path("app.xml"), config);
    return dir.path("app.xml");
}

/// The host's error output once a line of it matches pattern (bounded wait); empty when none
/// comes.
std::string errorOutputMatching(const kovtest::cTempDir& dir, const std::string& pattern) {
    std::string text;
    const std::regex wanted(pattern);
    return kovqttest::pollUntil(std::chrono::seconds(120),
                                [&] {
                                    text = kovtest::readFile(dir.path("stderr.txt"));
                                    return std::regex_search(text, wanted);
                                })
               ? text
               : std::string();
}

/// Ends the host with Ctrl+Q in its main window, answering its questions: the first-quit
/// question about the settings with Return, a question about unsaved changes with Discard.
void quit(FILE* host, const std::string& window) {
    if (!window.empty()) {
        kovqttest::keys(window, {"ctrl+q"});
        for (int asked = 0; asked < 2; ++asked) {
            std::string question;
            bool settings = false;
            // Until a question comes or the main window goes.
            (void)kovqttest::pollUntil(std::chrono::seconds(30), [&] {
                const std::map<std::string, std::string> titles = kovqttest::windowTitles();
                for (const auto& [id, title] : titles)
                    if (title == "Save settings" || title == "Unsaved changes") {
                        question = id;
                        settings = title == "Save settings";
                        return true;
                    }
                return titles.count(window) == 0;
            });
            if (question.empty())
                break;
            kovqttest::keys(question, {settings ? "Return" : "alt+d"});
            EXPECT_TRUE(kovqttest::windowGone(question, std::chrono::seconds(30)));
        }
    }
    (void)::pclose(host);
}

using cGuiRemoteXvfb = kq4apptest::cAppTest;

TEST_F(cGuiRemoteXvfb, TheHelpsExamplesRunThroughSocatAgainstTheGui) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    // Port 0: the system chooses a free port, which the host names on its debug output.
    const std::string config = configOn(bin, dir, "127.0.0.1:0");
    ASSERT_FALSE(config.empty()) << "the GUI configuration does not load remote control";
    FILE* const host = kovqttest::startQtHost(dir, program, {}, 300, "--debug-terminal", {}, config);
    ASSERT_NE(host, nullptr);
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 60);
    const std::string err = errorOutputMatching(dir, "Remote control listens on 127\\.0\\.0\\.1:[0-9]+");
    std::smatch found;
    const std::regex listening("Remote control listens on 127\\.0\\.0\\.1:([0-9]+)");
    const std::string port = std::regex_search(err, found, listening) ? found[1].str() : "";
    std::string hi, action;
    if (!port.empty()) {
        const std::vector<std::string> examples =
            kovtest::helpExamples(kovtest::readFile(bin + "/help/remotecontrol.html"));
        ASSERT_EQ(examples.size(), 3u);
        // The shell session as written, on the test's port.
        std::string shell = examples[0];
        const std::size_t prompt = shell.find("$ ");
        const std::size_t end = shell.find('\n', prompt);
        ASSERT_NE(prompt, std::string::npos) << shell;
        std::string command = shell.substr(prompt + 2, end - prompt - 2);
        const std::size_t at = command.find("127.0.0.1:1233");
        ASSERT_NE(at, std::string::npos) << command;
        command.replace(at, 14, "127.0.0.1:" + port);
        hi = kovtest::runProgram(command).output;
        std::string reply = shell.substr(end + 1);
        if (reply.empty() || reply.back() != '\n')
            reply += '\n';
        EXPECT_EQ(hi, reply) << command;
        // The two scripts, the image in the test's folder, sent as one script ending with NUL.
        std::string script = examples[1] + "\n" + examples[2] + "\n";
        const std::string image = "/home/me/image.hex";
        ASSERT_NE(script.find(image), std::string::npos);
        script.replace(script.find(image), image.size(), dir.path("image.hex"));
        kovtest::writeFile(dir.path("image.hex"), ":0400000001020304F2\n:00000001FF\n");
        kovtest::writeFile(dir.path("example.ksl"), script + std::string(1, '\0'));
        action = kovtest::runProgram("socat -t 240 - TCP:127.0.0.1:" + port + " < '" +
                                     dir.path("example.ksl") + "'")
                     .output;
        EXPECT_TRUE(std::regex_search(action, std::regex("^#10 opened document.*\n#10 done .*\n#00\n$")))
            << action << kovtest::readFile(dir.path("stderr.txt"));
        // Once the splash screen has gone.
        if (kovqttest::noHostPopup())
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "remote-example-programmed"));
    }
    quit(host, window);
    ASSERT_FALSE(window.empty()) << kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(port.empty()) << kovtest::readFile(dir.path("stderr.txt"));
}

TEST_F(cGuiRemoteXvfb, ATakenPortIsReportedInTheMessageViewAndTheHostStarts) {
    // The test's own server holds the port.
    kovtest::cReservedPort holder;
    ASSERT_TRUE(holder.listen());
    const std::string address = holder.text();
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    const std::string config = configOn(bin, dir, address);
    ASSERT_FALSE(config.empty()) << "the GUI configuration does not load remote control";
    FILE* const host = kovqttest::startQtHost(dir, program, {}, 300, "--debug-terminal", {}, config);
    ASSERT_NE(host, nullptr);
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 60);
    const std::string err = errorOutputMatching(dir, "Remote control does not run");
    if (!window.empty() && kovqttest::noHostPopup())
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "remote-port-taken"));
    quit(host, window);
    EXPECT_FALSE(window.empty()) << kovtest::readFile(dir.path("stderr.txt"));
    EXPECT_NE(err.find("Remote control does not run: Network operation \"bind\" on " + address),
              std::string::npos)
        << kovtest::readFile(dir.path("stderr.txt"));
}

} // namespace
