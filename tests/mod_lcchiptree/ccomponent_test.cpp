// The component "DeviceTree": module parameters and settings, its model, the index dialog
// with the index generation (through the recording view manager), the chosen chip's path on
// its way to the document manager, and the installation's chip database with its icons.
#include "../kov_app/headlesstestapp.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/manualmainqueue.h"
#include "../lib_chiptree/dtuitestsides.h"
#include "../support/recordingviewmgr.h"
#include "../support/testpaths.h"
#include "chipdbgenerator.h"
#include "lib_dochost/ifdochost/cdocmgractionproviderinterface.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"
#include "mod_lcchiptree/ccomponent.h"
#include "mod_lcchiptree/cdbreadimpl.h"
#include "mod_lcchiptree/cdevicetreereader.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using kchiptree::cComponent;
using tBytes = ksa::cSerializeBinary::tByteArray;
const kcs::cComponentAddr cAny(0, 0);

std::string text(const kucs::cString& s) { return s.ascii('?').c_str(); }
kucs::cString ucs(const std::string& s) { return kucs::cString(s.c_str()); }

/// The module parameters: the labels given, in the binary format.
struct cParameters {
    std::optional<std::string> dbRoot;
    std::optional<bool> checkConsistency;
    std::optional<bool> useIndex;
    std::optional<std::string> customRoot;

    [[nodiscard]] tBytes bytes() const {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        if (dbRoot)
            s.newLabel("DBRoot").store(ucs(*dbRoot));
        if (checkConsistency)
            s.newLabel("CheckConsistency").store(*checkConsistency);
        if (useIndex)
            s.newLabel("UseIndex").store(*useIndex);
        if (customRoot)
            s.newLabel("CustomDevicesRoot").store(ucs(*customRoot));
        tBytes out;
        s.swapData(out);
        return out;
    }
};

/// The document manager's side of the document action interface: records the requests.
class cDocRequests : public cDocMgrActionProviderInterface {
public:
    piVoid sltNewDocumentByDevice(const kucs::cString& path) override {
        paths.push_back(text(path));
        return {};
    }
    std::vector<std::string> paths;
};

class cComponentTest : public ::testing::Test {
protected:
    cComponentTest() { app.views.setFormsRoot(KOV_CHIPTREE_FORMS_DIR); }

    /// The component with parameters (none: an empty frame).
    void create(const std::optional<cParameters>& parameters) {
        ksa::cReferenceFrame frame;
        const tBytes bytes = parameters ? parameters->bytes() : tBytes();
        if (parameters)
            frame.addRef(bytes, false, false);
        tree = std::make_unique<cComponent>(app.componentMgr(), frame);
    }
    /// The component on dir's "db", with the consistency check as the installation has it.
    void createOnDatabase(bool checkConsistency = false) {
        cParameters p;
        p.dbRoot = root();
        p.checkConsistency = checkConsistency;
        create(p);
    }
    [[nodiscard]] std::string root() const { return dir.path() + "/db"; }
    [[nodiscard]] kmva::cAbstractNodeUI& node(const char* name) {
        return tree->model().findNode(name, cAny);
    }
    [[nodiscard]] bool boolNode(const char* name) {
        return cComponent::tBoolNode(node(name)).value();
    }
    [[nodiscard]] std::int64_t progress() { return cComponent::tIntNode(node("Progress")).value(); }
    void createIndex() { cComponent::tVoidNode(node("CreateIndex")).submit(); }
    [[nodiscard]] bool indexWritten() const { return fs::exists(root() + "/index.cdt"); }
    /// Runs the main queue until the reader's scan has finished.
    void finish(dtuitest::cTestView& view) {
        for (int i = 0; i < 100000 && !view.sigDTUiGetLoadingState(); ++i)
            kovtest::cManualMainQueue::process();
        ASSERT_TRUE(view.sigDTUiGetLoadingState());
    }

