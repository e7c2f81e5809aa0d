// The Qt host's main window end to end, offscreen: a demo document opened by a script shows
// its form as an MDI document (scripts see it in the control model "MainWindow"), the window
// options, and the geometry kept in the host's own settings file.
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/testpaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using cRun = kovtest::cProgramRun;

std::string quoted(const std::string& path) { return "'" + path + "'"; }

/// A working folder with a copy of the chip database whose demo chip form uses the tests'
/// label leaf (in place of the label plug-in), the job's configuration on it with the leaf
/// and the form argument "log", and a settings folder of its own. The device manager's
/// known-devices form cannot be deployed yet (a "Pane" of elements no plug-in provides):
/// the host skips that step.
class cQtHostWindowTest : public ::testing::Test {
protected:
    cQtHostWindowTest() {
        std::filesystem::copy(KOV_CHIPDB_DIR, dir.path("db"),
                              std::filesystem::copy_options::recursive);
        const std::string form = dir.path("db/shared/DemoChip.xui");
        kovtest::writeFile(form, std::regex_replace(kovtest::readFile(form),
                                                    std::regex("ContextType=\"Label\""),
                                                    "ContextType=\"TestLabel\""));
        std::string config = kovtest::readFile(std::string(KOV_JOB_DIR) + "/app.xml");
        const std::string root = "<DBRoot Type=\"UCString\">db</DBRoot>";
        config.replace(config.find(root), root.size(),
                       "<DBRoot Type=\"UCString\">" + dir.path("db") + "</DBRoot>");
        // The form's buttons, progress bar, LEDs and hex views come from the view plug-ins.
        for (const char* plugIn : {"KovTestLeaf", "KPQtKMVPushButton", "KPQtKMVProgress",
                                   "KPQtKMVLamp", "q4HexPane", "KPQtKMVIntField"})
            config.insert(config.find("</Modules>"),
                          std::string("<AppComponent><FileName Type=\"UCString\">") + plugIn +
                              "</FileName><Type Type=\"AsciiString\">KMVAView</Type>"
                              "<ModuleParameter ContextType=\"ModuleSpecific\"></ModuleParameter>"
                              "</AppComponent>");
        const std::string application = "<Application ContextType=\"AppSpecific\">";
        config.insert(config.find(application) + application.size(),
                      "<uiParameters ContextType=\"List\"><Parameter Type=\"AsciiString\">"
                      "log:lcJournal/lcJournal</Parameter></uiParameters>");
        kovtest::writeFile(dir.path("app.xml"), config);
        std::filesystem::create_directories(dir.path("config"));
    }

    /// Runs the Qt host with options and a script (its text) on the configuration, in the
    /// program's folder, where the device manager finds its files.
    cRun runHost(const std::string& options, const std::string& script) {
        kovtest::writeFile(dir.path("run.ksl"), script);
        return kovtest::runProgram("cd \"$(dirname " + quoted(KOV_QTHOST) +
                                   ")\" && XDG_CONFIG_HOME=" + quoted(dir.path("config")) + " " +
                                   quoted(KOV_QTHOST) + " --on-error skip " + options +
                                   " --script " + quoted(dir.path("run.ksl")) + " " +
                                   quoted(dir.path("app.xml")));
    }

    std::string settingsFile() { return dir.path("config/kovqthost/window.xml"); }

    kovtest::cTempDir dir;
};

/// Opens the demo chip's document in a script.
std::string openDemoDocument(const std::string& db) {
    return "KovInterface docs(\"DocumentManager\");\n"
           "string key = docs.newDocumentByDevice(\"" +
           db + "/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg\");\n";
}

