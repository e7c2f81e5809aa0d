// The built-in icons of the script tools: real PNG images of the promised sizes (chunk CRCs
// checked and the image data inflated to the size its header needs).
#include "mod_lcscriptkit/cscriptkiticons.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

/// Checks the PNG in bytes and returns its width and height (0, 0 on failure).
std::pair<std::uint32_t, std::uint32_t> checkPng(const unsigned char* bytes, unsigned int size) {
    static const unsigned char signature[] = {137, 80, 78, 71, 13, 10, 26, 10};
    EXPECT_GE(size, 8u);
    if (size < 8 || std::memcmp(bytes, signature, 8) != 0)
        return {0, 0};
    std::uint32_t width = 0, height = 0;
    std::string idat;
    bool ended = false;
    for (unsigned int at = 8; at + 12 <= size && !ended;) {
        const std::uint32_t length = bigEndian(bytes + at);
        EXPECT_LE(std::uint64_t(at) + 12 + length, size);
        if (std::uint64_t(at) + 12 + length > size)
            return {0, 0};
        const unsigned char* type = bytes + at + 4;
        const unsigned char* data = type + 4;
        EXPECT_EQ(crc32(0, type, length + 4), bigEndian(data + length))
            << std::string(reinterpret_cast<const char*>(type), 4);
        const std::string kind(reinterpret_cast<const char*>(type), 4);
        if (kind == "IHDR") {
            width = bigEndian(data);
            height = bigEndian(data + 4);
            EXPECT_EQ(data[8], 8u); // bit depth
            EXPECT_EQ(data[9], 6u); // RGBA
        } else if (kind == "IDAT") {
            idat.append(reinterpret_cast<const char*>(data), length);
        } else if (kind == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    EXPECT_TRUE(ended);
    // One filter byte and four bytes per pixel in each row.
    std::vector<unsigned char> raw(std::size_t(height) * (1 + 4 * std::size_t(width)) + 1);
    uLongf rawSize = raw.size();
    EXPECT_EQ(
        uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
        Z_OK);
    EXPECT_EQ(rawSize, raw.size() - 1);
    return {width, height};
}

TEST(cScriptKitIconsTest, BuiltInIconsArePngImagesOfTheirSizes) {
    using tSize = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(checkPng(kscript::cScriptIconPng, kscript::cScriptIconPngSize), tSize(32, 32));
    EXPECT_EQ(checkPng(kscript::cFolderIconPng, kscript::cFolderIconPngSize), tSize(128, 128));
}

} // namespace
