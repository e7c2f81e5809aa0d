// Node properties of the four classes: defaults, notification of the owning node and its
// views, comparison, and the stored forms.
#include "../kov_core/replaystreams.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "nodeprobe.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tLog = std::vector<std::string>;
using kovtest::only;

/// Writes p with or without labels into a binary stream and reads it into q.
void roundTrip(const kmva::cBasicModelProperties& p, kmva::cBasicModelProperties& q, bool labels) {
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(!labels);
    p >> writer;
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
    reader.setPreferNoLabels(!labels);
    q << reader;
}

} // namespace

TEST(cBasicModelPropertiesTest, DefaultsAndStoredForms) {
    const kmva::cBasicModelProperties basic;
    EXPECT_TRUE(basic.isReadable());
    EXPECT_TRUE(basic.isWritable());
    EXPECT_TRUE(basic.isEnabled());
    EXPECT_EQ(basic.version(), 0u);
    EXPECT_EQ(basic.flags(), 7u);

    kmva::cDRangeModelProperties drange;
    drange.setRange(-1.5, 2.5);
    kmva::cIndexModelProperties index;
    index.setCurrentIndex(9);
    kmva::cRangeModelProperties range;
    range.setRange(5, 9);
    struct tCase {
        const char* name;
        const kmva::cBasicModelProperties& p;
        bool labels;
        std::vector<std::string> items;
    };
    const tCase cases[] = {
        {"basic", basic, true, {"label:Flags", "u32:7"}},
        {"basic without labels", basic, false, {"u32:7"}},
        {"range keeps its limits to itself", range, true, {"label:Flags", "u32:7"}},
        {"double range",
         drange,
         true,
         {"label:MinValue", "double:-1.500000", "label:MaxValue", "double:2.500000", "label:Flags",
          "u32:7"}},
        {"double range without labels",
         drange,
         false,
         {"double:-1.500000", "double:2.500000", "u32:7"}},
        {"index", index, true, {"label:Index", "u64:9", "label:Flags", "u32:7"}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cItemWriter writer;
        writer.setPreferNoLabels(!c.labels);
        c.p >> writer;
        EXPECT_EQ(writer.strs(), c.items);
    }
}

TEST(cBasicModelPropertiesTest, ChangeNotifiesModelNodeAndEveryView) {
    tLog log;
    tIntNode m("Size");
    tIntNode v1(m);
    tIntNode v2(m);
    kovtest::cNodeProbe p1(v1, "V1", log);
    kovtest::cNodeProbe p2(v2, "V2", log);
    m.properties().setWritable(false);
    EXPECT_EQ(m.propertiesVersion(), 1u);
    EXPECT_EQ(only(log, "props"), (tLog{"V1 props 1", "V2 props 1"}));
    EXPECT_FALSE(v1.properties().isWritable());
    EXPECT_FALSE(v2.basicProperties().isWritable());
    EXPECT_EQ(v1.properties().version(), 1u);

    // Setting a bit to the value it has still notifies.
    m.properties().setWritable(false);
    EXPECT_EQ(m.propertiesVersion(), 2u);

    // Each setter notifies once; setRange sets both limits at once.
    struct tCase {
        const char* name;
        std::function<void(kmva::cRangeModelProperties&)> change;
        std::uint32_t notifications;
    };
    const tCase cases[] = {
        {"setRange", [](kmva::cRangeModelProperties& p) { p.setRange(10, 20); }, 1},
        {"setMinValue and setMaxValue",
         [](kmva::cRangeModelProperties& p) {
             p.setMinValue(10);
             p.setMaxValue(20);
         },
         2},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        tIntNode node("N");
        c.change(node.properties());
        EXPECT_EQ(node.propertiesVersion(), c.notifications);
        EXPECT_EQ(node.properties().minValue(), 10);
        EXPECT_EQ(node.properties().maxValue(), 20);
    }

    // Detached copies change silently.
    kmva::cRangeModelProperties copy = m.properties();
    copy.setUI(nullptr);
    copy.setEnabled(false);
    EXPECT_EQ(m.propertiesVersion(), 2u);
    EXPECT_TRUE(m.properties().isEnabled());
}

TEST(cBasicModelPropertiesTest, LoadNotifiesOnceAndKeepsTheWholeWord) {
    for (const bool labels : {true, false}) {
        SCOPED_TRACE(labels);
        kmva::cDRangeModelProperties stored;
        stored.setRange(0.25, 0.75);
        stored.setEnabled(false);
        tDoubleNode node("D");
        roundTrip(stored, node.properties(), labels);
        EXPECT_EQ(node.propertiesVersion(), 1u);
        EXPECT_EQ(node.properties().minValue(), 0.25);
        EXPECT_EQ(node.properties().maxValue(), 0.75);
        EXPECT_FALSE(node.properties().isEnabled());
    }

    // Only the flags of an integer range travel.
    kmva::cRangeModelProperties range;
    range.setRange(5, 9);
    kmva::cRangeModelProperties fresh;
    roundTrip(range, fresh, true);
    EXPECT_EQ(fresh.minValue(), 0);
    EXPECT_EQ(fresh.maxValue(), 0);

    // Extra bits are kept; the accessors look at bits 0 to 2 only.
    ksa::cSerializeBinary writer;
    writer.store(0xF2u);
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
    kmva::cBasicModelProperties extra;
    extra << reader;
    EXPECT_EQ(extra.flags(), 0xF2u);
    EXPECT_FALSE(extra.isReadable());
    EXPECT_TRUE(extra.isWritable());
    EXPECT_FALSE(extra.isEnabled());
}

TEST(cBasicModelPropertiesTest, EqualityComparesTheThreeFlagsOnly) {
    kmva::cRangeModelProperties a;
    a.setRange(1, 2);
    kmva::cRangeModelProperties b;
    b.setRange(3, 4);
    EXPECT_TRUE(a == b);
    b.setReadable(false);
    EXPECT_FALSE(a == b);
    kmva::cBasicModelProperties c;
    c.setReadable(false);
    EXPECT_TRUE(b == c);
}
