// The Qt host on its GUI configuration on a real X server, with a demo device process on
// loopback, driven with xdotool through the "Project" menu's dialogs (Alt+O) on a demo chip
// document that the document manager opens: the serial configuration picks a CSV file through
// the file dialog and the device's serial action then gets the file's first serial number; the
// export dialog saves the document as a project file while showing its progress, and the
// import dialog reads that file back into a second document with the same buffers. A script in
// the host opens the document and reports what the models say; screenshots show each dialog.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <QImage>
#include <QRect>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

const std::string cDocsScript = std::string(kovqttest::cConnectDemoScript) +
                                kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document " + key + " did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
loadFile(flash, "@IMAGE@");
print("[gui] document ", key, " open: Flash ", mappedBytes(flash), " bytes, sum ",
      hex(byteSum(flash), 8));

// The serial configuration: the file the file dialog gives.
Model csv("DocMgr." + key + ".externData.serialConfig.CSVConfig");
string chosen = "";
waited = 0;
while (chosen == "" && waited < 2400) { pause(50); waited = waited + 1; chosen = csv.CSVFileName; }
print("[gui] csv chosen: ", chosen);

// The export dialog's progress texts as they change, until the imported document is there.
string imported = "document1";
string shown = "";
waited = 0;
while (!isOpen(imported) && waited < 6000) {
    pause(10);
    waited = waited + 1;
    Model progress("DocMgr.Export.Ctrl");
    if (progress.isModel()) {
        string text = progress.ExportProgress;
        if (text != shown) {
            shown = text;
            print("[gui] export progress: ", text, " at ", msecs());
        }
    }
}
if (!isOpen(imported)) fail("no document was imported");
string copy = "DocMgr." + imported + ".Buffer.Flash";
saveFile(copy, "@COPY@");
print("[gui] imported ", imported, ": Flash ", mappedBytes(copy), " bytes, sum ",
      hex(byteSum(copy), 8), "; ReadBack ", mappedBytes("DocMgr." + imported + ".Buffer.ReadBack"),
      " bytes");

// The device fetches the serial buffer of the first document: the provider fills it.
Model job("DocMgr." + key + ".Job");
job.sState = "";
job.sAction = "serial";
string state = "";
waited = 0;
while (state != "done" && state != "failed" && waited < 2400) {
    pause(50);
    waited = waited + 1;
    state = job.sState;
}
string said = job.sMessage;
print("[gui] serial ", state, ": ", said);
// The test hides the status dock (the Window menu's first entry) once it has its pictures.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

/// Whether frame, a picture of the export dialog, shows a text in the progress line (between
/// the file name and "Close") where before, its picture before the export, shows none.
bool showsProgressText(const QImage& frame, const QImage& before) {
    if (frame.size() != before.size() || kovqttest::isUniform(frame))
        return false;
    const QRect line(0, frame.height() - 51, frame.width() / 3, 10);
    return frame.copy(line) != before.copy(line);
}

/// The image in the document's Flash, the whole chip: its export takes a while.
constexpr std::size_t cImageBytes = 64u << 20;

using cGuiDocsXvfb = kq4apptest::cAppTest;

