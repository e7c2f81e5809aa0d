// The chip database scan on folders of the tests' own: which files are definition files, the
// batches of the walks, the index's use, check and rewrite, the custom devices, and the
// warnings for what the scan skips.
#include "../support/testpaths.h"
#include "chipdbgenerator.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "mod_lcchiptree/cdbreadimpl.h"
#include "mod_lcchiptree/cdevicelist.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using chipdbgen::touch;

kucs::cString ucs(const std::string& text) { return kucs::cString(text.c_str()); }

/// A scan of root (and custom) into its own device list, recording the warnings.
class cScan : public krmi::cConnectable {
public:
    cScan(const std::string& root, const std::string& custom, bool useIndex, bool check)
        : mScan(ucs(root), ucs(custom), devices, settings) {
        settings.useIndex = useIndex;
        settings.checkConsistency = check;
        mScan.sigWarning.connect(
            krmi::cDirectLocalSlotCall1<cScan, piVoid, const kucs::cLIMessage&>(*this,
                                                                                &cScan::sltWarn),
            1);
        mScan.sigInformation.connect(
            krmi::cDirectLocalSlotCall1<cScan, piVoid, const kucs::cLIMessage&>(*this,
                                                                                &cScan::sltInform),
            1);
    }

    /// Steps until the scan has finished; returns the number of steps.
    int run() {
        int steps = 1;
        while (mScan.step())
            if (++steps > 1000000)
                ADD_FAILURE() << "the scan does not finish";
        return steps;
    }
    cDBReadImpl& scan() { return mScan; }

    /// The devices' paths in list order, below root without it.
    std::vector<std::string> paths(const std::string& root) const {
        std::vector<std::string> out;
        for (int d = 0; d < devices.count(); ++d)
            out.push_back(relative(std::string(devices.device(d)->pathView()), root));
        return out;
    }
    std::vector<std::string> sortedPaths(const std::string& root, int order) const {
        std::vector<std::string> out;
        for (int d = devices.firstOf(order); d >= 0 && out.size() <= std::size_t(devices.count());
             d = devices.nextOf(d, order))
            out.push_back(relative(std::string(devices.device(d)->pathView()), root));
        return out;
    }
    static std::string relative(const std::string& path, const std::string& root) {
        return path.rfind(root + "/", 0) == 0 ? path.substr(root.size() + 1) : path;
    }

    cDeviceList devices;
    cDBReadSettings settings;
    std::vector<std::string> warnings;
    std::vector<std::string> informations;

private:
    piVoid sltInform(const kucs::cLIMessage& message) {
        kstd::cAsciiString text;
        message.untranslated(text);
        informations.push_back(text.c_str());
        return {};
    }
    piVoid sltWarn(const kucs::cLIMessage& message) {
        kstd::cAsciiString text;
        message.untranslated(text);
        warnings.push_back(text.c_str());
        return {};
    }

    cDBReadImpl mScan;
};

std::vector<std::string> sortedCopy(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(cDBReadImplTest, OnlyFilesEndingInCfgAfterTheirFirstDotAreDefinitionFiles) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    for (const char* name :
         {"chip.cfg", "chip.old.cfg", "CHIP.CFG", "chip.cfgx", "chipcfg", "sub.cfg/inner.cfg"})
        touch(root, std::string("mnA.fmF/dnX/") + name);
    cScan scan(root, "", false, false);
    scan.run();
    EXPECT_EQ(sortedCopy(scan.paths(root)),
              (std::vector<std::string>{"mnA.fmF/dnX/chip.cfg", "mnA.fmF/dnX/sub.cfg/inner.cfg"}));
    EXPECT_TRUE(scan.warnings.empty());
    EXPECT_FALSE(fs::exists(root + "/index.cdt")); // CheckConsistency is off
}

TEST(cDBReadImplTest, SvnFoldersAreNotEntered) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    touch(root, "mnA.fmF/dnX/ev1.cfg");
    touch(root, "x.svnold/dnY/ev1.cfg");
    touch(root, "mnA.fmF/.svn/ev1.cfg");
    cScan scan(root, "", false, false);
    scan.run();
    EXPECT_EQ(scan.paths(root), (std::vector<std::string>{"mnA.fmF/dnX/ev1.cfg"}));
    // A root whose own path holds ".svn" enters no folder.
    const std::string svnRoot = dir.path() + "/a.svn";
    touch(svnRoot, "top.cfg");
    touch(svnRoot, "mnA.fmF/dnX/ev1.cfg");
    cScan inSvn(svnRoot, "", false, false);
    inSvn.run();
    EXPECT_EQ(inSvn.paths(svnRoot), (std::vector<std::string>{"top.cfg"}));
}

