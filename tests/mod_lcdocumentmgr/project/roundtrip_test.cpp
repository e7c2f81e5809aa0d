// Projects exported and imported again through the document manager: buffers restored bit
// for bit in both store modes, parameters restored, a reference record reloading its file,
// and the demo chip's job buffer equal to its source for srec_cmp once saved as Intel hex.
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/testpaths.h"
#include "demodevice/plugin/cdemoprogunit.h"
#include "exporttesthelpers.h"
#include "importtesthelpers.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/ckslvmmload.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using kovprj::fileText;
using kovtest::text;
using tOptions = std::map<std::string, bool>;

/// The options that choose how buffers are stored: data or references, whole pages or
/// fragments.
tOptions storeMode(bool data, bool standalone) {
    return {{"boExportBuffersInsteadReferences", data}, {"boExportStandaloneParts", standalone}};
}

/// Exports and imports through the component's slots, running the queue by hand.
class cRoundTrip {
public:
    cRoundTrip(kdoc::cComponent& comp, const std::function<void(int)>& run)
        : mComp(comp), mRun(run) {}

    /// Exports the document of key into file and imports it again; returns the new key.
    std::string roundTrip(const std::string& key, const std::string& file,
                          const cByteArray& flags) {
        const kucs::cString k(key.c_str());
        mComp.exportProject(k, kucs::cString(file.c_str()), flags);
        std::int64_t progress = 0;
        kucs::cString message;
        for (int i = 0; i < 5000 && mComp.exportState(k, progress, message); ++i)
            mRun(1);
        EXPECT_FALSE(mComp.exportState(k, progress, message)) << "the export ends";
        const std::string imported =
            text(mComp.importProject(kucs::cString(file.c_str()), cByteArray()));
        const kucs::cString i(imported.c_str());
        for (int n = 0; n < 5000 && mComp.importState(i, progress, message); ++n)
            mRun(1);
        EXPECT_EQ(progress, 100) << text(message.ascii('?'));
        return imported;
    }

private:
    kdoc::cComponent& mComp;
    std::function<void(int)> mRun;
};

class cRoundTripTest : public kovprj::cProjectTest {
protected:
    cRoundTripTest() { app.dataViewMgr().setSuppressGUI(true); }
    ~cRoundTripTest() override {
        for (const std::string& key : {std::string("document0"), std::string("document1")})
            if (comp.findDocument(kstd::cAsciiString(key.c_str())))
                comp.closeDocument(kucs::cString(key.c_str()));
    }

    cAbstractVM& buffer(const std::string& key, const char* name) {
        return bufferOfNode(
            document(key).docData().model().findNode(name, kcs::cComponentAddr(0, 0)));
    }
    /// The buffer of key saved as Intel hex.
    std::string hex(const std::string& key, const char* name) {
        const std::string path = dir.path(key + ".hex");
        comp.saveBuffer(kucs::cString(key.c_str()), kucs::cString(name),
                        kucs::cString(path.c_str()), 2);
        return fileText(path);
    }
    std::string source() {
        const std::string key = create("db/Test/dn.Test/test.ksl", kovprj::cImportScript);
        run();
        return key;
    }

    cRoundTrip trip{comp, [](int rounds) { run(rounds); }};
};

TEST_F(cRoundTripTest, RestoresBuffersBitForBitInBothDataModes) {
    struct cCase {
        const char* mode;
        bool standalone;
        const char* extension;
    } const cases[] = {
        {"WholePage", true, ".qnb"}, {"PageFragments", false, ".qnb"}, {"WholePage", true, ".qnx"}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + c.extension);
        const std::string key = source();
        cAbstractVM& flash = buffer(key, "Buffer.Flash");
        std::string pattern(300000, '\0');
        for (std::size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = static_cast<char>(i * 131 + (i >> 9));
        flash.setBlock(0x123, pattern.data(), static_cast<std::uint32_t>(pattern.size()));
        flash.setBlock(0x800000, "far away", 8);
        flash.unmapByte(0x200);
        buffer(key, "Buffer.Eeprom").setBlock(0x10, "eeprom", 6);
        const std::string project = dir.path(std::string(c.mode) + c.extension);
        const std::string imported =
            trip.roundTrip(key, project, flags(document(key), storeMode(true, c.standalone)));
        ASSERT_TRUE(app.reported.empty()) << app.reported.front();
        EXPECT_NE(fileText(project).find(c.mode), std::string::npos);
        EXPECT_FALSE(buffer(imported, "Buffer.Flash").isByteMapped(0x200));
        EXPECT_EQ(hex(imported, "Buffer.Flash"), hex(key, "Buffer.Flash"));
        EXPECT_EQ(hex(imported, "Buffer.Eeprom"), hex(key, "Buffer.Eeprom"));
        comp.closeDocument(kucs::cString(imported.c_str()));
        comp.closeDocument(kucs::cString(key.c_str()));
    }
}

