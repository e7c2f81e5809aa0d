// The binary format: images of sparse buffers, read windows and size limits.
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>

using namespace vmmfiletest;

TEST(cVMMBinTest, SaveWritesGapsAsZeroWhateverTheUninitialisedValue) {
    struct {
        const char* name;
        cByteMap bytes;
        std::uint32_t offset, size;
        std::string image;
    } const cases[] = {
        {"bytes at 4 and 5", {{4, 0x10}, {5, 0x11}}, 0, 0, std::string("\0\0\0\0\x10\x11", 6)},
        {"empty buffer", {}, 0, 0, ""},
        {"limit past the data", {{1, 'a'}}, 0, 4, std::string("\0a\0\0", 4)},
        {"limit cuts a run", {{1, 'a'}, {2, 'b'}, {3, 'c'}}, 0, 3, std::string("\0ab", 3)},
        {"offset leads with zeros", {{0, 'a'}}, 2, 0, std::string("\0\0a", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical buffer(static_cast<char>(0xFF));
        store(buffer, c.bytes);
        cVMMBin format;
        EXPECT_EQ(saveToString(format, buffer, c.offset, c.size), c.image);
    }
}

TEST(cVMMBinTest, LoadKeepsFileAddressesAndTheWindow) {
    std::string file(20, '\0');
    for (int i = 0; i < 20; ++i)
        file[i] = static_cast<char>('a' + i);
    cVMMPhysical buffer;
    buffer.setByte(3, 'Z');
    cVMMBin format;
    loadFromString(format, file, buffer, 16, 0);
    EXPECT_EQ(mappedBytes(buffer), (cByteMap{{16, 'q'}, {17, 'r'}, {18, 's'}, {19, 't'}}));

    loadFromString(format, file, buffer, 0, 2, cVMMLoadKeepContent);
    EXPECT_EQ(mappedBytes(buffer).size(), 6u);
    EXPECT_EQ(buffer.getByte(1), 'b');
}

TEST(cVMMBinTest, TooBigFileStoresNothing) {
    cVMMPhysical buffer(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM16BitFast), 0);
    buffer.setByte(7, 'k');
    cVMMBin format;
    try {
        loadFromString(format, std::string(70000, 'x'), buffer);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "File too big for buffer!");
    }
    EXPECT_EQ(mappedBytes(buffer), (cByteMap{{7, 'k'}}));
}

TEST(cVMMBinTest, ImageOf4GiBIsRefused) {
    cVMMPhysical buffer;
    buffer.setByte(0xFFFFFFFF, 1);
    cVMMBin format;
    try {
        (void)saveToString(format, buffer);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "The image of 4294967296 bytes is too large for one file!");
    }
}

TEST(cVMMBinTest, RoundTripOfLargeRandomImage) {
    const cByteMap bytes = sparseBytes(7, 300000, 200);
    cVMMPhysical buffer;
    store(buffer, bytes);
    cVMMBin format;
    const std::string image = saveToString(format, buffer);
    ASSERT_EQ(image.size(), bytes.rbegin()->first + 1);
    cVMMPhysical back;
    loadFromString(format, image, back);
    for (const auto& [address, value] : bytes)
        ASSERT_EQ(static_cast<std::uint8_t>(back.getByte(address)), value) << address;
    EXPECT_EQ(mappedBytes(back).size(), image.size());
}
