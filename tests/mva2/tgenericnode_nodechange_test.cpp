// A value assigned to a model node with views: the submit runs while the views hear it, a
// view whose listener fails leaves a version that the next change goes past, views made or
// destroyed by a listener, and a change announced by another node.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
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

} // namespace

TEST(tGenericNodeChangeTest, ViewsHearEachChangeWithinTheSubmitAndGoPastAFailedOne) {
    tIntNode model("N");
    tIntNode first(model);
    tIntNode second(model);
    cWitness one(model);
    cWitness two(model);
    first.sigChanged().connect(krmi::slotCall(one, &cWitness::sltChanged), 1);
    second.sigChanged().connect(krmi::slotCall(two, &cWitness::sltChanged), 1);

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

TEST(tGenericNodeChangeTest, ViewsMadeOrDestroyedByAListenerDuringTheChange) {
    // Counts the model's announcements.
    class cModelWatch : public krmi::cConnectable {
    public:
        piVoid sltModel(const kmva::cAbstractNodeUI&) {
            ++calls;
            return {};
        }
        unsigned int calls = 0;
    };
    const struct {
        const char* name;
        bool makesAView;
    } rows[] = {{"destroys a view", false}, {"destroys a view and makes one", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tIntNode model("N");
        tIntNode first(model);
        auto second = std::make_unique<tIntNode>(model);
        tIntNode third(model);
        cModelWatch watch;
        model.sigModelChanged().connect(krmi::slotCall(watch, &cModelWatch::sltModel), 1);
        cWitness one(model), two(model), three(model), four(model);
        first.sigChanged().connect(krmi::slotCall(one, &cWitness::sltChanged), 1);
        second->sigChanged().connect(krmi::slotCall(two, &cWitness::sltChanged), 1);
        third.sigChanged().connect(krmi::slotCall(three, &cWitness::sltChanged), 1);
        // The first view's listener (its fail hook) destroys the second view and may make a
        // fourth one, which starts at the version being announced.
        std::unique_ptr<tIntNode> fourth;
        one.fail = [&] {
            if (!second)
                return;
            second.reset();
            if (!row.makesAView)
                return;
            fourth = std::make_unique<tIntNode>(model);
            fourth->sigChanged().connect(krmi::slotCall(four, &cWitness::sltChanged), 1);
        };
        model = 1;
        model = 2;

        using S = cWitness::cSeen;
        EXPECT_EQ(one.seen, (std::vector<S>{{1, true}, {2, true}}));
        EXPECT_TRUE(two.seen.empty());
        EXPECT_EQ(three.seen, (std::vector<S>{{1, true}, {2, true}}));
        EXPECT_EQ(watch.calls, 2u);
        if (row.makesAView) {
            EXPECT_EQ(four.seen, (std::vector<S>{{2, true}}));
            EXPECT_EQ(fourth->contentsVersion(), 2u);
        }
    }
}

TEST(tGenericNodeChangeTest, ViewTakesTheVersionOfAnotherAnnouncingNodeAndPassesItOn) {
    // A model's sigModelChanged emitted with another node: the view takes that node's
    // version and hands it to its model, whose own change every view hears first.
    tIntNode model("N");
    tIntNode first(model);
    tIntNode second(model);
    tIntNode other("Other");
    other.supplyValueChange(7);
    cWitness one(model), two(model), own(model);
    first.sigChanged().connect(krmi::slotCall(one, &cWitness::sltChanged), 1);
    second.sigChanged().connect(krmi::slotCall(two, &cWitness::sltChanged), 1);
    model.sigChanged().connect(krmi::slotCall(own, &cWitness::sltChanged), 1);
    std::vector<int> order;
    one.fail = [&] { order.push_back(1); };
    two.fail = [&] { order.push_back(2); };
    own.fail = [&] { order.push_back(0); };

    model.sigModelChanged()(other);
    EXPECT_EQ(model.contentsVersion(), 7u);
    EXPECT_EQ(first.contentsVersion(), 7u);
    EXPECT_EQ(second.contentsVersion(), 7u);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
}

namespace {

/// Logs each announcement of a node's sigModelChanged under its name.
class cModelLog : public krmi::cConnectable {
public:
    cModelLog(const char* name, std::vector<std::string>& log) : mName(name), mLog(log) {}
    piVoid sltModel(const kmva::cAbstractNodeUI&) {
        mLog.push_back(mName);
        return {};
    }

private:
    const char* mName;
    std::vector<std::string>& mLog;
};

/// A model node with two views and a log of the model's announcements connected between
/// them; each of the three nodes has a witness on its sigChanged that logs its name.
struct cLoggedStar {
    cLoggedStar() {
        model.sigModelChanged().connect(krmi::slotCall(watch, &cModelLog::sltModel), 1);
        second = std::make_unique<tIntNode>(model);
        const std::pair<tIntNode*, cWitness*> pairs[] = {
            {&model, &own}, {&first, &one}, {second.get(), &two}};
        const char* const names[] = {"model", "first", "second"};
        for (int i = 0; i < 3; ++i) {
            pairs[i].first->sigChanged().connect(
                krmi::slotCall(*pairs[i].second, &cWitness::sltChanged), 1);
            pairs[i].second->fail = [this, name = names[i]] { log.push_back(name); };
        }
    }
    std::vector<std::string> log;
    tIntNode model{"N"};
    tIntNode first{model};
    cModelLog watch{"watch", log};
    std::unique_ptr<tIntNode> second;
    cWitness own{model}, one{model}, two{model};
};

} // namespace

TEST(tGenericNodeChangeTest, AnnouncementsKeepTheOrderOfConnectionAndSpareTheAnnouncingView) {
    // Through the model node, the views and the watch hear it in the order they connected,
    // then the model's own listener; through the second view, that view is told last and
    // not again by the model's announcement.
    cLoggedStar star;
    star.model = 1;
    EXPECT_EQ(star.log, (std::vector<std::string>{"first", "watch", "second", "model"}));
    star.log.clear();
    *star.second = 2;
    EXPECT_EQ(star.log, (std::vector<std::string>{"first", "watch", "model", "second"}));
    EXPECT_EQ(star.two.seen.size(), 2u);
    EXPECT_EQ(star.first.contentsVersion(), 2u);
}

TEST(tGenericNodeChangeTest, ChangeMadeByAViewListenerIsAnnouncedOnceWithinTheFirst) {
    // The first view's listener changes the model node again: the nested announcement
    // reaches everyone, and the outer one reaches nobody after it.
    cLoggedStar star;
    star.one.fail = [&] {
        star.log.push_back("first");
        if (star.model.value() == 1)
            star.model = 10;
    };
    star.model = 1;
    EXPECT_EQ(star.log,
              (std::vector<std::string>{"first", "first", "watch", "second", "model", "model"}));
    using S = cWitness::cSeen;
    EXPECT_EQ(star.one.seen, (std::vector<S>{{1, true}, {2, true}}));
    EXPECT_EQ(star.two.seen, (std::vector<S>{{2, true}}));
    EXPECT_EQ(star.model.value(), 10);
    EXPECT_EQ(star.second->contentsVersion(), 2u);
}
