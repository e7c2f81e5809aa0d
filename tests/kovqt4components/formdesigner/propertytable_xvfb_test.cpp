// The property table on a real X server: the Qt host runs the tests' component, whose window
// shows the table filled for a push button (topic header rows coloured); xdotool opens the
// integer choice page of "FontSize" and then the binding line of "Label", types a binding
// and applies it, then opens the icon dialog over a generated icon tree (screenshots of the
// table, the open choice page, the open binding line and the icon dialog).
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/testpaths.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>

namespace {

/// A small icon tree below root: png and xpm files in size folders of two categories, and
/// files the dialog does not list. Returns how many png and xpm files find counts.
std::string writeIconTree(const std::string& root) {
    namespace fs = std::filesystem;
    const char* const folders[] = {"apps/16x16", "apps/48x48", "devices/32x32", "devices/small"};
    int colour = 0;
    for (const char* const folder : folders) {
        fs::create_directories(root + "/" + folder);
        for (int i = 0; i < 3; ++i) {
            QImage image(48, 48, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv((colour++ * 37) % 360, 200, 230));
            (void)image.save(
                QString::fromStdString(root + "/" + folder + "/icon" + std::to_string(i) + ".png"),
                "PNG");
        }
    }
    kovtest::writeFile(root + "/apps/48x48/notes.txt", "not an icon");
    return kovqttest::hostShell("find '" + root +
                                "' -type f \\( -name '*.png' -o -name '*.xpm' \\) | wc -l");
}

TEST(FormDesignerPropertyTableXvfb, FillsTheTableOpensItsEditorsAndTheIconDialogInTheQtHost) {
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
    const std::string iconCount = writeIconTree(dir.path("icons"));
    FILE* const host = ::popen(("KOV_TEST_ICON_ROOT='" + dir.path("icons") + "' XDG_CONFIG_HOME='" +
                                dir.path("config") + "' timeout 90 '" + std::string(KOV_QTHOST) +
                                "' '" + dir.path("app.xml") + "' 2>'" + errFile + "'")
                                   .c_str(),
                               "r");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool shown = out.waitFor("[propertytable] shown");
    std::smatch where;
    const bool placed =
        shown && std::regex_search(out.last, where,
                                   std::regex("FontSize=(-?\\d+),(-?\\d+) Label=(-?\\d+),(-?\\d+) "
                                              "Header=(\\d+),(\\d+)"));
    std::string window;
    bool choiceOpen = false;
    bool lineOpen = false;
    bool applied = false;
    bool iconsListed = false;
    QColor headerColour;
    if (placed) {
        window = kovqttest::findWindowMatching("^PushButton Properties$", 30);
    }
    if (!window.empty()) {
        // The window may still be painting under load: grab until the header shows.
        const QPoint header(std::stoi(where[5].str()), std::stoi(where[6].str()));
        QImage table;
        (void)QTest::qWaitFor(
            [&] {
                table = kovqttest::grabScreen(window);
                return table.pixelColor(header) == QColor(210, 230, 230);
            },
            15000);
        headerColour = table.pixelColor(header);
        EXPECT_TRUE(kovqttest::saveScreenshot(table, "formdesigner-propertytable"));
        const std::string focus = "xdotool windowfocus --sync " + window + " ";
        (void)kovqttest::hostShell(focus + "mousemove --sync " + where[1].str() + " " +
                                   where[2].str() + " click 1");
        choiceOpen = out.waitFor("[propertytable] FontSize page 2");
        if (choiceOpen) {
            EXPECT_TRUE(
                kovqttest::screenshotOfWindow(window, "formdesigner-propertytable-integer-choice"));
        }
        (void)kovqttest::hostShell(focus + "mousemove --sync " + where[3].str() + " " +
                                   where[4].str() + " click 1");
        lineOpen = out.waitFor("[propertytable] Label binding page 1");
        if (lineOpen) {
            (void)kovqttest::hostShell(focus + "type --delay 20 'data.Settings.Port'");
            (void)kovqttest::hostShell(focus + "key Return");
            applied = out.waitFor("[propertytable] changed");
            EXPECT_NE(out.last.find("changed data.Settings.Port"), std::string::npos) << out.last;
            EXPECT_TRUE(
                kovqttest::screenshotOfWindow(window, "formdesigner-propertytable-binding-line"));
        }
        (void)kovqttest::hostShell(focus + "key F3");
        iconsListed = out.waitFor("[propertytable] icons");
        const std::string dialog =
            iconsListed ? kovqttest::findWindowMatching("^Choose an icon...$", 30) : std::string();
        if (!dialog.empty()) {
            EXPECT_NE(out.last.find("icons " + iconCount + "\n"), std::string::npos)
                << out.last << " find: " << iconCount;
            QImage icons;
            (void)QTest::qWaitFor(
                [&] {
                    icons = kovqttest::grabScreen(dialog);
                    return !kovqttest::isUniform(icons);
                },
                15000);
            EXPECT_TRUE(kovqttest::saveScreenshot(icons, "formdesigner-icondialog"));
            (void)kovqttest::hostShell("xdotool windowfocus --sync " + dialog + " key Escape");
        }
        (void)kovqttest::hostShell(focus + "key Escape");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(errFile);
    ASSERT_TRUE(placed) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_TRUE(choiceOpen) << out.text << err;
    EXPECT_TRUE(lineOpen) << out.text << err;
    EXPECT_TRUE(applied) << out.text << err;
    EXPECT_EQ(headerColour, QColor(210, 230, 230)) << out.text;
    EXPECT_TRUE(iconsListed) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
