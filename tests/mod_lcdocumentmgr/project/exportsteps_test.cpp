// The export steps, each run alone into a binary serializer over a real document and read
// back: document info, script objects, embedded files in blocks of 4096, buffers as whole
// pages, patch fragments and references; and the export job built from the options.
#include "exporttesthelpers.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "mod_lcdocumentmgr/project/export/cprjembedfileresource.h"
#include "mod_lcdocumentmgr/project/export/cprjexportbuffer.h"
#include "mod_lcdocumentmgr/project/export/cprjexportinfo.h"
#include "mod_lcdocumentmgr/project/export/cprjexportkslobject.h"

#include <gtest/gtest.h>

namespace {

using kovtest::text;
using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

class cExportStepsTest : public kovprj::cProjectTest {
protected:
    /// Runs step into the serializer until it finished; returns the queue rounds it took.
    int runStep(kdoc::cAbstractIEStep& step) {
        step.setExportContext(*doc, out);
        kovdoc::cEmitCounter finished(step.sigFinished);
        step.restart();
        int rounds = 0;
        while (finished.count == 0 && rounds < 1000) {
            run(1);
            ++rounds;
        }
        EXPECT_EQ(finished.count, 1);
        EXPECT_EQ(step.progress(), 100u);
        return rounds;
    }
    /// A reader over what was written.
    std::unique_ptr<ksa::cDeserializeBinary> reader() {
        written = out.ownData();
        return std::make_unique<ksa::cDeserializeBinary>(
            ksa::cDeserializeBinary::tConstByteRef(written, 0));
    }
    template <class T> static T load(ksa::cAbstractDeserializer& d, const char* label) {
        d.findLabel(kstd::cAsciiString(label));
        T value{};
        d.load(value);
        return value;
    }
    static std::string loadText(ksa::cAbstractDeserializer& d, const char* label) {
        return text(load<kstd::cAsciiString>(d, label));
    }

