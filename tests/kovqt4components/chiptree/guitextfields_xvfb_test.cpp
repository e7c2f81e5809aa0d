// The Qt host on its GUI configuration on a real X server: every shipped form with a text
// field, run by a script on models of its own, keeps what is typed into the field when the
// focus leaves it, also when the form is then left with Escape.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <string>
#include <sys/wait.h>

namespace {

/// A shipped form with a text field: its file below the forms root, its title, the form
/// argument its field is bound through and the field's node in a script model of the test;
/// or, without argument, a form of the application's that the test opens with the main
/// window's menu keys (menu, entry), and the path of the application's node.
struct cTextForm {
    const char* file;
    const char* title;
    const char* parameter;
    const char* node;
    const char* menu = nullptr;
    const char* entry = nullptr;
};

const cTextForm cForms[] = {
    {"serialProviderCtrl/csvSerialConfigDialog.xui", "Serial numbers", "csvSerialCtrl",
     "CSVFileName"},
    {"edManager/frmGangSetup.xui", "Gang setup", "Dialog", "sName"},
    {"DocMgr/exportProject.xui", "Export project", "Ctrl", "ExportFileName"},
    // The device manager's own, whose model its connect script makes: Devices › Connect
    // manually...
    {"progUnits/connectScripts/ConnectManually.xui", "Connect a device manually", "",
     "ProgUnitMgr.Ctrl.ConnectScriptsSettings.ConnectManually.sAddress", "d", "c"},
};

/// The script: a model "F<i>" per form of the test's models with the field's node (a string
/// node named as its variable), each form run in turn; "[gui] form <i>" once it is shown,
/// "[gui] form <i> closed: <text> (<close code>)" after it. For a form of the application:
/// "[gui] form <i>" when the test may open it, "[gui] form <i> closed: <text> (menu)" once its
/// node holds the text typed (bounded wait; the node is read only once it exists, which the
/// script behind the menu entry makes after its sub-model).
std::string script() {
    // The forms come once the main window is there (its status dock's model).
    std::string text = "int waited = 0;\n"
                       "bool windowThere() { Model d(\"MainWindow.DockWidgets.Window1\"); "
                       "return d.isModel(); }\n"
                       "while (!windowThere() && waited < 1200) { pause(50); waited = waited + 1; }\n";
    for (std::size_t i = 0; i < std::size(cForms); ++i) {
        const std::string n = std::to_string(i);
        const std::string node = cForms[i].node;
        const std::size_t dot = node.rfind('.');
        if (cForms[i].menu != nullptr) {
            const std::string wanted = "typed " + n;
            text += "print(\"[gui] form " + n + "\");\nstring typed" + n + " = \"\";\nwaited = 0;\n" +
                    "while (typed" + n + " != \"" + wanted + "\" && waited < 2400) {\n" +
                    "    pause(50);\n    waited = waited + 1;\n    Model m" + n + "(\"" +
                    node.substr(0, dot) + "\");\n    if (m" + n + ".isModel()) if (m" + n + ".isModel(\"" +
                    node.substr(dot + 1) + "\")) typed" + n +
                    " = m" + n + "." + node.substr(dot + 1) + ";\n}\n" + "print(\"[gui] form " +
                    n + " closed: \", typed" + n + ", \" (menu)\");\n";
            continue;
        }
        // The node's name is the variable's: the fields' names differ.
        text += "Form f" + n + ";\nf" + n + ".loadFromFile(\"" + cForms[i].file + "\");\n" +
                "newModel(\"F" + n + "\");\nStringModel " + node + "(\"\");\ncloseModel();\n" +
                "f" + n + ".setParameter(\"" + cForms[i].parameter + "\", \"F" + n + "\");\n" +
                "print(\"[gui] form " + n + "\");\nint code" + n + " = f" + n + ".exec();\n" +
                "string typed" + n + " = " + node + ";\nprint(\"[gui] form " + n + " closed: \", typed" +
                n + ", \" (\", code" + n + ", \")\");\n";
    }
    text += "exit(0, \"[gui] end\");\n";
    return text;
}

using cGuiTextFieldsXvfb = kq4apptest::cAppTest;

TEST_F(cGuiTextFieldsXvfb, EveryShippedFormKeepsTheTypedTextWhenTheFocusLeavesTheField) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    kovtest::writeFile(dir.path("gui.ksl"), script());
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::vector<std::string> closed;
    for (std::size_t i = 0; i < std::size(cForms); ++i) {
        SCOPED_TRACE(cForms[i].file);
        const std::string n = std::to_string(i);
        if (!out.waitFor("[gui] form " + n))
            break;
        if (cForms[i].menu != nullptr) {
            // The entry's key goes to the menu once it shows.
            const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
            if (!kovqttest::openHostMenu(window, std::string("alt+") + cForms[i].menu).empty())
                (void)kovqttest::hostShell(std::string("xdotool key --clearmodifiers ") +
                                           cForms[i].entry);
        }
        const std::string form = kovqttest::findWindow(cForms[i].title, 30);
        if (form.empty()) {
            ADD_FAILURE() << "no window \"" << cForms[i].title << "\"";
            break;
        }
        // The field is the first that takes the focus (the other elements of the test's forms
        // have no node); what it holds is replaced.
        kovqttest::keys(form, {"ctrl+a"});
        (void)kovqttest::hostShell("xdotool windowfocus --sync " + form +
                                   " type --delay 20 'typed " + n + "'");
        kovqttest::keys(form, {"Tab"});
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(form),
                                              "textfield-form-" + n));
        kovqttest::keys(form, {"Escape"});
        closed.push_back(out.waitForLine("[gui] form " + n + " closed"));
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_EQ(closed.size(), std::size(cForms)) << out.text << err;
    for (std::size_t i = 0; i < std::size(cForms); ++i) {
        SCOPED_TRACE(cForms[i].file);
        // Escape rejects the form: close code 0.
        EXPECT_EQ(closed[i], "[gui] form " + std::to_string(i) + " closed: typed " +
                                 std::to_string(i) + (cForms[i].menu ? " (menu)\n" : " (0)\n"));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
