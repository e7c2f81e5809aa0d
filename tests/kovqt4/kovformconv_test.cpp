// kovformconv end to end: every shipped form and the tests' own converted to the binary
// format read back to the same tree, every context a 64-bit record (checked by a walker of
// the format's own), failures, and a converted form built into the same dialog.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/formfiles.h"
#include "../support/specialfiles.h"
#include "formtesthelpers.h"
#include "kov_core/sa/cabstractcontextdata.h"
#include "kov_core/std/cabstractexception.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"

#include <QLabel>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace kovformtest;

/// Writes what it is given as text, one item per line, contexts indented.
class cTextDump : public ksa::cAbstractSerializer {
public:
    cTextDump() { setPreferNoLabels(false); }

    void storeBlock(const char* data, unsigned int size) override {
        line("block " + std::string(data, size));
    }
    void store(const kucs::cString& v) override { line("ucs " + kovtest::utf8(v)); }
    void store(const kstd::cAsciiString& v) override {
        line("ascii " + std::string(v.c_str(), v.length()));
    }
    void store(double v) override { line("double " + std::to_string(v)); }
    void store(bool v) override { line(v ? "bool true" : "bool false"); }
    void store(std::int64_t v) override { line("i64 " + std::to_string(v)); }
    void store(std::uint64_t v) override { line("u64 " + std::to_string(v)); }
    void store(int v) override { line("i32 " + std::to_string(v)); }
    void store(unsigned int v) override { line("u32 " + std::to_string(v)); }
    void store(short v) override { line("i16 " + std::to_string(v)); }
    void store(unsigned short v) override { line("u16 " + std::to_string(v)); }
    void store(signed char v) override { line("i8 " + std::to_string(v)); }
    void store(unsigned char v) override { line("u8 " + std::to_string(v)); }
    void rewind() override { ADD_FAILURE() << "rewind"; }
    void clear() override { text.clear(); }
    ksa::cContextRef newContext(const char* typeName) override {
        line(std::string("context ") + (typeName != nullptr ? typeName : "(none)"));
        ++mDepth;
        return ksa::cContextRef(new cData(*this));
    }
    void releaseCurrentContext() override { --mDepth; }
    ksa::cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override {
        line("label " + std::string(name.c_str(), name.length()));
        return *this;
    }
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override { return {}; }
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) override {}

    std::string text;

private:
    class cData : public ksa::cAbstractContextData {
    public:
        explicit cData(cTextDump& dump) : mDump(dump) {}
        void release() override {
            if (!mReleased)
                mDump.releaseCurrentContext();
            mReleased = true;
        }

    private:
        cTextDump& mDump;
        bool mReleased = false;
    };

    void line(const std::string& item) { text += std::string(2 * mDepth, ' ') + item + "\n"; }

    int mDepth = 0;
};

/// A walker of the binary format written for this test: every item's payload is skipped by
/// its type id; every context must be a 64-bit record whose length ends exactly where its
/// content ends.
class cRecordWalker {
public:
    explicit cRecordWalker(const std::string& bytes) : mBytes(bytes) {}

    /// The whole input; false with error set on the first mismatch.
    bool walk() {
        std::size_t pos = 0;
        return walk(pos, mBytes.size()) && pos == mBytes.size();
    }

