// The format table: lookups by index, name and extension, the texts the dialogs and
// kovbufconv build from it, and the rule that keeps a dialog filter's place its index.
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "../support/specialfiles.h"
#include "../support/testpaths.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <string>

using namespace vmmfiletest;

TEST(vmmFileFormatsTest, LookupsFindTheRowsOfTheTable) {
    const auto formats = vmmFileFormats();
    EXPECT_EQ(vmmFileFormatOf(0), nullptr);
    EXPECT_EQ(vmmFileFormatOf(static_cast<std::uint32_t>(formats.size() + 1)), nullptr);
    struct {
        std::uint32_t index;
        const char* name;
        const char* extension;
        const char* alias; // another extension kovbufconv takes, or ""
    } const cases[] = {
        {1, "bin", "bin", ""},    {2, "hex", "hex", "ihex"}, {3, "mhx", "mhx", "s19"},
        {3, "mhx", "mhx", "mot"}, {4, "ti", "ti", ""},       {5, "jed", "jed", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cVMMFileFormat* format = vmmFileFormatOf(c.index);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->index, c.index);
        EXPECT_EQ(vmmFileFormatNamed(c.name), format);
        EXPECT_EQ(format->extension(), c.extension);
        EXPECT_EQ(vmmFileFormatByExtension(c.extension, false), format);
        EXPECT_EQ(vmmFileFormatByExtension(c.extension, true), format);
        if (*c.alias == '\0')
            continue;
        // Aliases are kovbufconv's; the document manager knows the filter's extension only.
        EXPECT_EQ(vmmFileFormatByExtension(c.alias, true), format);
        EXPECT_EQ(vmmFileFormatByExtension(c.alias, false), nullptr);
    }
    for (const char* unknown : {"", "xyz", "he", "s1", "HEX"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(vmmFileFormatNamed(unknown), nullptr);
        EXPECT_EQ(vmmFileFormatByExtension(unknown, true), nullptr);
    }
}

// A dialog's filter index is the format index, so titled rows must come first; every
// extension names one format only.
TEST(vmmFileFormatsTest, DialogFilterListsTheTitledFormatsInIndexOrder) {
    // With the further extensions each format is known by.
    EXPECT_EQ(vmmFileDialogFilter(),
              "All files (*.*); Binary (*.bin); Intel Hex (*.hex *.ihex); "
              "Motorola Hex (*.mhx *.s19 *.s28 *.s37 *.srec *.mot); TI Hex (*.ti); JEDEC (*.jed)");
    // The save dialog offers only the formats that can write, each a format of its own.
    EXPECT_EQ(vmmSaveDialogFilter(), "Binary (*.bin); Intel Hex (*.hex *.ihex); "
                                     "Motorola Hex (*.mhx *.s19 *.s28 *.s37 *.srec *.mot); "
                                     "JEDEC (*.jed)");
    for (const cVMMFileFormat* format : vmmSaveDialogFormats())
        EXPECT_TRUE(format->create()->canSave()) << format->name;
    bool untitledSeen = false;
    std::set<std::string> extensions;
    for (const cVMMFileFormat& format : vmmFileFormats()) {
        SCOPED_TRACE(format.name);
        EXPECT_FALSE(untitledSeen && !format.title.empty()) << "a titled row after an untitled";
        untitledSeen = untitledSeen || format.title.empty();
        EXPECT_TRUE(extensions.insert(format.extension()).second);
        for (std::string_view rest = format.aliases; !rest.empty();) {
            const std::size_t end = rest.find(' ');
            EXPECT_TRUE(extensions.insert(std::string(rest.substr(0, end))).second);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
}

// The content probes in index order: binary is never probed, the first taker wins.
TEST(vmmFileFormatsTest, ContentSelectsTheFirstProbedFormatThatTakesIt) {
    struct {
        const char* name;
        std::string content;
        const char* format; // null: none
    } const cases[] = {
        {"Intel hex", ":0100000041BE\r\n:00000001FF\r\n", "hex"},
        {"S-records", "S00600004844521B\r\nS1050000414178\r\nS9030000FC\r\n", "mhx"},
        {"JEDEC", "\x02QF8*\r\nL0 01010101*\r\n\x03", "jed"},
        {"noise", std::string("\x7f\x01\x02\xff\x00garbage", 12), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cByteArray bytes(c.content.data(), static_cast<unsigned int>(c.content.size()));
        const cVMMFileFormat* format = vmmFileFormatByContent(cVMMFileData(bytes, 0));
        if (c.format == nullptr) {
            EXPECT_EQ(format, nullptr);
            continue;
        }
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->name, c.format);
    }
}

// kovbufconv's usage names the formats and extensions of the table.
TEST(vmmFileFormatsTest, KovbufconvUsageListsTheTable) {
    cScratchDir dir("vmmfile-formats-usage");
    const std::string out = dir.file("usage.txt");
    ASSERT_TRUE(run(std::string(KOV_KOVBUFCONV) + " --help >" + out));
    const std::string usage = readFile(out);
    EXPECT_NE(usage.find("\n  F: bin, hex (Intel), mhx (S-records), ti (load only), jed; N: decimal or 0x "
                         "hexadecimal\n"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("\n    .bin; .hex .ihex; .mhx .s19 .s28 .s37 .srec .mot; .ti; .jed\n"),
              std::string::npos)
        << usage;
}

// The factory probes a file of no known extension, and the loader reads the file: a FIFO
// without a writer, a device and a folder are refused at once with an error naming them (the
// FIFO: without waiting in the open for a writer).
TEST(vmmFileFormatsTest, FactoryAndLoaderRefuseWhatIsNoRegularFileAtOnce) {
    cScratchDir dir("vmm-special");
    for (const kovtest::cSpecialCase& c : kovtest::cRefusedReadSources) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("in" + std::to_string(static_cast<int>(c.kind)));
        if (const std::string skip = kovtest::makeSpecial(c.kind, path); !skip.empty()) {
            std::cout << "left out (" << c.what << "): " << skip << "\n";
            continue;
        }
        const std::string fifo =
            c.kind == kovtest::cSpecialKind::LinkToFifo ? path + ".real" : path;
        const std::string named =
            "\"" + path +
            (c.kind == kovtest::cSpecialKind::Folder ? "\" is a folder, not a file!\n"
                                                     : "\" is not a regular file!\n");
        const kucs::cString name(path.c_str());
        const std::string probe = kovtest::boundedRead(
            [&name]() -> std::string {
                try {
                    (void)createFileFormat(name, 0);
                    return "read";
                } catch (const kstd::cAbstractException& e) {
                    return kovtest::historyText(e);
                }
            },
            fifo);
        EXPECT_TRUE(probe.ends_with(named)) << probe;
        const std::string load = kovtest::boundedRead(
            [&name]() -> std::string {
                cVMMPhysical buffer;
                try {
                    loadBufferFromFile(name, *vmmFileFormatOf(1)->create(), 1, buffer);
                    return "read";
                } catch (const kstd::cAbstractException& e) {
                    return kovtest::historyText(e);
                }
            },
            fifo);
        EXPECT_TRUE(load.starts_with("Unable to load file!\n")) << load;
        EXPECT_TRUE(load.ends_with(named)) << load;
    }
}