TEST(cDBReadImplTest, DirectoryBatchesEndAfterAHundredAndTwoEntries) {
    struct {
        int files;
        int steps;
    } const cases[] = {{1, 1}, {101, 1}, {102, 2}, {300, 3}, {306, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files);
        chipdbgen::cTempDir dir;
        for (int i = 0; i < c.files; ++i)
            touch(dir.path(), "f" + std::to_string(i) + (i % 2 == 0 ? ".cfg" : ".txt"));
        cDeviceList devices;
        cDBReadSettings settings;
        cDBReadImpl scan(ucs(dir.path()), kucs::cString(), devices, settings);
        int total = 0;
        int steps = 1;
        while (scan.countStep(total))
            ++steps;
        EXPECT_EQ(total, (c.files + 1) / 2);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(cDBReadImplTest, ABatchThatEndsInsideASubdirectoryResumesThere) {
    chipdbgen::cTempDir dir;
    for (int i = 0; i < 150; ++i)
        touch(dir.path(), "a/f" + std::to_string(i) + ".cfg");
    cDeviceList devices;
    cDBReadSettings settings;
    cDBReadImpl scan(ucs(dir.path()), kucs::cString(), devices, settings);
    int total = 0;
    EXPECT_TRUE(scan.countStep(total)); // root, then 102 entries of a
    EXPECT_EQ(total, 102);
    EXPECT_TRUE(scan.countStep(total)); // the rest of a
    EXPECT_EQ(total, 150);
    EXPECT_FALSE(scan.countStep(total)); // the root is done
    EXPECT_EQ(total, 150);
}

TEST(cDBReadImplTest, TheDiskWalkFindsEveryFileOnce) {
    // New files go to a tree that refuses a path added twice: a directory listed again
    // would end the scan with an error.
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    const std::vector<std::string> files = chipdbgen::generate(root, 700, 5);
    for (int i = 0; i < 120; ++i)
        touch(root, "mnBig.fmF/dnD" + std::to_string(i) + "/ev1.cfg");
    cScan scan(root, "", false, false);
    const int steps = scan.run();
    EXPECT_EQ(scan.devices.count(), 820);
    EXPECT_EQ(scan.scan().processedFiles(), 820);
    EXPECT_GT(steps, 20); // the walks went in batches
    int counted = 0;
    cScan counting(root, "", false, false);
    while (counting.scan().countStep(counted)) {
    }
    EXPECT_EQ(counted, 820);
    // UseIndex off: the lists are sorted by insertion.
    std::vector<std::string> sorted = scan.sortedPaths(root, 4);
    ASSERT_EQ(sorted.size(), 820u);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        cCfgDeviceFile a;
        cCfgDeviceFile b;
        a.fromPath(sorted[i - 1]);
        b.fromPath(sorted[i]);
        EXPECT_LE(a.dn(), b.dn());
    }
}

TEST(cDBReadImplTest, TheIndexGivesTheSameDevicesAsTheDisk) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    chipdbgen::generate(root, 400, 11);
    // Index off, check on: every file is new, the index is written.
    cScan first(root, "", false, true);
    first.run();
    EXPECT_TRUE(first.scan().changed());
    ASSERT_TRUE(fs::exists(root + "/index.cdt"));
    EXPECT_EQ(std::string(first.scan().indexFile().ascii('?').c_str()), root + "/index.cdt");
    // Index on, check off: the disk is not read; devices and links come from the index.
    cScan second(root, "", true, false);
    second.run();
    EXPECT_FALSE(second.scan().changed());
    EXPECT_EQ(second.scan().indexTree().error(), 0);
    EXPECT_EQ(second.paths(root), first.paths(root));
    EXPECT_EQ(second.devices.firstLast(), first.devices.firstLast());
    for (int d = 0; d < first.devices.count(); ++d)
        EXPECT_EQ(second.devices.device(d)->sortLinks(), first.devices.device(d)->sortLinks());
    EXPECT_TRUE(second.warnings.empty());
    // Both on and nothing changed: the index is not written again.
    const auto written = fs::last_write_time(root + "/index.cdt");
    fs::last_write_time(root + "/index.cdt", written - std::chrono::hours(1));
    cScan third(root, "", true, true);
    third.run();
    EXPECT_FALSE(third.scan().changed());
    EXPECT_EQ(fs::last_write_time(root + "/index.cdt"), written - std::chrono::hours(1));
    EXPECT_EQ(third.paths(root), first.paths(root));
}

