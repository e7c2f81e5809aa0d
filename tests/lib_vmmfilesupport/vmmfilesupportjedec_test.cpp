// JEDEC fuse files: the exact file the writer makes, the fields the reader takes and
// refuses, and save/load round trips of fuse maps.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"
#include "lib_vmmfilesupport/vmmfilesupportjedec.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using vmmfiletest::cByteMap;

const std::string cHead = "\x02\nVORTA Jedec-File HALVORD Quorvalt GmbH *\n\n";
const std::string cRuler = "\nN      0    4    8    12   16   20   24   28  *\n";
const std::string cTail = "\x03\n";

/// count fuses from address first, all of the value.
cByteMap fuses(std::uint32_t first, std::uint32_t count, unsigned char value) {
    cByteMap bytes;
    for (std::uint32_t i = 0; i < count; ++i)
        bytes[first + i] = value;
    return bytes;
}

TEST(cVMMHexJedecTest, SavesTheFuseMap) {
    cByteMap sparse = fuses(0, 8, 1);
    sparse.merge(fuses(64, 8, 1));
    const struct {
        const char* name;
        cByteMap bytes;
        std::string expected;
    } cases[] = {
        {"fuses 1, 0, 1",
         {{0, 1}, {1, 0}, {2, 1}},
         cHead + "QF3*\nF0*\n" + cRuler + "L00000 101*\nC0005*\n" + cTail},
        {"40 fuses", fuses(0, 40, 1),
         cHead + "QF40*\nF0*\n" + cRuler +
             "L00000 1111 1111 1111 1111 1111 1111 1111 1111*\nL00032 1111 1111*\nC04FB*\n" +
             cTail},
        // the gap is not written; its fuses are in the F state
        {"two runs", sparse,
         cHead + "QF72*\nF0*\n" + cRuler + "L00000 1111 1111*\nL00064 1111 1111*\nC01FE*\n" +
             cTail},
        {"empty", {}, cHead + "QF0*\nF0*\n" + cRuler + "C0000*\n" + cTail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical buffer(char(0xFF));
        vmmfiletest::store(buffer, c.bytes);
        cVMMHexJedec format;
        EXPECT_EQ(vmmfiletest::saveToString(format, buffer), c.expected);
    }
}

struct cLoadCase {
    const char* name;
    std::string text;
    cByteMap expected;
    std::uint32_t size = 0;
};

TEST(cVMMHexJedecTest, LoadsFusesAndDefaultFills) {
    const cLoadCase cases[] = {
        {"L field", "\x02head*\nL00002 1 01*\n\x03", {{2, 1}, {3, 0}, {4, 1}}},
        {"no STX, first field at the start", "head*L0 1*", {{0, 1}}},
        {"text before STX is dropped", "junk\x02head*L0 1*\x03", {{0, 1}}},
        // a field at the start counts as framed; the first real STX still just opens
        {"STX after a field at the start", "junk*\x02N head*L0 1*\x03", {{0, 1}}},
        {"fuses across lines",
         "\x02h*\nL10\r\n01\r\n10*\x03",
         {{10, 0}, {11, 1}, {12, 1}, {13, 0}}},
        {"QF then F1", "\x02h*QF100*F1*\x03", fuses(0, 100, 1)},
        {"F1 before QF fills 4096", "\x02h*F1*QF2*\x03", fuses(0, 4096, 1)},
        {"F0 then L", "\x02h*QF4*F0*L1 1*\x03", {{0, 0}, {1, 1}, {2, 0}, {3, 0}}},
        {"QF0 fills nothing", "\x02h*QF0*F1*\x03", {}},
        {"F other than 0 and 1 is ignored", "\x02h*QF4*F2*\x03", {}},
        {"notes, G, QP and QV have no effect",
         "\x02h*N note*A1*D*J x*P*R*S*T*U*V0 1*X*G0*QP24*QV5*L0 1*\x03",
         {{0, 1}}},
        {"blanks before the letter", "\x02h*\n  \tL0 1*\x03", {{0, 1}}},
        {"nothing after ETX is read", "\x02h*L0 1*\x03L1 1*Z*", {{0, 1}}},
        {"missing ETX", "\x02h*L0 1*", {{0, 1}}},
        {"read window limits the fill", "\x02h*F1*\x03", fuses(0, 8, 1), 8},
    };
    for (const cLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cDebugCapture debug;
        cVMMPhysical buffer(char(0xFF));
        cVMMHexJedec format;
        vmmfiletest::loadFromString(format, c.text, buffer, 0, c.size);
        EXPECT_EQ(vmmfiletest::mappedBytes(buffer), c.expected);
    }
}

TEST(cVMMHexJedecTest, HugeFuseCountsFillOnlyWhatTheBufferTakes) {
    const std::string text = "\x02h*QF144444444441*F1*\x03";
    kovtest::cDebugCapture debug;
    cVMMHexJedec format;
    cVMMPhysical windowed(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM16BitFast), char(0xFF));
    vmmfiletest::loadFromString(format, text, windowed, 0x100, 16);
    EXPECT_EQ(vmmfiletest::mappedBytes(windowed), fuses(0x100, 16, 1));

    cVMMPhysical whole(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM16BitFast), char(0xFF));
    try {
        vmmfiletest::loadFromString(format, text, whole);
        ADD_FAILURE() << "loaded";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "File too big for buffer!");
    }
}

