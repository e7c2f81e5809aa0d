// Page versions: the version layout and its rules (count, exhaustion, reset, identities that
// never repeat) and the CRC-16 a version can be set to, checked against its check values and
// against python3-crcmod on random page memories.
#include "lib_vmm/core/cvmmpageversion.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::uint32_t lowBits(std::uint64_t version) { return version & 0xFFFFFF; }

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

TEST(cVMMPageVersionTest, CrcGivesTheCheckValues) {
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
        EXPECT_EQ(cVMMPageVersion::crc16(0x1234, c.bytes.data(), c.bytes.size()), c.crc);
    }
}

TEST(cVMMPageVersionTest, CrcOfRandomPagesMatchesCrcmod) {
    // Page memories of the three page sizes: data, then bitmap.
    std::mt19937 random(29);
    std::vector<std::vector<char>> memories;
    for (const std::size_t pageSize : {256u, 4096u, 131072u})
        for (int i = 0; i < 3; ++i) {
            std::vector<char> m(pageSize + pageSize / 8);
            for (char& c : m)
                c = static_cast<char>(random());
            memories.push_back(std::move(m));
        }
    const std::vector<unsigned int> expected = crcmodCrcs(memories);
    ASSERT_EQ(expected.size(), memories.size());
    for (std::size_t i = 0; i < memories.size(); ++i) {
        SCOPED_TRACE(i);
        cVMMPageVersion v;
        v.setCRC16(memories[i].data(), memories[i].size());
        EXPECT_EQ(v.value(), expected[i]);
    }
}

TEST(cVMMPageVersionTest, CrcVersionKeepsTheCountAndNullMemoryGivesZero) {
    cVMMPageVersion v;
    v.setModified();
    v.setModified();
    const char byte = 0;
    v.setCRC16(&byte, 1);
    EXPECT_EQ(v.value(), 0xF330u);
    EXPECT_EQ(v.count(), 2u);
    v.setCRC16(nullptr, 100);
    EXPECT_EQ(v.value(), 0u);
}

TEST(cVMMPageVersionTest, ModificationsCarryIdentityTagAndCount) {
    cVMMPageVersion v;
    EXPECT_EQ(v.value(), 0u);
    EXPECT_NE(v.identity(), 0u);
    EXPECT_EQ(cVMMPageVersion::processTag() & 0xFFFFFF, 0u);
    for (std::uint32_t count = 0; count < 3; ++count) {
        v.setModified();
        EXPECT_EQ(v.value(),
                  (std::uint64_t{v.identity()} << 32) | cVMMPageVersion::processTag() | count);
    }
}

TEST(cVMMPageVersionTest, Set64IsLeftByTheNextModificationWithCountZero) {
    cVMMPageVersion v;
    v.setModified();
    v.setModified();
    v.set64(0x123456789ABCDEFull);
    EXPECT_EQ(v.value(), 0x123456789ABCDEFull);
    v.setModified();
    EXPECT_NE(v.value(), 0x123456789ABCDEFull);
    EXPECT_EQ(lowBits(v.value()), 0u);
}

TEST(cVMMPageVersionTest, CountRunsOutIntoVersionZeroUntilReset) {
    cVMMPageVersion v;
    for (std::uint32_t i = 0; i < 0xFFFFFF; ++i)
        v.setModified();
    v.setModified(); // count 0xFFFFFF, the last one
    EXPECT_EQ(lowBits(v.value()), 0xFFFFFFu);
    v.setModified();
    EXPECT_EQ(v.value(), 0u);
    v.setModified();
    EXPECT_EQ(v.value(), 0u);
    v.set64(7);
    v.setModified();
    EXPECT_NE(v.value(), 0u);
    EXPECT_EQ(lowBits(v.value()), 0u);
}

TEST(cVMMPageVersionTest, IdentitiesAreNotReusedAfterAVersionDies) {
    // A page made in place of a dropped one must not take its versions.
    std::uint64_t oldVersion = 0;
    {
        auto old = std::make_unique<cVMMPageVersion>();
        old->setModified();
        oldVersion = old->value();
    }
    std::vector<std::unique_ptr<cVMMPageVersion>> fresh;
    for (int i = 0; i < 64; ++i) {
        fresh.push_back(std::make_unique<cVMMPageVersion>());
        fresh.back()->setModified();
        EXPECT_NE(fresh.back()->value(), oldVersion);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(fresh[j]->identity(), fresh.back()->identity());
    }
}