    kovtest::cManualMainQueue queue;
    kovtest::tHeadlessTestApp<kovtest::cRecordingViewMgr> app;
    chipdbgen::cTempDir dir;
    std::unique_ptr<cComponent> tree;
};

TEST_F(cComponentTest, WithoutParametersTheDatabaseIsDbBelowTheProgram) {
    const std::string program = text(kpi::cPlatform::programDirectory());
    for (const bool emptyRecord : {false, true}) {
        SCOPED_TRACE(emptyRecord ? "an empty record" : "no record");
        create(emptyRecord ? std::optional<cParameters>(cParameters()) : std::nullopt);
        EXPECT_EQ(text(tree->dbRoot()), program + "/db");
        EXPECT_EQ(text(tree->docActions().dbRoot()), program + "/db");
        EXPECT_EQ(text(tree->reader().dbRoot()), program + "/db");
        EXPECT_EQ(text(tree->customDevicesRoot()), "");
        EXPECT_FALSE(boolNode("CheckConsistency"));
        EXPECT_TRUE(boolNode("UseIndex"));
        tree.reset();
    }
}

TEST_F(cComponentTest, ParametersChooseTheRootsAndTheFirstSettings) {
    const std::string program = text(kpi::cPlatform::programDirectory());
    const struct {
        cParameters parameters;
        const char* root;
        const char* custom;
        bool checkConsistency;
        bool useIndex;
    } cases[] = {
        {{"/data/chips", {}, {}, {}}, "/data/chips", "", false, true},
        {{"chips", true, false, "mine"}, "@/chips", "@/mine", true, false},
        {{"/a", {}, false, "/b"}, "/a", "/b", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const auto expand = [&program](std::string s) {
            return s.starts_with("@") ? program + s.substr(1) : s;
        };
        create(c.parameters);
        EXPECT_EQ(text(tree->dbRoot()), expand(c.root));
        EXPECT_EQ(text(tree->customDevicesRoot()), expand(c.custom));
        EXPECT_EQ(boolNode("CheckConsistency"), c.checkConsistency);
        EXPECT_EQ(boolNode("UseIndex"), c.useIndex);
        EXPECT_FALSE(tree->reader().settingsApplied());
        tree.reset();
    }
    // A record with labels but without "DBRoot" makes no component.
    cParameters noRoot;
    noRoot.useIndex = true;
    EXPECT_THROW(create(noRoot), kstd::cAbstractException);
    EXPECT_EQ(tree, nullptr);
}

TEST_F(cComponentTest, TheModelAndTheInterfacesAreThoseOfTheDeviceTree) {
    create(std::nullopt);
    EXPECT_STREQ(tree->info().name().c_str(), "DeviceTree");
    EXPECT_STREQ(tree->info().description().c_str(), "The device tree.");
    EXPECT_STREQ(tree->model().name().c_str(), "lcChipTree");
    std::vector<std::string> nodes;
    for (const kmva::cAbstractNodeUI* n : tree->model().lstNodes())
        nodes.push_back(std::string(n->name().c_str()) + ":" + n->typeName().c_str());
    EXPECT_EQ(nodes, (std::vector<std::string>{"Progress:piInt64", "ProgressMessage:cString",
                                               "CreateIndex:piVoid", "CheckConsistency:piBool",
                                               "UseIndex:piBool"}));
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(text(cComponent::tStringNode(node("ProgressMessage")).value()), "");
    // The document action interface first, then the reader.
    std::vector<std::string> interfaces;
    for (unsigned int i = 0; i < tree->numInterfaces(); ++i)
        interfaces.push_back(std::string(tree->interface(i).desc().name().c_str()) + "/" +
                             std::to_string(tree->interface(i).desc().type()));
    EXPECT_EQ(interfaces,
              (std::vector<std::string>{"DocMgrActionInterface/0", "DeviceTreeUI-Interface/1"}));
}

TEST_F(cComponentTest, SettingsLoadedLaterWinAndReachTheReader) {
    cParameters p;
    p.dbRoot = root();
    p.checkConsistency = true;
    p.useIndex = false;
    create(p);
    ksa::cSerializeBinary later;
    later.setPreferNoLabels(false);
    later.newLabel("CheckConsistency").store(false);
    later.newLabel("UseIndex").store(true);
    tBytes blob;
    later.swapData(blob);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(blob, 0)};
    d.setPreferNoLabels(false);
    tree->loadSettings(d);
    EXPECT_FALSE(boolNode("CheckConsistency"));
    EXPECT_TRUE(boolNode("UseIndex"));
    EXPECT_FALSE(tree->reader().settingsApplied());
    tree->applySettings();
    EXPECT_TRUE(tree->reader().settingsApplied());
    EXPECT_FALSE(tree->reader().settings().checkConsistency);
    EXPECT_TRUE(tree->reader().settings().useIndex);

    // Stored settings bring the same values back; a label that is missing changes nothing.
    cComponent::tBoolNode(node("CheckConsistency")) = true;
    ksa::cSerializeBinary stored;
    stored.setPreferNoLabels(false);
    tree->storeSettings(stored);
    tBytes storedBlob;
    stored.swapData(storedBlob);
    cComponent::tBoolNode(node("CheckConsistency")) = false;
    cComponent::tBoolNode(node("UseIndex")) = false;
    ksa::cDeserializeBinary back{ksa::cDeserializeBinary::tConstByteRef(storedBlob, 0)};
    back.setPreferNoLabels(false);
    tree->loadSettings(back);
    EXPECT_TRUE(boolNode("CheckConsistency"));
    EXPECT_TRUE(boolNode("UseIndex"));
    const tBytes empty;
    ksa::cDeserializeBinary none{ksa::cDeserializeBinary::tConstByteRef(empty, 0)};
    tree->loadSettings(none);
    EXPECT_TRUE(boolNode("CheckConsistency"));
}

