// The serial-number file: splitting into fields, the record rules with their messages, blocks,
// states, the bytes a block writes and the rewrite.
#include "../support/filefaults.h"
#include "../support/specialfiles.h"
#include "serialfiletesthelpers.h"

#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string fieldsOf(const std::string& text) {
    const kserial::tRows rows = kserial::splitRows(text.data(), text.size());
    std::string out;
    for (const auto& row : rows)
        out += std::to_string(row.line) + "[" + serialtest::joined(row.fields) + "]";
    return out;
}

TEST(cSerialFileSplitTest, SeparatorsCommasAndLineEnds) {
    struct {
        const char* text;
        const char* rows;
    } const cases[] = {
        {"1, 0123ABCD, 1000, 4, R", "1[1|0123ABCD|1000|4|R]"},
        {"1,0123ABCD,1000,4,R", "1[1|0123ABCD|1000|4|R]"},
        {"1 0123ABCD\t1000  4 R", "1[1|0123ABCD|1000|4|R]"},
        // A second comma without a field between makes an empty field.
        {"1,,AB", "1[1||AB]"},
        {"1, ,AB", "1[1||AB]"},
        // A comma first in the file or right after a field adds nothing.
        {",1,AB", "1[1|AB]"},
        // The comma counter runs on across line ends.
        {"1,AB,\n,X", "1[1|AB]2[|X]"},
        // Empty lines, lines of blanks and CR LF add nothing but their line number; the last
        // line needs no end.
        {"\r\n\r\n1 A\r\n   \r\n\t\n2 B", "3[1|A]6[2|B]"},
        {"1\r2\n\n3", "1[1]2[2]4[3]"},
        {"", ""},
        {" \r\n", ""},
        // Quotes are ordinary characters.
        {"\"a b\"", "1[\"a|b\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fieldsOf(c.text), c.rows);
    }
}

TEST(cSerialFileSplitTest, BadUtf8FailsTheRead) {
    EXPECT_NE(serialtest::failure("1, AB, 0, 1, R\n1, L\xff, 0, 0, L\n"), "");
}

TEST(cSerialFileRecordTest, RulesAndTheirMessagesNameFileLineAndField) {
    const std::string digits42(42, 'A');
    struct {
        std::string text;
        std::string message;
    } const cases[] = {
        {"1, 0123ABCD, 1000, 4, R", ""},
        {"1, 0123ABCD, 1000, 4",
         "serial.csv, line 1: 4 fields, but a record needs 5: Count, serial data, address, data "
         "length and record type."},
        {"1, 0123ABCD, 1000, 4, R\nthis is, not; a valid line",
         "serial.csv, line 2, field 1: \"this\" is no decimal number."},
        {"x1, AB, 0, 1, R", "serial.csv, line 1, field 1: \"x1\" is no decimal number."},
        {",,AB,0,1,R", "serial.csv, line 1, field 1: no Count."},
        {"1,,AB,1,R", "serial.csv, line 1, field 2: no serial data."},
        {"0, AB, 0, 1, R", "serial.csv, line 1, field 1: the Count 0 is not between 1 and "
                           "2147483647."},
        {"-1, AB, 0, 1, R", "serial.csv, line 1, field 1: the Count -1 is not between 1 and "
                            "2147483647."},
        {"1, AB, 0, 1, RR",
         "serial.csv, line 1, field 5: the record type \"RR\" is not one of R, B, L and u."},
        {"1, AB, 0, x, R",
         "serial.csv, line 1, field 4: the data length \"x\" is no decimal number."},
        {"1, XY, 0, 1, R", "serial.csv, line 1, field 2: the serial data \"XY\" is no hex number."},
        {"1, " + digits42 + ", 0, 21, B",
         "serial.csv, line 1, field 2: the serial data has 42 hex digits, more than 40."},
        {"1, " + std::string(40, 'a') + ", 0, 20, B", ""},
        {"1, AB, 0, 1, R\n1, CD, 0, 1, R\n1, ABC, 0, 2, R",
         "serial.csv, line 3, field 2: the serial data \"ABC\" has an odd number of hex digits: "
         "two make a byte."},
        {"1, ABCD, 0, 1, R",
         "serial.csv, line 1, field 2: the serial data has 2 bytes, more than the data length 1."},
        {"1,AB,,1,R", "serial.csv, line 1, field 3: no address."},
        {"1, AB, 12G, 1, R", "serial.csv, line 1, field 3: the address \"12G\" is no hex number "
                             "of at most 32 bits."},
        {"1, AB, 100000000, 1, R", "serial.csv, line 1, field 3: the address \"100000000\" is no "
                                   "hex number of at most 32 bits."},
        {"1, AB, 0000FFFFFFFF, 1, R", ""},
        {"1, AB, 0, 1, r",
         "serial.csv, line 1, field 5: the record type \"r\" is not one of R, B, L and u."},
        {"1, " + std::string(21, 'x') + ", 0, 0, L",
         "serial.csv, line 1, field 2: the label \"" + std::string(21, 'x') +
             "\" is longer than 20 characters."},
        {"1, " + std::string(20, 'x') + ", zz, , L", ""},
        {"1, anything, -, -, u, f", ""},
        {"1, AB, 0, 1, R\n3, AB, 0, 1, R",
         "serial.csv, line 2, field 1: the Count is 3, not 1 or 2: the records of a block stand "
         "together, and blocks count up by 1."},
        {"2, AB, 0, 1, R", "serial.csv, line 1, field 1: the first Count is 2, not 1."},
        {"1, AB, 0, 1, R\n2, AB, 0, 1, R\n1, AB, 0, 1, R",
         "serial.csv, line 3, field 1: the Count is 1, not 2 or 3: the records of a block stand "
         "together, and blocks count up by 1."},
        // Lines are the file's, empty ones and lines of blanks included.
        {"\n\n1, AB, 0, 1, R\r\n  \r\n1, X",
         "serial.csv, line 5: 2 fields, but a record needs 5: Count, serial data, address, data "
         "length and record type."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(serialtest::failure(c.text), c.message);
    }
}

TEST(cSerialFileRecordTest, StateFromTheLastCharacter) {
    struct {
        const char* sixth;
        char state;
    } const cases[] = {{"", 0}, {"u", 'u'}, {"p", 'p'}, {"f", 'f'},  {"pfpu", 'u'},
                       {"x", 'w'}, {"w", 'w'}, {"1", 'w'}, {"up", 'p'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sixth);
        cVrkSerialNumberContent content;
        serialtest::read(std::string("1, AB, 0, 1, R, ") + c.sixth, content);
        EXPECT_EQ(content.block(1)->record(0)->state(), c.state);
    }
    // A used record reads "u" whatever its State says.
    cVrkSerialNumberContent content;
    serialtest::read("1, AB, 0, 1, u, f", content);
    EXPECT_EQ(content.block(1)->record(0)->state(), 'u');
    EXPECT_STREQ(content.block(1)->record(0)->stateText().c_str(), "u");
}

TEST(cSerialFileRecordTest, RecordsJoinBlocksByCount) {
    cVrkSerialNumberContent content;
    serialtest::read("1, 01, 0, 1, R\n1, SN-1, 0, 0, L\n2, 02, 0, 1, R\n3, 03, 0, 1, B\n",
                     content);
    ASSERT_EQ(content.lastBlockIndex(), 3u);
    EXPECT_EQ(content.block(0)->recordCount(), 0u);
    EXPECT_EQ(content.block(1)->recordCount(), 2u);
    EXPECT_EQ(content.block(2)->recordCount(), 1u);
    EXPECT_EQ(content.block(1)->record(1)->recordType(), 'L');
    EXPECT_EQ(content.block(1)->record(2), nullptr);
    EXPECT_EQ(content.block(4), nullptr);
    EXPECT_EQ(content.block(2)->record(0)->lineNumber(), 3u);
}

/// Mapped bytes of buf as "address:byte" items.
std::string mapped(cAbstractVM& buf) {
    struct cCollect : cAbstractVMMHandler {
        using cAbstractVMMHandler::handleBlock;
        std::ostringstream out;
        bool handlePage(cVMMPage&) override { return true; }
        bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size,
                         char* data) override {
            for (std::uint32_t i = 0; i < size; ++i)
                out << std::hex << address + i << ':'
                    << static_cast<unsigned>(static_cast<unsigned char>(data[i])) << ' ';
            return true;
        }
    } collect;
    buf.foreachMappedBlock(collect, 0);
    return collect.out.str();
}

TEST(cSerialFileBlockTest, CopyWritesTheDataRecordsOnly) {
    struct {
        const char* text;
        const char* bytes;
    } const cases[] = {
        {"1, 0123ABCD, 1000, 4, R", "1000:1 1001:23 1002:ab 1003:cd "},
        {"1, 0123ABCD, 1000, 4, R\n1, SN-0001, 0, 0, L", "1000:1 1001:23 1002:ab 1003:cd "},
        // The later record wins where two overlap.
        {"1, 1111, 10, 2, R\n1, 22, 11, 1, B", "10:11 11:22 "},
        // Bytes behind short serial data up to DataLength are 0x00.
        {"1, FF, 20, 3, R", "20:ff 21:0 22:0 "},
        {"1, anything, 0, 0, u", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cVrkSerialNumberContent content;
        serialtest::read(c.text, content);
        cVMMPhysical target;
        const char keep = 0x5A;
        target.setBlock(0x2000, &keep, 1);
        content.block(1)->copyTo(target);
        EXPECT_EQ(mapped(target), std::string(c.bytes) + "2000:5a ");
    }
}

TEST(cSerialFileBlockTest, RecordPastTheBufferEndIsRefused) {
    cVMMPhysical physical;
    cVMMLogical window(physical, 0, 0x100);
    cVrkSerialNumberContent content;
    serialtest::read("1, 01, 0, 1, R\n1, AABB, FF, 2, R", content);
    try {
        content.block(1)->copyTo(window);
        FAIL() << "no failure";
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        EXPECT_STREQ(text.c_str(), "Serial data record at line 2 does not fit into the serial "
                                   "buffer (address 255, length 2).");
    }
    EXPECT_EQ(mapped(physical), "");
}

using cSerialFileWriteTest = serialtest::cSerialFileFixture;

TEST_F(cSerialFileWriteTest, RewriteNormalisesAndKeepsOriginalBytes) {
    put("  01 ,  ab ,0010,  1 ,R\r\n1, S\xC3\xA9rie, 0, 0, L, , x, y\n2, 02, 20, 1, B, w\n");
    cVrkSerialNumberContent content;
    kserial::readFile(name(), content);
    content.block(1)->appendState('p');
    content.block(1)->appendState('u');
    kserial::writeFile(name(), content);
    EXPECT_EQ(get(), "1, ab, 0010, 1, R, pu \n"
                     "1, S\xC3\xA9rie, 0, 0, L, pu, x, y \n"
                     "2, 02, 20, 1, B, w \n");
    // The rewritten file is valid UTF-8 for an independent decoder.
    if (std::system("command -v iconv > /dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("iconv -f UTF-8 -t UTF-8 " + mFile + " > /dev/null").c_str()), 0);
    }
    // The rewritten file reads back to the same records.
    cVrkSerialNumberContent again;
    kserial::readFile(name(), again);
    EXPECT_EQ(again.block(1)->record(1)->line(), content.block(1)->record(1)->line());
    EXPECT_EQ(again.block(1)->record(0)->state(), 'u');
}

TEST_F(cSerialFileWriteTest, RefusesAnEmptyContentAndKeepsTheMode) {
    put("1, 01, 0, 1, R\n");
    ::chmod(mFile.c_str(), 0640);
    cVrkSerialNumberContent empty;
    EXPECT_THROW(kserial::writeFile(name(), empty), kstd::cAbstractException);
    EXPECT_EQ(get(), "1, 01, 0, 1, R\n");
    cVrkSerialNumberContent content;
    kserial::readFile(name(), content);
    kserial::writeFile(name(), content);
    struct stat st {};
    ASSERT_EQ(::stat(mFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDir),
                            std::filesystem::directory_iterator()),
              1);
}

// The superuser passes every permission check; for it a file without any write bit is
// read-only all the same.
TEST_F(cSerialFileWriteTest, ReadOnlyFileIsRefusedAndKept) {
    put("1, 01, 0, 1, R\n");
    cVrkSerialNumberContent content;
    kserial::readFile(name(), content);
    content.block(1)->appendState('p');
    ::chmod(mFile.c_str(), 0444);
    try {
        kserial::writeFile(name(), content);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        EXPECT_EQ(std::string(text.c_str()), "Can not write the serial-number file " + mFile + ".");
        ASSERT_NE(e.history(), nullptr);
        ASSERT_NE(e.history()->history(), nullptr);
        EXPECT_EQ(e.history()->history()->typeName(), "cOSErrorException");
    }
    EXPECT_EQ(get(), "1, 01, 0, 1, R\n");
    struct stat st {};
    ASSERT_EQ(::stat(mFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(cSerialFileWriteTest, FailedRewriteLeavesTheOldFile) {
    std::string old;
    for (int i = 1; i <= 200; ++i)
        old += std::to_string(i) + ", " + std::string(40, 'A') + ", 0, 20, R\n";
    put(old);
    // A child process whose files may not grow past 1 KiB fails to write the new file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        cVrkSerialNumberContent content;
        kserial::readFile(name(), content);
        content.block(1)->appendState('p');
        try {
            kserial::writeFile(name(), content);
        } catch (const kstd::cAbstractException& e) {
            kstd::cAsciiString text;
            e.liMessage()->untranslated(text);
            const bool named = std::string(text.c_str()).find(mFile) != std::string::npos;
            ::_exit(named ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(get(), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDir),
                            std::filesystem::directory_iterator()),
              1);
}

// Every fault of the file layer's table while the serial-number file is rewritten: the old
// numbers stay and the failure names the file and the system's reason, or the new file is
// there whole.
TEST_F(cSerialFileWriteTest, EveryFileFaultKeepsTheOldFileAndNamesItAndTheReason) {
    const std::string old = "1, 01, 0, 1, R\n";
    put(old);
    cVrkSerialNumberContent content;
    kserial::readFile(name(), content);
    content.block(1)->appendState('p');
    kovtest::runFaultTable(
        mFile, old,
        [&] {
            try {
                kserial::writeFile(name(), content);
            } catch (const kstd::cAbstractException& e) {
                kucs::cString text;
                e.createMessage(text, kucs::cString(" "), 1, nullptr);
                return std::string(text.ascii('?').c_str());
            }
            return std::string();
        },
        [](const std::string& text) { return text == "1, 01, 0, 1, R, p \n"; });
}

TEST_F(cSerialFileWriteTest, MissingOrOverlongFileFailsTheRead) {
    cVrkSerialNumberContent content;
    EXPECT_THROW(kserial::readFile(kucs::cString((mDir + "/none.csv").c_str()), content),
                 kstd::cAbstractException);
    // Refused by its size, before anything is read.
    const std::string huge = mDir + "/huge.csv";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, (std::uintmax_t{256} << 20) + 1);
    try {
        kserial::readFile(kucs::cString(huge.c_str()), content);
        ADD_FAILURE() << "read";
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        EXPECT_EQ(std::string(text.c_str()),
                  "File \"" + huge + "\" is larger than 268435456 bytes!");
    }
    EXPECT_EQ(content.lastBlockIndex(), 0u);
}

// The serial-number file is rewritten whole: one that is a device or a FIFO, or that links to
// one or to another user's file, is refused and stays as it was.
TEST_F(cSerialFileWriteTest, DevicesFifosAndLinksToOtherUsersFilesAreRefused) {
    put("1, 01, 0, 1, R\n");
    cVrkSerialNumberContent content;
    kserial::readFile(name(), content);
    content.block(1)->appendState('p');
    const std::string target = mDir + "/target.csv";
    kovtest::expectSavesRefused(target, [&](const kovtest::cSpecialCase&) {
        try {
            kserial::writeFile(kucs::cString(target.c_str()), content);
            ADD_FAILURE() << "written";
        } catch (const kstd::cAbstractException& e) {
            const std::string chain = kovtest::historyText(e);
            EXPECT_NE(chain.find("Unable to write to file \"" + target + "\"!"), std::string::npos)
                << chain;
        }
    });
}

} // namespace
