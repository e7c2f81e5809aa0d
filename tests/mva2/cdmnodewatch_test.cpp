// Tests of kmva::cDMNodeWatch: a weak reference that empties when its node reports itself
// invalid.
// Parallel to cdmdatamodelwatch_test.cpp on purpose: both watches make the same promise for
// their own referent.
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmnodewatch.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kmva::cDMNodeWatch;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

void expectEmpty(const cDMNodeWatch& watch) {
    EXPECT_FALSE(watch);
    EXPECT_EQ(watch.get(), nullptr);
    try {
        static_cast<void>(*watch);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "DataModel is invalid!");
    }
}

TEST(cDMNodeWatchTest, EmptiesWhenTheNodeDies) {
    auto node = std::make_unique<tIntNode>("x");
    cDMNodeWatch watch(*node);
    const cDMNodeWatch copy(watch);
    EXPECT_EQ(watch.get(), node.get());
    EXPECT_EQ(watch->name(), "x");
    node.reset();
    expectEmpty(watch);
    expectEmpty(copy);
}

TEST(cDMNodeWatchTest, EmptiesOnSigInvalidAlsoWhenTheNodeLivesOn) {
    tIntNode model("x");
    tIntNode view(model);
    cDMNodeWatch watch(view);
    view.setRef(nullptr); // the view node stays, but reports itself invalid
    expectEmpty(watch);

    cDMNodeWatch other;
    other = model;
    watch = other;
    EXPECT_EQ(watch.get(), &model);
    watch.clear();
    expectEmpty(watch);
    EXPECT_EQ(other.get(), &model);
}

} // namespace