/// Records the "Progress" value at every pass of the main queue while it lives, and runs an
/// action at the passes asked for.
class cProgressProbe {
public:
    explicit cProgressProbe(std::function<std::int64_t()> read) : mRead(std::move(read)) {
        mCounter.action = [this] {
            seen.push_back(mRead());
            if (onPass)
                onPass(seen.size());
        };
        mWork.setName("progress probe");
        mWork.connectAction(mCounter.slot());
        mWork.start(0, kpi::cWork::Periodic);
        kpi::schedule(mWork);
    }
    ~cProgressProbe() { kpi::unschedule(mWork); }

    std::vector<std::int64_t> seen;
    std::function<void(std::size_t)> onPass;

private:
    std::function<std::int64_t()> mRead;
    kovtest::cCounter mCounter;
    kpi::cWork mWork;
};

TEST_F(cComponentTest, TheIndexDialogWritesTheIndexWhileTheProgressRisesTo100) {
    chipdbgen::generate(root(), 250, 5);
    createOnDatabase();
    cProgressProbe probe([this] { return progress(); });
    createIndex();
    ASSERT_EQ(app.views.runs.size(), 1u);
    EXPECT_EQ(app.views.runs[0].file, "lcChipTree/frmGenerateIndex.xui");
    EXPECT_EQ(app.views.runs[0].arguments, (std::vector<std::string>{"Model=lcChipTree"}));
    EXPECT_EQ(tree->currentDialog(), nullptr);
    ASSERT_TRUE(indexWritten());
    // 0 while the disk is walked, then rising with the devices made from the index tree.
    const std::vector<std::int64_t>& seen = probe.seen;
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(std::count(seen.begin(), seen.end(), 0), 3) << "the count and the disk walk";
    EXPECT_TRUE(
        std::any_of(seen.begin(), seen.end(), [](std::int64_t v) { return v > 0 && v < 100; }));
    // The index holds every definition file; the component's own list is not touched.
    cDeviceList devices;
    cDBReadSettings settings;
    cDBReadImpl start(ucs(root()), kucs::cString(), devices, settings);
    while (start.step()) {
    }
    EXPECT_EQ(start.indexTree().error(), 0);
    EXPECT_EQ(devices.count(), 250);
    EXPECT_EQ(tree->reader().devices().count(), 0);
}

