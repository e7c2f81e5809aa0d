// The Qt host on its GUI configuration on a real X server: the Language menu, driven with
// xdotool, switches to German and back to English; the menu bar and the test document's form
// re-translate each time (compared by their pixels), and the German menu answers its own
// accelerator. Screenshots show each language. A chip's document titled by its chip, the
// status form and the log after an action, the device tree kept as it was over a switch, and
// a dialog's title in German.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "chipdocumentscript.h"

#include <QImage>
#include <QRect>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

/// Presses alt+menuKey in window, then, once the menu shows, itemKey in it; true when the
/// menu showed and closed.
bool chooseFromMenu(const std::string& window, const std::string& menuKey,
                    const std::string& itemKey) {
    const std::string menu = kovqttest::openHostMenu(window, "alt+" + menuKey);
    if (menu.empty())
        return false;
    (void)kovqttest::hostShell("xdotool key --clearmodifiers " + itemKey);
    return kovqttest::windowGone(menu, std::chrono::seconds(30));
}

/// Parts of the window on the 1280 x 1024 screen: the menu bar, and the text of the test
/// document in the MDI area (left of the right docks, which grow with longer texts).
const QRect cMenuBar(0, 0, 1280, 20);
const QRect cDocument(262, 45, 560, 55);

/// Chooses the language with itemKey from the menu menuKey of window (chooseFromMenu); what the
/// window shows once its menu bar has changed and then stood still (a null picture when it
/// did not change). before is what it showed before.
QImage switchLanguage(const std::string& window, const QImage& before, const std::string& menuKey,
                      const std::string& itemKey) {
    if (!chooseFromMenu(window, menuKey, itemKey))
        return {};
    if (kovqttest::pictureAfterChange(window, before.copy(cMenuBar), cMenuBar).isNull())
        return {};
    return kovqttest::stillPicture(window);
}

/// Starts the Qt host in bin on its GUI configuration with the script gui.ksl of dir, its
/// settings in dir's "config" and its errors in dir's stderr.txt; the shell reports the host's
/// process id ("[pid] ") before it becomes the host.
FILE* startHost(const kovtest::cTempDir& dir, const std::string& bin) {
    return ::popen(("cd '" + bin + "' && XDG_CONFIG_HOME='" + dir.path("config") +
                    "' sh -c 'echo \"[pid] $$\"; exec timeout 300 ./kovqthost "
                    "--debug-terminal --script \"$0\" gui/app.xml' '" +
                    dir.path("gui.ksl") + "' 2>'" + dir.path("stderr.txt") + "'")
                       .c_str(),
                   "r");
}

/// The host's process id from the line startHost's shell writes; 0 when none comes.
pid_t hostPid(kovqttest::cHostOutput& out) {
    const std::string pidLine = out.waitForLine("[pid] ");
    return pidLine.empty() ? 0 : static_cast<pid_t>(std::stol(pidLine.substr(6)));
}

using cLanguageGuiXvfb = kq4apptest::cAppTest;

using klangtest::cOpenChipDocument;

TEST_F(cLanguageGuiXvfb, TheLanguageMenuRetranslatesTheMenusAndTheForms) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    kovtest::writeFile(dir.path("gui.ksl"),
                       "print(\"[gui] started\");\npause(240000);\nexit(0, \"[gui] end\");\n");
    FILE* const host = startHost(dir, bin);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const pid_t pid = hostPid(out);
    const bool started = out.waitFor("[gui] started");
    std::string window;
    if (started)
        window = kovqttest::findWindowMatching("^Quillon$", 60);
    QImage english, german, again;
    // The splash screen closes once the window is ready; the device tree and the docks
    // settle then.
    if (!window.empty() && kovqttest::noHostPopup()) {
        english = kovqttest::stillPicture(window);
        EXPECT_TRUE(kovqttest::saveScreenshot(english, "language-english"));
        german = switchLanguage(window, english, "l", "d");
        EXPECT_TRUE(kovqttest::saveScreenshot(german, "language-german"));
        // The menu is "&Sprache" now.
        again = switchLanguage(window, german, "s", "e");
        EXPECT_TRUE(kovqttest::saveScreenshot(again, "language-english-again"));
    }
    if (pid > 0)
        (void)::kill(pid, SIGTERM);
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(started) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(english.isNull());
    ASSERT_FALSE(german.isNull()) << "the menu bar did not change to German";
    ASSERT_FALSE(again.isNull()) << "the menu bar did not change back to English";
    for (const QRect& part : {cMenuBar, cDocument}) {
        SCOPED_TRACE(part.y());
        EXPECT_NE(english.copy(part), german.copy(part));
        EXPECT_EQ(english.copy(part), again.copy(part));
    }
    EXPECT_EQ(err.find("Unable to read translation file"), std::string::npos) << err;
}

