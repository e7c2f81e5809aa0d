// Looking up devices by key in a device list model, and the device node's value type.
#include "../kov_core/rmi/signaltesthelpers.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_progunit/libprogunit/cednode.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "progunittesthelpers.h"

#include <gtest/gtest.h>
#include <string>

using kovtest::cRecordingDevice;
using kovtest::messageText;

namespace {

/// A device list: nodes "a", "b" and "c" holding devices with the keys A-1-, B-2-x and
/// A-1- again.
class cEDNodeTest : public ::testing::Test {
protected:
    cEDNodeTest() {
        add(nodeA, deviceA, "A", "1", "");
        add(nodeB, deviceB, "B", "2", "x");
        add(nodeC, deviceC, "A", "1", "");
    }

    void add(tProgUnitNode& node, cRecordingDevice& device, const char* type, const char* serial,
             const char* custom) {
        device.type = type;
        device.serial = serial;
        device.custom = custom;
        kstd::tSharedObject<cProgUnit> unit(new cProgUnit);
        unit->connect(device);
        node = unit;
        list.addNode(node);
    }

    cRecordingDevice deviceA, deviceB, deviceC;
    kmva::cDMDataModel list{"ProgUnitList"};
    tProgUnitNode nodeA{"a"}, nodeB{"b"}, nodeC{"c"};
};

} // namespace

TEST_F(cEDNodeTest, FindsTheFirstDeviceWithTheExactKey) {
    struct cCase {
        const char* key;
        kmva::cAbstractNodeUI* node;
    } const cases[] = {
        {"A-1-", &nodeA},                      // the first of two equal keys
        {"B-2-x", &nodeB}, {"b-2-x", nullptr}, // keys compare case-sensitively
        {"A-1", nullptr},  {"", nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(cEDNode::tryFindNode(c.key, list), c.node);
        const kstd::tSharedObject<cProgUnit> found = cEDNode::tryFind(c.key, list);
        EXPECT_EQ(found.get(), c.node ? tProgUnitNode(*c.node).value().get() : nullptr);
    }
    kmva::cDMDataModel empty("Empty");
    EXPECT_FALSE(cEDNode::tryFind("A-1-", empty));
}

TEST_F(cEDNodeTest, ANodeThatHoldsNoDeviceFailsTheSearch) {
    kmva::tGenericNode<bool, kmva::cBasicModelProperties> flag("flag");
    tProgUnitNode vacant("vacant");
    kmva::cDMDataModel mixed("Mixed");
    mixed.addNode(flag);
    kmva::cDMDataModel holes("Holes");
    holes.addNode(vacant);
    try {
        static_cast<void>(cEDNode::tryFindNode("A-1-", mixed));
        ADD_FAILURE() << "a bool node was searched";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::chainText(e).find("Unable to assign model"), std::string::npos)
            << kovtest::chainText(e);
    }
    EXPECT_THROW(static_cast<void>(cEDNode::tryFindNode("A-1-", holes)), kstd::cAbstractException);
}

TEST_F(cEDNodeTest, ADeviceNodeStoresItsPropertiesButNotItsDevice) {
    EXPECT_EQ(std::string(nodeA.typeName().c_str()), "kstd::tSharedObject<cProgUnit>");
    ksa::cSerializeBinary s;
    try {
        nodeA.serialize(s, 1);
        ADD_FAILURE() << "a device was stored";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(messageText(e).find("kstd::tSharedObject<cProgUnit>"), std::string::npos)
            << messageText(e);
    }
    EXPECT_NO_THROW(nodeA.serialize(s, 2));
}
