// The property table's widgets on a real X server: the Qt host runs the tests' component,
// whose window shows the properties of a push button; xdotool opens the integer choice page
// of "FontSize" and then the binding line of "Label", types a binding and applies it
// (screenshots of the table, the open choice page and the open binding line).
#include "../../gui/guitest.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/testpaths.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>

namespace {

/// Runs a shell command line and returns its standard output without the last line feed.
std::string runTableShell(const std::string& commandLine) {
    std::string out = kovtest::runProgram(commandLine).output;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

/// The host's report lines, read from its standard output as they come.
class cTableHostOutput {
public:
    explicit cTableHostOutput(FILE* pipe) : mPipe(pipe) {}
    /// Reads until a line holding marker (true, the line in last) or the end of the output.
    bool waitFor(const std::string& marker) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, mPipe) != nullptr) {
            text += buffer;
            if (std::string(buffer).find(marker) != std::string::npos) {
                last = buffer;
                return true;
            }
        }
        return false;
    }
    std::string text;
    std::string last;

private:
    FILE* mPipe;
};

/// Saves what the screen shows of the X window as name.
bool tableScreenshot(const std::string& window, const std::string& name) {
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(static_cast<WId>(std::stoull(window)))
                             .toImage();
    return kovqttest::saveScreenshot(image, name);
}

TEST(FormDesignerPropertyTableXvfb, OpensTheIntegerChoiceAndTheBindingLineInTheQtHost) {
    kovtest::cTempDir dir;
    kovtest::writeFile(
        dir.path("app.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
        "<AppConfig><Global><Version Type=\"AsciiString\">v1.0</Version></Global>"
        "<StartUp><Modules><AppComponent><FileName Type=\"UCString\">"
        "KQ4PropertyTableTestComponent</FileName><ModuleContext Type=\"AsciiString\">"
        "propertytable</ModuleContext><Type Type=\"AsciiString\">DirectUI</Type>"
        "<ModuleParameter ContextType=\"ModuleSpecific\"></ModuleParameter></AppComponent>"
        "</Modules></StartUp><Application ContextType=\"AppSpecific\"></Application>"
        "</AppConfig>\n");
    const std::string errFile = dir.path("stderr.txt");
    FILE* const host =
        ::popen(("XDG_CONFIG_HOME='" + dir.path("config") + "' timeout 60 '" +
                 std::string(KOV_QTHOST) + "' '" + dir.path("app.xml") + "' 2>'" + errFile + "'")
                    .c_str(),
                "r");
    ASSERT_NE(host, nullptr);
    cTableHostOutput out(host);
    const bool shown = out.waitFor("[propertytable] shown");
    std::smatch where;
    const bool placed =
        shown &&
        std::regex_search(out.last, where,
                          std::regex("FontSize=(-?\\d+),(-?\\d+) Label=(-?\\d+),(-?\\d+)"));
    std::string window;
    bool choiceOpen = false;
    bool lineOpen = false;
    bool applied = false;
    if (placed) {
        window = runTableShell("timeout 30 xdotool search --sync --onlyvisible --name "
                               "'^PushButton Properties$' | head -n 1");
    }
    if (!window.empty()) {
        EXPECT_TRUE(tableScreenshot(window, "formdesigner-propertytable"));
        const std::string focus = "xdotool windowfocus --sync " + window + " ";
        (void)runTableShell(focus + "mousemove --sync " + where[1].str() + " " + where[2].str() +
                            " click 1");
        choiceOpen = out.waitFor("[propertytable] FontSize page 2");
        if (choiceOpen) {
            EXPECT_TRUE(tableScreenshot(window, "formdesigner-propertytable-integer-choice"));
        }
        (void)runTableShell(focus + "mousemove --sync " + where[3].str() + " " + where[4].str() +
                            " click 1");
        lineOpen = out.waitFor("[propertytable] Label binding page 1");
        if (lineOpen) {
            (void)runTableShell(focus + "type --delay 20 'data.Settings.Port'");
            (void)runTableShell(focus + "key Return");
            applied = out.waitFor("[propertytable] changed");
            EXPECT_NE(out.last.find("changed data.Settings.Port"), std::string::npos) << out.last;
            EXPECT_TRUE(tableScreenshot(window, "formdesigner-propertytable-binding-line"));
        }
        (void)runTableShell(focus + "key Escape");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(errFile);
    ASSERT_TRUE(placed) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_TRUE(choiceOpen) << out.text << err;
    EXPECT_TRUE(lineOpen) << out.text << err;
    EXPECT_TRUE(applied) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
