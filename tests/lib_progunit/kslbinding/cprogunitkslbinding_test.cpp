// The device script binding: whole scripts that reach an in-process device through the
// object progUnit.
#include "../../kov_sl/kslscripttest.h"
#include "../progunittesthelpers.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/types/cbitint.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "lib_progunit/libprogunit/kslbinding/cprogunitkslbinding.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using kovtest::text;

/// A recording device whose control and property answers are set by the test, and whose
/// property request may fail.
class cScriptedDevice : public kovtest::cRecordingDevice {
public:
    std::int64_t edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) override {
        calls.push_back("edHandleIOCTL " + std::to_string(iCode) + " " + text(baData));
        baData = answer;
        return ioctlResult;
    }
    void edHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                   cByteArray& baProperties) override {
        calls.push_back("edHandlePropertiesRequest " + text(sPropertiesName) + " " +
                        text(baProperties));
        if (failRequest)
            throw kstd::cRuntimeException(kucs::cLIMessage(kstd::cAsciiString("device broke")),
                                          nullptr, 0);
        baProperties = answer;
    }

    cByteArray answer;
    bool failRequest = false;
};

/// A device in a node, a binding of it bound into the interpreter.
class cProgUnitKSLBindingTest : public ksltest::cScriptTest {
protected:
    cProgUnitKSLBindingTest() {
        device.type = "Demo";
        device.serial = "42";
        device.custom = "c";
        kstd::tSharedObject<cProgUnit> unit(new cProgUnit);
        unit->connect(device);
        *node = unit;
        binding = std::make_unique<cProgUnitKSLBinding>(*node);
        binding->bind(interpreter);
    }
    ~cProgUnitKSLBindingTest() override { binding->unbind(); }

    /// The bytes of the named int values, each written as a script value with flags (an
    /// empty name for a literal).
    cByteArray serialized(const std::vector<std::pair<const char*, std::int64_t>>& values,
                          int flags, bool labels) {
        ksa::cSerializeBinary out;
        if (labels)
            out.setPreferNoLabels(false);
        for (const auto& [name, v] : values) {
            ksl::tIntObject object(interpreter.typeMgr(), v);
            if (*name != '\0')
                object.setName(std::string_view(name));
            object.serialize(out, flags, 0);
        }
        cByteArray data;
        out.swapData(data);
        return data;
    }

    /// The text of the error chain running script raises; empty for none.
    std::string failureOf(const std::string& script) {
        try {
            run(script);
        } catch (const kstd::cAbstractException& e) {
            return kovtest::chainText(e);
        }
        return {};
    }

    cScriptedDevice device;
    std::unique_ptr<tProgUnitNode> node = std::make_unique<tProgUnitNode>("progUnit");
    std::unique_ptr<cProgUnitKSLBinding> binding;
};

TEST_F(cProgUnitKSLBindingTest, ActionStartSerializesExtraArgumentsFromTheLast) {
    run("progUnit.actionStart(\"doc\", \"mod\", 7, \"prog\", 10, 20);");
    run("progUnit.actionStart(\"doc2\", \"mod\", 8, \"erase\");");
    ASSERT_EQ(device.calls.size(), 3u); // the identity request of connect comes first
    EXPECT_EQ(device.calls[1],
              "edHandleActionStart doc mod 7 prog " + text(serialized({{"", 20}, {"", 10}}, 201, true)));
    EXPECT_NE(device.calls[1],
              "edHandleActionStart doc mod 7 prog " + text(serialized({{"", 10}, {"", 20}}, 201, true)));
    EXPECT_EQ(device.calls[2], "edHandleActionStart doc2 mod 8 erase ");
    run("progUnit.actionCancel(\"doc\", \"now\");");
    EXPECT_EQ(device.calls.back(), "edHandleActionCancel doc now");
}

TEST_F(cProgUnitKSLBindingTest, ArgumentCountsAreChecked) {
    const ksltest::cErrorCase cases[] = {
        {"progUnit.actionStart(\"doc\", \"mod\", 7);", 1002},
        {"progUnit.actionCancel(\"doc\");", 1002},
        {"progUnit.actionCancel(\"doc\", \"a\", \"b\");", 1003},
        {"progUnit.ioctl();", 1002},
        {"bool b = progUnit.isGang(1);", 1003},
    };
    expectErrors(cases);
    EXPECT_EQ(device.calls.size(), 1u);
}

TEST_F(cProgUnitKSLBindingTest, StateMasksTheProgressAndKeepsAllFlagBits) {
    device.flags = 0x8000000000000005ull;
    device.progress = 200;
    run("uint f = 1; message m; int p = 1; progUnit.getState(f, m, p);"
        " string s = m;");
    EXPECT_EQ(global("p"), "72");
    EXPECT_EQ(global("f"), std::to_string(static_cast<std::int64_t>(0x8000000000000005ull)));
    EXPECT_EQ(global("s"), "ready");
}

TEST_F(cProgUnitKSLBindingTest, PropertiesChangedCallIsPreparedWhileBoundAndNotInjected) {
    ASSERT_NE(binding->notifyCall(), nullptr);
    run("int n = 0; void edNotifyPropertiesChanged(string s) { n = n + 1; }");
    (*node->value()).sigEDPropertiesChanged(kstd::cAsciiString("Props"));
    EXPECT_EQ(global("n"), "0"); // the report reaches the debug output only
    binding->unbind();
    EXPECT_EQ(binding->notifyCall(), nullptr);
}

