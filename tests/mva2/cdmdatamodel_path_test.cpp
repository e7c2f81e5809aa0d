// Tests of the path lookups of kmva::cDMDataModel (models, nodes, provider filter and the
// rest of a partly resolved path) and of uniqueName.
#include "../kov_core/exceptiontext.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mvatestapp.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kmva::cDMDataModel;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

const kcs::cComponentAddr cAny(0, 0);

/// M holds A (which holds B and the nodes x and the empty name) and the nodes x and ".x".
struct cDMDataModelLookupTest : ::testing::Test {
    cDMDataModelLookupTest() {
        m.addModel(a);
        a.addModel(b);
        m.addNode(mx);
        m.addNode(mDotX);
        a.addNode(ax);
        a.addNode(aEmpty);
    }
    cDMDataModel m{"M"};
    cDMDataModel a{"A"};
    cDMDataModel b{"B"};
    tIntNode mx{"x"};
    tIntNode mDotX{".x"};
    tIntNode ax{"x"};
    tIntNode aEmpty{""};
    cDMDataModel unrelated{"U"}; ///< what an output holds before a lookup
};

TEST_F(cDMDataModelLookupTest, ModelPathsResolveAsFarAsTheyCan) {
    struct cCase {
        const char* path;
        cDMDataModel* reached;
        const char* rest;
    };
    const cCase cases[] = {
        {"", &m, ""},     {"...", &m, ""},  {"A", &a, ""},          {".A.B", &b, ""},
        {"A.B.", &b, ""}, {"A..B", &b, ""}, {"A.X.Y", &a, "X.Y"},   {"A..X", &a, "X"},
        {"X", &m, "X"},   {"B", &m, "B"},   {"A.B.C..", &b, "C.."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.path);
        kstd::cAsciiString rest("junk");
        EXPECT_EQ(m.tryFindModelLastSegment(c.path, rest, cAny), c.reached);
        EXPECT_EQ(rest, c.rest);
        const bool whole = *c.rest == '\0';
        EXPECT_EQ(m.tryFindModel(c.path, cAny), whole ? c.reached : nullptr);
    }
    EXPECT_EQ(&m.findModel("A.B", cAny), &b);
    try {
        (void)m.findModel("A.Q", cAny);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No model for object \"A.Q\" exists.");
    }
}

TEST_F(cDMDataModelLookupTest, NodePathsSplitAtTheLastDot) {
    struct cCase {
        const char* path;
        kmva::cAbstractNodeUI* node;
        cDMDataModel* owner;
    };
    const cCase cases[] = {
        {"x", &mx, &m},       // the model itself
        {"A.x", &ax, &a},     // a sub-model
        {".x", &mDotX, &m},   // a leading dot is part of the name
        {"A.", &aEmpty, &a},  // the empty name
        {"A.q", nullptr, &a}, // the model exists, the node does not
        {"Q.x", nullptr, nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.path);
        cDMDataModel* owner = &unrelated;
        EXPECT_EQ(m.tryFindNode(c.path, cAny, &owner), c.node);
        EXPECT_EQ(owner, c.owner);
        EXPECT_EQ(m.tryFindNode(c.path, cAny), c.node);
    }
    EXPECT_EQ(&m.findNode("A.x", cAny), &ax);
    try {
        (void)m.findNode("A.q", cAny);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No model for object \"A.q\" exists.");
    }
}

TEST_F(cDMDataModelLookupTest, NodeLookupWithRestTellsWhatDidNotResolve) {
    struct cCase {
        const char* path;
        kmva::cAbstractNodeUI* node;
        const char* rest;
        cDMDataModel* owner;
    };
    const cCase cases[] = {
        {"A.Q.x", nullptr, "Q.", nullptr}, // the model part stops at Q
        {"A.B.x", nullptr, "x", &b},       // the model part resolves, the node does not
        {"A.q", nullptr, "q", &a},         {"A.x", &ax, "x", &a}, {"x", &mx, "x", &m},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.path);
        cDMDataModel* owner = &unrelated;
        kstd::cAsciiString rest("junk");
        EXPECT_EQ(m.tryFindNode(c.path, rest, cAny, &owner), c.node);
        EXPECT_EQ(rest, c.rest);
        EXPECT_EQ(owner, c.owner);
    }
}

TEST(cDMDataModelPathTest, ProviderFilterPicksTheModelOfOneComponent) {
    kovtest::cMVAEnvironment env;
    kcs::cAbstractComponent& first = env.mgr.addComponent(
        kstd::tAutoPtr<kcs::cAbstractComponent>(new kcs::cAbstractComponent(env.mgr)),
        kcs::cComponentAddr());
    kcs::cAbstractComponent& second = env.mgr.addComponent(
        kstd::tAutoPtr<kcs::cAbstractComponent>(new kcs::cAbstractComponent(env.mgr)),
        kcs::cComponentAddr());
    cDMDataModel root("R");
    cDMDataModel one("M");
    cDMDataModel two("M");
    cDMDataModel none("N");
    one.setComponent(first);
    two.setComponent(second);
    root.addModel(one);
    root.addModel(two);
    root.addModel(none);
    tIntNode node("v");
    two.addNode(node);

    EXPECT_EQ(root.tryFindModel("M", cAny), &one);
    EXPECT_EQ(root.tryFindModel("M", first.address()), &one);
    EXPECT_EQ(root.tryFindModel("M", second.address()), &two);
    EXPECT_EQ(root.tryFindModel("N", kcs::cComponentAddr(1, 1)), &none);
    EXPECT_EQ(root.tryFindModel("N", first.address()), nullptr);
    EXPECT_EQ(root.tryFindNode("M.v", cAny), nullptr); // the first M has no v
    EXPECT_EQ(root.tryFindNode("M.v", second.address()), &node);
}

TEST(cDMDataModelPathTest, UniqueNameCountsPastTakenNames) {
    struct cCase {
        std::vector<const char*> nodes;
        std::vector<const char*> models;
        const char* base;
        const char* expected;
    };
    const cCase cases[] = {
        {{}, {}, "x", "x"},
        {{"x"}, {}, "x", "x0"},
        {{"x", "x0"}, {}, "x", "x1"},
        {{}, {"x"}, "x", "x0"},
        {{"x"}, {"x0", "x1"}, "x", "x2"},
        {{"unique"}, {}, "", "unique"}, // not tested against the names
        {{""}, {}, "", "0"},
        {{"", "0"}, {}, "", "1"},
        {{"x", "x00", "x01"}, {}, "x", "x0"}, // a leading zero is no counter
        {{"x", "x0", "x1y", "x-1"}, {}, "x", "x1"},
        {{"x2", "x", "x1", "x0"}, {}, "x", "x3"},
        {{"x", "x0", "x99999999999999999999"}, {}, "x", "x1"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.expected);
        cDMDataModel model("M");
        std::vector<std::unique_ptr<tIntNode>> nodes;
        std::vector<std::unique_ptr<cDMDataModel>> models;
        for (const char* name : c.nodes) {
            nodes.push_back(std::make_unique<tIntNode>(name));
            model.addNode(*nodes.back());
        }
        for (const char* name : c.models) {
            models.push_back(std::make_unique<cDMDataModel>(name));
            model.addModel(*models.back());
        }
        EXPECT_EQ(model.uniqueName(c.base), c.expected);
        model.clear();
    }
}

} // namespace