    kdoc::cDocument* doc = &makeDocument();
    ksa::cSerializeBinary out;
    tBytes written;
};

TEST_F(cExportStepsTest, DocumentInfoHoldsDescriptionScriptAndFlags) {
    const tBytes blob = flags(*doc, {{"boLockDocument", true}});
    kdoc::cPrjExportInfo step(blob);
    EXPECT_EQ(runStep(step), 0); // done inside restart
    EXPECT_EQ(text(step.message()), "Exporting document info");
    auto d = reader();
    d->findLabel(kstd::cAsciiString("DocumentInfo"));
    ksa::cContext info(d->getContext("Info"));
    EXPECT_EQ(text(load<kucs::cString>(*d, "Description")), text(doc->docData().description()));
    EXPECT_EQ(text(load<kucs::cString>(*d, "Script")), dir.path("db/dn.CHIP/dev.ksl"));
    d->findLabel(kstd::cAsciiString("ExportFlags"));
    tBytes stored;
    stored << *d;
    EXPECT_EQ(text(stored), text(blob));
    info.release();
    EXPECT_TRUE(d->eoc());
}

TEST_F(cExportStepsTest, ScriptObjectRecordStartsWithTheObjectsName) {
    kdoc::cPrjExportKSLObject step(resource(text(doc->key()), "Count"));
    EXPECT_EQ(runStep(step), 0);
    auto d = reader();
    EXPECT_EQ(text(d->getNextLabelName()), "KSLObject");
    d->findLabel(kstd::cAsciiString("KSLObject"));
    ksa::cContext record(d->getContext(""));
    EXPECT_EQ(text(d->getNextLabelName()), "Count");
}

TEST_F(cExportStepsTest, EmbeddedFilesAreRawBlocksOf4096) {
    const struct {
        std::size_t size;
        int rounds; // ceil(size / 4096) + 1
        std::vector<unsigned int> blocks;
    } cases[] = {
        {0, 1, {}},
        {4096, 2, {4096}},
        {10000, 4, {4096, 4096, 1808}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string content(c.size, '\0');
        for (std::size_t i = 0; i < c.size; ++i)
            content[i] = static_cast<char>(i * 7);
        const std::string file = dir.path("embed" + std::to_string(c.size));
        std::ofstream(file, std::ios::binary) << content;
        out.clear();
        kdoc::cPrjEmbedFileResource step(kucs::cString(file.c_str()));
        EXPECT_EQ(runStep(step), c.rounds);
        auto d = reader();
        d->findLabel(kstd::cAsciiString("ResourceFile"));
        ksa::cContext record(d->getContext(nullptr));
        EXPECT_EQ(text(load<kucs::cString>(*d, "FileName")), file);
        std::string back;
        for (const unsigned int size : c.blocks) {
            tBytes block;
            d->loadBlock(block);
            EXPECT_EQ(block.size(), size);
            back += text(block);
        }
        EXPECT_TRUE(d->eoc());
        EXPECT_EQ(back, content);
    }
}

TEST_F(cExportStepsTest, EmbeddingAMissingFileFailsInRestart) {
    kdoc::cPrjEmbedFileResource step(dir.str("missing.bin"));
    step.setExportContext(*doc, out);
    EXPECT_THROW(step.restart(), kstd::cAbstractException);
    EXPECT_EQ(out.ownData().size(), 0u);
}

TEST_F(cExportStepsTest, AFileOf4GiBOrMoreIsRefusedInsteadOfCut) {
    const std::string file = dir.path("huge.bin");
    std::ofstream(file, std::ios::binary).put('x');
    std::filesystem::resize_file(file, 0x100000000ULL); // sparse: no disk space taken
    kdoc::cPrjEmbedFileResource step(kucs::cString(file.c_str()));
    step.setExportContext(*doc, out);
    try {
        step.restart();
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Resource file \"" + file + "\" is larger than 4 GiB.");
    }
    EXPECT_EQ(out.ownData().size(), 0u);
}

TEST_F(cExportStepsTest, WholePagesCarryThePageAndItsBitmap) {
    cVMMPhysical& vm = flash(*doc);
    const std::uint32_t page = vm.pageSize();
    vm.setBlock(0, "abc", 3);
    vm.setBlock(3 * page + 5, "z", 1);
    kdoc::cPrjExportBuffer step(vm, kstd::cAsciiString("Flash"), false,
                                kdoc::cPrjExportBuffer::WholePage);
    step.setExportContext(*doc, out);
    step.restart();
    EXPECT_EQ(text(step.message()), "Exporting buffer (Flash)");
    run(1);
    auto d = reader();
    d->findLabel(kstd::cAsciiString("Buffer"));
    ksa::cContext record(d->getContext(nullptr));
    EXPECT_EQ(loadText(*d, "Name"), "Flash");
    EXPECT_EQ(loadText(*d, "BufferMode"), "WholePage");
    EXPECT_EQ(loadText(*d, "Type"), "physical");
    const std::uint64_t addresses[] = {0, 3ULL * page};
    for (const std::uint64_t address : addresses) {
        SCOPED_TRACE(address);
        d->findLabel(kstd::cAsciiString("Page"));
        ksa::cContext entry(d->getContext(nullptr));
        EXPECT_EQ(load<std::uint64_t>(*d, "Address"), address);
        d->findLabel(kstd::cAsciiString("Data"));
        tBytes data, map;
        d->loadBlock(data);
        d->findLabel(kstd::cAsciiString("Map"));
        d->loadBlock(map);
        ASSERT_EQ(data.size(), page); // the whole page, mapped or not
        ASSERT_EQ(map.size(), page / 8);
        if (address == 0) {
            EXPECT_EQ(std::string(data.data(), 3), "abc");
            EXPECT_EQ(static_cast<unsigned char>(map[0]), 0xE0u); // bytes 0 to 2, MSB first
        } else {
            EXPECT_EQ(data[5], 'z');
            EXPECT_EQ(static_cast<unsigned char>(map[0]), 0x04u); // byte 5
        }
        entry.release();
    }
    EXPECT_TRUE(d->eoc());
}

TEST_F(cExportStepsTest, PageFragmentsRebuildTheBufferBitForBit) {
    cVMMPhysical& vm = flash(*doc);
    const std::uint32_t page = vm.pageSize();
    // More than one fragment of 64 KiB and more than 20 fragments: several queue rounds.
    std::string data(24 * 65536 + 17, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 131) >> 3);
    vm.setBlock(page / 2, data.data(), static_cast<std::uint32_t>(data.size()));
    kdoc::cPrjExportBuffer step(vm, kstd::cAsciiString("Flash"), false,
                                kdoc::cPrjExportBuffer::PageFragments);
    EXPECT_GT(runStep(step), 1);
    auto d = reader();
    d->findLabel(kstd::cAsciiString("Buffer"));
    ksa::cContext record(d->getContext(nullptr));
    EXPECT_EQ(text(d->getNextLabelName()), "BufferMode");
    EXPECT_EQ(loadText(*d, "BufferMode"), "PageFragments");
    EXPECT_EQ(loadText(*d, "Name"), "Flash");
    cVMMPhysical copy(static_cast<char>(0xFF));
    int fragments = 0;
    while (!d->eoc()) {
        d->findLabel(kstd::cAsciiString("Fragment"));
        tBytes fragment;
        {
            ksa::cContext entry(d->getContext(nullptr));
            d->findLabel(kstd::cAsciiString("Data"));
            fragment << *d;
            entry.release();
        } // the reader leaves the entry with its guard
        EXPECT_LE(fragment.size(), 65536u);
        cVMMPatchStream::applyFragment(copy, fragment, cVMMPatchStream::amApplyVersion);
        ++fragments;
    }
    EXPECT_GT(fragments, 20);
    std::string back(data.size(), '\0');
    copy.getBlock(page / 2, back.data(), static_cast<std::uint32_t>(back.size()));
    EXPECT_TRUE(back == data);
    EXPECT_TRUE(copy == vm);
}

