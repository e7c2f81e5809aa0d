// Quitting the Qt host on its GUI configuration on a real X server, with a document whose
// Flash holds an unsaved change: the document's question comes first and the settings'
// question last; Escape or Cancel in either ends the quit with no further question and
// nothing written; Return in the settings' question presses "Save and quit", which writes
// the settings file before the host ends. With two changed documents, a quit cancelled at
// the second question leaves the keyboard with the main window: Ctrl+Q asks again without a
// click. A damaged settings file is kept aside at the start and the window comes up with a
// notice; a second host on the same settings is told at its start, and the first one's quit
// asks before it replaces what the second saved. Screenshots show the questions.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

const std::string cQuitScript = std::string(kovqttest::cConnectDemoScript) +
                                kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
Model ctrl("DocMgr." + key + ".Buffer.FlashCtrl");
ctrl.loadFromFile = "@DIR@/w.hex";
ctrl.patchFromFile = "@DIR@/patch.hex";
print("[gui] changed ", key);
// The application quits by the test's keys, with this script still waiting.
while (true) pause(1000);
)KSL";

/// The first window titled "Unsaved changes", "Save settings", "Settings not saved" or
/// "Problem occurred!" shown after known: its id and its title; empty when none comes within
/// 30 s.
std::pair<std::string, std::string> nextQuestion(const std::set<std::string>& known) {
    std::pair<std::string, std::string> found;
    (void)kovqttest::pollUntil(std::chrono::seconds(30), [&] {
        for (const auto& [id, title] : kovqttest::windowTitles())
            if (known.count(id) == 0 &&
                (title == "Unsaved changes" || title == "Save settings" ||
                 title == "Settings not saved" || title == "Problem occurred!")) {
                found = {id, title};
                return true;
            }
        return false;
    });
    return found;
}

/// Opens the demo chip's document twice (the in-process demo device), each with a change in
/// Flash, and waits.
const char* const cTwoChangedDocumentsScript = R"KSL(
bool isOpen(string key) {
    Model m("DocMgr." + key + ".Job");
    if (!m.isModel()) return false;
    return m.isModel("iChipSize");
}
KovInterface docs("DocumentManager");
int opened = 0;
while (opened < 2) {
    string key = docs.newDocumentByDevice("db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    int waited = 0;
    while (!isOpen(key) && waited < 2400) { pause(50); waited = waited + 1; }
    Model ctrl("DocMgr." + key + ".Buffer.FlashCtrl");
    ctrl.loadFromFile = "@DIR@/w.hex";
    ctrl.patchFromFile = "@DIR@/patch.hex";
    opened = opened + 1;
}
print("[gui] changed both");
// The application quits by the test's keys, with this script still waiting.
while (true) pause(1000);
)KSL";

using cQuitGuiXvfb = kq4apptest::cAppTest;

