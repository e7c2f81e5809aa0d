// The menu dock, model menu and linear dock in the Qt host under Xvfb: kovqthost deploys a
// menu form with a menu dock and a model menu over the dock test component's group into its
// menu bar, a second menu form into the dock, and two dialog forms into an application-wide
// linear dock; xdotool opens the menus while the host's script grows and shrinks the group,
// and screenshots show each step.
#include "docktest.h"
#include "widgetshost.h"

#include <cstdio>

namespace {

using namespace kovviewtest;
using namespace kovqttest;

/// The host's configuration: the dock test component, the plug-ins, the tests' form folder,
/// the argument "dock" on the component's model, and the forms deployed in order.
std::string docksHostConfig() {
    std::vector<std::string> libraries = plugIns();
    libraries.insert(libraries.end(), dockPlugIns().begin(), dockPlugIns().end());
    return widgetsHostConfig("KovDockTestComponent", "docks", libraries, "dock:docks/DockModel",
                             {{"dockmenu.xui", "Docks"},
                              {"dockextra.xui", "Extra"},
                              {"dockpages.xui", "/"},
                              {"dockpageone.xui", "Pages"},
                              {"dockpagetwo.xui", "Pages"}});
}

/// The host's script: once "m1" is hovered the group grows to four items, once "m2" is
/// hovered it shrinks to two, then it waits for "m2" to be chosen; at most 60 s in all.
const char* const docksHostScript = R"(Model dock("DockModel");
int start = msecs();
print("[docks] ready");
string f = dock.focused;
while (f != "m1" && msecs() - start < 60000) { pause(20); f = dock.focused; }
if (f != "m1") exit(1, "[docks] m1 was not hovered");
dock.size = 4;
print("[docks] grown");
while (f != "m2" && msecs() - start < 60000) { pause(20); f = dock.focused; }
if (f != "m2") exit(1, "[docks] m2 was not hovered");
dock.size = 2;
print("[docks] shrunk");
string s = dock.selected;
while (s != "m2" && msecs() - start < 60000) { pause(20); s = dock.selected; }
if (s != "m2") exit(1, "[docks] m2 was not chosen");
print("[docks] chosen ", s);
exit(0);
)";

using DocksHostXvfb = cDockTest;

TEST_F(DocksHostXvfb, XdotoolOpensTheDockedMenusWhileTheGroupGrowsAndShrinks) {
    kovtest::cTempDir dir;
    FILE* const host =
        startWidgetsHost(dir, docksHostConfig(), docksHostScript, 120, "--title DocksHost");
    ASSERT_NE(host, nullptr);
    std::string out;
    const bool ready = readHostUntil(host, "[docks] ready", out);
    const std::string pages = ready ? windowNamed("^Dock Pages$") : std::string();
    const std::string main = ready ? windowNamed("^DocksHost$") : std::string();
    bool checked = false;
    if (!pages.empty() && !main.empty()) {
        checked = true;
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::stillPicture(pages), "docks-host-linear-dock"));
        // The menu "Docks": its title at the menu bar's left. First the dock's sub-menu with
        // the second menu form, then the model menu's items.
        const std::string menu =
            windowOpenedBy(hostMenu(), [&] { (void)hostShell(clickCommand(main, 20, 9)); });
        const std::string dock = menu.empty() ? std::string() : windowOpenedBy(hostMenu(), [] {
            (void)hostShell("xdotool key Down Right");
        });
        ASSERT_FALSE(dock.empty()) << out;
        (void)kovqttest::stillPicture(dock);
        EXPECT_TRUE(kovqttest::saveScreenshot(grabScreen(0), "docks-host-menu-dock"));
        (void)hostShell("xdotool key Escape");
        EXPECT_TRUE(windowGone(dock, std::chrono::seconds(30)));
        (void)hostShell("xdotool key Down");
        EXPECT_TRUE(readHostUntil(host, "[docks] grown", out)) << out;
        (void)kovqttest::stillPicture(menu);
        EXPECT_TRUE(kovqttest::saveScreenshot(grabScreen(0), "docks-host-model-menu-grown"));
        // Past "Nested" to "m2".
        (void)hostShell("xdotool key Down Down");
        EXPECT_TRUE(readHostUntil(host, "[docks] shrunk", out)) << out;
        (void)kovqttest::stillPicture(menu);
        EXPECT_TRUE(kovqttest::saveScreenshot(grabScreen(0), "docks-host-model-menu-shrunk"));
        (void)hostShell("xdotool key Return");
        EXPECT_TRUE(readHostUntil(host, "[docks] chosen m2", out)) << out;
    }
    readHostUntil(host, "\x01", out);
    const int status = ::pclose(host);
    const std::string err = widgetsHostErrors(dir);
    ASSERT_TRUE(ready) << out << err;
    EXPECT_TRUE(checked) << out << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out << err;
}

} // namespace
