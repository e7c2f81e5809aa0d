// A value assigned to a model node with views: the submit runs while the views hear it, and a
// view whose listener fails leaves a version that the next change goes past.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

/// Records what each change of a view shows of the model node, and may fail.
class cWitness : public krmi::cConnectable {
public:
    explicit cWitness(const tIntNode& model) : mModel(model) {}
    piVoid sltChanged() {
        seen.push_back({mModel.contentsVersion(), mModel.isSubmit()});
        if (fail)
            fail();
        return {};
    }
    struct cSeen {
        std::uint32_t version;
        bool duringSubmit;
        bool operator==(const cSeen&) const = default;
    };
    std::vector<cSeen> seen;
    std::function<void()> fail;

private:
    const tIntNode& mModel;
};

using tSlot = krmi::cDirectLocalSlotCall0<cWitness, piVoid>;

} // namespace

TEST(tGenericNodeChangeTest, ViewsHearEachChangeWithinTheSubmitAndGoPastAFailedOne) {
    tIntNode model("N");
    tIntNode first(model);
    tIntNode second(model);
    cWitness one(model);
    cWitness two(model);
    first.sigChanged().connect(tSlot(one, &cWitness::sltChanged), 1);
    second.sigChanged().connect(tSlot(two, &cWitness::sltChanged), 1);

    model = 1;
    two.fail = [] {
        throw kstd::cRuntimeException(kucs::cLIMessage("$KTR$listener failed"), nullptr, 0);
    };
    EXPECT_THROW(model = 2, kstd::cAbstractException);
    EXPECT_FALSE(model.isSubmit());
    EXPECT_EQ(model.contentsVersion(), 1u);
    EXPECT_EQ(first.contentsVersion(), 2u); // told before the failure
    EXPECT_EQ(second.contentsVersion(), 1u);
    two.fail = nullptr;
    model = 3;

    using S = cWitness::cSeen;
    EXPECT_EQ(one.seen, (std::vector<S>{{1, true}, {2, true}, {3, true}}));
    EXPECT_EQ(two.seen, (std::vector<S>{{1, true}, {2, true}, {3, true}}));
    EXPECT_EQ(model.contentsVersion(), 3u);
    EXPECT_EQ(first.contentsVersion(), 3u);
    EXPECT_EQ(second.contentsVersion(), 3u);
    EXPECT_EQ(model.value(), 3);
}