TEST(cDBReadImplTest, TheConsistencyCheckPrunesADeletedFileAndRewritesTheIndex) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    const std::vector<std::string> files = chipdbgen::generate(root, 60, 3);
    cScan first(root, "", true, true);
    first.run();
    // No index yet (the first start): it is built, and the user is told so without a warning.
    EXPECT_TRUE(first.warnings.empty());
    ASSERT_EQ(first.informations.size(), 1u);
    EXPECT_NE(first.informations[0].find(root + "/index.cdt"), std::string::npos);
    EXPECT_NE(first.informations[0].find("does not exist yet; it is built"), std::string::npos);
    fs::remove(root + "/" + files[17]);
    touch(root, "mnNew.fmF/dnN/ev1.cfg");
    cScan second(root, "", true, true);
    second.run();
    EXPECT_TRUE(second.scan().changed());
    EXPECT_TRUE(second.warnings.empty());
    std::vector<std::string> expected = files;
    expected.erase(expected.begin() + 17);
    expected.push_back("mnNew.fmF/dnN/ev1.cfg");
    EXPECT_EQ(sortedCopy(second.paths(root)), sortedCopy(expected));
    cScan third(root, "", true, false);
    third.run();
    EXPECT_EQ(third.paths(root), second.paths(root));
    for (int order = 0; order < 5; ++order)
        EXPECT_EQ(third.sortedPaths(root, order), second.sortedPaths(root, order));
}

TEST(cDBReadImplTest, AMissingIndexListsOnlyTheCustomDevicesAndSaysWhy) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    const std::string custom = dir.path() + "/custom";
    chipdbgen::generate(root, 10, 1);
    touch(custom, "mnC.fmF/dnOwn/ev1.cfg");
    touch(custom, "mnC.fmF/dnOwn/ev2.cfg"); // a second file of one device: no second device
    touch(custom, "mnC.fmF/dnMine/ev1.cfg");
    cScan scan(root, custom, true, false);
    scan.run();
    EXPECT_EQ(scan.scan().indexTree().error(), 1);
    EXPECT_EQ(scan.devices.count(), 2);
    EXPECT_EQ(scan.sortedPaths(dir.path(), 4).size(), 2u);
    ASSERT_EQ(scan.warnings.size(), 1u);
    EXPECT_NE(scan.warnings[0].find(root + "/index.cdt"), std::string::npos);
    EXPECT_NE(scan.warnings[0].find("Generate the index"), std::string::npos);
    EXPECT_NE(scan.warnings[0].find("CheckConsistency"), std::string::npos);
}

TEST(cDBReadImplTest, CustomDevicesJoinTheSortListsOfTheIndex) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    const std::string custom = dir.path() + "/custom";
    chipdbgen::generate(root, 50, 8);
    chipdbgen::generate(custom, 20, 9);
    cScan writer(root, "", false, true);
    writer.run();
    cScan scan(root, custom, true, false);
    scan.run();
    EXPECT_EQ(scan.devices.count(), 70);
    // The devices of both roots, each order sorted as by insertion one after the other.
    cDeviceList model;
    for (int d = 0; d < scan.devices.count(); ++d)
        model.addDefinitionFile(scan.devices.device(d)->pathView(), -1, true);
    for (int order = 0; order < 5; ++order)
        EXPECT_EQ(scan.sortedPaths(dir.path(), order).size(), order == 3 ? 0u : 70u);
    for (int order = 0; order < 5; ++order)
        for (int d = model.firstOf(order), e = scan.devices.firstOf(order); d >= 0 || e >= 0;
             d = model.nextOf(d, order), e = scan.devices.nextOf(e, order)) {
            ASSERT_EQ(d, e) << "order " << order;
            if (d < 0)
                break;
        }
}

TEST(cDBReadImplTest, ADamagedIndexIsRefusedWithAWarning) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    chipdbgen::generate(root, 30, 4);
    cScan writer(root, "", false, true);
    writer.run();
    // Order 2's last device points back to its first: a cycle.
    const int last = writer.devices.firstLast()[2].last;
    const int first = writer.devices.firstLast()[2].first;
    tSortLinks links = writer.devices.device(last)->sortLinks();
    links[2].next = first;
    cCfgDevTree broken;
    for (int d = 0; d < writer.devices.count(); ++d)
        broken.addFile(writer.devices.device(d)->pathView(),
                       (d == last ? links : writer.devices.device(d)->sortLinks()).data(), 5);
    broken.setFirstLast(writer.devices.firstLast());
    broken.Save(ucs(root + "/index.cdt"));
    cScan scan(root, "", true, false);
    scan.run();
    EXPECT_EQ(scan.scan().indexTree().error(), 1);
    EXPECT_EQ(scan.devices.count(), 0);
    ASSERT_EQ(scan.warnings.size(), 1u);
    EXPECT_NE(scan.warnings[0].find("order 2"), std::string::npos);
    // With the check on, it is built again from the disk.
    cScan rebuild(root, "", true, true);
    rebuild.run();
    EXPECT_EQ(rebuild.devices.count(), 30);
    cCfgDevTree again;
    again.Load(ucs(root + "/index.cdt"));
    EXPECT_EQ(again.error(), 0);
}