TEST_F(cGuiDocsXvfb, SerialFileExportAndImportThroughTheProjectMenu) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    std::string image(cImageBytes, '\0');
    unsigned int sum = 0;
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        sum += static_cast<unsigned char>(image[i]);
    }
    kovtest::writeFile(dir.path("image.bin"), image);
    kovtest::writeFile(dir.path("serial.csv"), "1, 0123ABCD, 1000, 4, R\n"
                                               "2, 0123ABCE, 1000, 4, R\n");
    std::string script = cDocsScript;
    script.replace(script.find("@ADDRESS@"), 9, device.address);
    script.replace(script.find("@CHIP@"), 6,
                   bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    script.replace(script.find("@IMAGE@"), 7, dir.path("image.bin"));
    script.replace(script.find("@COPY@"), 6, dir.path("imported.bin"));
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string opened = out.waitForLine("[gui] document document0 open");
    std::string window;
    if (!opened.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::string serialDialog, fileDialog, chosen, exportDialog, importDialog, imported, serialAction;
    std::string finishedLine;
    bool exportClosed = false;
    // The splash screen closes once the window is ready.
    if (!window.empty() && kovqttest::noHostPopup()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "docs-document"));
        serialDialog =
            kovqttest::openFromMenu(window, "o", "s", kovqttest::titled("^Serial numbers$"));
    }
    if (!serialDialog.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(serialDialog),
                                              "docs-serial-config"));
        // The file name's line edit has the focus; Tab reaches "Choose file...".
        fileDialog = kovqttest::windowOpenedBy(kovqttest::titled(kovqttest::cOpenFileTitle), [&] {
            kovqttest::keys(serialDialog, {"Tab", "space"});
        });
        if (!fileDialog.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(fileDialog),
                                                  "docs-serial-file-dialog"));
            if (kovqttest::enterFileName(fileDialog, dir.path("serial.csv")))
                chosen = out.waitForLine("[gui] csv chosen");
            else
                ADD_FAILURE() << "the file dialog did not take the file name";
        }
    }
    if (!chosen.empty()) {
        // The file dialog gone, the serial dialog shows the file.
        EXPECT_TRUE(kovqttest::windowGone(fileDialog));
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(serialDialog),
                                              "docs-serial-file-chosen"));
        // From "Choose file...": the strategy, then "OK".
        kovqttest::keys(serialDialog, {"Tab", "Tab", "space"});
        EXPECT_TRUE(kovqttest::windowGone(serialDialog));
        exportDialog =
            kovqttest::openFromMenu(window, "o", "e", kovqttest::titled("^Export project$"));
    }
    if (!exportDialog.empty()) {
        const QImage options = kovqttest::stillPicture(exportDialog);
        EXPECT_TRUE(kovqttest::saveScreenshot(options, "docs-export"));
        // "More options" (Alt+M) shows the details part below it.
        kovqttest::keys(exportDialog, {"alt+m"});
        const QImage details = kovqttest::pictureAfterChange(exportDialog, options, QRect());
        EXPECT_TRUE(kovqttest::saveScreenshot(details, "docs-export-details"));
        const auto [width, height] = kovqttest::windowSize(exportDialog);
        // "Export to...": between the file name and "Export", above the progress text and
        // "Close".
        const int x = width / 2;
        const int y = height - 70;
        const std::string saveDialog =
            kovqttest::windowOpenedBy(kovqttest::titled("^Export project\\.\\.\\.$"),
                                      [&] { kovqttest::clickAt(exportDialog, x, y); });
        if (!saveDialog.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(saveDialog),
                                                  "docs-export-save-dialog"));
            kovqttest::typeFileName(saveDialog, dir.path("project.qnb"));
            // What the dialog shows while the export runs, up to its last picture with a
            // progress text (below the file name) before the script reports "Export
            // finished", which the host's output is read for meanwhile. Nothing but the grab
            // in the loop, so that short exports are seen too.
            std::atomic<bool> finished = false;
            std::thread reader([&] {
                finishedLine = out.waitForLine("[gui] export progress: Export finished");
                finished = true;
            });
            QImage shown;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!finished && std::chrono::steady_clock::now() < end) {
                const QImage frame = kovqttest::grabScreen(exportDialog);
                if (showsProgressText(frame, details))
                    shown = frame;
            }
            reader.join();
            EXPECT_TRUE(kovqttest::saveScreenshot(shown, "docs-export-progress"));
            // The dialog stays open with the result until the user closes it.
            EXPECT_FALSE(kovqttest::windowGone(exportDialog, std::chrono::seconds(1)));
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(exportDialog),
                                                  "docs-export-finished"));
            kovqttest::keys(exportDialog, {"Escape"});
            exportClosed = kovqttest::windowGone(exportDialog);
        }
    }
    if (exportClosed)
        importDialog = kovqttest::openFromMenu(window, "o", "i",
                                               kovqttest::titled("^Load a project\\.\\.\\.$"));
    if (!importDialog.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(importDialog),
                                              "docs-import-dialog"));
        kovqttest::typeFileName(importDialog, dir.path("project.qnb"));
        imported = out.waitForLine("[gui] imported");
    }
    if (!imported.empty()) {
        EXPECT_TRUE(kovqttest::windowGone(importDialog));
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "docs-imported"));
        serialAction = out.waitForLine("[gui] serial");
    }
    // Hiding the status dock ends the script.
    if (!window.empty()) {
        kovqttest::hideStatusDock(window);
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    char sumText[16];
    std::snprintf(sumText, sizeof sumText, "0x%08X", sum);
    ASSERT_NE(opened, "") << out.text << err;
    EXPECT_NE(opened.find("Flash 67108864 bytes, sum " + std::string(sumText)), std::string::npos)
        << opened;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(serialDialog.empty()) << out.text << err;
    ASSERT_NE(chosen, "") << out.text << err;
    EXPECT_NE(chosen.find(dir.path("serial.csv")), std::string::npos) << chosen;
    ASSERT_FALSE(exportDialog.empty()) << out.text << err;
    ASSERT_NE(finishedLine, "") << out.text << err;
    ASSERT_TRUE(exportClosed) << out.text << err;
    // The export showed its progress: the buffer step's text with the share of the job done.
    EXPECT_TRUE(std::regex_search(out.text,
                                  std::regex("\\[gui\\] export progress: Storing buffer[^\\n]* "
                                             "\\([0-9]+%\\) at ")))
        << out.text;
    // A binary project file: its first record is the document information.
    const std::string project = kovtest::readFile(dir.path("project.qnb"));
    EXPECT_GT(project.size(), cImageBytes);
    EXPECT_NE(project.substr(0, 32).find("DocumentInfo"), std::string::npos);
    ASSERT_FALSE(importDialog.empty()) << out.text << err;
    ASSERT_NE(imported, "") << out.text << err;
    EXPECT_NE(imported.find("imported document1: Flash 67108864 bytes, sum " + std::string(sumText) +
                            "; ReadBack 0 bytes"),
              std::string::npos)
        << imported;
    // The imported Flash, saved by the script, is the image byte for byte.
    EXPECT_TRUE(kovtest::readFile(dir.path("imported.bin")) == image);
    ASSERT_NE(serialAction, "") << out.text << err;
    EXPECT_NE(serialAction.find("serial done: Serial number at 0x00001000: 01 23 AB CD"),
              std::string::npos)
        << serialAction;
    // The block handed out is marked in the file the provider read.
    EXPECT_EQ(kovtest::readFile(dir.path("serial.csv")), "1, 0123ABCD, 1000, 4, R, pu \n"
                                                         "2, 0123ABCE, 1000, 4, R \n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
