// The demo chip's document in the Qt host on its GUI configuration on a real X server, with a
// demo device process on loopback: the file loaded into "Flash" is deleted, restored and
// changed on disk (one notice, then the question before a reload, answered with Keep, Reload
// and "always reload"), and a document with unsaved buffer changes asks Save / Discard /
// Cancel when it is closed (Ctrl+W) and when the application quits (Ctrl+Q, the main window's
// close request). A script in the host loads and patches the buffers and reports what the models
// say; screenshots show the notice and each question.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "../qtservices/xcloserequest.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

/// Runs a shell command line; its exit code and output.
kovtest::cProgramRun run(const std::string& commandLine) {
    return kovtest::runProgram(commandLine + " 2>&1");
}

/// Writes the Intel Hex file path of 0x40 bytes, text repeated from address 0, as an editor
/// saves: into a new file that then takes the name, so that no poll sees half a file.
bool writeImage(const std::string& path, const std::string& text) {
    return run("srec_cat -generate 0 0x40 -repeat-string '" + text + "' -o '" + path +
               ".new' -intel && mv '" + path + ".new' '" + path + "'")
               .exitCode == 0;
}

/// Replaces every "@NAME@" of script by its value.
std::string filled(std::string script,
                   const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [mark, value] : values)
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark))
            script.replace(at, mark.size(), value);
    return script;
}

/// Starts the Qt host with script (its marks filled: the device's address, the demo chip in
/// DIP8, dir's folder) and the device's environment; its output pipe, null when it failed.
FILE* startHost(const kovtest::cTempDir& dir, const kovqttest::cDemoDevice& device,
                const std::string& script) {
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    kovtest::writeFile(dir.path("gui.ksl"),
                       filled(script, {{"@ADDRESS@", device.address},
                                       {"@CHIP@", bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8."
                                                        "edVORTA/ev2,V5X.cfg"},
                                       {"@DIR@", dir.root()}}));
    return kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                  device.hostEnvironment());
}

/// The host's main window, once the document is open and no popup shows.
std::string mainWindow() {
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
    return !window.empty() && kovqttest::noHostPopup() ? window : std::string();
}

/// The window titled title, shown after known (the visible windows before); empty (and the
/// test failed) when none comes within 30 s.
std::string questionAfter(const std::set<std::string>& known, const std::string& title) {
    return kovqttest::newWindow(known, kovqttest::titled("^" + title + "$"));
}

const std::string cWatchScript = std::string(kovqttest::cConnectDemoScript) +
                                 kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
Model ctrl("DocMgr." + key + ".Buffer.FlashCtrl");
ctrl.loadFromFile = "@DIR@/w.hex";
print("[gui] loaded ", mappedBytes(flash), " bytes, sum ", hex(byteSum(flash), 8));
// Waits (bounded) until the buffer line's file state is shown (gone true) or cleared.
bool waitState(bool gone) {
    waited = 0;
    string state = ctrl.fileState;
    while ((state != "") != gone && waited < 2400) {
        pause(50);
        waited = waited + 1;
        state = ctrl.fileState;
    }
    return (state != "") == gone;
}
// Waits (bounded) until the Flash sum differs from before; reports the new one.
void reportNextSum(string what, int before) {
    waited = 0;
    while (byteSum(flash) == before && waited < 2400) { pause(50); waited = waited + 1; }
    bool automatic = ctrl.autoReloadWatchedFile;
    print("[gui] ", what, ": sum ", hex(byteSum(flash), 8), ", always reload ", automatic);
}
int first = byteSum(flash);
if (!waitState(true)) fail("no notice of the deleted file");
string shown = ctrl.fileState;
print("[gui] gone: ", shown);
// Six polls of the watch pass quietly.
pause(3000);
print("[gui] quiet");
if (!waitState(false)) fail("the restored file was not seen");
print("[gui] back: sum ", hex(byteSum(flash), 8));
// Keep, then Reload: the first change of the buffer is the reload of the newest file.
reportNextSum("reloaded", first);
int second = byteSum(flash);
// "Always reload" ticked with Reload, then a change that reloads without a question.
reportNextSum("reloaded always", second);
int third = byteSum(flash);
reportNextSum("reloaded at once", third);
exit(0, "[gui] end");
)KSL";

/// The sum of the bytes of the file, as the script prints it ("0x" and 8 hex digits).
std::string sumText(const std::string& text) {
    unsigned int sum = 0;
    for (std::size_t i = 0; i < 0x40; ++i)
        sum += static_cast<unsigned char>(text[i % text.size()]);
    char out[16];
    std::snprintf(out, sizeof out, "0x%08X", sum);
    return out;
}

using cDocBuffersGuiXvfb = kq4apptest::cAppTest;

