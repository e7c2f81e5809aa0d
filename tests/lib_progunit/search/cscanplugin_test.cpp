// The plug-in scan and the manual connection: what one run of the plug-in scan lists, which
// files it skips, the plug-in without "sltEDInfo", runs after each other, a failing run, and
// the manual item of its top row.
#include "../../support/testpaths.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanmanual.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanplugin.h"
#include "searchtesthelpers.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::text;

/// A plug-in scan over the working folder's plug-in folder, its queue driven by hand.
class cScanPluginTest : public ::testing::Test {
protected:
    cScanPluginTest()
        : top(node.object().root().addRow()), scan(&node, &top, app.componentMgr()) {}

    /// Runs the scan work as the queue would when it is due.
    static void runScanWork() {
        kpi::cWork* work = kovtest::cManualMainQueue::find("plugin scanner");
        ASSERT_NE(work, nullptr);
        ASSERT_TRUE(work->isStarted());
        work->action();
    }
    /// "<name>|<connect script>|<auto-connect script>|<icon kind>" per item, sorted (the
    /// listing order is the file system's).
    std::vector<std::string> found() const {
        std::vector<std::string> out;
        for (unsigned int i = 0; i < scan.items().size(); ++i) {
            const cAbstractEDItem& item = *scan.items()[i];
            const cTreeView::cItem& cell = top.child(i).item(0);
            EXPECT_EQ(scan.itemForRow(top.child(i)), &item);
            const std::string icon = text(cell.pixmap());
            out.push_back(text(item.name()) + "|" + text(item.connectScript()) + "|" +
                          text(item.autoConnectScript()) + "|" +
                          (icon.empty() ? "none" : icon.rfind("/* XPM */", 0) == 0 ? "xpm" : "?"));
            EXPECT_EQ(text(cell.text().key()), text(item.name()));
            EXPECT_TRUE(item.serial().empty() && item.customString().empty());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    /// The number of components the module manager lists.
    unsigned int components() {
        unsigned int n = 0;
        for (const kcs::cManagedComponent* record : app.componentMgr().components())
            n += record ? 1 : 0;
        return n;
    }

    kovtest::cPluginFolder folder;
    kovtest::cManualMainQueue queue;
    kovtest::cUnitMgrTestApp app;
    tTreeViewNode node{"tree"};
    cTreeView::cRow& top;
    cScanPlugin scan;
};

TEST_F(cScanPluginTest, ListsEachPluginWithItsInfoAndUnloadsIt) {
    folder.addBothPlugins();
    // Not taken: a further dot before the extension, other extensions.
    folder.addLibrary(KOV_SEARCH_DEMO_PLUGIN, "liblcUnitDemo.old.so");
    folder.addFile("liblcNoEDInfo.so.1", "");
    folder.addFile("readme.txt", "plug-ins");
    EXPECT_TRUE(scan.isFinished());
    EXPECT_TRUE(scan.isPluginScan());
    EXPECT_FALSE(scan.isNetworkScan());
    kovtest::cDebugCapture capture;
    const unsigned int before = components();
    scan.start();
    EXPECT_FALSE(scan.isFinished());
    EXPECT_TRUE(scan.items().empty());
    runScanWork();
    EXPECT_TRUE(scan.isFinished());
    EXPECT_EQ(kovtest::cManualMainQueue::count("plugin scanner"), 0u);
    EXPECT_EQ(found(),
              (std::vector<std::string>{"Demo programmer device|lcUnitDemo.ksl|lcUnitDemo.ksl|xpm",
                                        "Plug-in without device information.|||none"}));
    EXPECT_TRUE(capture.contains("################### Scanning for ext: .so")) << capture.text();
    EXPECT_TRUE(capture.contains("Invalid plugin: " + folder.plugins() +
                                 "/liblcNoEDInfo.so / missing slot sltEDInfo!"))
        << capture.text();
    EXPECT_FALSE(kovtest::mapsFileBelow(folder.plugins()));
    EXPECT_EQ(components(), before);
}

TEST(cInstallFolderTest, ThePluginScanFindsTheProgramFoldersPluginsFromAnyWorkingFolder) {
    // No installation folder chosen, the working folder elsewhere: the program's folder holds
    // the installation, as the build lays it out ("lib/edPlugins" beside the tests).
    kovtest::cTempDir elsewhere;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.root());
    EXPECT_EQ(kovtest::text(kedm::installFolder()), KOV_UNITMGR_DATA);
    EXPECT_EQ(kovtest::text(kedm::installPath("progUnits/")),
              std::string(KOV_UNITMGR_DATA) + "/progUnits/");
    kovtest::cManualMainQueue queue;
    kovtest::cUnitMgrTestApp app;
    tTreeViewNode node{"tree"};
    cTreeView::cRow& top = node.object().root().addRow();
    cScanPlugin scan(&node, &top, app.componentMgr());
    scan.start();
    kpi::cWork* work = kovtest::cManualMainQueue::find("plugin scanner");
    ASSERT_NE(work, nullptr);
    EXPECT_NO_THROW(work->action());
    std::filesystem::current_path(previous);
    EXPECT_TRUE(scan.isFinished());
    ASSERT_EQ(scan.items().size(), 1u);
    EXPECT_EQ(kovtest::text(scan.items()[0]->name()), "Demo programmer device");
    // The row shows the description in the language of the moment.
    ASSERT_EQ(top.childCount(), 1u);
    EXPECT_EQ(kovtest::shippedGerman(top.child(0).item(0).text()),
              "Demo-Programmierger\xC3\xA4t");
}

TEST_F(cScanPluginTest, EveryStartListsEachPluginOnce) {
    folder.addBothPlugins();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        scan.start();
        runScanWork();
        EXPECT_EQ(scan.items().size(), 2u);
        EXPECT_EQ(top.childCount(), 2u);
    }
    scan.reset();
    EXPECT_TRUE(scan.items().empty());
    EXPECT_EQ(top.childCount(), 0u);
}

