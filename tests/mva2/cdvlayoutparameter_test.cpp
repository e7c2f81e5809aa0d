// The layout parameter of form elements: its record, its reading and its text form.
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/view/cdvlayoutparameter.h"
#include "viewpropertytesthelpers.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kmva::cDVLayoutParameter;

cDVLayoutParameter make(cDVLayoutParameter::LayoutMode mode, std::uint32_t multiply,
                        int minimum = -1, int maximum = -1) {
    cDVLayoutParameter p;
    p.setMode(mode);
    p.setMultiply(multiply);
    if (minimum >= 0)
        p.setMinimum(static_cast<std::uint32_t>(minimum));
    if (maximum >= 0)
        p.setMaximum(static_cast<std::uint32_t>(maximum));
    return p;
}

} // namespace

TEST(cDVLayoutParameterTest, StoresOnlyWhatDiffersFromTheStandard) {
    struct tCase {
        const char* name;
        cDVLayoutParameter parameter;
        const char* record;
        const char* text;
    };
    const tCase cases[] = {
        {"standard", cDVLayoutParameter(), "", "Default, 1"},
        {"fixed", make(cDVLayoutParameter::Fixed, 1), "Mode=u32:4", "Fixed, 1"},
        {"everything", make(cDVLayoutParameter::Preferred, 2, 10, 100),
         "Multiply=u32:2 Minimum=u32:10 Maximum=u32:100 Mode=u32:3",
         "Preferred, Min: 10, Max: 100, 2"},
        // A maximum without a minimum shows only the maximum.
        {"maximum only", make(cDVLayoutParameter::MinimumExpanding, 1, -1, 7),
         "Maximum=u32:7 Mode=u32:2", "MinimumExpanding, Max: 7, 1"},
        // A zero minimum that applies is still written.
        {"zero minimum", make(cDVLayoutParameter::Default, 1, 0), "Minimum=u32:0",
         "Default, Min: 0, 1"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kovtest::trace(c.parameter), c.record);
        EXPECT_EQ(std::string(c.parameter.toString().c_str()), c.text);
    }
}

TEST(cDVLayoutParameterTest, LoadsRecordsInAnyOrderAndResetsFirst) {
    struct tCase {
        const char* name;
        std::function<void(ksa::cAbstractSerializer&)> record;
        const char* expected; // toString of the result
    };
    const tCase cases[] = {
        {"empty", [](ksa::cAbstractSerializer&) {}, "Default, 1"},
        {"reordered",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Mode").store(4u);
             s.newLabel("Maximum").store(9u);
             s.newLabel("Multiply").store(3u);
             s.newLabel("Minimum").store(2u);
         },
         "Fixed, Min: 2, Max: 9, 3"},
        // Only the modes 1 to 4 are taken.
        {"mode 7", [](ksa::cAbstractSerializer& s) { s.newLabel("Mode").store(7u); }, "Default, 1"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        cDVLayoutParameter p = make(cDVLayoutParameter::Preferred, 5, 1, 2);
        auto d = kovtest::reader(kovtest::labelled(c.record));
        p.load(*d);
        EXPECT_EQ(std::string(p.toString().c_str()), c.expected);
    }
}

TEST(cDVLayoutParameterTest, WrongValueTypeFailsInTheReader) {
    cDVLayoutParameter p;
    auto d = kovtest::reader(
        kovtest::labelled([](ksa::cAbstractSerializer& s) { s.newLabel("Mode").store(true); }));
    EXPECT_THROW(p.load(*d), kstd::cAbstractException);
}

TEST(cDVLayoutParameterTest, DefaultIgnoresTheValuesOfUnsetLimits) {
    cDVLayoutParameter p = make(cDVLayoutParameter::Fixed, 4, 3, 8);
    cDVLayoutParameter copy;
    copy = p;
    EXPECT_FALSE(copy.isDefault());
    copy.setDefault();
    EXPECT_TRUE(copy.isDefault());
    EXPECT_EQ(copy.minimum(), 0u);
    EXPECT_EQ(std::string(p.toString().c_str()), "Fixed, Min: 3, Max: 8, 4");
}
