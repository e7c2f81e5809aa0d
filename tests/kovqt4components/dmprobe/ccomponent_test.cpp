// The model test component "DMProbe": its switches build, rebuild and remove the test group,
// set the properties of the test nodes, and "TestVoid" toggles "ExtraDecimal".
#include "../../kov_core/debugcapture.h"
#include "../../servicehost/servicetesthelpers.h"
#include "kovqt4components/src/dmprobe/ccomponent.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tStrings = std::vector<std::string>;
using kdmprobe::cComponent;

tStrings nodeNames(const kmva::cDMDataModel& model) {
    tStrings names;
    for (const kmva::cAbstractNodeUI* node : model.lstNodes())
        names.push_back(node->name().c_str());
    return names;
}

tStrings modelNames(const kmva::cDMDataModel& model) {
    tStrings names;
    for (const kmva::cDMDataModel* sub : model.lstModels())
        names.push_back(sub->name().c_str());
    return names;
}

class cDMProbeTest : public ::testing::Test {
protected:
    /// The node path below the view manager's root, or null.
    kmva::cAbstractNodeUI* node(const char* path) {
        return app.views.root().tryFindNode(path, kcs::cComponentAddr(0, 0));
    }

    kovtest::cServiceTestApp app;
    cComponent& probe = app.add<cComponent>();
};

} // namespace

TEST_F(cDMProbeTest, StartsWithTheSwitchesOnly) {
    EXPECT_EQ(std::string(probe.info().name().c_str()), "Kov model based application exit.");
    EXPECT_EQ(std::string(probe.info().description().c_str()),
              "Provides application exit capability.");
    EXPECT_EQ(nodeNames(probe.staticModel()),
              (tStrings{"EnableTestGroup", "EnableExtraDecimal", "SetEnable", "SetReadable",
                        "SetWriteable"}));
    EXPECT_EQ(app.views.root().tryFindModel("DMTStaticModel", probe.address()),
              &probe.staticModel());
    EXPECT_FALSE(probe.enableTestGroup().value());
    EXPECT_FALSE(probe.enableExtraDecimal().value());
    EXPECT_FALSE(probe.enableExtraDecimal().properties().isEnabled());
    EXPECT_TRUE(probe.setEnable().value() && probe.setReadable().value() &&
                probe.setWriteable().value());
    EXPECT_EQ(probe.dynamicModel(), nullptr);
    EXPECT_TRUE(modelNames(probe.staticModel()).empty());
}

TEST_F(cDMProbeTest, TheGroupSwitchBuildsAndRemovesTheTestGroup) {
    probe.enableTestGroup() = true;
    EXPECT_TRUE(probe.enableExtraDecimal().properties().isEnabled());
    ASSERT_NE(probe.dynamicModel(), nullptr);
    EXPECT_EQ(app.views.root().tryFindModel("DMTDynamicModel", probe.address()),
              probe.dynamicModel());
    EXPECT_EQ(nodeNames(*probe.dynamicModel()),
              (tStrings{"TestVoid", "MVAStringModel", "MVAByteArrayModel"}));
    EXPECT_EQ(modelNames(probe.staticModel()), tStrings{"sub1"});
    EXPECT_EQ(nodeNames(*probe.sub1()),
              (tStrings{"MVAStringModel", "MVAByteArrayModel", "TestVoid"}));
    EXPECT_EQ(probe.sub2(), nullptr);
    EXPECT_NE(node("DMTStaticModel.sub1.TestVoid"), nullptr);

    probe.enableTestGroup() = false;
    EXPECT_FALSE(probe.enableExtraDecimal().properties().isEnabled());
    EXPECT_EQ(probe.dynamicModel(), nullptr);
    EXPECT_EQ(app.views.root().tryFindModel("DMTDynamicModel", kcs::cComponentAddr(0, 0)), nullptr);
    EXPECT_TRUE(modelNames(probe.staticModel()).empty());
    EXPECT_EQ(node("DMTStaticModel.sub1.TestVoid"), nullptr);
}