TEST_F(cQuitGuiXvfb, CancelEndsTheQuitAndSettingsAreWrittenOnlyWhenEveryQuestionAgreed) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("w.hex"), ":0400000001020304F2\n:00000001FF\n");
    kovtest::writeFile(dir.path("patch.hex"), ":02000000EDEF22\n:00000001FF\n");
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    std::string script = cQuitScript;
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"@ADDRESS@", device.address},
          {"@CHIP@", bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg"},
          {"@DIR@", dir.root()}})
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark))
            script.replace(at, mark.size(), value);
    kovtest::writeFile(dir.path("gui.ksl"), script);
    const std::string settings = dir.path("config/kovqthost/kovqthost-settings.xml");
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window;
    if (out.waitFor("[gui] changed document0")) {
        window = kovqttest::findWindowMatching("^Quillon$", 30);
        if (!window.empty() && !kovqttest::noHostPopup())
            window.clear();
    }
    std::pair<std::string, std::string> first, afterEscape, settingsAsked, saved;
    bool keptRunning = false;
    if (!window.empty()) {
        // The document's question comes first; Escape ends the quit.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+q"});
        first = nextQuestion(known);
        if (!first.first.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(first.first, "quit-unsaved-first"));
            kovqttest::keys(first.first, {"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(first.first, std::chrono::seconds(30)));
        }
        // The next quit asks the document again: no settings question came in between.
        known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+q"});
        afterEscape = nextQuestion(known);
    }
    if (afterEscape.second == "Unsaved changes") {
        // Discard: the settings' question comes; Escape ends this quit too.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(afterEscape.first, {"alt+d"});
        settingsAsked = nextQuestion(known);
        if (settingsAsked.second == "Save settings") {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(settingsAsked.first, "quit-settings-last"));
            kovqttest::keys(settingsAsked.first, {"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(settingsAsked.first, std::chrono::seconds(30)));
            keptRunning = kovqttest::allVisibleWindows().count(window) != 0 &&
                          !std::filesystem::exists(settings);
        }
    }
    if (keptRunning) {
        // Both questions agreed, the last by Return: the settings are written, the host ends.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+q"});
        const auto unsaved = nextQuestion(known);
        if (unsaved.second == "Unsaved changes") {
            known = kovqttest::allVisibleWindows();
            kovqttest::keys(unsaved.first, {"alt+d"});
            saved = nextQuestion(known);
            if (saved.second == "Save settings")
                kovqttest::keys(saved.first, {"Return"});
        }
    }
    const bool ended = out.waitFor("kovqthost: giving up");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_EQ(first.second, "Unsaved changes") << "the first question of the quit";
    ASSERT_EQ(afterEscape.second, "Unsaved changes")
        << "Escape in the document's question did not end the quit";
    ASSERT_EQ(settingsAsked.second, "Save settings") << out.text << err;
    ASSERT_TRUE(keptRunning) << "a cancelled quit ended the host or wrote the settings";
    ASSERT_EQ(saved.second, "Save settings") << out.text << err;
    EXPECT_TRUE(ended) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status)) << out.text << err;
    // Return pressed "Save and quit": the file holds the manager's own section.
    kovtest::cProgramRun written = kovtest::runProgram(
        "xmllint --xpath 'string(/Settings/DMSettings/ShowDialogOnExit)' '" + settings + "' 2>&1");
    while (!written.output.empty() && written.output.back() == '\n')
        written.output.pop_back();
    EXPECT_EQ(written.exitCode, 0) << written.output;
    EXPECT_EQ(written.output, "false") << written.output;
}

TEST_F(cQuitGuiXvfb, KeysReachTheMainWindowAfterAQuitCancelledAtTheSecondQuestion) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("w.hex"), ":0400000001020304F2\n:00000001FF\n");
    kovtest::writeFile(dir.path("patch.hex"), ":02000000EDEF22\n:00000001FF\n");
    std::string script = cTwoChangedDocumentsScript;
    for (std::size_t at = script.find("@DIR@"); at != std::string::npos; at = script.find("@DIR@"))
        script.replace(at, 5, dir.root());
    kovtest::writeFile(dir.path("two.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("two.ksl"), 300);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window;
    if (out.waitFor("[gui] changed both")) {
        window = kovqttest::findWindowMatching("^Quillon$", 30);
        if (!window.empty() && !kovqttest::noHostPopup())
            window.clear();
    }
    std::pair<std::string, std::string> first, second, again;
    bool secondGone = false;
    if (!window.empty()) {
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+q"});
        first = nextQuestion(known);
    }
    if (first.second == "Unsaved changes") {
        // Discard the first document's changes; the second document asks next.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(first.first, {"alt+d"});
        second = nextQuestion(known);
    }
    if (second.second == "Unsaved changes") {
        kovqttest::keys(second.first, {"Escape"});
        secondGone = kovqttest::windowGone(second.first, std::chrono::seconds(30));
    }
    if (secondGone) {
        // No window manager gives the focus back: the key goes where the host left it.
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        (void)kovqttest::hostShell("xdotool key --clearmodifiers ctrl+q");
        again = nextQuestion(known);
        if (!again.first.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(again.first, "quit-asked-again"));
            // Quit: discard both, then quit without saving the settings.
            std::set<std::string> seen = kovqttest::allVisibleWindows();
            kovqttest::keys(again.first, {"alt+d"});
            for (auto next = nextQuestion(seen); !next.first.empty(); next = nextQuestion(seen)) {
                seen = kovqttest::allVisibleWindows();
                kovqttest::keys(next.first, {next.second == "Save settings" ? "alt+q" : "alt+d"});
            }
        }
    }
    const bool ended = out.waitFor("kovqthost: ");
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_EQ(first.second, "Unsaved changes") << out.text << err;
    ASSERT_EQ(second.second, "Unsaved changes") << "the second document did not ask";
    ASSERT_TRUE(secondGone) << "Escape left the second question open";
    EXPECT_EQ(again.second, "Unsaved changes")
        << "Ctrl+Q after the cancelled quit reached no window";
    EXPECT_TRUE(ended) << out.text << err;
}

