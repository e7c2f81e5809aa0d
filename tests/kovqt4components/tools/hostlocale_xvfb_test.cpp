// The Qt host in every locale a user may have (none, C.UTF-8, a UTF-8 locale that is named
// but not installed): it reads its configuration and script from a folder whose name is not
// ASCII, writes its debug log there and names them as they are; on its GUI configuration,
// switched to German by its script, its menus are German in each locale and look the same
// (the "Geräte" menu opens by its German accelerator; screenshots show it). The form
// designer's file dialogs load a form from that folder and save it there.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "../../support/textorder.h"
#include "toolshost.h"

#include <QImage>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using cHostLocaleXvfb = kq4apptest::cAppTest;

TEST_F(cHostLocaleXvfb, FilesInAFolderWithANonAsciiNameInEveryLocale) {
    kovtest::cTempDir dir;
    const std::string folder = kovtest::cNonAsciiFolder;
    std::filesystem::create_directory(dir.path(folder));
    kovtest::writeFile(dir.path(folder + "/app.xml"), kovtest::readFile(KOV_HOST_EXAMPLE));
    kovtest::writeFile(dir.path(folder + "/teil.ksl"), "int x = 0;\n");
    kovtest::writeFile(dir.path(folder + "/job.ksl"), "#include \"teil.ksl\"\nint y = 1 / x;\n");
    for (const char* locale : kovtest::cUserLocales) {
        SCOPED_TRACE(locale);
        std::filesystem::remove(dir.path(folder + "/dbg.log"));
        const kovtest::cProgramRun run = kovtest::runProgram(
            "cd '" + dir.root() + "' && " + locale + " QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" +
            dir.path("config") + "' timeout 120 '" + KOV_QTHOST + "' --debug-log " + folder +
            "/dbg.log --script " + folder + "/job.ksl " + folder + "/app.xml");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(kovtest::inOrder(run.output,
                                     {"kovqthost: debug output in " + folder + "/dbg.log\n",
                                      "kovqthost: configuration " + folder + "/app.xml\n",
                                      "kovqthost: script " + folder + "/job.ksl failed: ",
                                      "Division by zero"}))
            << run.output;
        EXPECT_NE(kovtest::readFile(dir.path(folder + "/dbg.log")).find(".cpp:"),
                  std::string::npos);
    }
}

TEST_F(cHostLocaleXvfb, TheGermanMenusInEveryLocale) {
    std::vector<QImage> menus;
    int run = 0;
    for (const char* locale : kovtest::cUserLocales) {
        SCOPED_TRACE(locale);
        kovtest::cTempDir dir;
        kovtest::writeFile(dir.path("german.ksl"), "Model language(\"language\");\n"
                                                   "language.language = \"gui/lang/de.lng\";\n"
                                                   "print(\"[locale] \" + language.language);\n"
                                                   "pause(240000);\n");
        kovtoolstest::cToolsHost host(dir, "german.ksl", {}, locale);
        ASSERT_TRUE(host.started("[locale] gui/lang/de.lng")) << host.report();
        const std::string window = kovqttest::findWindowMatching("^Quillon$", 60);
        ASSERT_FALSE(window.empty()) << host.report();
        ASSERT_TRUE(kovqttest::noHostPopup()) << host.report();
        // "&Geräte": only the German menu bar has an entry on Alt+G.
        const std::string menu = kovtoolstest::popupOf("xdotool windowfocus --sync " + window +
                                                       " key --clearmodifiers alt+g");
        ASSERT_FALSE(menu.empty()) << "no menu on Alt+G: " << host.report();
        const QImage picture = kovqttest::stillPicture(menu);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)),
                                              "locale-german-menu-" + std::to_string(run++)));
        (void)kovqttest::hostShell("xdotool key --clearmodifiers Escape");
        menus.push_back(picture);
    }
    ASSERT_EQ(menus.size(), std::size(kovtest::cUserLocales));
    for (const QImage& menu : menus) {
        EXPECT_FALSE(menu.isNull());
        EXPECT_EQ(menu, menus.front()) << "the German menu differs between locales";
    }
}

/// The number of elements a form file holds.
long elementsOf(const std::string& form) {
    const std::string tag = "<Element ContextType=";
    long count = 0;
    for (std::size_t at = form.find(tag); at != std::string::npos; at = form.find(tag, at + 1))
        ++count;
    return count;
}

