// The Qt host on its GUI configuration with the tests' walk component, on a real X server:
// with a chip's document open, the walk opens every menu, submenu, dialog and pop-up menu of
// the running GUI in German and then in English, the form designer's included, and checks each
// where it shows: access keys, and no text that the German locale translates shown as its
// English key. On the way it loads a file with a record cut short into the document, so that
// the error box with the reader's reason is checked too. Each window's picture is saved as
// walk-<language>-<n>.png.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "chipdocumentscript.h"

#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cGuiWalkXvfb = kq4apptest::cAppTest;

/// The lines of text that start with prefix.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

TEST_F(cGuiWalkXvfb, EveryMenuDialogAndPopupHasItsKeysAndSpeaksGerman) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    // A chip's document with an image, so that its views and their pop-ups show, then the walk.
    kovtest::writeFile(dir.path("in.hex"), ":0400000001020304F2\n:00000001FF\n");
    // The file the walk loads through a document's pop-up: its record is cut short.
    kovtest::writeFile(dir.path("cut.hex"), ":1000000001020304F2\n");
    kovtest::writeFile(dir.path("gui.ksl"),
                       "Model language(\"language\");\n"
                       "language.language = \"gui/lang/de.lng\";\n" +
                           std::string(klangtest::cOpenChipDocument) +
                           "loadFile(\"DocMgr.\" + key + \".Buffer.Flash\", \"" +
                           dir.path("in.hex") +
                           "\");\n"
                           "Model walk(\"GuiWalk\");\n"
                           "walk.iWalk = 1;\n"
                           "w = 0;\n"
                           "while (walk.iWalk != 2 && w < 6000) { pause(100); w = w + 1; }\n"
                           "exit(0, \"[gui] end\");\n");
    FILE* const host = kovqttest::startQtHost(
        dir, program, dir.path("gui.ksl"), 900, {},
        "KOV_WALK_LOCALE='" + bin + "/gui/lang/de.lng' KOV_WALK_SWITCH_TO='" + bin +
            "/gui/lang/en.lng' KOV_WALK_LOAD='" + dir.path("cut.hex") + "' KOV_SCREENSHOT_DIR='" +
            kovqttest::screenshotDir() + "'",
        "walkgui/app.xml");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ended = out.waitFor("[walk] end");
    (void)out.waitFor("[gui] end");
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(ended) << out.text << err;
    EXPECT_TRUE(linesStartingWith(out.text, "[walk] fault ").empty()) << out.text;
    // The walk reached the menus, dialogs and pop-ups of the main window, the documents, the
    // log and the form designer in both languages.
    std::string checked;
    for (const std::string& line : linesStartingWith(out.text, "[walk] checked "))
        checked += line + "\n";
    for (const char* window :
         {"Deutsch menu Werkzeuge", "Deutsch window \"Ger\u00e4te suchen\"",
          "Deutsch window \"Gang-Einrichtung\"", "Deutsch window \"\u00dcber\"",
          "Deutsch window \"Formular-Designer", "Deutsch menu Einsetzen (Alt+Buchstabe)",
          "Deutsch window \"Ein Formular w\u00e4hlen\"",
          "Deutsch pop-up of cQHexViewElementWidget \"flashHex\" > menu Flash",
          "Deutsch window \"Gehe zu Adresse\"", "Deutsch window \"Ein Problem ist aufgetreten!\"",
          "Deutsch window \"Flash speichern unter...\"",
          "Deutsch pop-up of kq4msgpane::cMessageViewWidget", "English menu Tools",
          "English window \"Search devices\"", "English window \"Form designer",
          "English window \"Go to address\"", "English main window after"})
        EXPECT_NE(checked.find(window), std::string::npos) << window << "\n" << out.text;
}

} // namespace