// The file loaded into "Flash" is deleted: one notice in the buffer line and the message
// view, no error box while it is missing; restored with new content, it asks to reload:
// Keep leaves the buffer, Reload loads the newest file, and "always reload" (ticked with
// Reload) reloads the next change without a question.
TEST_F(cDocBuffersGuiXvfb, ADeletedFileIsToldOnceAndItsReturnAsksToReload) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string image = dir.path("w.hex");
    ASSERT_TRUE(writeImage(image, "Kov watch. "));
    // Each content of the file on disk, one after the other.
    const std::vector<std::string> contents = {"Back again! ", "Newest. ", "Kept too? ",
                                               "Reloaded at once. "};
    FILE* const host = startHost(dir, device, cWatchScript);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, gone, back, reloaded, alwaysLine, automatic;
    std::set<std::string> errorBoxes;
    std::vector<std::string> questions;
    if (out.waitFor("[gui] loaded"))
        window = mainWindow();
    if (!window.empty()) {
        const std::set<std::string> before = kovqttest::allVisibleWindows();
        std::remove(image.c_str());
        gone = out.waitForLine("[gui] gone");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "docbuffers-file-gone"));
        const bool quiet = out.waitFor("[gui] quiet");
        for (const auto& [id, title] : kovqttest::windowTitles())
            if (before.count(id) == 0)
                errorBoxes.insert(title);
        // Back with other content: the question; Escape keeps the buffer.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        if (quiet && writeImage(image, contents[0])) {
            questions.push_back(questionAfter(known, "File changed on disk"));
            back = out.waitForLine("[gui] back");
        }
    }
    // Answers the open question with keys, then changes the file to content and waits for
    // the next question.
    const auto answerAndChange = [&](const std::vector<std::string>& answer,
                                     const std::string& content) {
        const std::string question = questions.back();
        if (question.empty())
            return;
        kovqttest::keys(question, answer);
        EXPECT_TRUE(kovqttest::windowGone(question, std::chrono::seconds(30)));
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        if (writeImage(image, content))
            questions.push_back(questionAfter(known, "File changed on disk"));
    };
    if (!back.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(questions.back(), "docbuffers-reload-question"));
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "docbuffers-reload-asked"));
        answerAndChange({"Escape"}, contents[1]);
    }
    if (questions.size() == 2 && !questions.back().empty()) {
        // Alt+R: Reload, which loads the newest file.
        kovqttest::keys(questions.back(), {"alt+r"});
        reloaded = out.waitForLine("[gui] reloaded:");
    }
    if (!reloaded.empty()) {
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        if (writeImage(image, contents[2]))
            questions.push_back(questionAfter(known, "File changed on disk"));
    }
    if (questions.size() == 3 && !questions.back().empty()) {
        // Alt+A ticks "always reload", Alt+R reloads; the next change reloads at once.
        kovqttest::keys(questions.back(), {"alt+a"});
        EXPECT_TRUE(kovqttest::screenshotOfWindow(questions.back(),
                                                  "docbuffers-reload-always-ticked"));
        kovqttest::keys(questions.back(), {"alt+r"});
        EXPECT_TRUE(kovqttest::windowGone(questions.back(), std::chrono::seconds(30)));
        alwaysLine = out.waitForLine("[gui] reloaded always");
        if (writeImage(image, contents[3]))
            automatic = out.waitForLine("[gui] reloaded at once");
        EXPECT_TRUE(kovqttest::visibleWindows(kovqttest::titled("^File changed on disk$")).empty());
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_NE(out.text.find("[gui] loaded 64 bytes, sum " + sumText("Kov watch. ")),
              std::string::npos)
        << out.text;
    ASSERT_NE(gone, "") << out.text << err;
    EXPECT_NE(gone.find("gone: The file \"w.hex\" is gone."), std::string::npos) << gone;
    EXPECT_TRUE(errorBoxes.empty()) << *errorBoxes.begin();
    ASSERT_NE(back, "") << out.text << err;
    // Nothing was reloaded before the question was answered, and Keep kept the buffer: the
    // first reload brought the newest content.
    EXPECT_NE(back.find("back: sum " + sumText("Kov watch. ")), std::string::npos) << back;
    ASSERT_NE(reloaded, "") << out.text << err;
    EXPECT_NE(reloaded.find("reloaded: sum " + sumText(contents[1]) + ", always reload false"),
              std::string::npos)
        << reloaded;
    EXPECT_NE(alwaysLine.find("reloaded always: sum " + sumText(contents[2]) + ", always reload true"),
              std::string::npos)
        << alwaysLine;
    ASSERT_NE(automatic, "") << out.text << err;
    EXPECT_NE(automatic.find("reloaded at once: sum " + sumText(contents[3]) +
                             ", always reload true"),
              std::string::npos)
        << automatic;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

const std::string cUnsavedScript = std::string(kovqttest::cConnectDemoScript) +
                                   kovqttest::cOpenChipDocumentScript + R"KSL(
// Loads image into the Flash of document, then patches it: a change since the load.
void loadAndPatch(string document, string image) {
    Model ctrl("DocMgr." + document + ".Buffer.FlashCtrl");
    ctrl.loadFromFile = image;
    ctrl.patchFromFile = "@DIR@/patch.hex";
}
if (!isOpen(key)) fail("the document did not open");
loadAndPatch(key, "@DIR@/w.hex");
print("[gui] changed ", key);
waited = 0;
while (isOpen(key) && waited < 6000) { pause(50); waited = waited + 1; }
print("[gui] closed ", key, ": ", !isOpen(key));
string second = docs.newDocumentByDevice("@CHIP@");
waited = 0;
while (!isOpen(second) && waited < 2400) { pause(50); waited = waited + 1; }
if (!isOpen(second)) fail("the second document did not open");
loadAndPatch(second, "@DIR@/w2.hex");
print("[gui] second document changed");
// The application quits by the test's close request, with this script still waiting.
while (true) pause(1000);
)KSL";

