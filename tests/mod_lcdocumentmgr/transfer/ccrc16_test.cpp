// CRC-16/ARC: the check value, and file and buffer checksums against python3-crcmod's
// "crc-16" on the same bytes (gaps filled with the uninitialised value).
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"

#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

/// crcmod's "crc-16" of the file's bytes, or -1 when python3-crcmod is missing.
long crcmodOf(const std::string& bytes) {
    if (std::system("/usr/bin/python3 -c 'import crcmod' 2>/dev/null") != 0)
        return -1;
    char name[] = "/tmp/kovcrcXXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return -1;
    close(fd);
    std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    const std::string cmd = std::string("/usr/bin/python3 -c \"import crcmod.predefined as p,sys;"
                                        "print(p.mkCrcFun('crc-16')(open(sys.argv[1],'rb').read()))\" ") +
                            name;
    FILE* p = popen(cmd.c_str(), "r");
    long value = -1;
    if (p != nullptr) {
        if (std::fscanf(p, "%ld", &value) != 1)
            value = -1;
        pclose(p);
    }
    std::remove(name);
    return value;
}

} // namespace

TEST(cCrc16Test, ChecksTheArcCheckValue) {
    cCrc16 crc;
    EXPECT_EQ(crc.update("123456789", 9), 0xBB3D);
    cCrc16 bytewise;
    for (char c : std::string("123456789"))
        bytewise.update(c);
    EXPECT_EQ(bytewise.value(), 0xBB3D);
    EXPECT_EQ(cCrc16().update(nullptr, 0), 0);
}

TEST(cCrc16Test, FileAndBufferChecksumsEqualCrcmod) {
    std::mt19937 rng(7);
    std::string file(70001, '\0');
    for (char& c : file)
        c = static_cast<char>(rng());
    const long fileExpected = crcmodOf(file);
    if (fileExpected < 0)
        GTEST_SKIP() << "python3-crcmod is not installed";
    EXPECT_EQ(cCrc16().update(file.data(), file.size()), fileExpected);

    // A buffer with two written runs and a gap; the window starts at 0x100.
    cVMMPhysical buffer(static_cast<char>(0xFF));
    buffer.setBlock(0x100, file.data(), 5000);
    buffer.setBlock(0x9000, file.data() + 5000, 3000);
    cVMMLogical window(buffer, 0x100, 0x20000);
    std::string image(0x9000 + 3000 - 0x100, static_cast<char>(0xFF));
    image.replace(0, 5000, file.substr(0, 5000));
    image.replace(0x9000 - 0x100, 3000, file.substr(5000, 3000));
    EXPECT_EQ(bufferChecksum(window), crcmodOf(image));

    // Nothing written: the CRC of the byte at address 0.
    cVMMPhysical empty(static_cast<char>(0xAB));
    EXPECT_EQ(bufferChecksum(empty), crcmodOf(std::string(1, static_cast<char>(0xAB))));
}
