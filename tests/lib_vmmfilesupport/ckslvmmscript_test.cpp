// The buffer file script functions vmmLoadFromFile and vmmSaveToFile run in scripts on
// buffer objects, and the lookup of the buffer behind a node.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../lib_vmmksl/types/vmmkslscripttest.h"
#include "lib_vmmfilesupport/ckslvmmload.h"
#include "lib_vmmfilesupport/ckslvmmsave.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "vmmfiletest.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

const char* const cIntelImage = ":0100000041BE\r\n:00000001FF\r\n";

/// The buffer script fixture with both functions in the global scope, a scratch folder and
/// the buffer node "buf" of the form model, which scripts bind with cBuf.
class cVMMScriptFileTest : public vmmksltest::cVMMScriptTest {
protected:
    static constexpr const char* cBuf = "cVMMPhysModel b(\"form\", \"buf\");";

    cVMMScriptFileTest()
        : dir("vmm-script-files"),
          buf(addPhysicalNode(form, "buf", cVMMPhysical(static_cast<char>(0))).object()) {
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new cKSLVMMLoad(interpreter.globalScope(), interpreter.typeMgr())));
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new cKSLVMMSave(interpreter.globalScope(), interpreter.typeMgr())));
    }

    /// A script string literal naming the scratch file name.
    std::string path(const std::string& name) const { return "\"" + dir.file(name) + "\""; }
    cVMUIData& uiData(cAbstractVM& buffer) {
        auto* data = dynamic_cast<cVMUIData*>(buffer.hasUIData());
        EXPECT_NE(data, nullptr);
        return *data;
    }
    std::string uiFile(cAbstractVM& buffer) {
        return std::string(uiData(buffer).file().ascii('?').c_str());
    }

    /// Empties buf and stores bytes.
    void preset(const vmmfiletest::cByteMap& bytes) {
        buf.unmapAll();
        vmmfiletest::store(buf, bytes);
    }

    vmmfiletest::cScratchDir dir;
    cVMMPhysical& buf;
};