TEST(cVMMHexJedecTest, RefusesBadFieldsNamingThem) {
    const std::string notAField = "\" is not a JEDEC field (its letter is none of A, C, D, F, G, J, "
                                  "L, N, P, Q, R, S, T, U, V, X)";
    const struct {
        const char* name;
        std::string text;
        std::string message;
        unsigned line;
    } cases[] = {
        {"no field at all", "", "Syntax error:\n ", 1},
        {"design field not closed", "\x02head", "Syntax error:\n head", 1},
        {"second STX", "\x02h*L0 1*\x02L1 1*", "Syntax error:\n ?L1 1*", 1},
        // A field the reader does not know may set fuses: it is refused, not skipped.
        {"lower-case letter", "\x02h*l0 1*", "field \"l0" + notAField, 1},
        {"Z", "\x02h*Z*", "field \"Z" + notAField, 1},
        {"Z on line 4", "\x02h*\r\nL0 1*\n\n  Z1*", "field \"Z1" + notAField, 4},
        {"digit", "\x02h*1*", "field \"1" + notAField, 1},
        {"fuse 2", "\x02h*L0 1021*", "Syntax error:\n L0 1021*", 1},
        {"L without number", "\x02h*L 1*", "Syntax error:\n L 1*", 1},
        {"QX", "\x02h*QX1*", "field \"QX1\" is not a JEDEC field (QF, QP or QV)", 1},
        {"QF without number", "\x02h*QF*", "Syntax error:\n QF*", 1},
        {"C not hexadecimal", "\x02h*\nCXYZ*", "Syntax error:\n ?CXYZ*", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cDebugCapture debug;
        cVMMPhysical buffer(char(0xFF));
        cVMMHexJedec format;
        try {
            vmmfiletest::loadFromString(format, c.text, buffer);
            ADD_FAILURE() << "loaded";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
            EXPECT_EQ(e.sourceFileLine(), c.line);
        }
    }
}

TEST(cVMMHexJedecTest, SavingRefusesBytesOtherThanZeroAndOne) {
    cVMMPhysical buffer(char(0xFF));
    const char fuses[] = {1, 0, 1, 1};
    buffer.setBlock(0, fuses, 4);
    cVMMHexJedec format;
    cByteArray out;
    format.save(out, buffer, 0, 0, kstd::cAsciiString());
    EXPECT_NE(std::string(out.data(), out.size()).find("L00000 1011*"), std::string::npos);

    const char text[] = "AB";
    buffer.setBlock(0x102, text, 2);
    cByteArray refused;
    try {
        format.save(refused, buffer, 0, 0, kstd::cAsciiString());
        ADD_FAILURE() << "saved";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "2 bytes from 0x00000102 hold values other than 0 and 1; a JEDEC fuse map keeps "
                  "one fuse per byte");
    }
}

// A fuse checksum that differs refuses the file at the line of its C field, both values in
// hex; the right one (or none) loads.
TEST(cVMMHexJedecTest, AWrongFuseChecksumRefusesTheFile) {
    cVMMHexJedec format;
    cVMMPhysical buffer(char(0xFF));
    try {
        vmmfiletest::loadFromString(format, "\x02h*\nL0 101*\n\nC0006*\x03", buffer);
        ADD_FAILURE() << "loaded";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "fuse checksum 0x0005 computed, 0x0006 in the file");
        EXPECT_EQ(e.sourceFileLine(), 4u);
    }
    for (const char* right : {"\x02h*L0 101*C0005*\x03", "\x02h*L0 101*\x03"}) {
        SCOPED_TRACE(right);
        vmmfiletest::loadFromString(format, right, buffer);
        EXPECT_EQ(vmmfiletest::mappedBytes(buffer), (cByteMap{{0, 1}, {1, 0}, {2, 1}}));
    }
}

TEST(cVMMHexJedecTest, ProbeNeedsADesignFieldAndAKnownLetter) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"\x02head*QF3*", true},      {"head*\nL0 1*", true}, {"\x02head*", true},
        {"\x02head*QZ*", false},      {"\x02head*Z*", false}, {"\x02head", false},
        {":0100000041BE\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cByteArray data;
        data.append(c.text, unsigned(std::string(c.text).size()));
        cVMMHexJedec format;
        EXPECT_EQ(format.probe(kstd::tConstArrayRef<char>(data, 0)), c.expected);
    }
}

TEST(cVMMHexJedecTest, FuseMapsReadBackAsWritten) {
    std::mt19937 random(11);
    cByteMap bytes;
    for (std::uint32_t fuse = 0; fuse < 3000; ++fuse)
        if (random() % 4 != 0)
            bytes[fuse] = static_cast<unsigned char>(random() % 2);
    cVMMPhysical written(char(0xFF));
    vmmfiletest::store(written, bytes);
    cVMMHexJedec format;
    const std::string text = vmmfiletest::saveToString(format, written);
    kovtest::cDebugCapture debug;
    cVMMPhysical read(char(0xFF));
    vmmfiletest::loadFromString(format, text, read);
    // the gaps come back in the F state 0, up to the QF count
    const cByteMap readBack = vmmfiletest::mappedBytes(read);
    for (std::uint32_t fuse = 0; fuse <= bytes.rbegin()->first; ++fuse) {
        const auto it = bytes.find(fuse);
        ASSERT_EQ(readBack.at(fuse), it == bytes.end() ? 0 : it->second) << fuse;
    }
    EXPECT_EQ(readBack.size(), bytes.rbegin()->first + 1u);
}

} // namespace