TEST_F(cExportStepsTest, ReferencesNameTheBuffersFile) {
    cVMMPhysical& vm = flash(*doc);
    auto* ui = dynamic_cast<cVMUIData*>(vm.hasUIData());
    ASSERT_NE(ui, nullptr);
    ui->setFile(kucs::cString("/data/flash.hex"), 2);
    cVMMPhysical bare; // no UI data: the record ends after "Type"
    const struct {
        cAbstractVM* buffer;
        std::string file;
    } cases[] = {{&vm, "/data/flash.hex"}, {&bare, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        out.clear();
        kdoc::cPrjExportBuffer step(*c.buffer, kstd::cAsciiString("B"), true, 1);
        EXPECT_EQ(runStep(step), 1); // written in restart, finished by the first round
        auto d = reader();
        d->findLabel(kstd::cAsciiString("Buffer"));
        ksa::cContext record(d->getContext(nullptr));
        EXPECT_EQ(loadText(*d, "BufferMode"), "reference");
        EXPECT_EQ(loadText(*d, "Name"), "B");
        EXPECT_EQ(loadText(*d, "Type"), "physical");
        if (c.file.empty()) {
            EXPECT_TRUE(d->eoc());
            continue;
        }
        EXPECT_EQ(text(load<kucs::cString>(*d, "FileName")), c.file);
        EXPECT_EQ(load<unsigned int>(*d, "FileNameFilter"), 2u);
    }
}

TEST_F(cExportStepsTest, UnknownStoreModeWritesNothing) {
    kdoc::cPrjExportBuffer step(flash(*doc), kstd::cAsciiString("Flash"), false, 2);
    EXPECT_EQ(runStep(step), 1);
    EXPECT_EQ(out.ownData().size(), 0u);
}

/// "<kind> <name> <reference> <mode>" per step of the job of the options.
class cExportJobTest : public cExportStepsTest {
protected:
    std::vector<std::string> stepsOf(const tBytes& blob) {
        kstd::tAutoPtr<kdoc::cPrjMultiStep> job = kdoc::cExportDialog::createExportJob(*doc, blob);
        std::vector<std::string> steps;
        for (std::size_t i = 0; i < job->stepCount(); ++i) {
            kdoc::cAbstractIEStep& s = job->step(i);
            if (dynamic_cast<kdoc::cPrjExportInfo*>(&s))
                steps.push_back("info");
            else if (auto* b = dynamic_cast<kdoc::cPrjExportBuffer*>(&s))
                steps.push_back("buffer " + text(b->name()) +
                                (b->isReference() ? " ref " : " data ") +
                                std::to_string(b->storeMode()));
            else if (auto* f = dynamic_cast<kdoc::cPrjEmbedFileResource*>(&s))
                steps.push_back("embed " +
                                std::filesystem::path(text(f->fileName())).filename().string());
            else if (dynamic_cast<kdoc::cPrjExportKSLObject*>(&s))
                steps.push_back("object");
        }
        return steps;
    }
};

TEST_F(cExportJobTest, OptionsChooseTheSteps) {
    using V = std::vector<std::string>;
    // Defaults: contents of physical buffers as fragments, no embedded files.
    EXPECT_EQ(stepsOf(flags(*doc)), (V{"info", "buffer Flash data 1", "object"}));
    EXPECT_EQ(stepsOf(flags(*doc, {{"boExportBuffersInsteadReferences", false}})),
              (V{"info", "buffer Flash ref 1", "buffer Win ref 1", "object"}));
    EXPECT_EQ(stepsOf(flags(*doc, {{"boExportStandaloneParts", true}})),
              (V{"info", "buffer Flash data 0", "embed readme.bin", "object"}));
    // A blob without labels: every option false.
    EXPECT_EQ(stepsOf(tBytes()), (V{"info", "buffer Flash ref 1", "buffer Win ref 1", "object"}));
    // Options that are only recorded change no step.
    EXPECT_EQ(stepsOf(flags(*doc, {{"boExportStandalonePlayer", true}, {"boLockDocument", true}})),
              (V{"info", "buffer Flash data 1", "object"}));
    for (const std::string& entry : consumer.entries)
        EXPECT_NE(entry.rfind("warning|", 0), 0u) << entry;
}

TEST_F(cExportJobTest, IneffectiveProtectionOptionsAreLoggedAsWarnings) {
    const tBytes blob = flags(*doc, {{"boPasswortProtect", true}, {"boExportArchive", true}});
    EXPECT_EQ(stepsOf(blob).size(), 3u);
    EXPECT_EQ(consumer.count("warning|Export option \"boPasswortProtect\" is not supported: the "
                             "project file is written without it!"),
              1u);
    EXPECT_EQ(consumer.count("warning|Export option \"boExportArchive\" is not supported: the "
                             "project file is written without it!"),
              1u);
}

TEST_F(cExportJobTest, AFileThatCannotBeEmbeddedFailsOrIsSkipped) {
    std::filesystem::remove(dir.path("db/dn.CHIP/readme.bin"));
    const tBytes strict = flags(*doc, {{"boExportStandaloneParts", true}, {"boSkipErrors", false}});
    try {
        (void)kdoc::cExportDialog::createExportJob(*doc, strict);
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to embed Readme to project!");
        ASSERT_NE(e.history(), nullptr);
    }
    EXPECT_EQ(consumer.count("error|Unable to embed \"Readme\" (\"readme.bin\") to project!"), 1u);

    const tBytes lenient = flags(*doc, {{"boExportStandaloneParts", true}});
    EXPECT_EQ(stepsOf(lenient),
              (std::vector<std::string>{"info", "buffer Flash data 0", "object"}));
    EXPECT_EQ(consumer.count(
                  "warning|Unable to embed \"Readme\" (\"readme.bin\") to project! (Ignoring.)"),
              1u);
}

} // namespace
