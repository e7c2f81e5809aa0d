// The bulk buffer operations on fully mapped images against independent tools: srec_cat
// (Debian package srecord) for swap, split, unsplit and fill patterns, cmp -l for compare.
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmksl/ksltypes/cvmmbufferops.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tBytes = std::vector<char>;

bool haveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

/// A fresh folder for the images of one test, removed at the end.
class cToolFolder {
public:
    cToolFolder() {
        std::string name = (fs::temp_directory_path() / "vmmksl-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("mkdtemp failed");
        mPath = name;
    }
    ~cToolFolder() {
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }
    cToolFolder(const cToolFolder&) = delete;
    cToolFolder& operator=(const cToolFolder&) = delete;

    std::string file(const char* name) const { return (mPath / name).string(); }
    void write(const char* name, const tBytes& bytes) const {
        std::ofstream(file(name), std::ios::binary).write(bytes.data(),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    tBytes read(const char* name) const {
        std::ifstream in(file(name), std::ios::binary);
        return tBytes(std::istreambuf_iterator<char>(in), {});
    }
    /// Runs a shell command; fails the test when it does not succeed.
    void run(const std::string& command) const {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

private:
    fs::path mPath;
};

tBytes randomImage(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    tBytes bytes(size);
    for (char& c : bytes)
        c = static_cast<char>(rng() % 3); // few values: cmp finds equal and unequal bytes
    return bytes;
}

tBytes image(cAbstractVM& vm, std::uint32_t size) {
    tBytes bytes(size);
    vm.getBlock(0, bytes.data(), size);
    return bytes;
}

class cVMMBufferOpsCrossCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveTool("srec_cat") || !haveTool("cmp"))
            GTEST_SKIP() << "srec_cat/cmp not installed (Debian packages srecord, diffutils)";
    }
    static constexpr std::uint32_t kSize = 0x30000; // several 128 KiB pages
    cToolFolder mFolder;
};

TEST_F(cVMMBufferOpsCrossCheckTest, SwapMatchesByteSwaps) {
    const tBytes in = randomImage(kSize, 1);
    mFolder.write("in.bin", in);
    // Exchanging the halves of a 2n-byte word reverses it, then each n-byte half back.
    const struct {
        std::uint32_t width;
        const char* filters;
    } cases[] = {{8, "-byte-swap 2"}, {16, "-byte-swap 4 -byte-swap 2"},
                 {32, "-byte-swap 8 -byte-swap 4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        cVMMPhysical vm;
        vm.setBlock(0, in.data(), kSize);
        cVMMBufferOps::swap(vm, c.width);
        mFolder.run("srec_cat " + mFolder.file("in.bin") + " -binary " + c.filters + " -o " +
                    mFolder.file("out.bin") + " -binary");
        EXPECT_EQ(image(vm, kSize), mFolder.read("out.bin"));
    }
}

TEST_F(cVMMBufferOpsCrossCheckTest, SplitAndShuffleMatchSplitAndUnsplit) {
    const tBytes in = randomImage(kSize, 2);
    mFolder.write("in.bin", in);
    const struct {
        std::uint32_t narrow, wide, position;
    } cases[] = {{8, 16, 1}, {8, 32, 2}, {16, 32, 1}, {16, 64, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.narrow) + "/" + std::to_string(c.wide));
        const std::uint32_t nw = c.narrow / 8;
        const std::uint32_t ww = c.wide / 8;
        cVMMPhysical source;
        source.setBlock(0, in.data(), kSize);

        cVMMPhysical split;
        cVMMBufferOps::splitTo(source, split, c.narrow, c.wide, c.position);
        mFolder.run("srec_cat " + mFolder.file("in.bin") + " -binary -split " +
                    std::to_string(ww) + " " + std::to_string(c.position * nw) + " " +
                    std::to_string(nw) + " -o " + mFolder.file("split.bin") + " -binary");
        const tBytes expectedSplit = mFolder.read("split.bin");
        EXPECT_EQ(image(split, static_cast<std::uint32_t>(expectedSplit.size())), expectedSplit);

        // srec_cat writes the holes of its output as 0: start from a zeroed image.
        cVMMPhysical shuffled;
        const tBytes zeros(kSize * (ww / nw), 0);
        shuffled.setBlock(0, zeros.data(), static_cast<std::uint32_t>(zeros.size()));
        cVMMBufferOps::shuffleTo(source, shuffled, c.wide, c.narrow, c.position);
        mFolder.run("srec_cat " + mFolder.file("in.bin") + " -binary -unsplit " +
                    std::to_string(ww) + " " + std::to_string(c.position * nw) + " " +
                    std::to_string(nw) + " -o " + mFolder.file("unsplit.bin") + " -binary");
        const tBytes expectedShuffle = mFolder.read("unsplit.bin");
        EXPECT_EQ(image(shuffled, static_cast<std::uint32_t>(expectedShuffle.size())),
                  expectedShuffle);
    }
}

TEST_F(cVMMBufferOpsCrossCheckTest, FillMatchesGeneratedData) {
    const struct {
        std::uint32_t width;
        std::uint64_t pattern;
        const char* command;
    } cases[] = {{8, 0xAB, "-generate 0 0x2F001 -constant 0xAB"},
                 {24, 0x563412, "-generate 0 0x2F001 -repeat-data 0x12 0x34 0x56"},
                 {64, 0x0807060504030201,
                  "-generate 0 0x2F001 -repeat-data 1 2 3 4 5 6 7 8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        cVMMPhysical vm;
        cVMMBufferOps::fill(vm, 0, 0x2F001, c.width, c.pattern);
        mFolder.run(std::string("srec_cat ") + c.command + " -o " + mFolder.file("fill.bin") +
                    " -binary");
        EXPECT_EQ(image(vm, 0x2F001), mFolder.read("fill.bin"));
    }
}

TEST_F(cVMMBufferOpsCrossCheckTest, CompareFindsWhatCmpLists) {
    const tBytes a = randomImage(kSize, 3);
    const tBytes b = randomImage(kSize, 4);
    mFolder.write("a.bin", a);
    mFolder.write("b.bin", b);
    // cmp exits 1 when the files differ.
    std::system(("cmp -l " + mFolder.file("a.bin") + " " + mFolder.file("b.bin") + " > " +
                 mFolder.file("cmp.txt"))
                    .c_str());
    std::vector<std::uint32_t> listed;
    std::istringstream lines(std::string(mFolder.read("cmp.txt").data(),
                                         mFolder.read("cmp.txt").size()));
    for (std::string line; std::getline(lines, line);)
        listed.push_back(static_cast<std::uint32_t>(std::stoul(line) - 1)); // 1-based offsets
    ASSERT_FALSE(listed.empty());

    cVMMPhysical va;
    cVMMPhysical vb;
    cVMMPhysical diff;
    va.setBlock(0, a.data(), kSize);
    vb.setBlock(0, b.data(), kSize);
    EXPECT_EQ(cVMMBufferOps::compare(va, vb, diff, 1), listed.size());
    std::vector<std::uint32_t> marked;
    for (std::uint32_t x = 0; x < kSize; ++x)
        if (diff.isByteMapped(x))
            marked.push_back(x);
    EXPECT_EQ(marked, listed);
}

} // namespace
