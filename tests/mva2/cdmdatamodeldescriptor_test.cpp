// Tests of kmva::cDMDataModelDescriptor: text form, comparison, the variable parameter
// names and the stream form.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kmva::cDMDataModelDescriptor;
using tBytes = ksa::cDeserializeBinary::tByteArray;

std::string str(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

std::string bytesOf(ksa::cSerializeBinary& s) {
    tBytes out;
    s.swapData(out);
    return std::string(out.data(0, out.size()), out.size());
}

void readInto(cDMDataModelDescriptor& desc, const std::string& bytes) {
    tBytes data;
    data.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(data, 0));
    desc << d;
}

TEST(cDMDataModelDescriptorTest, TextFormAndTruthFollowTheParameterName) {
    struct cCase {
        const char* parameter;
        const char* element;
        const char* text;
        bool set;
    };
    const cCase cases[] = {
        {"", "", "unset", false},
        {"Dev", "", "Dev.", true},
        {"", "Voltage", "unset", false}, // the element name alone does not set it
        {"Dev", "Settings.Voltage", "Dev.Settings.Voltage", true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + "/" + c.element);
        const cDMDataModelDescriptor desc(c.parameter, c.element);
        EXPECT_EQ(str(desc.toString()), c.text);
        EXPECT_EQ(static_cast<bool>(desc), c.set);
    }
    EXPECT_FALSE(cDMDataModelDescriptor());
}

TEST(cDMDataModelDescriptorTest, TextIsSplitAtItsFirstDot) {
    struct cCase {
        const char* text;
        const char* parameter;
        const char* element;
    };
    const cCase cases[] = {
        {"Dev.Settings.Voltage", "Dev", "Settings.Voltage"},
        {"Dev", "Dev", ""},
        {".Voltage", "", "Voltage"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        const cDMDataModelDescriptor desc{kstd::cAsciiString(c.text)};
        EXPECT_EQ(str(desc.parameterName()), c.parameter);
        EXPECT_EQ(str(desc.elementName()), c.element);
    }
}

TEST(cDMDataModelDescriptorTest, MatchesOnlyWhenBothNamesAreEqual) {
    const cDMDataModelDescriptor desc("Dev", "Voltage");
    EXPECT_TRUE(desc.matches(cDMDataModelDescriptor("Dev", "Voltage")));
    EXPECT_TRUE(desc == cDMDataModelDescriptor("Dev", "Voltage"));
    EXPECT_FALSE(desc == cDMDataModelDescriptor("Dev", "voltage"));
    EXPECT_FALSE(desc == cDMDataModelDescriptor("Dev2", "Voltage"));
    EXPECT_FALSE(desc == cDMDataModelDescriptor("Dev", ""));
}

TEST(cDMDataModelDescriptorTest, ApplyVariableResolvesAgainstTheOtherDescriptor) {
    struct cCase {
        const char* parameter;
        const char* element;
        const char* otherParameter;
        const char* otherElement;
        const char* parameterAfter;
        const char* elementAfter;
    };
    const cCase cases[] = {
        {"$(modelPath)", "Label", "Dev", "Settings.Voltage", "Dev", "Settings.Label"},
        {"$(modelPath)", "Label", "Dev", "Voltage", "Dev", "Voltage.Label"},
        {"$(modelPath)", "Label", "Dev", "", "Dev", ".Label"},
        {"$(modelPath)", "Label", "Dev", "A.B.C", "Dev", "A.B.Label"},
        // A dot in the first position is no cut.
        {"$(modelPath)", "Label", "Dev", ".Voltage", "Dev", ".Voltage.Label"},
        {"$(modelParam)", "Enabled", "Dev", "Settings.Voltage", "Dev", "Enabled"},
        {"Own", "Enabled", "Dev", "Settings.Voltage", "Own", "Enabled"},
        {"", "Enabled", "Dev", "Settings.Voltage", "", "Enabled"},
        // Only the exact placeholder counts.
        {"$(modelpath)", "Label", "Dev", "Voltage", "$(modelpath)", "Label"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + c.otherElement);
        cDMDataModelDescriptor desc(c.parameter, c.element);
        desc.applyVariable(cDMDataModelDescriptor(c.otherParameter, c.otherElement));
        EXPECT_EQ(str(desc.parameterName()), c.parameterAfter);
        EXPECT_EQ(str(desc.elementName()), c.elementAfter);
    }
}

TEST(cDMDataModelDescriptorTest, StreamFormAlwaysCarriesBothLabels) {
    for (const bool noLabels : {false, true}) {
        SCOPED_TRACE(noLabels);
        ksa::cSerializeBinary written;
        written.setPreferNoLabels(noLabels);
        cDMDataModelDescriptor("Dev", "Settings.Voltage") >> written;

        ksa::cSerializeBinary expected;
        expected.newLabel("ModelParam");
        expected.store(kstd::cAsciiString("Dev"));
        expected.newLabel("Element");
        expected.store(kstd::cAsciiString("Settings.Voltage"));
        const std::string bytes = bytesOf(written);
        EXPECT_EQ(bytes, bytesOf(expected));

        cDMDataModelDescriptor read("Old", "Name");
        readInto(read, bytes);
        EXPECT_EQ(read, cDMDataModelDescriptor("Dev", "Settings.Voltage"));
    }
}

TEST(cDMDataModelDescriptorTest, LoadWithAMissingLabelKeepsBothNames) {
    ksa::cSerializeBinary partial;
    partial.newLabel("ModelParam");
    partial.store(kstd::cAsciiString("Dev"));
    cDMDataModelDescriptor desc("Old", "Name");
    EXPECT_THROW(readInto(desc, bytesOf(partial)), kstd::cRuntimeException);
    EXPECT_EQ(desc, cDMDataModelDescriptor("Old", "Name"));
}

TEST(cDMDataModelDescriptorTest, SwapExchangesBothNames) {
    cDMDataModelDescriptor a("A", "x");
    cDMDataModelDescriptor b("B", "");
    a.swap(b);
    EXPECT_EQ(a, cDMDataModelDescriptor("B", ""));
    EXPECT_EQ(b, cDMDataModelDescriptor("A", "x"));
}

} // namespace