TEST_F(cComponentTest, ClosingTheIndexDialogEndsTheGenerationWithoutAnIndex) {
    chipdbgen::generate(root(), 250, 5);
    createOnDatabase();
    const struct {
        const char* when;
        std::function<bool(std::size_t, std::int64_t)> closeNow;
    } cases[] = {
        {"during the count", [](std::size_t pass, std::int64_t) { return pass == 1; }},
        {"during the scan", [](std::size_t, std::int64_t value) { return value > 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        cComponent::tIntNode(node("Progress")) = 0;
        cProgressProbe probe([this] { return progress(); });
        bool closed = false;
        probe.onPass = [&](std::size_t pass) {
            if (!closed && c.closeNow(pass, probe.seen.back())) {
                ASSERT_NE(tree->currentDialog(), nullptr);
                tree->currentDialog()->close(2);
                closed = true;
            }
        };
        app.views.runs.clear();
        createIndex();
        EXPECT_TRUE(closed);
        ASSERT_EQ(app.views.runs.size(), 1u);
        EXPECT_EQ(app.views.runs[0].result, 2u);
        EXPECT_FALSE(indexWritten());
        EXPECT_LT(progress(), 100);
    }
}

TEST_F(cComponentTest, ADatabaseWithoutDefinitionFilesGetsNoIndex) {
    fs::create_directories(root() + "/empty/folder");
    createOnDatabase();
    createIndex();
    ASSERT_EQ(app.views.runs.size(), 1u);
    EXPECT_FALSE(indexWritten());
    EXPECT_EQ(progress(), 0);
}

TEST_F(cComponentTest, AFailingGenerationPassesOutOfTheDialogAndWritesNothing) {
    createOnDatabase(); // the folder does not exist
    EXPECT_THROW(createIndex(), kstd::cAbstractException);
    EXPECT_EQ(tree->currentDialog(), nullptr);
    EXPECT_FALSE(indexWritten());
    // The dialog can run again.
    chipdbgen::generate(root(), 20, 1);
    createIndex();
    EXPECT_TRUE(indexWritten());
}

/// A copy of the installation's chip database below folder.
void copyInstallation(const std::string& folder) {
    fs::copy(KOV_CHIPDB_DIR, folder, fs::copy_options::recursive);
}

TEST_F(cComponentTest, TheChosenChipsPathGoesToTheDocumentManager) {
    copyInstallation(root());
    createOnDatabase(true);
    cDocRequests docs;
    tree->docActions().connect(docs);
    EXPECT_EQ(text(docs.sigGetDBRoot()), root());
    dtuitest::cTestView view;
    view.connect(tree->reader());
    view.sigDTUiRescan();
    tree->applySettings();
    finish(view);
    std::map<std::string, int> rows;
    for (const dtuitest::cAnswer& a : view.walk(0))
        rows[dtuitest::cTestView::path(a.row)] = static_cast<int>(a.row.getDevId());
    ASSERT_EQ(rows.count("Flash/Demo/DemoChip/DIP8  "), 1u);
    ASSERT_EQ(rows.count("Eeprom/Kestrel/K24C16/DIP8"), 1u);
    view.sigDtUiSelectDeviceIdx(rows["Flash/Demo/DemoChip/DIP8  "]);
    view.sigDtUiSelectDeviceIdx(rows["Eeprom/Kestrel/K24C16/DIP8"]);
    EXPECT_EQ(docs.paths,
              (std::vector<std::string>{
                  root() + "/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg",
                  root() + "/mnKestrel.fmEeprom/dnK24C16.pkDIP8.mdDIL48.edVORTA/ev1,V3.cfg"}));
}

TEST_F(cComponentTest, TheInstallationsChipDatabaseOffersEveryChipAsADemoDocument) {
    copyInstallation(root());
    createOnDatabase(true);
    dtuitest::cTestView view;
    view.connect(tree->reader());
    view.sigDTUiRescan();
    tree->applySettings();
    finish(view);
    const cDeviceList& devices = tree->reader().devices();
    EXPECT_GE(devices.count(), 20);
    EXPECT_LE(devices.count(), 40);
    std::map<std::string, std::set<std::string>> families;
    std::set<std::string> packages;
    std::set<std::string> modules;
    std::set<std::string> evCodes;
    for (int d = 0; d < devices.count(); ++d) {
        const cCfgDeviceFile& chip = *devices.device(d);
        families[std::string(chip.mn())].insert(std::string(chip.fm()));
        packages.insert(std::string(chip.pk()));
        modules.insert(std::string(chip.md()));
        evCodes.insert(std::string(chip.ev()));
        EXPECT_NE(chip.programmerFamilyMask() & 0xFFFFu, 0u) << chip.pathView();
        std::ifstream file{std::string(chip.pathView())};
        std::stringstream script;
        script << file.rdbuf();
        EXPECT_NE(script.str().find("#include <DemoChip.ksl>"), std::string::npos)
            << chip.pathView();
    }
    EXPECT_EQ(families.size(), 3u);
    for (const auto& [maker, fms] : families)
        EXPECT_EQ(fms.size(), 2u) << maker;
    EXPECT_GE(packages.size(), 5u);
    for (const char* md : {"DIL48", "DIL48+A1", "ADP7"})
        EXPECT_EQ(modules.count(md), 1u) << md;
    for (const char* ev : {"2,V4,V5X", "V4-V5F,V5X", "3,V5P", "QN"})
        EXPECT_EQ(evCodes.count(ev), 1u) << ev;
    for (const unsigned int order : {0u, 1u, 2u, 4u})
        EXPECT_EQ(view.walk(order).size(), static_cast<std::size_t>(devices.count()));
}

TEST(cChipDbIconsTest, TheBuildDrawsTheFamilyAndManufacturerIcons) {
    for (const char* name : {"V3", "V4", "V5M", "V5D", "V5P", "Demo", "Acme", "Kestrel"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(KOV_CHIPDB_ICONS_DIR) + "/" + name + ".png",
                           std::ios::binary);
        ASSERT_TRUE(file) << "missing";
        const std::string png{std::istreambuf_iterator<char>(file), {}};
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        const auto word = [&png](std::size_t at) {
            const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
            return (std::uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        };
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(word(16), 32u);
        EXPECT_EQ(word(20), 22u);
        // The pixels: 22 rows of a filter byte and 32 RGBA pixels, some drawn, some clear.
        const std::size_t idat = png.find("IDAT");
        ASSERT_NE(idat, std::string::npos);
        const std::uint32_t length = word(idat - 4);
        std::vector<unsigned char> pixels(22 * (1 + 32 * 4));
        uLongf size = pixels.size();
        ASSERT_EQ(uncompress(pixels.data(), &size,
                             reinterpret_cast<const Bytef*>(png.data() + idat + 4), length),
                  Z_OK);
        EXPECT_EQ(size, pixels.size());
        std::size_t opaque = 0;
        for (std::size_t row = 0; row < 22; ++row)
            for (std::size_t x = 0; x < 32; ++x)
                opaque += pixels[row * 129 + 1 + x * 4 + 3] == 255;
        EXPECT_GT(opaque, 100u);
        EXPECT_LT(opaque, 32u * 22u);
    }
}

} // namespace
