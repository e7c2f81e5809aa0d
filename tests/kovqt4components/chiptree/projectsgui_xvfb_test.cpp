// Projects in the Qt host on its GUI configuration on a real X server, with a demo device
// process on loopback: the export dialog exports only on its Export button and asks before it
// replaces a file (Escape keeps the file, Replace exports) and says so when the file may not
// be replaced (immutable), a project exported with references
// to its buffer file (in another folder, its name with a space and an umlaut) is imported again,
// and a damaged project file is refused with its name, in the message view and in an error
// box that does not call it a bug. A script in the host opens the document, ticks the
// references option once the dialog is up and reports the buffers' sums; screenshots show
// each step.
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
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

/// Script lines that define reportExportProgress(): prints the export dialog's progress text
/// ("[gui] export progress: <text>") whenever it has changed.
const char* const cReportExportProgress = R"KSL(
string shown = "";
void reportExportProgress() {
    Model progress("DocMgr.Export.Ctrl");
    if (progress.isModel()) {
        string text = progress.ExportProgress;
        if (text != shown) {
            shown = text;
            print("[gui] export progress: ", text);
        }
    }
}
)KSL";

const std::string cProjectsScript = std::string(kovqttest::cConnectDemoScript) +
                                    kovqttest::cOpenChipDocumentScript + cReportExportProgress +
                                    R"KSL(
if (!isOpen(key)) fail("the document did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
loadFile(flash, "@IMAGE@");
print("[gui] document ", key, " sum ", hex(byteSum(flash), 8));
// The export stores references: ticked off as soon as the dialog is up.
bool chosen = false;
string imported = "document1";
waited = 0;
while (!isOpen(imported) && waited < 12000) {
    pause(20);
    waited = waited + 1;
    if (!chosen) {
        Model options("DocMgr.Export.Options");
        if (options.isModel()) {
            options.boExportBuffersInsteadReferences = false;
            chosen = true;
            print("[gui] references chosen");
        }
    }
    reportExportProgress();
}
if (!isOpen(imported)) fail("no document was imported");
string copy = "DocMgr." + imported + ".Buffer.Flash";
// The documents' info lines, which name them as their titles do.
string chipOf(string document) {
    Model job("DocMgr." + document + ".Job");
    string c = job.sChip;
    return c;
}
print("[gui] chip lines: ", chipOf(key), " | ", chipOf(imported));
print("[gui] imported ", imported, " sum ", hex(byteSum(copy), 8));
// The application quits by the test's keys, with this script still waiting.
while (true) pause(1000);
)KSL";

/// The ids and titles of the visible windows that were not among known.
std::map<std::string, std::string> newTitles(const std::set<std::string>& known) {
    std::map<std::string, std::string> titles;
    for (const auto& [id, title] : kovqttest::windowTitles())
        if (known.count(id) == 0)
            titles[id] = title;
    return titles;
}

/// Starts the Qt host on script, its marks "@ADDRESS@" (device's) and "@CHIP@" (the demo
/// chip's description) and the test's own marks filled in; null when it did not start.
FILE* startHost(const kovtest::cTempDir& dir, const kovqttest::cDemoDevice& device,
                std::string script,
                std::vector<std::pair<std::string, std::string>> marks = {}) {
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    marks.emplace_back("@ADDRESS@", device.address);
    marks.emplace_back("@CHIP@",
                       bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    for (const auto& [mark, value] : marks)
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark))
            script.replace(at, mark.size(), value);
    kovtest::writeFile(dir.path("gui.ksl"), script);
    return kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                  device.hostEnvironment());
}

/// Quits the host of window with Ctrl+Q: a document's question is answered with Discard,
/// the settings' with Quit without saving.
void quit(const std::string& window) {
    std::set<std::string> known = kovqttest::allVisibleWindows();
    kovqttest::keys(window, {"ctrl+q"});
    for (int asked = 0; asked < 3; ++asked) {
        std::string asking;
        bool settings = false;
        (void)kovqttest::pollUntil(std::chrono::seconds(30), [&] {
            for (const auto& [id, title] : newTitles(known))
                if (title == "Unsaved changes" || title == "Save settings") {
                    asking = id;
                    settings = title == "Save settings";
                    return true;
                }
            return kovqttest::allVisibleWindows().count(window) == 0;
        });
        if (asking.empty())
            break;
        known.insert(asking);
        kovqttest::keys(asking, {settings ? "alt+q" : "alt+d"});
        EXPECT_TRUE(kovqttest::windowGone(asking, std::chrono::seconds(30)));
        if (settings)
            break;
    }
}

using cProjectsGuiXvfb = kq4apptest::cAppTest;