TEST_F(cProgUnitKSLBindingTest, InfoAndGangComeFromTheDeviceObject) {
    run("string t; string s; string c; bool v = false; progUnit.getInfo(t, s, c, v);"
        " bool g = progUnit.isGang();");
    EXPECT_EQ(global("t"), "Demo");
    EXPECT_EQ(global("s"), "42");
    EXPECT_EQ(global("c"), "c");
    EXPECT_EQ(global("v"), "true");
    EXPECT_EQ(global("g"), "false");
    EXPECT_EQ(device.calls.size(), 1u); // nothing sent

    cScriptedDevice gang;
    gang.type = "Gang";
    kstd::tSharedObject<cProgUnit> unit(new cProgUnit);
    unit->connect(gang);
    tProgUnitNode gangNode("gang");
    gangNode = unit;
    cProgUnitKSLBinding gangBinding(gangNode);
    ksl::cInterpreter other;
    gangBinding.bind(other);
    const std::string script = "bool g = progUnit.isGang();";
    const kstd::cAsciiString source(script.c_str());
    other.reset(kstd::tConstArrayRef<char>(source, 0, source.length()));
    other.execute(0);
    const kstd::cAsciiString name("g");
    const auto g = other.globalScope().tryFindObject(
        kstd::tConstArrayRef<char>(name, 0, name.length()), ksl::cScope::SearchAll);
    ASSERT_TRUE(g);
    EXPECT_EQ(text(g->toString()), "true");
    gangBinding.unbind();
}

TEST_F(cProgUnitKSLBindingTest, IoctlSendsArgumentsAndRewritesOnlyTheSecond) {
    device.ioctlResult = -3;
    run("int r = progUnit.ioctl(5);");
    EXPECT_EQ(global("r"), "-3");
    EXPECT_EQ(device.calls.back(), "edHandleIOCTL 5 ");

    device.answer = serialized({{"x", 99}}, 1, false);
    run("int x = 1; int y = 2; int r = progUnit.ioctl(6, x, y);");
    EXPECT_EQ(device.calls.back(), "edHandleIOCTL 6 " + text(serialized({{"x", 1}, {"y", 2}}, 1, false)));
    EXPECT_EQ(global("x"), "99");
    EXPECT_EQ(global("y"), "2");
}

TEST_F(cProgUnitKSLBindingTest, PropertiesTravelAsSerializedValues) {
    run("int v = 17; progUnit.writeProperties(\"cfg\", v);");
    EXPECT_EQ(device.calls.back(), "edHandlePropertiesStore cfg " + text(serialized({{"v", 17}}, 1, false)));

    device.answer = serialized({{"target", 23}}, 1, false);
    run("int target = 0; int request = 4; progUnit.readProperties(\"cfg\", target, request);");
    EXPECT_EQ(global("target"), "23");
    EXPECT_EQ(device.calls.back(),
              "edHandlePropertiesRequest cfg " + text(serialized({{"request", 4}}, 1, false)));

    device.failRequest = true;
    // The interpreter hands the script the outer message of the chain.
    const std::string chain = failureOf("int t = 0; progUnit.readProperties(\"cfg\", t);");
    EXPECT_NE(chain.find("Unable to read the end-device properties!"), std::string::npos)
        << chain;

    device.failRequest = false;
    device.answer = kovtest::bytes("garbage");
    EXPECT_NE(failureOf("int t = 0; progUnit.readProperties(\"cfg\", t);")
                  .find("Unable to read the end-device properties!"),
              std::string::npos);
}

TEST_F(cProgUnitKSLBindingTest, AGoneDeviceReportsEmptyValuesOrFails) {
    node.reset();
    run("string t = \"x\"; string s = \"x\"; string c = \"x\"; bool v = true;"
        " progUnit.getInfo(t, s, c, v); uint f = 1; message m; int p = 1;"
        " progUnit.getState(f, m, p); bool g = progUnit.isGang();");
    EXPECT_EQ(global("t"), "");
    EXPECT_EQ(global("s"), "");
    EXPECT_EQ(global("v"), "false");
    EXPECT_EQ(global("f"), "0");
    EXPECT_EQ(global("p"), "0");
    EXPECT_EQ(global("g"), "false");
    for (const char* script :
         {"progUnit.actionStart(\"d\", \"m\", 1, \"a\");", "progUnit.actionCancel(\"d\", \"c\");",
          "int r = progUnit.ioctl(1);"}) {
        SCOPED_TRACE(script);
        EXPECT_NE(failureOf(script).find("The current end device is not valid anymore."),
                  std::string::npos);
    }
    EXPECT_NE(failureOf("int t; progUnit.readProperties(\"p\", t);")
                  .find("Unable to read the end-device properties!"),
              std::string::npos);
    EXPECT_EQ(device.calls.size(), 1u);
    // A fresh interpreter can no longer be bound.
    ksl::cInterpreter other;
    EXPECT_THROW(binding->bind(other), kstd::cAbstractException);
}

TEST(cProgUnitKSLBinding, NeedsANodeThatHoldsADevice) {
    tProgUnitNode view;
    EXPECT_THROW(cProgUnitKSLBinding{view}, kstd::cAbstractException);
}

} // namespace