TEST_F(cQtHostWindowTest, ADemoDocumentShowsItsFormInAnMdiWindow) {
    const cRun run =
        runHost("", openDemoDocument(dir.path("db")) +
                        "bool shown() { Model doc(\"MainWindow.Documents.Document\"); return "
                        "doc.isModel(); }\n"
                        "int waited = 0;\n"
                        "while (!shown() && waited < 400) { pause(50); waited = waited + 1; }\n"
                        "if (!shown()) exit(1, \"no document window\");\n"
                        "Model doc(\"MainWindow.Documents.Document\");\n"
                        "bool visible = doc.Visible;\n"
                        "print(\"document \", key, \" in an MDI window, visible: \", visible);\n"
                        "doc.Visible = false;\n"
                        "visible = doc.Visible;\n"
                        "print(\"visible: \", visible);\n"
                        "docs.closeDocument(key);\n"
                        // Closing the document closes its window.
                        "waited = 0;\n"
                        "while (shown() && waited < 400) { pause(50); waited = waited + 1; }\n"
                        "bool closed = !shown();\n"
                        "print(\"document window closed: \", closed);\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("document window closed: true"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("document document0 in an MDI window, visible: true"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("visible: false"), std::string::npos) << run.output;
}

TEST_F(cQtHostWindowTest, WithoutMdiTheDocumentFormHasNoPlace) {
    // The document script fails where it deploys its form, and the document goes.
    const cRun run = runHost(
        "--mode sdi", openDemoDocument(dir.path("db")) +
                          "bool open() { Model d(\"DocMgr.\" + key); return d.isModel(); }\n"
                          "int waited = 0;\n"
                          "while (open() && waited < 400) { pause(50); waited = waited + 1; }\n"
                          "bool gone = !open();\n"
                          "print(\"document gone: \", gone);\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("KQ4MainWidget is not configured to work as MDI provider!"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("document gone: true"), std::string::npos) << run.output;
}

/// A settings file with the window's geometry.
std::string geometryXml(int x, int y, int w, int h) {
    const auto value = [](const char* label, int v) {
        return std::string("<") + label + " Type=\"Int32\">" + std::to_string(v) + "</" + label +
               ">";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<Settings>"
           "<MainWindow ContextType=\"Geometry\">" +
           value("X", x) + value("Y", y) + value("W", w) + value("H", h) +
           "</MainWindow></Settings>\n";
}

/// The int value of label in the settings text, -1 when missing.
int valueOf(const std::string& text, const char* label) {
    const std::regex pattern(std::string("<") + label + "[^>]*>(-?[0-9]+)<");
    std::smatch match;
    return std::regex_search(text, match, pattern) ? std::stoi(match[1].str()) : -1;
}

TEST_F(cQtHostWindowTest, TheGeometryIsKeptInASettingsFileOfItsOwn) {
    // First run: no file; the window fills the screen, and the file is written at the end.
    cRun run = runHost("", "print(\"first\");");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(settingsFile())) << run.output;
    const std::string first = kovtest::readFile(settingsFile());
    EXPECT_GT(valueOf(first, "W"), 0) << first;
    EXPECT_GT(valueOf(first, "H"), 0) << first;

    // A remembered geometry is applied and kept.
    kovtest::writeFile(settingsFile(), geometryXml(10, 20, 640, 480));
    run = runHost("", "print(\"second\");");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string second = kovtest::readFile(settingsFile());
    EXPECT_EQ(valueOf(second, "X"), 10) << second;
    EXPECT_EQ(valueOf(second, "Y"), 20) << second;
    EXPECT_EQ(valueOf(second, "W"), 640) << second;
    EXPECT_EQ(valueOf(second, "H"), 480) << second;

    // A file without "H" is reported; the window fills the screen again.
    std::string broken = geometryXml(10, 20, 640, 480);
    broken.erase(broken.find("<H "), broken.find("</H>") + 4 - broken.find("<H "));
    kovtest::writeFile(settingsFile(), broken);
    run = runHost("", "print(\"third\");");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("kovqthost: error: "), std::string::npos) << run.output;
    EXPECT_EQ(kovtest::readFile(settingsFile()), first);
}

} // namespace
