// The bucket hash: operator[] finds a key or adds it with an empty value, against a plain
// map as the model, with many keys per bucket.
#include "kov_core/std/thash.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

TEST(tHashTest, OperatorIndexFindsOrAddsAnEmptyValue) {
    kstd::tHash<kucs::cString, kucs::cString> hash;
    EXPECT_EQ(hash.size(), 0u);
    EXPECT_TRUE(hash[kucs::cString("missing")].empty());
    EXPECT_EQ(hash.size(), 1u);

    std::map<std::string, std::string> model;
    for (int i = 0; i < 2000; ++i) { // about 8 keys per bucket
        const std::string key = "key" + std::to_string(i % 1000);
        const std::string value = "v" + std::to_string(i);
        kucs::cString& slot = hash[kucs::cString(key.c_str())];
        slot = kucs::cString(value.c_str());
        model[key] = value;
    }
    EXPECT_EQ(hash.size(), model.size() + 1);
    for (const auto& [key, value] : model)
        EXPECT_TRUE(hash[kucs::cString(key.c_str())] == kucs::cString(value.c_str())) << key;
    EXPECT_EQ(hash.size(), model.size() + 1);
}