/// The tree dock on the 1280 x 1024 screen, below its title bar.
const QRect cTree(0, 40, 250, 400);

TEST_F(cLanguageGuiXvfb, TheChipDocumentStatusAndDialogsFollowTheLanguage) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    // Opens a chip's document, programs it and reports what the document, the status form
    // and the language selection hold.
    kovtest::writeFile(dir.path("in.hex"), ":0400000001020304F2\n:00000001FF\n");
    kovtest::writeFile(
        dir.path("gui.ksl"),
        "Model language(\"language\");\n"
        "print(\"[gui] language \" + language.language);\n"
        + std::string(cOpenChipDocument) +
        "job.sState = \"\";\n"
        // An empty Flash is refused: an image first.
        "loadFile(\"DocMgr.\" + key + \".Buffer.Flash\", \"" + dir.path("in.hex") + "\");\n"
        "job.sAction = \"program\";\n"
        "w = 0;\n"
        "while (job.sState != \"done\" && job.sState != \"failed\" && w < 2400) {\n"
        "    pause(50); w = w + 1;\n"
        "}\n"
        "print(\"[gui] heading \" + job.sChip);\n"
        "Model status(\"DocMgrUI\");\n"
        "string last = status.sLastAction;\n"
        "print(\"[gui] last action \" + last);\n"
        "pause(240000);\nexit(0, \"[gui] end\");\n");
    FILE* const host = startHost(dir, bin);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const pid_t pid = hostPid(out);
    const std::string language = out.waitForLine("[gui] language ");
    const std::string heading = out.waitForLine("[gui] heading ");
    const std::string lastAction = out.waitForLine("[gui] last action ");
    std::string window;
    if (!lastAction.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 60);
    QImage treeBefore, treeAfter;
    std::string germanDialog;
    if (!window.empty() && kovqttest::noHostPopup()) {
        const QImage english = kovqttest::stillPicture(window);
        EXPECT_TRUE(kovqttest::saveScreenshot(english, "document-english"));
        // The tree: "Flash" open, its second maker chosen; each step shows before the next.
        (void)kovqttest::hostShell(kovqttest::clickCommand(window, 40, 60));
        QImage tree = kovqttest::pictureAfterChange(window, english.copy(cTree), cTree);
        for (const char* key : {"Right", "Down", "Down"}) {
            if (tree.isNull())
                break;
            (void)kovqttest::hostShell("xdotool windowfocus --sync " + window +
                                       " key --clearmodifiers " + key);
            tree = kovqttest::pictureAfterChange(window, tree, cTree);
        }
        treeBefore = tree;
        const QImage german = switchLanguage(window, english, "l", "d");
        treeAfter = german.copy(cTree);
        EXPECT_TRUE(kovqttest::saveScreenshot(german, "document-german"));
        // "Geräte" > "Geräte suchen...": the dialog's title in German.
        germanDialog = kovqttest::windowOpenedBy(kovqttest::titled("^Ger\u00e4te suchen$"), [&] {
            (void)chooseFromMenu(window, "g", "Return"); // its first entry
        });
        if (!germanDialog.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(germanDialog),
                                                  "search-devices-german"));
        }
    }
    if (pid > 0)
        (void)::kill(pid, SIGTERM);
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    // English is the language at the first start: its menu entry is ticked.
    EXPECT_NE(language.find("[gui] language gui/lang/en.lng"), std::string::npos)
        << out.text << err;
    EXPECT_NE(heading.find("[gui] heading Acme AF29L010 DIP32: 64 MiB, erased to 0xFF."),
              std::string::npos)
        << out.text << err;
    EXPECT_NE(lastAction.find("[gui] last action Program: passed"), std::string::npos)
        << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(treeBefore.isNull()) << "the tree did not follow the clicks and keys";
    EXPECT_EQ(treeBefore, treeAfter) << "the device tree changed over the language switch";
    EXPECT_FALSE(germanDialog.empty()) << "no window titled \"Ger\u00e4te suchen\"";
}

/// What a window of the German host shows, opened from the main window by keys.
struct cGermanWindow {
    const char* name;   // of the screenshot
    const char* title;  // the window's German title (a regular expression)
    const char* opened; // the keys: a menu's underlined letter, then its entries
    const char* inside; // keys for the window before its screenshot (none when empty)
};