    std::string error;
    int contexts = 0;

private:
    bool fail(const std::string& why, std::size_t pos) {
        error = why + " at " + std::to_string(pos);
        return false;
    }
    bool u32(std::size_t pos, std::uint32_t& v) {
        if (pos + 4 > mBytes.size())
            return fail("truncated", pos);
        v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(mBytes[pos + i]);
        return true;
    }
    bool u64(std::size_t pos, std::uint64_t& v) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        if (!u32(pos, low) || !u32(pos + 4, high))
            return false;
        v = std::uint64_t(high) << 32 | low;
        return true;
    }
    bool expectId(std::size_t pos, std::uint32_t id) {
        std::uint32_t found = 0;
        if (!u32(pos, found))
            return false;
        return found == id ||
               fail("type id " + std::to_string(found) + " for " + std::to_string(id), pos);
    }
    bool walk(std::size_t& pos, std::size_t end) {
        while (pos < end) {
            std::uint32_t id = 0;
            std::uint32_t n = 0;
            std::uint64_t n64 = 0;
            if (!u32(pos, id))
                return false;
            const std::size_t at = pos;
            pos += 4;
            switch (id) {
            case 2:
            case 3:
                pos += 1;
                break;
            case 17:
            case 18:
                pos += 2;
                break;
            case 4:
            case 5:
            case 8:
                pos += 4;
                break;
            case 6:
            case 7:
            case 9:
                pos += 8;
                break;
            case 1:
            case 10:
            case 16:
                if (!u32(pos, n))
                    return false;
                pos += 4 + std::size_t(n);
                break;
            case 11:
                if (!u32(pos, n))
                    return false;
                pos += 4 + 4 * std::size_t(n);
                break;
            case 13:
                if (!expectId(pos, 10) || !u32(pos + 4, n))
                    return false;
                pos += 8 + std::size_t(n);
                break;
            case 14:
                if (!u64(pos, n64))
                    return false;
                pos += 8 + n64;
                break;
            case 15: {
                const std::size_t lengthPos = pos;
                std::uint32_t named = 0;
                if (!expectId(pos, 6) || !u64(pos + 4, n64) || !expectId(pos + 12, 8) ||
                    !u32(pos + 16, named))
                    return false;
                pos += 20;
                if (named != 0) {
                    if (!expectId(pos, 10) || !u32(pos + 4, n))
                        return false;
                    pos += 8 + std::size_t(n);
                }
                const std::size_t contextEnd = lengthPos + n64;
                if (contextEnd > end || contextEnd < pos)
                    return fail("context length " + std::to_string(n64), lengthPos);
                ++contexts;
                if (!walk(pos, contextEnd))
                    return false;
                if (pos != contextEnd)
                    return fail("context content ends elsewhere", lengthPos);
                break;
            }
            case 12:
                return fail("32-bit context record", at);
            default:
                return fail("unknown type id " + std::to_string(id), at);
            }
            if (pos > end)
                return fail("item runs past its context", at);
        }
        return true;
    }

    const std::string& mBytes;
};

kovtest::cProgramRun convert(const std::string& in, const std::string& out) {
    return kovtest::runProgram(std::string(KOV_KOVFORMCONV) + " '" + in + "' '" + out + "'");
}

std::string dumpXml(const std::string& path) {
    cTextDump dump;
    kpi::system()
        .coreExtensionMgr.createDeserializer("XML-Config", kucs::cString(path.c_str()))
        ->reserialize(dump);
    return dump.text;
}

std::string dumpBinary(const std::string& bytes) {
    tBytes array;
    array.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ksa::cDeserializeBinary form = reader(array);
    cTextDump dump;
    form.reserialize(dump);
    return dump.text;
}

TEST(kovformconvTest, EveryShippedFormReadsBackToTheSameTree) {
    loadXmlConfig();
    std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    const std::vector<std::string> own = kovtest::formsBelow(KOV_Q4ASSIST_FORMS_DIR);
    forms.insert(forms.end(), own.begin(), own.end());
    ASSERT_GE(forms.size(), own.size() + 1) << "no shipped forms found";
    kovtest::cTempDir dir;
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        const std::string out = dir.path("form.bin");
        const kovtest::cProgramRun run = convert(form, out);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string bytes = kovtest::readFile(out);
        cRecordWalker walker(bytes);
        EXPECT_TRUE(walker.walk()) << walker.error;
        EXPECT_GE(walker.contexts, 2);
        const std::string tree = dumpXml(form);
        EXPECT_NE(tree.find("label Element"), std::string::npos);
        EXPECT_EQ(dumpBinary(bytes), tree);
    }
}