TEST_F(cProjectsGuiXvfb, ExportAsksBeforeReplacingReferencesImportAndDamageIsNamed) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("mein ordner"));
    // Typed names stay ASCII: xdotool loses other characters under load.
    std::filesystem::create_directories(dir.path("pruefung"));
    const std::string image = dir.path("mein ordner/bild ü.hex");
    const kovtest::cProgramRun made = kovtest::runProgram(
        "srec_cat -generate 0 0x400 -repeat-string 'Referenced image. ' -o '" + image +
        "' -intel 2>&1");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string project = dir.path("pruefung/ref.qnb");
    kovtest::writeFile(project, "an older project");
    FILE* const host = startHost(dir, device, cProjectsScript, {{"@IMAGE@", image}});
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string opened = out.waitForLine("[gui] document document0");
    std::string window;
    if (!opened.empty()) {
        window = kovqttest::findWindowMatching("^Quillon$", 30);
        if (!window.empty() && !kovqttest::noHostPopup())
            window.clear();
    }
    std::string exportDialog, question, finished, chipLines, imported, errorBox, errorTitle;
    bool keptOnEscape = false;
    if (!window.empty())
        exportDialog =
            kovqttest::openFromMenu(window, "o", "e", kovqttest::titled("^Export project$"));
    if (!exportDialog.empty() && !out.waitForLine("[gui] references chosen").empty()) {
        // The file name typed into the field, the field left with Tab: nothing is written.
        const auto [width, height] = kovqttest::windowSize(exportDialog);
        // The field's row is above the progress text and "Close".
        kovqttest::clickAt(exportDialog, width / 4, height - 70);
        kovqttest::keys(exportDialog, {"ctrl+a"});
        (void)kovqttest::hostShell("xdotool type --delay 20 '" + project + "'");
        kovqttest::keys(exportDialog, {"Tab"});
        // Export: the file exists, the question comes; Escape keeps the file.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(exportDialog, {"alt+e"});
        question = kovqttest::newWindow(known, kovqttest::titled("^Replace the project file\\?$"));
        if (!question.empty()) {
            EXPECT_EQ(kovtest::readFile(project), "an older project")
                << "the field wrote the file when it was left";
            EXPECT_TRUE(kovqttest::screenshotOfWindow(question, "projects-replace-question"));
            kovqttest::keys(question, {"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(question, std::chrono::seconds(30)));
            keptOnEscape = !out.waitForLine("[gui] export progress: Not exported").empty() &&
                           kovtest::readFile(project) == "an older project";
            EXPECT_TRUE(kovqttest::screenshotOfWindow(exportDialog, "projects-export-kept"));
            // Export again, Replace: the export runs and says so.
            known = kovqttest::allVisibleWindows();
            kovqttest::keys(exportDialog, {"alt+e"});
            const std::string again =
                kovqttest::newWindow(known, kovqttest::titled("^Replace the project file\\?$"));
            if (!again.empty()) {
                kovqttest::keys(again, {"alt+r"});
                finished = out.waitForLine("[gui] export progress: Export finished");
            }
        }
    }
    if (!finished.empty()) {
        // the end names the file written
        EXPECT_NE(finished.find("Export finished: " + project), std::string::npos) << finished;
        EXPECT_TRUE(kovqttest::screenshotOfWindow(exportDialog, "projects-export-replaced"));
        kovqttest::keys(exportDialog, {"Escape"});
        EXPECT_TRUE(kovqttest::windowGone(exportDialog, std::chrono::seconds(30)));
        // The project, imported through the menu.
        const std::string load = kovqttest::openFromMenu(
            window, "o", "i", kovqttest::titled("^Load a project\\.\\.\\.$"));
        if (!load.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(load),
                                                  "projects-import-dialog"));
            EXPECT_TRUE(kovqttest::enterFileName(load, project));
            chipLines = out.waitForLine("[gui] chip lines: ");
            imported = out.waitForLine("[gui] imported document1");
        }
    }
    if (!imported.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "projects-imported-second-document"));
    }
    if (!imported.empty()) {
        // A damaged copy: cut in the middle.
        const std::string whole = kovtest::readFile(project);
        const std::string damaged = dir.path("pruefung/kaputt.qnb");
        kovtest::writeFile(damaged, whole.substr(0, whole.size() / 2));
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        const std::string load = kovqttest::openFromMenu(
            window, "o", "i", kovqttest::titled("^Load a project\\.\\.\\.$"));
        if (!load.empty()) {
            EXPECT_TRUE(kovqttest::enterFileName(load, damaged));
            (void)kovqttest::pollUntil(std::chrono::seconds(30), [&] {
                for (const auto& [id, title] : newTitles(known))
                    if (id != load && (title == "Problem occurred!" ||
                                       title == "You have found a bug!")) {
                        errorBox = id;
                        errorTitle = title;
                        return true;
                    }
                return false;
            });
        }
        if (!errorBox.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(errorBox, "projects-damaged-error"));
            kovqttest::keys(errorBox, {"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(errorBox, std::chrono::seconds(30)));
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "projects-damaged-message-view"));
        }
    }
    if (!window.empty())
        quit(window);
    (void)out.waitFor("kovqthost: giving up");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(exportDialog.empty()) << out.text << err;
    ASSERT_FALSE(question.empty()) << "no question before the file was replaced\n"
                                   << out.text << err;
    EXPECT_TRUE(keptOnEscape) << out.text << err;
    ASSERT_FALSE(finished.empty()) << out.text << err;
    ASSERT_FALSE(imported.empty()) << out.text << err;
    // The imported document, the chip's second, is "<chip> (2)" in its info line as in its
    // title; the first keeps the plain name.
    const std::size_t lines = chipLines.find(": ") + 2;
    const std::size_t between = chipLines.find(" | ");
    ASSERT_NE(between, std::string::npos) << chipLines;
    std::string first = chipLines.substr(lines, between - lines);
    const std::string second = chipLines.substr(between + 3, chipLines.size() - between - 4);
    ASSERT_NE(first.find(": "), std::string::npos) << chipLines;
    EXPECT_EQ(second, first.insert(first.find(": "), " (2)")) << chipLines;
    // The reference brought the same bytes back.
    const std::string sum = opened.substr(opened.find(" sum "));
    EXPECT_EQ(imported.substr(imported.find(" sum ")), sum) << imported << opened;
    ASSERT_FALSE(errorBox.empty()) << out.text << err;
    EXPECT_EQ(errorTitle, "Problem occurred!");
    EXPECT_TRUE(WIFEXITED(status)) << out.text << err;
}