TEST_F(cDMProbeTest, TheIntegerSwitchWaitsForTheGroup) {
    probe.enableExtraDecimal() = true;
    EXPECT_EQ(probe.extraDecimal(), nullptr);
    probe.enableTestGroup() = true;
    ASSERT_NE(probe.extraDecimal(), nullptr);
    ASSERT_NE(probe.sub2(), nullptr);
    EXPECT_EQ(modelNames(*probe.sub1()), tStrings{"sub2"});
    EXPECT_EQ(nodeNames(*probe.sub2()), tStrings{"ExtraDecimal"});
    EXPECT_NE(node("DMTStaticModel.sub1.sub2.ExtraDecimal"), nullptr);
    probe.enableExtraDecimal() = false;
    EXPECT_EQ(probe.extraDecimal(), nullptr);
    EXPECT_EQ(probe.sub2(), nullptr);
    EXPECT_TRUE(modelNames(*probe.sub1()).empty());
    probe.enableExtraDecimal() = true;
    EXPECT_NE(node("DMTStaticModel.sub1.sub2.ExtraDecimal"), nullptr);
}

TEST_F(cDMProbeTest, TestVoidTogglesTheInteger) {
    probe.enableExtraDecimal() = true;
    probe.enableTestGroup() = true;
    kovtest::cDebugCapture debug;
    cComponent::tVoidNode view(*node("DMTDynamicModel.TestVoid"));
    std::vector<std::int64_t> values;
    for (int i = 0; i < 3; ++i) {
        view = piVoid();
        values.push_back(probe.extraDecimal()->value());
    }
    EXPECT_EQ(values, (std::vector<std::int64_t>{42, 0, 42}));
    EXPECT_TRUE(debug.contains("DMProbe: sltTestVoid()\n"));
    EXPECT_TRUE(debug.contains("DMProbe: sltExtraInt(): Value = 42\n"));
    EXPECT_TRUE(debug.contains("DMProbe: sltExtraInt(): Value = 0\n"));
}

TEST_F(cDMProbeTest, SwitchingTheGroupOffAndOnRebuildsItAll) {
    probe.enableExtraDecimal() = true;
    probe.enableTestGroup() = true;
    *probe.extraDecimal() = 42;
    probe.enableTestGroup() = false;
    probe.enableTestGroup() = true;
    ASSERT_NE(probe.extraDecimal(), nullptr);
    EXPECT_EQ(probe.extraDecimal()->value(), 0); // a new node
    EXPECT_EQ(nodeNames(*probe.sub2()), tStrings{"ExtraDecimal"});
    EXPECT_EQ(nodeNames(*probe.sub1()),
              (tStrings{"MVAStringModel", "MVAByteArrayModel", "TestVoid"}));
    // Switched on again while on: the group is replaced, not doubled.
    probe.enableTestGroup() = true;
    EXPECT_EQ(modelNames(probe.staticModel()), tStrings{"sub1"});
    EXPECT_EQ(nodeNames(*probe.dynamicModel()),
              (tStrings{"TestVoid", "MVAStringModel", "MVAByteArrayModel"}));
}

TEST_F(cDMProbeTest, TheSetSwitchesGiveTheTestNodesTheirProperties) {
    probe.enableExtraDecimal() = true;
    probe.enableTestGroup() = true;
    const char* const paths[] = {"DMTDynamicModel.TestVoid", "DMTDynamicModel.MVAStringModel",
                                 "DMTDynamicModel.MVAByteArrayModel",
                                 "DMTStaticModel.sub1.sub2.ExtraDecimal"};
    probe.setWriteable() = false;
    probe.setEnable() = false;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const kmva::cBasicModelProperties& p = node(path)->basicProperties();
        EXPECT_FALSE(p.isWritable());
        EXPECT_FALSE(p.isEnabled());
        EXPECT_TRUE(p.isReadable());
    }
    // A view's write is refused while the model side still writes.
    cComponent::tStringNode view(*node("DMTDynamicModel.MVAStringModel"));
    EXPECT_THROW(view = kucs::cString("from a view"), kstd::cAbstractException);
    cComponent::tIntNode number(*node("DMTStaticModel.sub1.sub2.ExtraDecimal"));
    EXPECT_THROW(number = 5, kstd::cAbstractException);
    EXPECT_EQ(probe.extraDecimal()->value(), 0);
    probe.setReadable() = false;
    EXPECT_THROW((void)view.value(), kstd::cAbstractException);
    // A group built now takes the switches as they stand.
    probe.enableTestGroup() = true;
    EXPECT_FALSE(node("DMTDynamicModel.TestVoid")->basicProperties().isReadable());
    probe.setWriteable() = true;
    probe.setReadable() = true;
    cComponent::tStringNode again(*node("DMTDynamicModel.MVAStringModel"));
    again = kucs::cString("written");
    EXPECT_EQ(std::string(again.value().ascii('?').c_str()), "written");
}
