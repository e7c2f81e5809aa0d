// Cross-checks with independent tools: files that srec_cat writes load into the bytes it
// was given, srec_cmp finds our S-records equal to srec_cat's, and jedutil reads the fuses
// of our JEDEC files. A test is skipped with a message when its tool is missing.
#include "../kov_core/io/iotesthelpers.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "lib_vmmfilesupport/vmmfilesupportjedec.h"
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"
#include "lib_vmmfilesupport/vmmfilesupportti.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using vmmfiletest::cByteMap;

#define REQUIRE_TOOL(name)                                                                         \
    if (!vmmfiletest::haveTool(name))                                                              \
    GTEST_SKIP() << name << " is not installed (Debian package: see scripts/setup.sh)"

/// A run of bytes at an address.
struct cPiece {
    std::uint32_t address;
    std::uint32_t length;
};

/// Random bytes for the pieces, written as binary files; returns the srec_cat input
/// arguments that place them and fills bytes with what they hold.
std::string writePieces(const kovtest::cTempDir& dir, const std::vector<cPiece>& pieces,
                        cByteMap& bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::string arguments;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string content;
        for (std::uint32_t k = 0; k < pieces[i].length; ++k) {
            content += static_cast<char>(random());
            bytes[pieces[i].address + k] = static_cast<unsigned char>(content.back());
        }
        const std::string name = dir.path("piece" + std::to_string(i) + ".bin");
        kovtest::writeFile(name, content);
        arguments += " " + name + " -binary -offset " + std::to_string(pieces[i].address);
    }
    return arguments;
}

/// The formats whose files srec_cat writes.
enum class eFormat { intel, motorola, ti };

/// The bytes the format reads from the file.
cByteMap loadFile(eFormat which, const std::string& path) {
    cVMMHexIntel intel;
    cVMMHexMotorola motorola;
    cVMMHexTI ti;
    cVMMAbstractFile& format = which == eFormat::intel ? static_cast<cVMMAbstractFile&>(intel)
                               : which == eFormat::motorola
                                   ? static_cast<cVMMAbstractFile&>(motorola)
                                   : static_cast<cVMMAbstractFile&>(ti);
    cVMMPhysical buffer(char(0xFF));
    vmmfiletest::loadFromString(format, kovtest::readFile(path), buffer);
    return vmmfiletest::mappedBytes(buffer);
}

TEST(cSRecordToolsTest, SrecCatFilesLoadIntoTheSameBytes) {
    REQUIRE_TOOL("srec_cat");
    const struct {
        const char* name;
        std::vector<cPiece> pieces;
        const char* filter; // srec_cat filter applied to all pieces
        const char* output; // srec_cat output arguments after the file name
        eFormat format;
    } cases[] = {
        {"Intel hex, 02 segments",
         {{0x100, 300}, {0x1FF00, 0x100}, {0xF1234, 77}},
         "",
         "-intel -address-length=3",
         eFormat::intel},
        {"Intel hex, 04 linear",
         {{0x100, 300}, {0x1FF00, 0x100}, {0x12345678, 77}},
         "",
         "-intel",
         eFormat::intel},
        {"S19", {{0, 17}, {0xFF00, 0x100}}, "", "-motorola -address-length=2", eFormat::motorola},
        {"S28", {{0, 17}, {0xFFFF00, 0x100}}, "", "-motorola -address-length=3", eFormat::motorola},
        {"S37",
         {{0, 17}, {0xFFFFFF00, 0x100}},
         "",
         "-motorola -address-length=4",
         eFormat::motorola},
        // the tagged format stores words high byte first; the reader takes them low first
        {"TI-Tagged-16 swapped",
         {{0x100, 64}, {0x1F000, 0x1000}},
         "-byte-swap 2",
         "-ti-tagged-16",
         eFormat::ti},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cTempDir dir;
        cByteMap bytes;
        const std::string input = writePieces(dir, c.pieces, bytes, 3);
        const std::string file = dir.path("out.txt");
        const kovtest::cProgramRun run = kovtest::runProgram(
            "srec_cat '('" + input + " ')' " + c.filter + " -o " + file + " " + c.output);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        kovtest::cDebugCapture debug;
        EXPECT_EQ(loadFile(c.format, file), bytes);
    }
}