// With German chosen, every window the host shows speaks German: the log's lines, the form
// designer and Qt's own file dialog (from Qt's catalogue), the About box, the help and the
// remote-control help, the export dialog with its more options, the serial numbers, the script
// dialogs, the gang setup and the quit question. Each window is found by its German title and
// photographed.
TEST_F(cLanguageGuiXvfb, WithGermanChosenEveryWindowSpeaksGerman) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    // German, a chip's document, a program that fails (empty Flash) and a read that passes.
    kovtest::writeFile(
        dir.path("gui.ksl"),
        "Model language(\"language\");\n"
        "language.language = \"gui/lang/de.lng\";\n"
        + std::string(cOpenChipDocument) +
        "int step = 0;\n"
        "while (step < 2) {\n"
        "    job.sState = \"\";\n"
        "    if (step == 0) job.sAction = \"program\"; else job.sAction = \"read\";\n"
        "    w = 0;\n"
        "    while (job.sState != \"done\" && job.sState != \"failed\" && w < 2400) {\n"
        "        pause(50); w = w + 1;\n"
        "    }\n"
        "    step = step + 1;\n"
        "}\n"
        "print(\"[gui] ready \" + job.sState);\n"
        "pause(240000);\nexit(0, \"[gui] end\");\n");
    FILE* const host = startHost(dir, bin);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const pid_t pid = hostPid(out);
    const std::string ready = out.waitForLine("[gui] ready ");
    std::string window;
    if (!ready.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 60);
    const cGermanWindow windows[] = {
        {"german-formdesigner", "^Formular-Designer \\(unbenannt\\)$",
         "w Up sleep 0.5 key Right sleep 0.5 key Return", ""},
        {"german-filedialog", "^Ein Formular w\u00e4hlen$", "", ""}, // F3 in the designer
        {"german-about", "^\u00dcber$", "h b", ""},
        {"german-help", "^Quillon-Hilfe$", "h h", ""},
        {"german-remotehelp", "^Fernsteuerung per Skript$", "h f", ""},
        {"german-export", "^Projekt exportieren$", "o e", "alt+w"}, // with more options
        {"german-serials", "^Seriennummern$", "o s", ""},
        {"german-scripts", "^Skripte verwalten$", "w v", ""},
        {"german-autostart", "^Autostart-Skript$", "w w", ""},
        {"german-gang", "^Gang-Einrichtung$", "g g", ""},
        {"german-quit", "^Einstellungen speichern$", "", ""}, // Ctrl+Q
    };
    std::vector<std::string> missing;
    if (!window.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "german-log"));
        std::string designer;
        for (const cGermanWindow& w : windows) {
            SCOPED_TRACE(w.name);
            const std::string opened = w.opened;
            if (opened.empty() && designer.empty())
                (void)kovqttest::hostShell("xdotool windowfocus --sync " + window +
                                           " key --clearmodifiers ctrl+q");
            else if (opened.empty())
                (void)kovqttest::hostShell("xdotool windowfocus --sync " + designer +
                                           " key --clearmodifiers F3");
            else
                (void)chooseFromMenu(window, opened.substr(0, 1), opened.substr(2));
            const std::string shown = kovqttest::findWindowMatching(w.title, 30);
            if (shown.empty()) {
                missing.push_back(w.title);
                continue;
            }
            if (*w.inside != '\0')
                (void)kovqttest::hostShell("xdotool windowfocus --sync " + shown +
                                           " key --clearmodifiers " + w.inside);
            // Once the window has painted itself and stands still.
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(shown), w.name));
            if (std::string(w.name) == "german-formdesigner") {
                designer = shown;
            } else if (std::string(w.name) == "german-help") {
                // The viewer is a process of its own: ended by its id.
                const std::string viewer = kovqttest::hostShell("xdotool getwindowpid " + shown);
                if (!viewer.empty())
                    (void)::kill(static_cast<pid_t>(std::stol(viewer)), SIGTERM);
            } else {
                if (std::string(w.name) == "german-filedialog")
                    designer.clear(); // the next one without keys is the quit question
                (void)kovqttest::hostShell("xdotool windowfocus --sync " + shown +
                                           " key --clearmodifiers Escape");
                EXPECT_TRUE(kovqttest::windowGone(shown)) << w.title;
            }
        }
    }
    if (pid > 0)
        (void)::kill(pid, SIGTERM);
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(ready.find("[gui] ready done"), std::string::npos) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_TRUE(missing.empty()) << "no window titled " << ::testing::PrintToString(missing)
                                 << "; windows: "
                                 << kovqttest::hostShell("xdotool search --onlyvisible --name . "
                                                         "getwindowname %@ 2>/dev/null");
}