TEST_F(cVMMScriptFileTest, LoadReadsTheFormatOfTheIndex) {
    vmmfiletest::writeFile(dir.file("image.hex"), cIntelImage);
    vmmfiletest::cByteMap asBinary;
    const std::string text(cIntelImage);
    for (std::uint32_t i = 0; i < text.size(); ++i)
        asBinary[i] = static_cast<std::uint8_t>(text[i]);
    const struct {
        int index;
        vmmfiletest::cByteMap bytes;
    } cases[] = {
        {0, {{0, 0x41}}}, // Intel hex by the extension
        {1, asBinary},    // the text itself, from address 0
        {2, {{0, 0x41}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        preset({{0x500, 7}});
        rerun(cBuf +
              ("vmmLoadFromFile(b, " + std::to_string(c.index) + ", " + path("image.hex") + ");"));
        cVMMPhysical& buffer = physical("b");
        EXPECT_EQ(vmmfiletest::mappedBytes(buffer), c.bytes); // the old content is gone
        EXPECT_EQ(uiFile(buffer), dir.file("image.hex"));
        EXPECT_EQ(uiData(buffer).formatIndex(), static_cast<std::uint32_t>(c.index));
        EXPECT_FALSE(uiData(buffer).isModified());
    }
}

TEST_F(cVMMScriptFileTest, LoadIntoAWindowStoresThroughIt) {
    vmmfiletest::writeFile(dir.file("four.bin"), "\x01\x02\x03\x04");
    preset({{0x120, 9}});
    run("cVMMPhysModel p(\"form\", \"buf\"); cVMMLogicalModel w(p, 0x100, 0x10);"
        "vmmLoadFromFile(w, 0, " +
        path("four.bin") + ");");
    EXPECT_EQ(vmmfiletest::mappedBytes(buf),
              (vmmfiletest::cByteMap{{0x100, 1}, {0x101, 2}, {0x102, 3}, {0x103, 4}, {0x120, 9}}));
}

TEST_F(cVMMScriptFileTest, LoadSubmitsTheNode) {
    vmmfiletest::writeFile(dir.file("one.bin"), "A");
    // The copy c shares b's node and follows only the node's changes, not the buffer's.
    const std::string prefix = std::string("int calls = 0; void changed() { calls = calls + 1; }") +
                               cBuf + "cVMMPhysModel c(b); c.setOnChange(\"changed\");";
    const struct {
        std::string action;
        const char* calls;
    } cases[] = {
        {"vmmLoadFromFile(b, 1, " + path("one.bin") + ");", "1"},
        {"vmmSaveToFile(b, 1, " + path("one.bin") + ");", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        rerun(prefix + c.action);
        settle();
        EXPECT_EQ(global("calls"), c.calls);
    }
    EXPECT_EQ(buf.getByte(0), 'A');
    buf.setByte(1, 'B'); // a byte change alone never reaches the node
    settle();
    EXPECT_EQ(global("calls"), "0");
}

TEST_F(cVMMScriptFileTest, FailuresLeaveTheBufferAsItWas) {
    // A syntax error in line 2, after a good record.
    vmmfiletest::writeFile(dir.file("bad.hex"), ":0100000041BE\r\n:01000100ZZBE\r\n");
    const struct {
        const char* call;
        const char* chain;
    } cases[] = {
        {"vmmLoadFromFile(b, 6, NAME);", "Load data from file failed - read filter not found!"},
        {"vmmLoadFromFile(b, -1, NAME);", "Load data from file failed - read filter not found!"},
        {"vmmLoadFromFile(b, 0x100000002, NAME);",
         "Load data from file failed - read filter not found!"},
        {"vmmLoadFromFile(b, 2, NAME);", "Unable to load file!"},
        {"vmmLoadFromFile(b, 2, NAME + \"-missing\");", "Unable to load file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        std::string call(c.call);
        call.replace(call.find("NAME"), 4, path("bad.hex"));
        preset({{0x10, 5}});
        rerun(cBuf);
        cVMMPhysical& buffer = physical("b");
        uiData(buffer).setFile(kucs::cString("old.bin"), 1);
        buffer.setByte(0x10, 5);
        uiData(buffer).markEdited(); // an unsaved edit
        const std::string chain = errorChain(cBuf + call);
        EXPECT_NE(chain.find(c.chain), std::string::npos) << chain;
        EXPECT_EQ(vmmfiletest::mappedBytes(buffer), (vmmfiletest::cByteMap{{0x10, 5}}));
        EXPECT_EQ(uiFile(buffer), "old.bin");
        EXPECT_TRUE(uiData(buffer).isModified());
    }
}

TEST_F(cVMMScriptFileTest, FirstArgumentMustBeABuffer) {
    vmmfiletest::writeFile(dir.file("one.bin"), "A");
    const struct {
        const char* declaration;
        const char* type;
    } cases[] = {
        {"string x = \"b\";", "string"},
        {"int x = 3;", "int"},
    };
    for (const char* function : {"vmmLoadFromFile", "vmmSaveToFile"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(function) + " " + c.type);
            const std::string chain = errorChain(std::string(c.declaration) + function + "(x, 1, " +
                                                 path("one.bin") + ");");
            EXPECT_NE(chain.find(std::string("First parameter must be a physical or logical "
                                             "buffer object. (Not ") +
                                 c.type + "!"),
                      std::string::npos)
                << chain;
        }
    }
    EXPECT_EQ(vmmfiletest::readFile(dir.file("one.bin")), "A");
}

TEST_F(cVMMScriptFileTest, ArgumentCountsAreTheInterpretersToCheck) {
    EXPECT_EQ(errorOf("cVMMPhysModel b; vmmLoadFromFile(b, 1);"), 1002);
    EXPECT_EQ(errorOf("cVMMPhysModel b; vmmSaveToFile(b, 1, \"a\", 1, 2);"), 1003);
}

TEST_F(cVMMScriptFileTest, ExtraArgumentOnlyReachesTheDebugOutput) {
    vmmfiletest::writeFile(dir.file("image.hex"), cIntelImage);
    for (const char* function : {"vmmLoadFromFile", "vmmSaveToFile"}) {
        SCOPED_TRACE(function);
        std::string images[2];
        std::string debug[2];
        for (int extra = 0; extra < 2; ++extra) {
            const kovtest::cDebugCapture capture;
            preset({{3, 0x33}});
            rerun(std::string(cBuf) + "int marker = 4711;" + function + "(b, 2, " +
                  path("image.hex") + (extra ? ", marker);" : ");"));
            images[extra] = vmmfiletest::readFile(dir.file("image.hex"));
            // The folder's name holds the process id, which may hold the marker's digits.
            debug[extra] = capture.text();
            const std::string folder = dir.path().string();
            for (std::size_t at; (at = debug[extra].find(folder)) != std::string::npos;)
                debug[extra].erase(at, folder.size());
            EXPECT_EQ(vmmfiletest::mappedBytes(physical("b")).size(), 1u);
        }
        EXPECT_EQ(images[0], images[1]);
        EXPECT_EQ(debug[0].find("4711"), std::string::npos);
        EXPECT_NE(debug[1].find("4711"), std::string::npos) << debug[1];
        EXPECT_NE(debug[1].find("marker"), std::string::npos) << debug[1];
    }
}

TEST_F(cVMMScriptFileTest, SaveWritesTheFormatOfTheIndex) {
    const struct {
        const char* name;
        int index;
        const char* image;
    } cases[] = {
        {"out.bin", 2, ":0100000041BE\r\n:00000001FF\r\n"}, // the index, not the extension
        {"out.mhx", 1, "A"},
        {"out.hex", 0, ":0100000041BE\r\n:00000001FF\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preset({{0, 0x41}});
        rerun(cBuf + ("vmmSaveToFile(b, " + std::to_string(c.index) + ", " + path(c.name) + ");"));
        cVMMPhysical& buffer = physical("b");
        EXPECT_EQ(vmmfiletest::readFile(dir.file(c.name)), c.image);
        EXPECT_EQ(uiFile(buffer), dir.file(c.name));
        EXPECT_EQ(uiData(buffer).formatIndex(), static_cast<std::uint32_t>(c.index));
        EXPECT_FALSE(uiData(buffer).isModified());
    }
}

TEST_F(cVMMScriptFileTest, RefusedSavesLeaveTheFileAlone) {
    vmmfiletest::writeFile(dir.file("keep.ti"), "old");
    const struct {
        const char* call;
        const char* chain;
        const char* file;
    } cases[] = {
        // TI cannot save: refused before the target is opened.
        {"vmmSaveToFile(b, 4, NAME);", "the format *.ti cannot save!", "keep.ti"},
        {"vmmSaveToFile(b, 6, NAME);", "Save data failed - save filter not found!", "keep.ti"},
        // Index 0 with an extension that names no format probes the missing file.
        {"vmmSaveToFile(b, 0, NAME);", "", "out.xyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        std::string call(c.call);
        call.replace(call.find("NAME"), 4, path(c.file));
        const bool existed = std::filesystem::exists(dir.file(c.file));
        preset({{0, 0x41}});
        const std::string chain = errorChain(cBuf + call);
        EXPECT_FALSE(chain.empty());
        EXPECT_NE(chain.find(c.chain), std::string::npos) << chain;
        EXPECT_EQ(std::filesystem::exists(dir.file(c.file)), existed);
        if (existed) {
            EXPECT_EQ(vmmfiletest::readFile(dir.file(c.file)), "old");
        }
        EXPECT_TRUE(uiData(physical("b")).file().empty());
    }
}

TEST_F(cVMMScriptFileTest, BufferOfNodeTakesOnlyBufferNodes) {
    cVMMPhysical given(static_cast<char>(0));
    given.setByte(2, 0x22);
    kmva::cDMVMMPhysical& physicalNode = addPhysicalNode(root, "flash", given);
    kmva::cDMVMMLogical& logicalNode = addBufferNode<kmva::cDMVMMLogical>(
        root, "window", cVMMLogical(physicalNode.object(), 2, 4));
    EXPECT_EQ(&bufferOfNode(physicalNode), &physicalNode.object());
    EXPECT_EQ(&bufferOfNode(logicalNode), &logicalNode.object());
    EXPECT_EQ(byteAt(bufferOfNode(logicalNode), 0), 0x22u);

    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> count("count", 3);
    try {
        static_cast<void>(bufferOfNode(count));
        ADD_FAILURE() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Node \"count\" / \"piInt64\" is not a buffer object!");
    }
}

} // namespace
