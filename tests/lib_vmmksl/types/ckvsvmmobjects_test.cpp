// Tests of the buffer script objects and the UI data of their buffers: which signals submit
// the on-change handler, what copies follow, and when the UI data start over.
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "vmmkslscripttest.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

class cVMMObjectsTest : public vmmksltest::cVMMScriptTest {
protected:
    static constexpr const char* cCounter = "int calls = 0; void changed() { calls = calls + 1; }";

    cVMUIData& uiData(cAbstractVM& buffer) {
        auto* const data = dynamic_cast<cVMUIData*>(buffer.hasUIData());
        if (!data)
            throw std::runtime_error("no cVMUIData");
        return *data;
    }
};

/// Counts the UI data's change emissions.
class cUIDataCounter : public krmi::cConnectable {
public:
    explicit cUIDataCounter(cVMUIData& data) {
        data.sigUIDataChanged.connect(krmi::slotCall(*this, &cUIDataCounter::slt), 1);
    }
    int count = 0;

private:
    piVoid slt() {
        ++count;
        return {};
    }
};

TEST_F(cVMMObjectsTest, BufferSignalsSubmitTheHandler) {
    run(std::string(cCounter) + "cVMMPhysModel b; cVMMPhysModel c(b);");
    setHandler("b", "changed");
    setHandler("c", "changed");
    cVMMPhysical& buffer = physical("b");
    buffer.setByte(0x10, 1);
    settle();
    EXPECT_EQ(global("calls"), "1"); // the copy does not follow the buffer
    buffer.unmapByte(0x10);
    settle();
    EXPECT_EQ(global("calls"), "2");
    // Under a raised notify counter: one submit when it returns to zero.
    buffer.incVMMNotify();
    for (std::uint32_t a = 0; a < 100; ++a)
        buffer.setByte(a, static_cast<char>(a));
    settle();
    EXPECT_EQ(global("calls"), "2");
    buffer.decVMMNotify();
    settle();
    EXPECT_EQ(global("calls"), "3");
}

TEST_F(cVMMObjectsTest, WindowObjectFollowsTheTargetThroughItsCopy) {
    run(std::string(cCounter) + "cVMMPhysModel p; cVMMLogicalModel w(p, 0x100, 0x10);");
    setHandler("w", "changed");
    physical("p").setByte(0x105, 7);
    settle();
    EXPECT_EQ(global("calls"), "1");
    EXPECT_EQ(byteAt(logical("w"), 5), 7u);
}

TEST_F(cVMMObjectsTest, ObjectsOnAGivenNode) {
    cVMMPhysical given(static_cast<char>(0));
    kmva::cDMVMMPhysical& node = addPhysicalNode(root, "shared", given);
    cMVA2KSL& kslCore = core();
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    {
        cKVSVMMPhysicalObject first(typeMgr, kslCore, node);
        cVMUIData& data = uiData(node.object());
        EXPECT_TRUE(data.name().empty());
        EXPECT_FALSE(data.isModified());
        EXPECT_TRUE(data.file().empty());
        EXPECT_EQ(data.formatIndex(), 0u);
        EXPECT_FALSE(first.isTrue());
        EXPECT_EQ(first.isVMMPhysicalObject(), &first);
        EXPECT_EQ(first.isVMMLogicalObject(), nullptr);

        data.setName(kstd::cAsciiString("Flash"));
        data.setFile(kucs::cString("a.hex"), 3);
        node.object().setByte(1, 1);
        data.markEdited();
        // A second object on the same buffer keeps its UI data, so the unsaved change stays
        // flagged; so does a copy.
        cKVSVMMPhysicalObject second(typeMgr, kslCore, node);
        const std::unique_ptr<ksl::cAbstractObject> copy(first.createCopy());
        EXPECT_EQ(&uiData(node.object()), &data);
        EXPECT_EQ(std::string(data.name().c_str()), "Flash");
        EXPECT_TRUE(data.isModified());
        EXPECT_EQ(data.formatIndex(), 3u);
    }
    // The node outlives the objects and their view nodes.
    EXPECT_EQ(byteAt(node.object(), 1), 1u);

    node.properties().setReadable(false);
    const auto makeObject = [&] { cKVSVMMPhysicalObject object(typeMgr, kslCore, node); };
    EXPECT_ANY_THROW(makeObject());
}

TEST_F(cVMMObjectsTest, CopyOutlivesItsOriginal) {
    const cVMMPhysical given(static_cast<char>(0x5A));
    const kstd::cAsciiString name("own");
    std::unique_ptr<cKVSVMMPhysicalObject> original(new cKVSVMMPhysicalObject(
        interpreter.typeMgr(), core(), kstd::tConstArrayRef<char>(name, 0, name.length()), given));
    std::unique_ptr<ksl::cAbstractObject> copy(original->createCopy());
    original.reset();
    cKVSVMMPhysicalObject& kept = copy->kvsObject().vmmPhysicalObject();
    EXPECT_EQ(byteAt(kept.specificModel().object(), 0), 0x5Au);
    EXPECT_EQ(std::string(kept.model().name().c_str()), "own");
}

TEST_F(cVMMObjectsTest, UIDataMarksOnlyWhatTheUserChanged) {
    cVMMPhysical buffer;
    auto* const owned = new cVMUIData(buffer);
    buffer.setUIData(kstd::tAutoPtr<cAbstractVMUIData>(owned));
    cUIDataCounter emitted(*owned);
    // A write of a script, a load or a transfer is no unsaved change.
    buffer.setByte(4, 1);
    buffer.unmapBlock(0, 16);
    EXPECT_FALSE(owned->isModified());
    EXPECT_EQ(emitted.count, 0);
    // An edit is, once.
    owned->markEdited();
    owned->markEdited();
    EXPECT_TRUE(owned->isModified());
    EXPECT_TRUE(owned->isEdited());
    EXPECT_EQ(emitted.count, 1);
    owned->clearModified();
    EXPECT_FALSE(owned->isModified());
    EXPECT_EQ(emitted.count, 2);
    // So is data read from a device.
    owned->markReadFromDevice();
    EXPECT_TRUE(owned->isModified());
    EXPECT_FALSE(owned->isEdited());
    EXPECT_TRUE(owned->isReadFromDevice());
    EXPECT_EQ(emitted.count, 3);
    owned->setName(owned->name()); // emits also without a change
    EXPECT_EQ(emitted.count, 4);
    // A read over an edit replaces it: what the buffer holds came from the device.
    owned->markEdited();
    owned->markReadFromDevice();
    EXPECT_FALSE(owned->isEdited());
    EXPECT_TRUE(owned->isReadFromDevice());
    EXPECT_EQ(emitted.count, 6);
}

} // namespace