TEST_F(cScanPluginTest, AFolderWithoutLibrariesEndsTheRunWithNoItem) {
    folder.addFile("notes.txt", "");
    scan.start();
    runScanWork();
    EXPECT_TRUE(scan.isFinished());
    EXPECT_TRUE(scan.items().empty());
}

TEST_F(cScanPluginTest, AFailingRunEndsFinishedAndDoesNotRunAgain) {
    struct cCase {
        const char* name;
        bool removeFolder;
    };
    const cCase cases[] = {
        {"a file that is no library", false},
        {"no plug-in folder", true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.addFile("libbroken.so", "not a library");
        if (c.removeFolder)
            std::filesystem::remove_all(folder.plugins());
        scan.start();
        kovtest::cDebugCapture capture;
        EXPECT_THROW(runScanWork(), kstd::cAbstractException);
        EXPECT_TRUE(scan.isFinished());
        EXPECT_EQ(kovtest::cManualMainQueue::count("plugin scanner"), 0u);
        EXPECT_TRUE(capture.contains(" (runtime)]: ")) << capture.text(); // the dump
        EXPECT_TRUE(scan.items().empty());
        std::filesystem::create_directories(folder.plugins());
    }
}

TEST_F(cScanPluginTest, ItemsBeforeAFailureStayAndAreNotAddedTwice) {
    folder.addBothPlugins();
    folder.addFile("libbroken.so", "not a library");
    scan.start();
    EXPECT_THROW(runScanWork(), kstd::cAbstractException);
    const unsigned int listed = scan.items().size();
    EXPECT_LE(listed, 2u);
    EXPECT_EQ(top.childCount(), listed);
    for (int pass = 0; pass < 3; ++pass)
        kovtest::cManualMainQueue::process();
    EXPECT_EQ(scan.items().size(), listed);
    EXPECT_TRUE(scan.isFinished());
}

TEST(cScanManualTest, ItsTopRowStandsForTheManualItem) {
    tTreeViewNode node{"tree"};
    cTreeView::cRow& top = node.object().root().addRow();
    cTreeView::cRow& child = top.addRow();
    cScanManual scan(&node, &top);
    scan.start();
    EXPECT_TRUE(scan.isFinished());
    scan.reset();
    EXPECT_TRUE(scan.items().empty());
    ASSERT_EQ(scan.itemForRow(top), &scan.manualItem());
    EXPECT_EQ(text(scan.manualItem().connectScript()), "ConnectManually.ksl");
    EXPECT_TRUE(scan.manualItem().address().empty() && scan.manualItem().edSerial().empty());
    EXPECT_EQ(scan.itemForRow(child), nullptr);
    EXPECT_EQ(scan.itemForRow(node.object().root()), nullptr);
    EXPECT_EQ(top.childCount(), 1u); // the manual item adds no row
    EXPECT_FALSE(scan.isPluginScan() || scan.isNetworkScan());
}

} // namespace