/// A host script that says it is ready and waits until the host quits.
const char* const cWaitingScript = "print(\"[gui] ready\");\nwhile (true) pause(1000);\n";

/// The new main window titled "Quillon" beside known; empty when none comes within 60 s.
std::string newMainWindow(const std::set<std::string>& known) {
    std::string found;
    (void)kovqttest::pollUntil(std::chrono::seconds(60), [&] {
        for (const auto& [id, title] : kovqttest::windowTitles())
            if (known.count(id) == 0 && title == "Quillon") {
                found = id;
                return true;
            }
        return false;
    });
    return found;
}

TEST_F(cQuitGuiXvfb, ADamagedSettingsFileIsKeptAsideAndTheWindowStartsWithANotice) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("config/kovqthost"));
    const std::string settings = dir.path("config/kovqthost/kovqthost-settings.xml");
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    kovtest::writeFile(settings, noise);
    kovtest::writeFile(dir.path("wait.ksl"), cWaitingScript);
    const std::set<std::string> before = kovqttest::allVisibleWindows();
    FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("wait.ksl"), 240);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ready = out.waitFor("[gui] ready");
    const std::string window = ready ? newMainWindow(before) : std::string();
    const auto notice = ready ? nextQuestion(before) : std::pair<std::string, std::string>();
    // Kept aside at once, before anything is saved.
    const std::string keptAtStart = kovtest::readFile(settings + ".damaged");
    const bool goneAtStart = !std::filesystem::exists(settings);
    if (!notice.first.empty()) {
        (void)kovqttest::stillPicture(notice.first);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)),
                                              "settings-damaged-notice"));
        kovqttest::keys(notice.first, {"Escape"});
        EXPECT_TRUE(kovqttest::windowGone(notice.first, std::chrono::seconds(30)));
    }
    // The window works: its quit asks about the settings, and Return saves them.
    std::pair<std::string, std::string> asked;
    if (!window.empty()) {
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+q"});
        asked = nextQuestion(known);
        if (asked.second == "Save settings")
            kovqttest::keys(asked.first, {"Return"});
    }
    const bool ended = out.waitFor("kovqthost: ");
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(ready) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_EQ(notice.second, "Problem occurred!") << out.text << err;
    EXPECT_TRUE(goneAtStart) << "the damaged file stayed in place";
    EXPECT_EQ(keptAtStart, noise) << "the damaged file was not kept aside at the start";
    EXPECT_NE(err.find("DMSettings Warning: The settings file \"" + settings +
                       "\" could not be read ("),
              std::string::npos)
        << err;
    EXPECT_EQ(out.text.find("Unable to configure module KCDMPrefs"), std::string::npos);
    EXPECT_EQ(err.find("Unable to configure module KCDMPrefs"), std::string::npos);
    EXPECT_EQ(asked.second, "Save settings") << out.text << err;
    EXPECT_TRUE(ended) << out.text << err;
    EXPECT_NE(kovtest::readFile(settings).find("<Settings>"), std::string::npos);
    EXPECT_EQ(kovtest::readFile(settings + ".damaged"), noise);
}