TEST(cDBReadImplTest, AnIndexThatCannotBeWrittenIsWarnedAbout) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    chipdbgen::generate(root, 5, 2);
    fs::create_directories(root + "/index.cdt");
    cScan scan(root, "", true, true);
    scan.run();
    EXPECT_EQ(scan.devices.count(), 5);
    ASSERT_EQ(scan.warnings.size(), 2u);
    EXPECT_NE(scan.warnings[0].find("built again"), std::string::npos);
    EXPECT_NE(scan.warnings[1].find("could not be written"), std::string::npos);
    EXPECT_NE(scan.warnings[1].find(root + "/index.cdt"), std::string::npos);
    std::string failure;
    EXPECT_FALSE(cDBReadImpl::saveIndex(scan.devices, ucs(root + "/index.cdt"), failure));
    EXPECT_NE(failure, "");
    EXPECT_TRUE(cDBReadImpl::saveIndex(cDeviceList(), ucs(root + "/index.cdt"), failure));
    EXPECT_TRUE(cDBReadImpl::saveIndex(scan.devices, ucs(dir.path() + "/other.cdt"), failure));
    cCfgDevTree written;
    written.Load(ucs(dir.path() + "/other.cdt"));
    EXPECT_EQ(written.countLeaves().leaves, 5u);
}

TEST(cDBReadImplTest, AFileBelowAFolderNamedLikeAKeyIsSkippedWithAWarning) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    const std::string custom = dir.path() + "/custom";
    touch(root, "mnA.fmF/ev/dnX.cfg");
    touch(root, "mnA.fmF/dnY/ev1.cfg");
    touch(custom, "mnA.fmF/dnZ.pk/ev1.cfg");
    touch(custom, "mnA.fmF/dnW/ev1.cfg");
    cScan scan(root, custom, false, true);
    scan.run();
    EXPECT_EQ(sortedCopy(scan.paths(dir.path())),
              (std::vector<std::string>{"custom/mnA.fmF/dnW/ev1.cfg", "db/mnA.fmF/dnY/ev1.cfg"}));
    ASSERT_EQ(scan.warnings.size(), 2u);
    EXPECT_EQ(scan.warnings[0], "Definition file \"" + root +
                                    "/mnA.fmF/ev/dnX.cfg\" is skipped: a name of its path is "
                                    "the key \"ev\" without a value.");
    EXPECT_NE(scan.warnings[1].find("dnZ.pk/ev1.cfg"), std::string::npos);
    int total = 0;
    cScan counting(root, "", false, false);
    while (counting.scan().countStep(total)) {
    }
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(counting.warnings.empty());
}

TEST(cDBReadImplTest, FoldersThatLeadBackUpAreNotEntered) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    touch(root, "mnA.fmF/dnX/ev1.cfg");
    fs::create_directory_symlink(root, root + "/mnA.fmF/loop");
    fs::create_directory_symlink("..", root + "/mnA.fmF/dnX/up");
    touch(dir.path(), "elsewhere/mnB.fmG/dnL/ev1.cfg");
    fs::create_directory_symlink(dir.path() + "/elsewhere/mnB.fmG", root + "/mnB.fmG");
    cScan scan(root, "", false, true);
    scan.run();
    EXPECT_EQ(sortedCopy(scan.paths(root)),
              (std::vector<std::string>{"mnA.fmF/dnX/ev1.cfg", "mnB.fmG/dnL/ev1.cfg"}));
    EXPECT_EQ(scan.warnings.size(), 2u);
    for (const std::string& w : scan.warnings)
        EXPECT_NE(w.find("leads back"), std::string::npos) << w;
    cScan counting(root, "", false, false);
    int total = 0;
    while (counting.scan().countStep(total)) {
    }
    EXPECT_EQ(total, 2);
    EXPECT_TRUE(counting.warnings.empty());
}

