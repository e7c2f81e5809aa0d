// The buffer model nodes: type names, owned copies and shared windows, view nodes, binding
// to nodes of another value type, value signals, serialization with and without labels,
// access flags and the destructor trace of window nodes.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../lib_vmm/vmmtesthandlers.h"
#include "../support/testpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kmva::cDMVMMLogical;
using kmva::cDMVMMPhysical;

/// Counts the value signals of a node.
class cValueCount : public krmi::cConnectable {
public:
    template <class T> explicit cValueCount(kmva::tGenericNode<T, kmva::cBasicModelProperties>& n) {
        n.sigValueChanged().connect(
            krmi::cDirectLocalSlotCall1<cValueCount, piVoid, const T&>(*this, &cValueCount::slt<T>),
            1);
    }
    int miCount = 0;

private:
    template <class T> piVoid slt(const T&) {
        ++miCount;
        return {};
    }
};

TEST(cDMVMMNodesTest, TypeNamesAndValues) {
    kovtest::cDebugCapture debug;
    cVMM source;
    source.setByte(0x10, 'a');
    cDMVMMPhysical physical("phys", source);
    cDMVMMLogical logical("log", source, 0x10, 4);
    EXPECT_EQ(std::string(physical.typeName().c_str()), "cVMMPhysical");
    EXPECT_EQ(std::string(logical.typeName().c_str()), "cVMMLogical");
    // The physical node holds its own copy; the window node a window onto the source.
    source.setByte(0x11, 'b');
    EXPECT_FALSE(physical.object().isByteMapped(0x11));
    EXPECT_EQ(logical.object().getByte(1), 'b');

    cDMVMMPhysical view(physical);
    EXPECT_EQ(&view.object(), &physical.object());
    cDMVMMLogical logicalView(static_cast<kmva::cAbstractNodeUI&>(logical));
    EXPECT_EQ(&logicalView.object(), &logical.object());
}

TEST(cDMVMMNodesTest, BindingToAnotherBufferClassFailsAndKeepsTheBuffer) {
    kovtest::cDebugCapture debug;
    cVMM source;
    cDMVMMPhysical physical("phys");
    cDMVMMLogical logical("log", source, 0, 4);
    cVMMPhysical* const own = &physical.object();
    try {
        physical.setRef(&logical);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Incompatible Models! You have tried to connect a "
                                             "cVMMLogical model with a cVMMPhysical model!");
        // The cause names the target, then the node bound.
        std::string chain;
        for (const kstd::cAbstractException* p = e.history(); p != nullptr; p = p->history())
            chain += kovtest::exceptionText(*p) + "\n";
        EXPECT_NE(chain.find("Unable to assign model log to phys!\n"), std::string::npos) << chain;
    }
    EXPECT_EQ(&physical.object(), own);
    EXPECT_THROW(logical.setRef(&physical), kstd::cRuntimeException);
    EXPECT_TRUE(logical.isValid());
}

TEST(cDMVMMNodesTest, ViewLosesItsBufferWithItsModelNode) {
    auto model = std::make_unique<cDMVMMPhysical>("phys");
    cDMVMMPhysical view(*model);
    model.reset();
    EXPECT_FALSE(view.isValid());
    EXPECT_THROW((void)view.object(), kstd::cRuntimeException);
}

TEST(cDMVMMNodesTest, OnlyAssignmentsEmitTheValueSignal) {
    cDMVMMPhysical model("phys");
    cDMVMMPhysical view(model);
    cValueCount modelCount(model);
    cValueCount viewCount(view);
    model.object().setByte(0x5, 'x');
    EXPECT_EQ(modelCount.miCount, 0);
    cVMM other;
    other.setByte(0x7, 'y');
    view = other;
    EXPECT_EQ(modelCount.miCount, 1);
    EXPECT_EQ(viewCount.miCount, 1);
    EXPECT_EQ(model.object().getByte(0x7), 'y');

    view.properties().setWritable(false);
    other.setByte(0x9, 'z');
    EXPECT_THROW(view = other, kstd::cRuntimeException);
    EXPECT_FALSE(model.object().isByteMapped(0x9));
    EXPECT_NO_THROW(model = other); // a model node is always writable
}

class cDMVMMNodeSerializeTest : public ::testing::TestWithParam<bool> {};

/// The bytes node writes with the flags, with or without labels.
cVMMByteArray serialized(const kmva::cAbstractNodeUI& node, bool labels, unsigned int flags) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(!labels);
    node.serialize(s, flags);
    cVMMByteArray bytes;
    s.swapData(bytes);
    return bytes;
}

void deserialize(kmva::cAbstractNodeUI& node, const cVMMByteArray& bytes, bool labels) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    d.setPreferNoLabels(!labels);
    node.deserialize(d, 1);
}

TEST_P(cDMVMMNodeSerializeTest, RoundTripsThroughTheBinarySerializer) {
    const bool labels = GetParam();
    kovtest::cDebugCapture debug;
    cVMM source;
    source.setBlock(0x100, "0123456789abcdef", 16);
    const cDMVMMPhysical physical("phys", source);
    const cDMVMMLogical logical("log", source, 0x104, 8);

    cDMVMMPhysical physicalCopy("phys", cVMM());
    deserialize(physicalCopy, serialized(physical, labels, 1), labels);
    EXPECT_TRUE(physicalCopy.object() == physical.object()); // bytes and versions

    // A window node loads back into a window onto another buffer: only its bytes.
    cVMM copySource;
    cDMVMMLogical logicalCopy("log", copySource, 0x104, 8);
    deserialize(logicalCopy, serialized(logical, labels, 1), labels);
    char out[8] = {};
    copySource.getBlock(0x104, out, 8);
    EXPECT_EQ(std::string(out, 8), "456789ab");
    EXPECT_FALSE(copySource.isByteMapped(0x103));
    EXPECT_FALSE(copySource.isByteMapped(0x10C));
}