/// Answers the questions of a quit: the first-quit question about the settings, when it
/// comes, with Return (Quit), and the question about unsaved changes with keys; the latter's
/// window, empty when it did not come.
std::string answerQuit(const std::set<std::string>& known, const std::vector<std::string>& keys,
                       const std::string& screenshot = {}) {
    std::string unsaved;
    // Each component asks in turn; at most the two questions come.
    for (int asked = 0; asked < 2; ++asked) {
        std::string settings;
        (void)kovqttest::pollUntil(std::chrono::seconds(30), [&] {
            for (const auto& [id, title] : kovqttest::windowTitles())
                if (known.count(id) == 0 && id != unsaved) {
                    if (title == "Save settings")
                        settings = id;
                    else if (title == "Unsaved changes" && unsaved.empty())
                        unsaved = id;
                    else
                        continue;
                    return true;
                }
            return false;
        });
        if (!settings.empty()) {
            kovqttest::keys(settings, {"Return"});
            EXPECT_TRUE(kovqttest::windowGone(settings, std::chrono::seconds(30)));
        } else if (!unsaved.empty() && kovqttest::allVisibleWindows().count(unsaved) != 0) {
            if (!screenshot.empty()) {
                EXPECT_TRUE(kovqttest::screenshotOfWindow(unsaved, screenshot));
            }
            kovqttest::keys(unsaved, keys);
            EXPECT_TRUE(kovqttest::windowGone(unsaved, std::chrono::seconds(30)));
        } else {
            break;
        }
    }
    return unsaved;
}

// A document whose Flash changed since its load asks before it closes: Ctrl+W and Cancel
// keep it, and so does Cancel when the application quits (Ctrl+Q); Discard closes it and
// leaves its file as it was. A second changed document is saved into its file by Save when
// the main window is closed.
TEST_F(cDocBuffersGuiXvfb, UnsavedBuffersAskSaveDiscardOrCancelOnCloseAndQuit) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    ASSERT_TRUE(writeImage(dir.path("w.hex"), "First document. "));
    ASSERT_TRUE(writeImage(dir.path("w2.hex"), "Second document. "));
    const kovtest::cProgramRun made =
        run("srec_cat -generate 0x10 0x14 -constant 0xA5 -o '" + dir.path("patch.hex") +
            "' -intel && srec_cat '" + dir.path("w2.hex") + "' -intel -exclude 0x10 0x14 '" +
            dir.path("patch.hex") + "' -intel -o '" + dir.path("expected.hex") + "' -intel");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string untouched = kovtest::readFile(dir.path("w.hex"));
    FILE* const host = startHost(dir, device, cUnsavedScript);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, kept, askedOnQuit, discarded, closed, second, savedOnQuit;
    if (out.waitFor("[gui] changed document0"))
        window = mainWindow();
    if (!window.empty()) {
        // Ctrl+W on the document, Escape: it stays.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+w"});
        kept = questionAfter(known, "Unsaved changes");
        if (!kept.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(kept, "docbuffers-unsaved-question"));
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "docbuffers-unsaved-asked"));
            kovqttest::keys(kept, {"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(kept, std::chrono::seconds(30)));
        }
    }
    if (!kept.empty()) {
        // Quit (Ctrl+Q): the document asks again, Alt+C cancels the quit.
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+q"});
        askedOnQuit = answerQuit(known, {"alt+c"});
    }
    if (!askedOnQuit.empty()) {
        // Ctrl+W again, Alt+D: discarded, the document closes.
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+w"});
        discarded = questionAfter(known, "Unsaved changes");
        if (!discarded.empty())
            kovqttest::keys(discarded, {"alt+d"});
        closed = out.waitForLine("[gui] closed document0");
    }
    if (!closed.empty())
        second = out.waitForLine("[gui] second document changed");
    if (!second.empty()) {
        // The main window's close button with the second document changed: Alt+S saves it,
        // the application ends.
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        EXPECT_TRUE(kqtservicestest::sendCloseRequest(std::stoul(window)));
        savedOnQuit = answerQuit(known, {"alt+s"}, "docbuffers-unsaved-on-quit");
    }
    // The user quits while the script waits: the host reports its script unfinished.
    const bool quit = out.waitFor("kovqthost: giving up");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(kept.empty()) << "Ctrl+W closed the changed document without a question\n"
                               << out.text << err;
    ASSERT_FALSE(askedOnQuit.empty()) << "the quit asked nothing\n" << out.text << err;
    ASSERT_FALSE(discarded.empty()) << out.text << err;
    ASSERT_NE(closed, "") << out.text << err;
    EXPECT_NE(closed.find("closed document0: true"), std::string::npos) << closed;
    EXPECT_EQ(kovtest::readFile(dir.path("w.hex")), untouched) << "Discard wrote the file";
    ASSERT_NE(second, "") << out.text << err;
    ASSERT_FALSE(savedOnQuit.empty()) << out.text << err;
    EXPECT_TRUE(quit) << out.text << err;
    const kovtest::cProgramRun saved = run("srec_cmp '" + dir.path("expected.hex") +
                                           "' -intel '" + dir.path("w2.hex") + "' -intel");
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(out.text.find("[gui] failed"), std::string::npos) << out.text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out.text << err;
}

