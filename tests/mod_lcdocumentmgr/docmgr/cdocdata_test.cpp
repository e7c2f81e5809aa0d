// The document data: unique id and description, its model and arguments, the script name
// of the script folder, project information, the resource registry, the resource file
// lookup and the checksums of files and buffers.
#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../kov_sl/ksltestsupport.h"
#include "dochubtesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using kdoc::cDocData;
using kdoc::cKslResourceData;
using kovdoc::errorText;

namespace {

using kovtest::text;

/// CRC-16/ARC bit by bit, the plain model of the table-driven one.
std::uint16_t modelCrc(const std::string& bytes) {
    std::uint16_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

const kdoc::cCreationStamp cStamp{3, 7, 2010, 9, 5, 4, "op", "bench"};

class cDocDataTest : public ::testing::Test {
protected:
    kstd::tSharedObject<ksl::cAbstractObject> string(const std::string& value) {
        return kstd::tSharedObject<ksl::cAbstractObject>(
            new ksl::tStringObject(env.typeMgr, kucs::cString(value.c_str())));
    }
    void add(std::uint32_t kind, const char* name, kstd::tSharedObject<ksl::cAbstractObject> o) {
        data.addResource(
            kstd::tAutoPtr<cKslResourceData>(new cKslResourceData(kind, name, std::move(o))));
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path(name), std::ios::binary) << bytes;
    }

    ksltest::cEnvironment env;
    kovtest::cTempDir dir;
    kmva::cDMDataModel manager{"DocMgrUI"};
    cDocData data{"document3", manager, "/db/", nullptr, nullptr, cStamp};
};

} // namespace

TEST_F(cDocDataTest, IdAndDescriptionCarryTheCreationStamp) {
    EXPECT_EQ(text(data.uniqueId()), "3/7/2010/9/5/4/op/bench/document3");
    EXPECT_EQ(text(data.description()), "Created at 2010-03-07 09:05:04 by op on bench.");
    EXPECT_EQ(text(data.modelPath()), "DocMgr.document3");
    EXPECT_EQ(text(data.dbRoot()), "/db/");
}

TEST_F(cDocDataTest, TheCurrentStampNamesUserAndHost) {
    ::setenv("USER", "tester", 1);
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    const cDocData now("document0", manager, "/db/", nullptr, nullptr);
    const std::string id = text(now.uniqueId());
    const std::string tail = std::string("/tester/") + host + "/document0";
    ASSERT_GE(id.size(), tail.size());
    EXPECT_EQ(id.substr(id.size() - tail.size()), tail);
    EXPECT_EQ(std::count(id.begin(), id.end(), '/'), 8);
}

TEST_F(cDocDataTest, ItsModelHangsBelowTheManagerWithArgumentAndNodes) {
    EXPECT_EQ(manager.tryFindModel("document3", kcs::cComponentAddr()), &data.model());
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* node : data.model().lstNodes())
        names.push_back(text(node->name()));
    EXPECT_EQ(names, (std::vector<std::string>{"sDescription", "exportProjectAgain"}));
    const kmva::cDVDataViewArgList::cArgument* arg =
        data.argList().tryFindParameter("thisDocument");
    ASSERT_NE(arg, nullptr);
    EXPECT_EQ(arg->hasDM(), &data.model());
}

TEST_F(cDocDataTest, ProjectInfoSwitchesExportAgainAndSignals) {
    EXPECT_FALSE(data.exportProjectAgain().properties().isEnabled());
    data.setProjectInfo("p.qnb", cDocData::tBytes("ab", 2));
    EXPECT_TRUE(data.exportProjectAgain().properties().isEnabled());
    EXPECT_EQ(text(data.projectFile()), "p.qnb");
    EXPECT_EQ(data.exportFlags().length(), 2u);
    kovtest::cCounter changed;
    data.sigProjectInfoChanged.connect(changed.slot(), 1);
    data.setProjectInfo("", cDocData::tBytes());
    EXPECT_FALSE(data.exportProjectAgain().properties().isEnabled());
    EXPECT_EQ(changed.calls, 1u);
}