TEST_P(cDMVMMNodeSerializeTest, PropertiesFollowTheBuffer) {
    const bool labels = GetParam();
    cDMVMMPhysical node("phys");
    node.object().setBlock(0x40, "xy", 2);
    node.properties().setWritable(false);
    const cVMMByteArray bytes = serialized(node, labels, 3);
    cDMVMMPhysical copy("phys");
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    d.setPreferNoLabels(!labels);
    copy.deserialize(d, 3);
    EXPECT_FALSE(copy.properties().isWritable());
    EXPECT_EQ(copy.object().getByte(0x41), 'y');
}

INSTANTIATE_TEST_SUITE_P(Labels, cDMVMMNodeSerializeTest, ::testing::Bool());

/// Nodes written and read back through the XML-Config extension, loaded for the suite.
class cDMVMMNodeXMLTest : public ::testing::TestWithParam<bool> {
public:
    static void SetUpTestSuite() {
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_XMLCONFIG_EXTENSION));
    }
    static void TearDownTestSuite() { kpi::system().coreExtensionMgr.clear(); }

protected:
    /// The document node writes with the flags, with or without labels.
    static cVMMByteArray written(const kmva::cAbstractNodeUI& node, bool labels,
                                 unsigned int flags) {
        kstd::tAutoPtr<ksa::cAbstractSerializer> s =
            kpi::system().coreExtensionMgr.createSerializer("XML-Config", "Nodes");
        s->setPreferNoLabels(!labels);
        node.serialize(*s, flags);
        cVMMByteArray bytes;
        s->swapData(bytes);
        return bytes;
    }
    static void read(kmva::cAbstractNodeUI& node, const cVMMByteArray& document, bool labels,
                     unsigned int flags) {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> d =
            kpi::system().coreExtensionMgr.createDeserializer(
                "XML-Config", kstd::tConstArrayRef<char>(document, 0));
        d->setPreferNoLabels(!labels);
        node.deserialize(*d, flags);
    }
};

TEST_P(cDMVMMNodeXMLTest, NodesRoundTrip) {
    const bool labels = GetParam();
    kovtest::cDebugCapture debug;
    cVMM source;
    source.setBlock(0x100, "0123456789abcdef", 16);
    source.setBlock(0x2FFE, "PQRS", 4); // a block across a page boundary
    cDMVMMPhysical physical("phys", source);
    physical.properties().setWritable(false);

    cDMVMMPhysical physicalCopy("phys", cVMM()); // the same page size
    read(physicalCopy, written(physical, labels, 3), labels, 3);
    EXPECT_TRUE(physicalCopy.object() == physical.object()); // bytes and versions
    EXPECT_FALSE(physicalCopy.properties().isWritable());

    // A window node loads back into a window onto another buffer: only its bytes.
    const cDMVMMLogical logical("log", source, 0x104, 8);
    cVMM copySource;
    cDMVMMLogical logicalCopy("log", copySource, 0x104, 8);
    read(logicalCopy, written(logical, labels, 3), labels, 3);
    char out[8] = {};
    copySource.getBlock(0x104, out, 8);
    EXPECT_EQ(std::string(out, 8), "456789ab");
    EXPECT_FALSE(copySource.isByteMapped(0x103));
    EXPECT_FALSE(copySource.isByteMapped(0x10C));
}

INSTANTIATE_TEST_SUITE_P(Labels, cDMVMMNodeXMLTest, ::testing::Bool());

TEST(cDMVMMNodeSerializeLayoutTest, FlagsChooseWhatIsWritten) {
    cVMM source;
    source.setByte(0x20, 'q');
    cDMVMMPhysical node("phys", source);
    struct cCase {
        unsigned int flags;
        bool labels;
        std::vector<std::string> items;
    };
    const cCase cases[] = {
        {0, true, {"label phys"}},
        {0, false, {}},
        {3, true, {"label phys", "context page", "label Flags"}},
        {1, false, {"value", "value", "block"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.flags * 2 + c.labels);
        const cVMMByteArray bytes = serialized(node, c.labels, c.flags);
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        std::vector<std::string> items;
        while (!d.eocMayBeLabels()) {
            if (d.isLabel()) {
                const std::string name(d.getNextLabelName().c_str());
                items.push_back("label " + name);
                if (name == "Flags")
                    break; // the properties' own layout follows
                d.findLabel(kstd::cAsciiString(name.c_str()));
            } else if (d.isContext()) {
                items.push_back("context " + std::string(d.getNextContextTypeName().c_str()));
                ksa::cContext skipped(d.getContext(nullptr));
                skipped.release();
            } else if (c.labels) {
                break;
            } else {
                std::uint64_t value = 0;
                if (items.size() < 2) {
                    d.load(value);
                    items.push_back("value");
                } else {
                    cVMMByteArray block;
                    d.loadBlock(block);
                    items.push_back("block");
                }
            }
        }
        EXPECT_EQ(items, c.items);
    }
}

TEST(cDMVMMNodesTest, DestroyingAWindowNodeWritesOneTraceLine) {
    cVMM source;
    kovtest::cDebugCapture debug;
    { cDMVMMPhysical physical("phys"); }
    EXPECT_EQ(debug.text(), "");
    { cDMVMMLogical logical("log", source, 0, 4); }
    const std::string text = debug.text();
    const std::string line = "cDMVMMLogical::~cDMVMMLogical()";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text;
}

} // namespace