/// The script of the failed export: the document opened, the export's progress texts
/// reported as they change, until the test quits the host.
const std::string cFailedExportScript = std::string(kovqttest::cConnectDemoScript) +
                                        kovqttest::cOpenChipDocumentScript +
                                        cReportExportProgress + R"KSL(
if (!isOpen(key)) fail("the document did not open");
print("[gui] document ", key);
while (true) {
    pause(20);
    reportExportProgress();
}
)KSL";

/// Makes a file immutable while it lives (chattr +i); made() is false where that fails.
class cImmutableFile {
public:
    explicit cImmutableFile(std::string path) : mPath(std::move(path)) {
        mMade = kovtest::runProgram("chattr +i '" + mPath + "' 2>&1").exitCode == 0;
    }
    ~cImmutableFile() {
        if (mMade)
            (void)kovtest::runProgram("chattr -i '" + mPath + "' 2>&1");
    }
    cImmutableFile(const cImmutableFile&) = delete;
    cImmutableFile& operator=(const cImmutableFile&) = delete;
    [[nodiscard]] bool made() const { return mMade; }

private:
    std::string mPath;
    bool mMade = false;
};

// An export over a file that may not be replaced (immutable): the dialog says that it failed,
// with the file and the reason, never "Export finished"; the file keeps its old text and no
// temporary file is left.
TEST_F(cProjectsGuiXvfb, AnExportOverAFileThatMayNotBeReplacedSaysSoAndKeepsIt) {
    kovtest::cTempDir dir;
    const std::string project = dir.path("fest.qnb");
    kovtest::writeFile(project, "an older project");
    const cImmutableFile immutable(project);
    if (!immutable.made())
        GTEST_SKIP() << "chattr +i is not possible here";
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    FILE* const host = startHost(dir, device, cFailedExportScript);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window;
    if (!out.waitForLine("[gui] document document0").empty()) {
        window = kovqttest::findWindowMatching("^Quillon$", 30);
        if (!window.empty() && !kovqttest::noHostPopup())
            window.clear();
    }
    std::string exportDialog, ended;
    if (!window.empty())
        exportDialog =
            kovqttest::openFromMenu(window, "o", "e", kovqttest::titled("^Export project$"));
    if (!exportDialog.empty()) {
        const auto [width, height] = kovqttest::windowSize(exportDialog);
        kovqttest::clickAt(exportDialog, width / 4, height - 70);
        kovqttest::keys(exportDialog, {"ctrl+a"});
        (void)kovqttest::hostShell("xdotool type --delay 20 '" + project + "'");
        kovqttest::keys(exportDialog, {"Tab"});
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(exportDialog, {"alt+e"});
        const std::string question =
            kovqttest::newWindow(known, kovqttest::titled("^Replace the project file\\?$"));
        if (!question.empty()) {
            kovqttest::keys(question, {"alt+r"});
            ended = out.waitForLine("[gui] export progress: Export ");
            EXPECT_TRUE(kovqttest::screenshotOfWindow(exportDialog, "projects-export-failed"));
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "projects-export-failed-log"));
        }
        kovqttest::keys(exportDialog, {"Escape"});
        EXPECT_TRUE(kovqttest::windowGone(exportDialog, std::chrono::seconds(30)));
    }
    if (!window.empty())
        quit(window);
    (void)out.waitFor("kovqthost: giving up");
    ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(exportDialog.empty()) << out.text << err;
    EXPECT_EQ(ended, "[gui] export progress: Export to \"" + project +
                         "\" failed: Operation not permitted\n")
        << out.text << err;
    EXPECT_EQ(kovtest::readFile(project), "an older project");
    for (const auto& e : std::filesystem::directory_iterator(dir.path("")))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

} // namespace