TEST_F(cDocDataTest, ScriptNameComesFromTheDnFolder) {
    struct cCase {
        const char* folder;
        const char* expected;
    };
    const cCase cases[] = {
        {"/db/dn.CHIP42/algo/", "CHIP42"},
        {"/db/dn.My_Chip^2/algo/", "My Chip.2"},
        {"/db/vendor.dn.A__B^^C/x/", "A...B/C"}, // the key after other tokens
        {"/db/nokey/algo/", ""},                 // no dn key at all
        {"/only/", "unknown"},                   // a single component
        {"", "unknown"},                         // not set yet
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.folder);
        data.setScriptLocation(c.folder, "");
        EXPECT_EQ(text(data.docScriptName()), c.expected);
    }
}

TEST(cDocDataTitleTest, AChipIsTitledByItsMakerDeviceAndPackage) {
    struct cCase {
        const char* path;
        const char* root;
        const char* expected;
    };
    const cCase cases[] = {
        {"/x/db/mnAcme.fmFlash/dnAF29L010.pkDIP32.mdDIL48.edVORTA/ev2,V4,V5X.cfg", "",
         "Acme AF29L010 DIP32"},
        {"/x/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg", "/x/db/",
         "Demo DemoChip DIP8"},
        {"/db/mnMy_Maker/dnA__B^2.pkSO^^8/ev1.cfg", "", "My Maker A...B.2 SO/8"}, // escapes
        {"/db/dn.CHIP/dev.ksl", "", "CHIP"}, // only a device
        {"/db/plain/chip.cfg", "", "chip"},  // no keys: the file's base name
        // A key counts only at the start of a word: not inside a folder's random name.
        {"/tmp/chipdb-a5pkZq/db/dn.CHIP/dev.ksl", "", "CHIP"},
        {"/tmp/chipdb-mnQdnR/db/plain/chip.cfg", "", "chip"},
        // The folders of the database root name no chip.
        {"/home/pkuser/mn.x/db/dn.CHIP/dev.ksl", "/home/pkuser/mn.x/db", "CHIP"},
        {"/home/pkuser/mn.x/db/dn.CHIP/dev.ksl", "/home/pkuser/mn.x/db/", "CHIP"},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(text(cDocData::chipTitleOf(c.path, c.root)), c.expected) << c.path;
}

TEST_F(cDocDataTest, RegisteringANameAgainMovesItToTheEnd) {
    const kstd::tSharedObject<ksl::cAbstractObject> second = string("a2");
    add(cKslResourceData::File, "A", string("a1"));
    add(cKslResourceData::File, "B", string("b"));
    add(cKslResourceData::File, "A", second);
    ASSERT_EQ(data.resourceCount(), 2u);
    EXPECT_EQ(text(data.resourceAt(0).name()), "B");
    EXPECT_EQ(text(data.resourceAt(1).name()), "A");
    EXPECT_EQ(data.resource("A")->object(), second.get());
    unsigned int index = 7;
    EXPECT_FALSE(data.findResource("C", index));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(errorText([&] { (void)data.resource("C"); }), "Resource \"C\" not found.");
}

TEST_F(cDocDataTest, RecordsNameTheirTypeAndFile) {
    struct cCase {
        std::uint32_t kind;
        const char* type;
        const char* file;
    };
    const cCase cases[] = {
        {0, "", ""},
        {cKslResourceData::ProviderModule, "ResourceProviderModule", "f.bin"},
        {cKslResourceData::File, "ResourceFile", "f.bin"},
        {cKslResourceData::Buffer, "ResourceBuffer", ""},
        {cKslResourceData::Param, "ResourceParam", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const cKslResourceData record(c.kind, "r", string("f.bin"));
        EXPECT_EQ(text(record.typeName()), c.type);
        EXPECT_EQ(text(record.fileName()), c.file);
    }
    EXPECT_THROW(cKslResourceData(2, "r", kstd::tSharedObject<ksl::cAbstractObject>()),
                 kstd::cBugException);
}

TEST_F(cDocDataTest, ResourceFilesAreSoughtInSearchFoldersThenTheScriptFolder) {
    std::filesystem::create_directories(dir.path("search"));
    std::filesystem::create_directories(dir.path("script"));
    write("script/f.bin", "s");
    write("script/g.bin", "s");
    write("search/g.bin", "g");
    data.searchPaths().addPath(dir.str("search/"));
    data.setScriptLocation(dir.str("script/"), dir.str("script/dev.ksl"));
    add(cKslResourceData::File, "F", string("f.bin"));
    add(cKslResourceData::File, "G", string("g.bin"));
    add(cKslResourceData::File, "H", string("h.bin"));
    EXPECT_EQ(text(data.resourceFilePath(*data.resource("F"))), dir.path("script/f.bin"));
    EXPECT_EQ(text(data.resourceFilePath(*data.resource("G"))), dir.path("search/g.bin"));
    EXPECT_EQ(errorText([&] { (void)data.resourceFilePath(*data.resource("H")); }),
              "Resource file (H / h.bin) not found!");
}

TEST_F(cDocDataTest, ChecksumsOfFilesAndTheRefusedKinds) {
    data.setScriptLocation(dir.str(""), dir.str("dev.ksl"));
    write("digits", "123456789");
    write("empty", "");
    add(cKslResourceData::File, "digits", string("digits"));
    add(cKslResourceData::ProviderModule, "module", string("digits"));
    add(cKslResourceData::File, "empty", string("empty"));
    add(cKslResourceData::Param, "param",
        kstd::tSharedObject<ksl::cAbstractObject>(new ksl::tIntObject(env.typeMgr, 5)));
    add(cKslResourceData::Buffer, "buffer", string("not a buffer"));
    add(cKslResourceData::Invalid, "invalid", string("x"));
    add(9, "nine", string("x"));
    EXPECT_EQ(data.rsCheckSumCRC16("digits"), 0xBB3Du);
    EXPECT_EQ(data.rsCheckSum("digits"), 0xBB3Du);
    EXPECT_EQ(data.rsCheckSumCRC16("module"), 0xBB3Du);
    EXPECT_EQ(data.rsCheckSum("module"), 0xBB3Du);
    EXPECT_EQ(data.rsCheckSumCRC16("empty"), 0u);
    struct cCase {
        const char* what;
        std::function<void()> call;
        const char* expected;
    };
    const cCase cases[] = {
        {"crc16 param", [&] { (void)data.rsCheckSumCRC16("param"); },
         "Can not calculate checksum CRC16 for Param resource \"param\"."},
        {"sum buffer", [&] { (void)data.rsCheckSum("buffer"); },
         "Can not calculate checksum for buffer resource \"buffer\"."},
        {"crc16 non-buffer object", [&] { (void)data.rsCheckSumCRC16("buffer"); },
         "No physical or logical buffer object. (Not string!"},
        {"crc16 invalid", [&] { (void)data.rsCheckSumCRC16("invalid"); },
         "Resource \"invalid\" is an invalid type."},
        {"sum invalid", [&] { (void)data.rsCheckSum("invalid"); },
         "Resource \"invalid\" is an invalid type."},
        {"crc16 unknown", [&] { (void)data.rsCheckSumCRC16("nine"); },
         "Unknown resource type. Can not calculate checksum CRC16."},
        {"sum unknown", [&] { (void)data.rsCheckSum("nine"); },
         "Unknown resource type. Can not calculate checksum."},
        {"missing", [&] { (void)data.rsCheckSum("none"); }, "Resource \"none\" not found."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorText(c.call), c.expected);
    }
}

TEST_F(cDocDataTest, BufferCrcRunsToTheLastMappedByteWithGapsUninitialised) {
    cVMMPhysical empty('\xFF');
    EXPECT_EQ(cDocData::crc16(empty), modelCrc("\xFF"));

    cVMMPhysical buffer('\xFF');
    const std::string block = "0123456789abcdef";
    buffer.setBlock(0x10, block.data(), 16);
    EXPECT_EQ(cDocData::crc16(buffer), modelCrc(std::string(16, '\xFF') + block));
}
