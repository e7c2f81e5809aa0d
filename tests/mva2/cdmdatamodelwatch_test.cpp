// Tests of kmva::cDMDataModelWatch: a weak reference that empties when its model ends.
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodelwatch.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using kmva::cDMDataModel;
using kmva::cDMDataModelWatch;

void expectEmpty(const cDMDataModelWatch& watch) {
    EXPECT_FALSE(watch);
    EXPECT_EQ(watch.get(), nullptr);
    try {
        static_cast<void>(*watch);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "DataModel is invalid!");
    }
}

TEST(cDMDataModelWatchTest, EmptiesWhenTheModelIsDestroyed) {
    auto model = std::make_unique<cDMDataModel>("M");
    cDMDataModelWatch watch(*model);
    const cDMDataModelWatch copyBefore(watch);
    EXPECT_EQ(watch.get(), model.get());
    EXPECT_EQ(&*watch, model.get());
    EXPECT_EQ(watch->name(), "M");
    EXPECT_EQ(copyBefore.get(), model.get());

    model.reset();
    expectEmpty(watch);
    expectEmpty(copyBefore);
    const cDMDataModelWatch copyAfter(watch);
    expectEmpty(copyAfter);
    expectEmpty(cDMDataModelWatch());
}

TEST(cDMDataModelWatchTest, SetAndAssignmentFollowOnlyTheNewModel) {
    cDMDataModel kept("Kept");
    auto first = std::make_unique<cDMDataModel>("First");
    cDMDataModelWatch watch(*first);
    watch = kept;
    first.reset(); // no longer watched
    EXPECT_EQ(watch.get(), &kept);

    cDMDataModelWatch other;
    other = watch;
    EXPECT_EQ(other.get(), &kept);
    auto& same = other;
    other = same; // self-assignment keeps the model
    EXPECT_EQ(other.get(), &kept);

    cDMDataModelWatch empty;
    other = empty;
    expectEmpty(other);

    auto gone = std::make_unique<cDMDataModel>("Gone");
    cDMDataModelWatch stale(*gone);
    gone.reset();
    watch = stale; // a watch whose model ended passes nothing on
    expectEmpty(watch);
}

TEST(cDMDataModelWatchTest, ClearAndSwap) {
    cDMDataModel a("A");
    cDMDataModel b("B");
    cDMDataModelWatch wa(a);
    cDMDataModelWatch wb(b);
    wa.swap(wb);
    EXPECT_EQ(wa.get(), &b);
    EXPECT_EQ(wb.get(), &a);
    wa.clear();
    expectEmpty(wa);
    wa.set(a);
    EXPECT_EQ(wa.get(), &a);
}

} // namespace