TEST(cSRecordToolsTest, MixedRecordWidthsLoadIntoTheSameBytes) {
    REQUIRE_TOOL("srec_cat");
    kovtest::cTempDir dir;
    const std::vector<cPiece> pieces = {{0x10, 40}, {0x123450, 40}, {0x89ABCD00, 40}};
    cByteMap bytes;
    std::string mixed;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        cByteMap part;
        const std::string input = writePieces(dir, {pieces[i]}, part, unsigned(5 + i));
        bytes.insert(part.begin(), part.end());
        const std::string file = dir.path("part" + std::to_string(i) + ".mhx");
        const kovtest::cProgramRun run =
            kovtest::runProgram("srec_cat" + input + " -o " + file +
                                " -motorola -address-length=" + std::to_string(i + 2));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // only the data records of each part, so that no end record comes before the last
        const std::string text = kovtest::readFile(file);
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t end = text.find('\n', pos);
            const std::string line = text.substr(pos, end - pos + 1);
            if (line.size() > 2 && line[0] == 'S' && line[1] >= '1' && line[1] <= '3')
                mixed += line;
            pos = end == std::string::npos ? text.size() : end + 1;
        }
    }
    mixed += "S70500000000FA\r\n";
    const std::string file = dir.path("mixed.mhx");
    kovtest::writeFile(file, mixed);
    EXPECT_EQ(loadFile(eFormat::motorola, file), bytes);
}

TEST(cSRecordToolsTest, OurSRecordsEqualSrecCats) {
    REQUIRE_TOOL("srec_cat");
    REQUIRE_TOOL("srec_cmp");
    const std::vector<cPiece> cases[] = {
        {{0, 1}, {0x20, 33}, {0xFFF0, 16}},                    // S1
        {{0x100, 5000}, {0xFFFFF0, 16}},                       // S2
        {{0x12345, 100}, {0x7FFFFFF0, 300}, {0xFFFFFFF0, 16}}, // S3, up to the top
    };
    for (const auto& pieces : cases) {
        SCOPED_TRACE(pieces.back().address);
        kovtest::cTempDir dir;
        cByteMap bytes;
        const std::string input = writePieces(dir, pieces, bytes, 9);
        const kovtest::cProgramRun reference =
            kovtest::runProgram("srec_cat" + input + " -o " + dir.path("ref.mhx") + " -motorola");
        ASSERT_EQ(reference.exitCode, 0) << reference.output;
        cVMMPhysical buffer(char(0xFF));
        vmmfiletest::store(buffer, bytes);
        cVMMHexMotorola format;
        kovtest::writeFile(dir.path("ours.mhx"), vmmfiletest::saveToString(format, buffer));
        const kovtest::cProgramRun compare =
            kovtest::runProgram("srec_cmp " + dir.path("ours.mhx") + " -motorola " +
                                dir.path("ref.mhx") + " -motorola");
        EXPECT_EQ(compare.exitCode, 0) << compare.output;
    }
}

TEST(cSRecordToolsTest, JedutilReadsTheFusesWeWrote) {
    REQUIRE_TOOL("jedutil");
    std::mt19937 random(13);
    for (const std::uint32_t count : {1u, 11u, 64u, 1000u}) {
        SCOPED_TRACE(count);
        cByteMap fuses;
        for (std::uint32_t fuse = 0; fuse < count; ++fuse)
            if (fuse + 1 == count || random() % 3 != 0) // the last one sets the fuse count
                fuses[fuse] = static_cast<unsigned char>(random() % 2);
        cVMMPhysical buffer(char(0xFF));
        vmmfiletest::store(buffer, fuses);
        cVMMHexJedec format;
        kovtest::cTempDir dir;
        kovtest::writeFile(dir.path("ours.jed"), vmmfiletest::saveToString(format, buffer));
        const kovtest::cProgramRun run = kovtest::runProgram(
            "jedutil -convert " + dir.path("ours.jed") + " " + dir.path("fuses.bin"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // a big-endian fuse count, then the fuses packed eight to a byte, fuse n at bit n % 8
        const std::string packed = kovtest::readFile(dir.path("fuses.bin"));
        ASSERT_EQ(packed.size(), 4 + (count + 7) / 8);
        std::uint32_t stored = 0;
        for (int i = 0; i < 4; ++i)
            stored = stored << 8 | static_cast<unsigned char>(packed[i]);
        EXPECT_EQ(stored, count);
        for (std::uint32_t fuse = 0; fuse < count; ++fuse) {
            const auto it = fuses.find(fuse);
            const int expected = it == fuses.end() ? 0 : it->second;
            const int got = (static_cast<unsigned char>(packed[4 + fuse / 8]) >> (fuse % 8)) & 1;
            ASSERT_EQ(got, expected) << "fuse " << fuse;
        }
    }
}

} // namespace
