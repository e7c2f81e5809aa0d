// Cross-checks with independent tools: srec_cat writes the same data as Intel hex (segment
// and linear addressing) and as binary, srec_cmp compares with our files, objcopy turns
// our hex into our binary image. Each test is skipped when its tool is missing.
#include "kov_core/ucs/cstring.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <string>

using namespace vmmfiletest;

namespace {

/// Data in runs, each written to its own binary file, and the srec_cat inputs that place
/// them at their addresses.
std::string srecInputs(const cByteMap& bytes, const cScratchDir& dir) {
    std::string inputs;
    unsigned int index = 0;
    for (auto it = bytes.begin(); it != bytes.end();) {
        const std::uint32_t start = it->first;
        std::string run;
        std::uint32_t next = start;
        for (; it != bytes.end() && it->first == next; ++it, ++next)
            run += static_cast<char>(it->second);
        const std::string file = dir.file("run" + std::to_string(index++) + ".bin");
        writeFile(file, run);
        inputs += file + " -binary -offset " + std::to_string(start) + " ";
    }
    return inputs;
}

void saveAs(const cByteMap& bytes, cVMMAbstractFile& format, const std::string& file) {
    cVMMPhysical buffer;
    store(buffer, bytes);
    saveBufferToFile(kucs::cString(file.c_str()), format, buffer, 0, 0, 0);
}

cByteMap loadFile(const std::string& file, cVMMAbstractFile& format) {
    cVMMPhysical buffer;
    loadBufferFromFile(kucs::cString(file.c_str()), format, 0, buffer);
    return mappedBytes(buffer);
}

} // namespace

TEST(crossCheckTest, SrecCatIntelHexMatchesOurs) {
    if (!haveTool("srec_cat") || !haveTool("srec_cmp"))
        GTEST_SKIP() << "srec_cat/srec_cmp not installed (Debian package srecord)";
    struct {
        const char* name;
        std::uint32_t seed, limit;
        const char* addressing; // srec_cat's option
    } const cases[] = {
        {"segment (02) records below 1 MiB", 11, 0x100000, "-address-length=3"},
        {"linear (04) records", 12, 0x4000000, "-address-length=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cScratchDir dir("vmmfile-srec");
        const cByteMap bytes = sparseBytes(c.seed, c.limit, 40);
        cVMMHexIntel format;
        saveAs(bytes, format, dir.file("ours.hex"));
        const std::string theirs = dir.file("theirs.hex");
        ASSERT_TRUE(
            run("srec_cat " + srecInputs(bytes, dir) + "-o " + theirs + " -intel " + c.addressing));
        EXPECT_TRUE(run("srec_cmp " + dir.file("ours.hex") + " -intel " + theirs + " -intel"));
        EXPECT_EQ(loadFile(theirs, format), bytes);
        EXPECT_TRUE(format.warnings().empty());
    }
}

TEST(crossCheckTest, SrecCatBinaryMatchesOurs) {
    if (!haveTool("srec_cat"))
        GTEST_SKIP() << "srec_cat not installed (Debian package srecord)";
    cScratchDir dir("vmmfile-srecbin");
    const cByteMap bytes = sparseBytes(13, 200000, 30);
    cVMMBin format;
    saveAs(bytes, format, dir.file("ours.bin"));
    const std::string theirs = dir.file("theirs.bin");
    ASSERT_TRUE(run("srec_cat " + srecInputs(bytes, dir) + "-o " + theirs + " -binary"));
    EXPECT_TRUE(run("cmp -s " + dir.file("ours.bin") + " " + theirs));
}

TEST(crossCheckTest, ObjcopyTurnsOurHexIntoOurBinary) {
    if (!haveTool("objcopy"))
        GTEST_SKIP() << "objcopy not installed (Debian package binutils)";
    cScratchDir dir("vmmfile-objcopy");
    cByteMap bytes = sparseBytes(14, 0x30000, 50);
    bytes[0] = 0x5A; // objcopy's image starts at the lowest address, ours at 0
    cVMMHexIntel hex;
    saveAs(bytes, hex, dir.file("ours.hex"));
    cVMMBin bin;
    saveAs(bytes, bin, dir.file("ours.bin"));
    ASSERT_TRUE(
        run("objcopy -I ihex -O binary " + dir.file("ours.hex") + " " + dir.file("objcopy.bin")));
    EXPECT_TRUE(run("cmp -s " + dir.file("ours.bin") + " " + dir.file("objcopy.bin")));
}