// Forms in a folder whose name is not ASCII, named relative to it, in every locale a user
// may have: read, written and named as they are.
TEST(kovformconvTest, FormsInAFolderWithANonAsciiNameInEveryLocale) {
    kovtest::cTempDir dir;
    const std::string folder = kovtest::cNonAsciiFolder;
    std::filesystem::create_directory(dir.path(folder));
    const std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    ASSERT_FALSE(forms.empty());
    kovtest::writeFile(dir.path(folder + "/form.xui"), kovtest::readFile(forms.front()));
    for (const char* locale : kovtest::cUserLocales) {
        SCOPED_TRACE(locale);
        std::filesystem::remove(dir.path(folder + "/form.bin"));
        const std::string command =
            "cd '" + dir.root() + "' && " + locale + " '" + KOV_KOVFORMCONV + "' " + folder + "/";
        kovtest::cProgramRun run = kovtest::runProgram(command + "form.xui " + folder + "/form.bin");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(kovtest::readFile(dir.path(folder + "/form.bin")).empty());
        run = kovtest::runProgram(command + "fehlt.xui " + folder + "/f.bin");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("Unable to open file \"" + folder + "/fehlt.xui\"!"),
                  std::string::npos)
            << run.output;
    }
}

TEST(kovformconvTest, FailuresLeaveNoOutput) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("broken.xui"), "<Form><FormInfo ContextType=\"FormInfo\">");
    struct {
        const char* name;
        std::string in;
        int exitCode;
        std::string says;
    } const cases[] = {
        {"malformed XML", dir.path("broken.xui"), 1, "kovformconv: "},
        {"missing file", dir.path("missing.xui"), 1, "Unable to open file"},
        {"a folder", dir.path("folder.xui"), 1,
         "\"" + dir.path("folder.xui") + "\" is a folder, not a file!"},
    };
    std::filesystem::create_directory(dir.path("folder.xui"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kovtest::cProgramRun run = convert(c.in, dir.path("out.bin"));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.bin")));
    }
    // A file over the reader's limit is refused before a byte is read; one below it that
    // does not fit into memory is an error too, not a crash.
    kovtest::writeSparseFile(dir.path("huge.xui"), (std::uintmax_t{1} << 30) + 1);
    const kovtest::cProgramRun huge = convert(dir.path("huge.xui"), dir.path("out.bin"));
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_NE(huge.output.find("kovformconv: " + dir.path("huge.xui") + ": File \"" +
                               dir.path("huge.xui") + "\" is larger than 1073741824 bytes!"),
              std::string::npos)
        << huge.output;
    kovtest::writeSparseFile(dir.path("big.xui"), std::uintmax_t{900} << 20);
    const kovtest::cProgramRun big =
        kovtest::runProgram(kovtest::allocationCap(256) + std::string(KOV_KOVFORMCONV) + " '" +
                            dir.path("big.xui") + "' '" + dir.path("out.bin") + "'");
    EXPECT_EQ(big.exitCode, 1);
    EXPECT_NE(big.output.find("kovformconv: " + dir.path("big.xui") + ": out of memory"),
              std::string::npos)
        << big.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path("out.bin")));
    const kovtest::cProgramRun usage = kovtest::runProgram(KOV_KOVFORMCONV);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.output.find("usage: kovformconv [--] IN OUT"), std::string::npos);
    // An output that is a device or a FIFO, or that links to one or to another user's file,
    // is refused and stays as it was.
    const std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    ASSERT_FALSE(forms.empty());
    const std::string out = dir.path("special.bin");
    kovtest::expectSavesRefused(out, [&](const kovtest::cSpecialCase& c) {
        const kovtest::cProgramRun run = convert(forms.front(), out);
        // What is no regular file is refused by the name given, before anything is read.
        const bool regular = c.kind == kovtest::cSpecialKind::OtherUsersFile;
        EXPECT_EQ(run.exitCode, regular ? 1 : 2);
        EXPECT_NE(run.output.find(regular ? "Unable to write to file \"" + out + "\"!"
                                          : "the output " + out + " is no regular file ("),
                  std::string::npos)
            << run.output;
    });
}