TEST_F(cQuitGuiXvfb, ASecondHostIsToldAndTheFirstAsksBeforeReplacingItsSave) {
    kovtest::cTempDir dir;
    const std::string settings = dir.path("config/kovqthost/kovqthost-settings.xml");
    kovtest::writeFile(dir.path("wait.ksl"), cWaitingScript);
    kovtest::cTempDir secondRun; // its own standard error file
    std::set<std::string> known = kovqttest::allVisibleWindows();
    FILE* const first = kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("wait.ksl"), 300);
    ASSERT_NE(first, nullptr);
    kovqttest::cHostOutput firstOut(first);
    std::string firstWindow, secondWindow, savedBySecond;
    std::pair<std::string, std::string> notice, secondAsked, firstAsked, notSaved;
    if (firstOut.waitFor("[gui] ready"))
        firstWindow = newMainWindow(known);
    FILE* second = nullptr;
    if (!firstWindow.empty() && kovqttest::noHostPopup()) {
        known = kovqttest::allVisibleWindows();
        // The second host on the same settings folder.
        const std::string line = "cd '" + std::string(KOV_QTHOST).substr(0, std::string(KOV_QTHOST).rfind('/')) +
                                 "' && XDG_CONFIG_HOME='" + dir.path("config") +
                                 "' timeout 300 ./kovqthost --script '" + dir.path("wait.ksl") +
                                 "' gui/app.xml 2>'" + secondRun.path("stderr.txt") + "'";
        second = ::popen(line.c_str(), "r");
    }
    if (second != nullptr) {
        kovqttest::cHostOutput secondOut(second);
        if (secondOut.waitFor("[gui] ready")) {
            secondWindow = newMainWindow(known);
            notice = nextQuestion(known);
        }
        if (!notice.first.empty()) {
            (void)kovqttest::stillPicture(notice.first);
            EXPECT_TRUE(kovqttest::screenshotOfWindow(notice.first, "settings-second-instance"));
            kovqttest::keys(notice.first, {"Escape"});
            (void)kovqttest::windowGone(notice.first, std::chrono::seconds(30));
        }
        // The second one quits first and saves.
        if (!secondWindow.empty()) {
            const std::set<std::string> now = kovqttest::allVisibleWindows();
            kovqttest::keys(secondWindow, {"ctrl+q"});
            secondAsked = nextQuestion(now);
            if (secondAsked.second == "Save settings")
                kovqttest::keys(secondAsked.first, {"Return"});
        }
        (void)secondOut.waitFor("kovqthost: ");
        (void)::pclose(second);
        savedBySecond = kovtest::readFile(settings);
    }
    // The first one's quit would replace that save: it asks, naming the reason.
    if (!firstWindow.empty()) {
        std::set<std::string> now = kovqttest::allVisibleWindows();
        kovqttest::keys(firstWindow, {"ctrl+q"});
        firstAsked = nextQuestion(now);
        if (firstAsked.second == "Save settings") {
            now = kovqttest::allVisibleWindows();
            kovqttest::keys(firstAsked.first, {"Return"});
            notSaved = nextQuestion(now);
        }
        if (notSaved.second == "Settings not saved") {
            (void)kovqttest::stillPicture(notSaved.first);
            EXPECT_TRUE(kovqttest::screenshotOfWindow(notSaved.first, "settings-saved-by-another"));
            kovqttest::keys(notSaved.first, {"alt+q"});
        }
    }
    (void)firstOut.waitFor("kovqthost: ");
    (void)::pclose(first);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    const std::string secondErr = kovtest::readFile(secondRun.path("stderr.txt"));
    ASSERT_FALSE(firstWindow.empty()) << firstOut.text << err;
    ASSERT_FALSE(secondWindow.empty()) << secondErr;
    EXPECT_EQ(notice.second, "Problem occurred!") << "the second host was not told" << secondErr;
    EXPECT_NE(secondErr.find("Another instance of the program uses the settings file"),
              std::string::npos)
        << secondErr;
    EXPECT_EQ(secondAsked.second, "Save settings") << secondErr;
    EXPECT_NE(savedBySecond.find("<Settings>"), std::string::npos);
    EXPECT_EQ(firstAsked.second, "Save settings") << err;
    EXPECT_EQ(notSaved.second, "Settings not saved") << "the first host replaced it silently";
    // Quit without saving the settings: the second one's save stays.
    EXPECT_EQ(kovtest::readFile(settings), savedBySecond);
}

} // namespace