// Log Messages tell of both ends of a round trip: the export and the import, each with its
// document and its file.
TEST_F(cRoundTripTest, ExportAndImportEachWriteALineInTheLog) {
    const std::string key = source();
    const std::string project = dir.path("logged.qnb");
    const std::string exportedTitle = text(document(key).title());
    const std::string imported = trip.roundTrip(key, project, flags(document(key)));
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    EXPECT_EQ(consumer.count("message|" + exportedTitle + ": exported as the project \"" +
                             project + "\"."),
              1u);
    EXPECT_EQ(consumer.count("message|" + text(document(imported).title()) +
                             ": imported from the project \"" + project + "\"."),
              1u);
}

TEST_F(cRoundTripTest, RestoresParametersAndReloadsAReferencedFile) {
    const std::string key = source();
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> level(
        document(key).docData().model().findNode("Config.iLevel", kcs::cComponentAddr(0, 0)));
    level = std::int64_t{7};
    run();
    ASSERT_EQ(resourceText(key, "Settings"), "changed by level");
    std::ofstream(dir.path("flash.hex")) << ":0400100001020304E2\n:00000001FF\n";
    comp.loadBuffer(kucs::cString(key.c_str()), kucs::cString("Buffer.Flash"), dir.str("flash.hex"),
                    2);
    buffer(key, "Buffer.Flash").setByte(0x10, 'X'); // a reference keeps the file's content

    const std::string imported =
        trip.roundTrip(key, dir.path("refs.qnb"), flags(document(key), storeMode(false, false)));
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    EXPECT_EQ(resourceText(imported, "Settings"), "changed by level");
    cAbstractVM& flash = buffer(imported, "Buffer.Flash");
    EXPECT_EQ(flash.getByte(0x10), 1);
    EXPECT_EQ(flash.getByte(0x13), 4);
    EXPECT_FALSE(buffer(imported, "Buffer.Eeprom").isByteMapped(0));
}

TEST_F(cRoundTripTest, AReferenceExportImportsWhereverItsFileLies) {
    const std::string key = source();
    std::filesystem::create_directories(dir.path("mein ordner"));
    std::filesystem::create_directories(dir.path("pruefung/bilder"));
    struct cCase {
        const char* image;   ///< the buffer's file
        const char* project; ///< where the export writes
    } const cases[] = {
        {"mein ordner/bild ü.hex", "pruefung/ref.qnb"},    // elsewhere: kept absolute
        {"pruefung/bilder/bild.hex", "pruefung/ref2.qnb"}, // below: kept relative
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.image);
        std::ofstream(dir.path(c.image)) << ":0400100001020304E2\n:00000001FF\n";
        comp.loadBuffer(kucs::cString(key.c_str()), kucs::cString("Buffer.Flash"),
                        dir.str(c.image), 2);
        const std::string imported =
            trip.roundTrip(key, dir.path(c.project), flags(document(key), storeMode(false, false)));
        ASSERT_TRUE(app.reported.empty()) << app.reported.front();
        EXPECT_EQ(buffer(imported, "Buffer.Flash").getByte(0x13), 4);
        comp.closeDocument(kucs::cString(imported.c_str()));
    }
    // The project moves with its folder: the relative name finds the file there.
    std::filesystem::rename(dir.path("pruefung"), dir.path("moved"));
    const std::string again =
        text(comp.importProject(dir.str("moved/ref2.qnb"), cByteArray()));
    std::int64_t progress = 0;
    kucs::cString message;
    for (int n = 0; n < 5000 && comp.importState(kucs::cString(again.c_str()), progress, message);
         ++n)
        run(1);
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    EXPECT_EQ(buffer(again, "Buffer.Flash").getByte(0x13), 4);
    EXPECT_EQ(text(document(again).docData().projectFile().ascii('?')), dir.path("moved/ref2.qnb"));
    comp.closeDocument(kucs::cString(again.c_str()));
}

