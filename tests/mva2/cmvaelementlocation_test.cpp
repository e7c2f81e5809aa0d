// Element locations: text form and matching.
#include "mva2/kov_mva/model/cmvaelementlocation.h"

#include <gtest/gtest.h>

TEST(cMVAElementLocationTest, TextAndMatching) {
    const kmva::cMVAElementLocation location(kcs::cComponentAddr(1, 7), "m", "e");
    EXPECT_EQ(location.toString(), "1:7.m.e");
    EXPECT_EQ(kmva::cMVAElementLocation().toString(), "0:0..");

    struct tCase {
        const char* name;
        kmva::cMVAElementLocation other;
        bool matches;
    };
    const tCase cases[] = {
        {"same", {kcs::cComponentAddr(1, 7), "m", "e"}, true},
        {"other provider", {kcs::cComponentAddr(1, 8), "m", "e"}, false},
        {"other model", {kcs::cComponentAddr(1, 7), "n", "e"}, false},
        {"other element", {kcs::cComponentAddr(1, 7), "m", "f"}, false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(location.matches(c.other), c.matches);
    }

    kmva::cMVAElementLocation a = location;
    kmva::cMVAElementLocation b;
    a.swap(b);
    EXPECT_TRUE(b.matches(location));
    EXPECT_EQ(a.modelName(), "");
}
