// Copying into a buffer that already holds pages: the destination's page memory is reused
// for the copied pages, and neither its old bytes nor its old bitmap bits show through.
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagepool.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"
#include "lib_vmmksl/ksltypes/cvmmbufferops.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

constexpr std::uint32_t kPage = 4096;

cVMMPhysical fastBuffer(char unInitialized) {
    return cVMMPhysical(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM32BitFast), unInitialized);
}

TEST(cVMMBufferOpsCopyTest, CopyIntoAFilledBufferReusesItsPageMemoryCleanly) {
    // Destination: four pages full of 0x77; source: runs in two of those pages and a byte
    // in a page the destination lacks.
    cVMMPhysical destination = fastBuffer('\xEE');
    const std::vector<char> old(4 * kPage, '\x77');
    destination.setBlock(0, old.data(), 4 * kPage);
    std::set<const char*> oldMemory;
    for (std::uint32_t p = 0; p < 4; ++p)
        oldMemory.insert(destination.getPage(p * kPage)->getPageBuffer());

    cVMMPhysical source = fastBuffer('\x00');
    const std::vector<char> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    source.setBlock(kPage + 3, data.data(), 11);
    source.setBlock(3 * kPage - 2, data.data(), 5); // across the border of pages 2 and 3
    source.setByte(9 * kPage, 42);

    cVMMBufferOps::copy(source, destination);

    std::vector<char> expected(10 * kPage, '\xEE');
    std::copy(data.begin(), data.end(), expected.begin() + kPage + 3);
    std::copy(data.begin(), data.begin() + 5, expected.begin() + 3 * kPage - 2);
    expected[9 * kPage] = 42;
    std::vector<char> got(expected.size());
    destination.getBlock(0, got.data(), static_cast<std::uint32_t>(got.size()));
    EXPECT_EQ(got, expected);
    for (std::uint32_t a = 0; a < 10 * kPage; ++a)
        ASSERT_EQ(destination.isByteMapped(a), source.isByteMapped(a)) << a;

    // Pages 1 to 3 took the memory of old pages; page 9 the last one spare.
    for (const std::uint32_t p : {1u, 2u, 3u, 9u})
        EXPECT_EQ(oldMemory.count(destination.getPage(p * kPage)->getPageBuffer()), 1u) << p;
    EXPECT_EQ(destination.getPage(0), nullptr);
    EXPECT_EQ(destination.pagePool().spareCount(), 0u);
}

} // namespace