/// The names of the files below folder, relative to it, in order.
std::set<std::string> filesBelow(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(std::filesystem::relative(entry.path(), folder).string());
    return names;
}

// Another user's folder as the current one: the settings file and the locale file planted
// there are not read, and the run leaves nothing there.
TEST_F(cLanguageGuiXvfb, TheFolderOfAnotherUserGivesNeitherSettingsNorTexts) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    kovtest::cTempDir dir;
    const std::string foreign = dir.path("foreign");
    std::filesystem::create_directories(foreign + "/gui/lang");
    const std::string marker = dir.path("marker.txt");
    kovtest::writeFile(foreign + "/auto.ksl", "Model files(\"lcFileJournal\");\n"
                                              "files.setFilename = \"" + marker + "\";\n"
                                              "files.enable = true;\n"
                                              "print(\"[auto] the planted script ran\");\n");
    kovtest::writeFile(
        foreign + "/kovqthost-settings.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<Settings>\n"
        "<scriptKit ContextType=\"Section\"><AutoStartScriptFullPath Type=\"UCString\">" +
            foreign + "/auto.ksl</AutoStartScriptFullPath></scriptKit>\n"
            "<KQ4LanguagePick ContextType=\"Section\"><Language Type=\"UCString\">"
            "gui/lang/de.lng</Language></KQ4LanguagePick>\n</Settings>\n");
    kovtest::writeFile(foreign + "/gui/lang/de.lng",
                       "Name = \"Deutsch\"\n\"Quillon\" = \"Planted title\"\n");
    const std::set<std::string> planted = filesBelow(foreign);
    const std::string settings = kovtest::readFile(foreign + "/kovqthost-settings.xml");
    for (const std::string& name : planted)
        ASSERT_EQ(::chown((foreign + "/" + name).c_str(), 65534, 65534), 0) << name;
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    // The script switches to German as the Language menu does, then waits until the menu
    // switches back to English.
    kovtest::writeFile(dir.path("foreign.ksl"), R"KSL(Model lang("language");
string current() {
    return lang.language;
}
lang.language = "gui/lang/de.lng";
print("[foreign] started");
int waited = 0;
while (current() != "gui/lang/en.lng" && waited < 4800) {
    pause(50);
    waited = waited + 1;
}
exit(0, "[foreign] end");
)KSL");
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    // The host's configuration and home are the test's own.
    FILE* const host = ::popen(
        ("cd '" + foreign + "' && XDG_CONFIG_HOME='" + dir.path("config") + "' HOME='" +
         dir.path("home") + "' sh -c 'echo \"[pid] $$\"; exec timeout 300 \"$0\" "
         "--debug-terminal --script \"$1\" \"$2\"' '" + program + "' '" + dir.path("foreign.ksl") +
         "' '" + bin + "/gui/app.xml' 2>'" + dir.path("stderr.txt") + "'")
            .c_str(),
        "r");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string pidLine = out.waitForLine("[pid] ");
    const pid_t pid = pidLine.empty() ? 0 : static_cast<pid_t>(std::stol(pidLine.substr(6)));
    const bool started = out.waitFor("[foreign] started");
    std::string window;
    bool ended = false;
    if (started)
        window = kovqttest::findWindowMatching("^Quillon$", 60);
    if (!window.empty()) {
        // The splash screen closes once the window is ready; then the German window stands.
        EXPECT_TRUE(kovqttest::noHostPopup());
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "foreign-folder"));
        // The installed German menu "&Sprache" leads back to English, which ends the script.
        EXPECT_TRUE(chooseFromMenu(window, "s", "e"));
        ended = out.waitFor("[foreign] end");
    }
    if (!ended && pid > 0)
        (void)::kill(pid, SIGTERM);
    while (out.waitFor("\n")) {
    }
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(started) << out.text << err;
    EXPECT_FALSE(window.empty()) << "windows: "
                                 << kovqttest::hostShell("xdotool search --onlyvisible --name . "
                                                         "getwindowname %@ 2>/dev/null");
    EXPECT_TRUE(ended) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
    EXPECT_EQ(kovtest::readFile(marker), "<missing>");
    EXPECT_EQ(out.text.find("Planted"), std::string::npos) << out.text;
    // Nothing left in the folder, the planted settings as they were; the settings went to the
    // test's configuration folder.
    EXPECT_EQ(filesBelow(foreign), planted);
    EXPECT_EQ(kovtest::readFile(foreign + "/kovqthost-settings.xml"), settings);
    EXPECT_NE(kovtest::readFile(dir.path("config/kovqthost/kovqthost-settings.xml")).find(
                  "<Settings>"),
              std::string::npos);
}

} // namespace