// XML that is no form (of another kind, or a root of another type) is refused by name, and
// an output that is there already keeps its bytes.
TEST(kovformconvTest, XmlThatIsNoFormIsRefusedAndTheOutputKept) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("keep.bin"), "keep me");
    for (const char* xml : {"<?xml version=\"1.0\"?><foo/>\n",
                            "<?xml version=\"1.0\"?><Root Type=\"foo\"/>\n"}) {
        SCOPED_TRACE(xml);
        kovtest::writeFile(dir.path("other.xml"), xml);
        const kovtest::cProgramRun run = convert(dir.path("other.xml"), dir.path("keep.bin"));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("kovformconv: " + dir.path("other.xml") + " is no form: "),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(kovtest::readFile(dir.path("keep.bin")), "keep me");
    }
}

// The binary form does not convert back: an output that is the input file, also through a
// symbolic or a hard link, is refused before anything is read, and the form stays.
TEST(kovformconvTest, AnOutputThatIsTheInputIsRefused) {
    kovtest::cTempDir dir;
    const std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    ASSERT_FALSE(forms.empty());
    const std::string form = kovtest::readFile(forms.front());
    kovtest::writeFile(dir.path("self.xui"), form);
    std::filesystem::create_symlink(dir.path("self.xui"), dir.path("link.xui"));
    std::filesystem::create_hard_link(dir.path("self.xui"), dir.path("hard.xui"));
    for (const char* out : {"self.xui", "link.xui", "hard.xui"}) {
        SCOPED_TRACE(out);
        const kovtest::cProgramRun run = convert(dir.path("self.xui"), dir.path(out));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("kovformconv: the output would replace the input file " +
                                  dir.path("self.xui")),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(kovtest::readFile(dir.path("self.xui")), form);
    }
    EXPECT_EQ(convert(dir.path("link.xui"), dir.path("other.bin")).exitCode, 0);
}

std::vector<std::string> labelTexts(QWidget& form) {
    std::vector<std::string> out;
    for (QLabel* label : form.findChildren<QLabel*>())
        out.push_back(label->objectName().toStdString() + "=" + label->text().toStdString());
    return out;
}

TEST(kovformconvTest, ConvertedFormBuildsTheSameDialog) {
    cFormEnv env;
    const std::string xml = std::string(KOV_Q4ASSIST_FORMS_DIR) + "/layouts.xui";
    kovtest::cTempDir dir;
    ASSERT_EQ(convert(xml, dir.path("layouts.bin")).exitCode, 0);
    const std::string bytes = kovtest::readFile(dir.path("layouts.bin"));
    tBytes array;
    array.append(bytes.data(), static_cast<unsigned int>(bytes.size()));

    cKQ4KMVDialogFactory builder(env.mgr, nullptr);
    const kstd::tAutoPtr<ksa::cAbstractDeserializer> text =
        env.mgr.openForm(kucs::cString(xml.c_str()), nullptr);
    const kstd::tAutoPtr<cKQ4AppWidget> fromXml =
        builder.createDialog(nullptr, env.args, *text, nullptr);
    ksa::cDeserializeBinary binary = reader(array);
    const kstd::tAutoPtr<cKQ4AppWidget> fromBinary =
        builder.createDialog(nullptr, env.args, binary, nullptr);
    EXPECT_EQ(labelTexts(*fromBinary), labelTexts(*fromXml));
    EXPECT_EQ(labelTexts(*fromXml).size(), 10U);
    EXPECT_EQ(fromBinary->title().key(), kstd::cAsciiString("Programming"));
}

} // namespace
