// The CRC-16 a page version can be set to: its check values, python3-crcmod's result on the
// memory of randomly written pages, and what it leaves of the version state.
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmversion.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::string hexOf(const std::vector<char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

/// The CRCs python3-crcmod computes for the memories, one per memory.
std::vector<unsigned int> crcmodCrcs(const std::vector<std::vector<char>>& memories) {
    char path[] = "/tmp/vmmcrcXXXXXX";
    const int fd = ::mkstemp(path);
    EXPECT_GE(fd, 0);
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "w"), &std::fclose);
    for (const auto& m : memories)
        std::fprintf(file.get(), "%s\n", hexOf(m).c_str());
    file.reset();
    const std::string command =
        "/usr/bin/python3 -c \"import crcmod,sys\n"
        "f=crcmod.mkCrcFun(0x14023, initCrc=0x1234, rev=True, xorOut=0)\n"
        "for l in open(sys.argv[1]): print(f(bytes.fromhex(l.strip())))\" " +
        std::string(path);
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::vector<unsigned int> crcs;
    unsigned int crc = 0;
    while (pipe && std::fscanf(pipe, "%u", &crc) == 1)
        crcs.push_back(crc);
    const int status = pipe ? ::pclose(pipe) : -1;
    std::remove(path);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "python3 with crcmod failed";
    return crcs;
}

} // namespace

TEST(cVMMCrc16Test, GivesTheCheckValues) {
    const struct {
        const char* name;
        std::string bytes;
        std::uint16_t crc;
    } cases[] = {
        {"no bytes", std::string(), 0x1234},
        {"one zero byte", std::string(1, '\0'), 0xF330},
        {"abc", "abc", 0x4885},
        {"four 0xFF", std::string(4, '\xFF'), 0x5CBE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vmmCrc16(0x1234, c.bytes.data(), c.bytes.size()), c.crc);
    }
}

TEST(cVMMCrc16Test, PageVersionOfRandomPagesMatchesCrcmod) {
    // Pages of the three page sizes with random runs written and some bytes unmapped: the
    // CRC covers the data, then the bitmap.
    std::mt19937 random(29);
    std::vector<std::unique_ptr<cVMMPage>> pages;
    std::vector<std::vector<char>> memories;
    for (const std::uint32_t mask : {0xFFu, 0xFFFu, 0x1FFFFu})
        for (int i = 0; i < 3; ++i) {
            auto page = std::make_unique<cVMMPage>(mask, 0);
            for (int run = 0; run < 20; ++run) {
                std::vector<char> data(1 + random() % (mask / 4));
                for (char& c : data)
                    c = static_cast<char>(random());
                page->putBlockPart(random() & mask, data.data(),
                                   static_cast<std::uint32_t>(data.size()));
                page->unmapByte(random() & mask);
            }
            memories.emplace_back(page->getPageBuffer(),
                                  page->getPageBuffer() + page->getPageMemSize());
            pages.push_back(std::move(page));
        }
    const std::vector<unsigned int> expected = crcmodCrcs(memories);
    ASSERT_EQ(expected.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        pages[i]->setVersionCRC16();
        EXPECT_EQ(pages[i]->version64(), expected[i]);
    }
}

TEST(cVMMCrc16Test, PageVersionKeepsTheCountAndIsZeroWithoutMemory) {
    cVMMPage page(0xFF, 0);
    page.setVersionCRC16();
    EXPECT_EQ(page.version64(), 0u);
    page.setByte(0, 0);
    const std::uint64_t written = page.version64();
    page.setVersionCRC16();
    EXPECT_EQ(page.version64(), vmmCrc16(0x1234, page.getPageBuffer(), page.getPageMemSize()));
    page.setPageModified(); // counts on from the write, not from 0
    EXPECT_EQ(page.version64(), written + 1);
}