TEST(cDBReadImplTest, LinksToAFolderReadAlreadyDoNotMultiplyTheWalk) {
    // Each level links twice to the next: followed link by link, 2^24 folders; read once
    // per real folder, 25.
    constexpr int cDepth = 24;
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    const auto level = [&](int i) { return dir.path() + "/l" + std::to_string(i); };
    fs::create_directories(root);
    for (int i = 0; i <= cDepth; ++i)
        fs::create_directories(level(i));
    touch(level(cDepth), "dnEnd/ev1.cfg");
    fs::create_directory_symlink(level(0), root + "/mnA.fmF");
    for (int i = 0; i < cDepth; ++i) {
        fs::create_directory_symlink(level(i + 1), level(i) + "/a");
        fs::create_directory_symlink(level(i + 1), level(i) + "/b");
    }
    cScan scan(root, "", false, true);
    scan.run();
    const std::vector<std::string> paths = scan.paths(root);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(paths[0].starts_with("mnA.fmF/")) << paths[0];
    EXPECT_TRUE(paths[0].ends_with("/dnEnd/ev1.cfg")) << paths[0];
    // One folder per level is reached a second time.
    EXPECT_EQ(scan.warnings.size(), std::size_t(cDepth));
    for (const std::string& w : scan.warnings)
        EXPECT_NE(w.find("read already"), std::string::npos) << w;
    cScan counting(root, "", false, false);
    int total = 0;
    while (counting.scan().countStep(total)) {
    }
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(counting.warnings.empty());
}

TEST(cDBReadImplTest, NamesKeepTheFormTheWalkFound) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/./db";
    touch(root, "mnA.fmF/dn\xc3\x9c"
                "ber/ev1.cfg");
    touch(root, "mnA.fmF/dnB\\ad/ev1.cfg");
    touch(root, "mnA.fmF/dnOk/ev1.cfg");
    cScan scan(root, "", false, true);
    scan.run();
    EXPECT_EQ(sortedCopy(scan.paths(root)),
              (std::vector<std::string>{"mnA.fmF/dn?ber/ev1.cfg", "mnA.fmF/dnOk/ev1.cfg"}));
    ASSERT_EQ(scan.warnings.size(), 1u);
    EXPECT_NE(scan.warnings[0].find("backslash"), std::string::npos);
    cScan again(root, "", true, true);
    again.run();
    EXPECT_FALSE(again.scan().changed());
}

TEST(cDBReadImplTest, AnEmptyDatabaseSavesNoIndexAndAMissingRootFails) {
    chipdbgen::cTempDir dir;
    const std::string root = dir.path() + "/db";
    fs::create_directories(root + "/mnA.fmF");
    cScan scan(root, "", true, true);
    scan.run();
    EXPECT_EQ(scan.devices.count(), 0);
    EXPECT_TRUE(scan.scan().indexTree().empty());
    EXPECT_FALSE(fs::exists(root + "/index.cdt"));
    EXPECT_FALSE(scan.scan().step()); // finished stays finished
    cScan missing(dir.path() + "/none", "", false, false);
    EXPECT_TRUE(missing.scan().step());
    EXPECT_TRUE(missing.scan().step());
    EXPECT_THROW(missing.scan().step(), kstd::cAbstractException);
    EXPECT_EQ(missing.scan().state(), 2);
}

TEST(cDBReadImplTest, TheDemoChipIsFoundByTheScan) {
    // The folder is read only: without index and check nothing is written there.
    cScan scan(KOV_CHIPDB_DIR, "", false, false);
    scan.run();
    const std::vector<std::string> paths = scan.paths(KOV_CHIPDB_DIR);
    const auto demo = std::find(paths.begin(), paths.end(),
                                "mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    ASSERT_NE(demo, paths.end());
    const cCfgDeviceFile& chip = *scan.devices.device(static_cast<int>(demo - paths.begin()));
    EXPECT_EQ(chip.dn(), "DemoChip");
    EXPECT_EQ(chip.mn(), "Demo");
    EXPECT_EQ(chip.fm(), "Flash");
    EXPECT_EQ(chip.pk(), "DIP8");
    EXPECT_EQ(chip.compositeText(), "VORTA.2,V5X.");
    EXPECT_EQ(chip.programmerFamilyMask(), (2u << 16) | 60u);
    EXPECT_EQ(chip.iconName(), "V5X");
    EXPECT_TRUE(scan.warnings.empty());
}

TEST(cDBReadImplTest, EachStateTakesAtLeastOneStep) {
    chipdbgen::cTempDir dir;
    cScan scan(dir.path(), "", true, false);
    std::vector<int> states;
    do
        states.push_back(scan.scan().state());
    while (scan.scan().step());
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