const std::string cReplaceImageScript = std::string(kovqttest::cConnectDemoScript) +
                                       kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
Model flashCtrl("DocMgr." + key + ".Buffer.FlashCtrl");
Model readBackCtrl("DocMgr." + key + ".Buffer.ReadBackCtrl");
flashCtrl.loadFromFile = "@DIR@/cut.hex";
string note = flashCtrl.fileState;
print("[gui] loaded: ", note);
// ReadBack holds the image's file too, with a change: Save writes over the image.
readBackCtrl.loadFromFile = "@DIR@/cut.hex";
readBackCtrl.patchFromFile = "@DIR@/other.hex";
print("[gui] changed");
// The application quits by the test's keys, with this script still waiting.
while (true) pause(1000);
)KSL";

// An image without its end record is loaded with a notice beside Flash that names the file;
// ReadBack, saved onto that file when the document closes (Ctrl+W, Save), asks first, and
// Escape keeps the image.
TEST_F(cDocBuffersGuiXvfb, ACutImageIsNotedAndASaveOfReadBackOntoItAsksFirst) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    ASSERT_TRUE(writeImage(dir.path("full.hex"), "Cut short. "));
    std::string image = kovtest::readFile(dir.path("full.hex"));
    image.erase(image.rfind(":00000001FF"));
    kovtest::writeFile(dir.path("cut.hex"), image);
    ASSERT_TRUE(writeImage(dir.path("other.hex"), "Read back. "));
    FILE* const host = startHost(dir, device, cReplaceImageScript);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, loaded, unsaved, question;
    loaded = out.waitForLine("[gui] loaded");
    if (out.waitFor("[gui] changed"))
        window = mainWindow();
    if (!window.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "docbuffers-cut-image-notice"));
        // Ctrl+W, Alt+S: the save of ReadBack asks before it replaces the image.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+w"});
        unsaved = questionAfter(known, "Unsaved changes");
        if (!unsaved.empty()) {
            known = kovqttest::allVisibleWindows();
            kovqttest::keys(unsaved, {"alt+s"});
            question = questionAfter(known, "Replace the loaded file\\?");
        }
    }
    if (!question.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(question, "docbuffers-replace-image-question"));
        kovqttest::keys(question, {"Escape"});
        EXPECT_TRUE(kovqttest::windowGone(question, std::chrono::seconds(30)));
    }
    if (!window.empty()) {
        // Quit, discarding the changes.
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+q"});
        (void)answerQuit(known, {"alt+d"});
    }
    (void)out.waitFor("kovqthost: giving up");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_NE(loaded.find("loaded: cut.hex, line 3: end of file expected! The end record is "
                          "missing"),
              std::string::npos)
        << loaded;
    ASSERT_FALSE(unsaved.empty()) << out.text << err;
    ASSERT_FALSE(question.empty()) << "saved onto the image without a question\n"
                                   << out.text << err;
    EXPECT_EQ(kovtest::readFile(dir.path("cut.hex")), image) << "the image was replaced";
    EXPECT_TRUE(WIFEXITED(status)) << out.text << err;
}

} // namespace