TEST_F(cRoundTripTest, SlotsNameDocumentsByKeyAndPassTheLowFormatBits) {
    const std::string key = source();
    const kucs::cString k(key.c_str());
    std::int64_t progress = 7;
    kucs::cString message;
    EXPECT_FALSE(comp.exportState(k, progress, message)) << "no export runs";
    buffer(key, "Buffer.Flash").setBlock(0, "abc", 3);
    comp.saveBuffer(k, kucs::cString("Buffer.Flash"), dir.str("low.hex"),
                    (std::int64_t{1} << 32) + 2);
    EXPECT_EQ(fileText(dir.path("low.hex")).rfind(":03000000616263", 0), 0u) << "Intel hex";
    const kucs::cString unknown("document9");
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { comp.exportProject(unknown, dir.str("x.qnb"), cByteArray()); },
             [&] { static_cast<void>(comp.exportState(unknown, progress, message)); },
             [&] { comp.saveBuffer(unknown, kucs::cString("Buffer.Flash"), dir.str("y"), 1); },
             [&] { comp.loadBuffer(unknown, kucs::cString("Buffer.Flash"), dir.str("y"), 1); }})
        EXPECT_EQ(kovdoc::errorText(call), "No such document (document9)!");
}

/// The demo chip's document against the in-process demo device, as DemoChipDocumentTest
/// sets it up.
class cDemoChipRoundTripTest : public kovprj::cProjectTest {
protected:
    cDemoChipRoundTripTest() {
        app.dataViewMgr().setSuppressGUI(true);
        demoUnit->connect(demo);
        demoUnit->setComponent(journal);
        kstd::tAutoPtr<kmva::cDMDataModel> model(new kmva::cDMDataModel("ed1", devices, nullptr));
        model->addNode(*demoNode);
        demoUnit->setModel(model);
        app.globalKMVArgList().setParameter("currentProgUnit", demoUnit->model());
        std::filesystem::copy(KOV_CHIPDB_DIR, dir.path("db"),
                              std::filesystem::copy_options::recursive);
    }
    ~cDemoChipRoundTripTest() override {
        for (const char* key : {"document0", "document1"})
            if (comp.findDocument(kstd::cAsciiString(key)))
                comp.closeDocument(kucs::cString(key));
    }

    cDemoProgUnit demo{kstd::cAsciiString(), 1000};
    kstd::tSharedObject<cProgUnit> demoUnit{new cProgUnit};
    std::unique_ptr<tProgUnitNode> demoNode = std::make_unique<tProgUnitNode>("progUnit", demoUnit);
    cRoundTrip trip{comp, [](int rounds) { run(rounds); }};
};

TEST_F(cDemoChipRoundTripTest, TheJobBufferComesBackEqualForSrecCmp) {
    const kovtest::cProgramRun made = kovtest::runProgram(
        "srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -generate 0x20000 "
        "0x20400 -constant 0x5A -o '" +
        dir.path("in.hex") + "' -intel");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string key =
        text(comp.newDocumentByDevice(dir.str("db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg")));
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    comp.loadBuffer(kucs::cString(key.c_str()), kucs::cString("Buffer.Flash"), dir.str("in.hex"),
                    0);
    const std::string imported =
        trip.roundTrip(key, dir.path("demo.qnb"), flags(document(key), storeMode(true, true)));
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    // An imported document holds no changes of the user's.
    EXPECT_FALSE(document(imported).docData().buffers().hasUnsavedChanges());
    comp.saveBuffer(kucs::cString(imported.c_str()), kucs::cString("Buffer.Flash"),
                    dir.str("out.hex"), 2);
    const kovtest::cProgramRun compared = kovtest::runProgram(
        "srec_cmp '" + dir.path("in.hex") + "' -intel '" + dir.path("out.hex") + "' -intel");
    EXPECT_EQ(compared.exitCode, 0) << compared.output;
}

} // namespace