/// The German keyboard layout while it lives: its keys hold the umlauts, which xdotool would
/// otherwise map to a spare key for each one it types, a change the host may see too late
/// (the letter is lost).
class cGermanKeyboard {
public:
    cGermanKeyboard() { (void)kovqttest::hostShell("setxkbmap de"); }
    ~cGermanKeyboard() { (void)kovqttest::hostShell("setxkbmap us"); }
    cGermanKeyboard(const cGermanKeyboard&) = delete;
    cGermanKeyboard& operator=(const cGermanKeyboard&) = delete;
};

/// Opens the file dialog titled title from the editor's File menu (keys choose its entry: the
/// F-keys of the entries may go to the layout tree, which edits its item on F2), types path
/// there (as UTF-8, whatever the test's locale) and takes it; false when the dialog does not
/// come or stays.
bool throughFileDialog(const std::string& editor, const std::string& keys,
                       const std::string& title, const std::string& path) {
    const std::string key = title.substr(0, title.find(' '));
    // The menu bar's "File" at the editor's top left, once the editor has painted what it
    // did before.
    (void)kovqttest::stillPicture(editor);
    if (kovtoolstest::popupOf(kovqttest::clickCommand(editor, 20, 8)).empty()) {
        ADD_FAILURE() << "no File menu for \"" << title << "\"";
        (void)kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)),
                                        "locale-designer-" + key + "-no-menu");
        return false;
    }
    (void)kovqttest::hostShell("xdotool key --clearmodifiers " + keys);
    const std::string dialog = kovqttest::findWindow(title, 30);
    if (dialog.empty()) {
        ADD_FAILURE() << "no window titled \"" << title << "\"";
        (void)kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)),
                                        "locale-designer-" + key + "-no-dialog");
        return false;
    }
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(dialog),
                                          "locale-designer-" + key + "-dialog"));
    // Under load the dialog can fill its name field after the path was typed: while it
    // stays, the path is typed again, three times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        kovtoolstest::keyIn(dialog, "ctrl+a");
        (void)kovqttest::hostShell("env LC_ALL=C.UTF-8 xdotool type --delay 40 '" + path +
                                   "' && xdotool key --clearmodifiers Return");
        if (kovqttest::windowGone(dialog, std::chrono::seconds(20)))
            return true;
    }
    ADD_FAILURE() << "the window titled \"" << title << "\" stays";
    (void)kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)),
                                    "locale-designer-" + key + "-dialog-stays");
    return false;
}

TEST_F(cHostLocaleXvfb, TheFormDesignerLoadsAndSavesInAFolderWithANonAsciiName) {
    kovtest::cTempDir dir;
    const std::string folder = dir.path(kovtest::cNonAsciiFolder);
    std::filesystem::create_directory(folder);
    const std::string source =
        kovtest::readFile(std::string(KOV_SHIPPED_FORMS_DIR) + "/forms/edManager/frmDisconnectED.xui");
    ASSERT_GT(elementsOf(source), 0);
    kovtest::writeFile(folder + "/form.xui", source);
    kovtest::writeFile(dir.path("designer.ksl"), "print(\"[designer] started\");\n"
                                                 "pause(600000);\n");
    kovtoolstest::cToolsHost host(dir, "designer.ksl", {}, kovtest::cUserLocales[0]);
    const std::string editor = host.openFormDesigner("[designer] started", "locale-designer-menu");
    ASSERT_FALSE(editor.empty());
    const cGermanKeyboard keyboard;
    // "Load..." by the whole path; "Save as..." under a name of its own beside it, where the
    // dialog starts.
    ASSERT_TRUE(throughFileDialog(editor, "Down Down Return", "Choose a Form",
                                  folder + "/form.xui"))
        << host.report();
    const std::string copy = "kopie-gr\xC3\xBC\xC3\x9F" "e.xui";
    ASSERT_TRUE(
        throughFileDialog(editor, "Down Down Down Return", "Specify a name for the Form", copy))
        << host.report();
    const std::string saved = folder + "/" + copy;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return kovtest::readFile(saved).find("</Form>") != std::string::npos; }, 30000))
        << host.report();
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(editor), "locale-designer"));
    EXPECT_EQ(elementsOf(kovtest::readFile(saved)), elementsOf(source));
}

} // namespace
