// Tests of ksa::cDMSerialize2Model: stored values become typed nodes named by the pending
// label, contexts become sub-models, and the operations that need bytes are refused.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/cdmserialize2model.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace {

using kmva::cDMDataModel;
using ksa::cDMSerialize2Model;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tBlockNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;

/// The first node of class N named name directly in model, or null.
template <class N> N* nodeOf(cDMDataModel& model, const char* name) {
    for (kmva::cAbstractNodeUI* node : model.lstNodes())
        if (node->name() == name)
            if (N* typed = dynamic_cast<N*>(node))
                return typed;
    return nullptr;
}

/// Number of elements of a model's node or sub-model list.
template <class L> std::size_t countOf(const L& list) {
    std::size_t n = 0;
    for (auto it = list.begin(); it != list.end(); ++it)
        ++n;
    return n;
}

/// The first sub-model of model; the model must have one.
cDMDataModel& firstSubModel(cDMDataModel& model) { return **model.lstModels().begin(); }

std::string bytesOf(const tBlockNode& node) {
    const kstd::tArray<char>& bytes = node.object();
    return bytes.size() ? std::string(bytes.data(0, bytes.size()), bytes.size()) : std::string();
}

TEST(cDMSerialize2ModelTest, IntegersBecomeOne64BitNode) {
    struct cCase {
        const char* type;
        std::function<void(cDMSerialize2Model&)> store;
        std::int64_t value;
    };
    const cCase cases[] = {
        {"unsigned char", [](auto& s) { s.store(static_cast<unsigned char>(200)); }, 200},
        {"signed char", [](auto& s) { s.store(static_cast<signed char>(-5)); }, -5},
        {"unsigned short", [](auto& s) { s.store(static_cast<unsigned short>(65535)); }, 65535},
        {"short", [](auto& s) { s.store(static_cast<short>(-3)); }, -3},
        {"unsigned int", [](auto& s) { s.store(0xFFFFFFFFu); }, 0xFFFFFFFFll},
        {"int", [](auto& s) { s.store(-7); }, -7},
        {"uint64", [](auto& s) { s.store(std::numeric_limits<std::uint64_t>::max()); }, -1},
        {"int64", [](auto& s) { s.store(std::numeric_limits<std::int64_t>::min()); },
         std::numeric_limits<std::int64_t>::min()},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        cDMDataModel model("M");
        cDMSerialize2Model s(model, false);
        s.newLabel("n");
        c.store(s);
        ASSERT_EQ(countOf(model.lstNodes()), 1u);
        tIntNode* const node = nodeOf<tIntNode>(model, "n");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->object(), c.value);
    }
}

TEST(cDMSerialize2ModelTest, OtherValuesGetTheirNodeClass) {
    cDMDataModel model("M");
    cDMSerialize2Model s(model, false);
    s.newLabel("b");
    s.store(true);
    s.newLabel("d");
    s.store(2.5);
    s.newLabel("u");
    s.store(kucs::cString(u"\u00e4x"));
    s.newLabel("a");
    s.store(kstd::cAsciiString("text"));
    ASSERT_NE(nodeOf<tBoolNode>(model, "b"), nullptr);
    EXPECT_TRUE(nodeOf<tBoolNode>(model, "b")->object());
    ASSERT_NE(nodeOf<tDoubleNode>(model, "d"), nullptr);
    EXPECT_EQ(nodeOf<tDoubleNode>(model, "d")->object(), 2.5);
    ASSERT_NE(nodeOf<tStringNode>(model, "u"), nullptr);
    EXPECT_TRUE(nodeOf<tStringNode>(model, "u")->object() == kucs::cString(u"\u00e4x"));
    ASSERT_NE(nodeOf<tStringNode>(model, "a"), nullptr);
    EXPECT_TRUE(nodeOf<tStringNode>(model, "a")->object() == "text");
}

TEST(cDMSerialize2ModelTest, PendingLabelNamesEveryFollowingValue) {
    cDMDataModel model("M");
    cDMSerialize2Model s(model, false);
    s.store(1); // before any label: the empty name
    s.newLabel("X");
    s.store(2u);
    s.store(-3);    // the same integer node, overwritten
    s.store(false); // another class: a second node named X
    s.storeBlock("ab", 2);
    s.storeBlock(nullptr, 0); // nothing appended
    s.storeBlock("cd", 2);
    s.store(true); // the bool node X again, although an integer node X comes first
    ASSERT_EQ(countOf(model.lstNodes()), 4u);
    EXPECT_EQ(nodeOf<tIntNode>(model, "")->object(), 1);
    EXPECT_EQ(nodeOf<tIntNode>(model, "X")->object(), -3);
    ASSERT_NE(nodeOf<tBoolNode>(model, "X"), nullptr);
    EXPECT_TRUE(nodeOf<tBoolNode>(model, "X")->object());
    EXPECT_EQ(bytesOf(*nodeOf<tBlockNode>(model, "X")), "abcd");
}

TEST(cDMSerialize2ModelTest, SubmitFlagDecidesWhetherNodesAreSubmitted) {
    for (const bool submit : {false, true}) {
        SCOPED_TRACE(submit);
        cDMDataModel model("M");
        cDMSerialize2Model s(model, submit);
        s.newLabel("n");
        s.store(1);
        s.store(2);
        s.storeBlock("x", 1);
        EXPECT_EQ(nodeOf<tIntNode>(model, "n")->contentsVersion(), submit ? 2u : 0u);
        EXPECT_EQ(nodeOf<tBlockNode>(model, "n")->contentsVersion(), submit ? 1u : 0u);
    }
}

TEST(cDMSerialize2ModelTest, ObjectsStoreThemselvesWithTheirOwnOperator) {
    cDMDataModel model("M");
    cDMSerialize2Model s(model, false);
    kmva::cDMDataModelDescriptor("Dev", "Settings.Voltage") >> s;
    EXPECT_TRUE(nodeOf<tStringNode>(model, "ModelParam")->object() == "Dev");
    EXPECT_TRUE(nodeOf<tStringNode>(model, "Element")->object() == "Settings.Voltage");
}

TEST(cDMSerialize2ModelTest, ContextsBecomeSubModels) {
    struct cCase {
        const char* typeName;
        const char* label;
        const char* subModel;
    };
    const cCase cases[] = {
        {"T", "L", "T"},
        {nullptr, "L", "L"},
        {nullptr, "", "Context"},
        {"", "L", "Context"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.subModel);
        cDMDataModel model("M");
        cDMSerialize2Model s(model, false);
        for (int round = 0; round < 2; ++round) { // the second round reuses the sub-model
            s.newLabel(c.label);
            ksa::cContext context(s.newContext(c.typeName));
            s.store(round);
            context.release();
        }
        s.store(9); // back in M
        ASSERT_EQ(countOf(model.lstModels()), 1u);
        cDMDataModel& sub = firstSubModel(model);
        EXPECT_EQ(sub.name(), c.subModel);
        ASSERT_EQ(countOf(sub.lstNodes()), 1u);
        EXPECT_EQ(nodeOf<tIntNode>(sub, c.label)->object(), 1);
        EXPECT_EQ(nodeOf<tIntNode>(model, c.label)->object(), 9);
    }
}

TEST(cDMSerialize2ModelTest, ContextEndsWithItsHandleReleasedOrNot) {
    cDMDataModel model("M");
    cDMSerialize2Model s(model, false);
    s.newLabel("v");
    {
        ksa::cContext outer(s.newContext("A.B")); // a dotted name is a path
        {
            ksa::cContext inner(s.newContext("C"));
            s.store(1);
            s.releaseCurrentContext(); // released, but still current until the handle goes
            s.store(2);
        }
        s.store(3);
    } // not released: what was written stays
    s.store(4);
    cDMDataModel* const b = model.tryFindModel("A.B", kcs::cComponentAddr(0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(nodeOf<tIntNode>(firstSubModel(*b), "v")->object(), 2);
    EXPECT_EQ(nodeOf<tIntNode>(*b, "v")->object(), 3);
    EXPECT_EQ(nodeOf<tIntNode>(model, "v")->object(), 4);
}

TEST(cDMSerialize2ModelTest, RewindAndClearEmptyTheRightModel) {
    cDMDataModel model("M");
    cDMSerialize2Model s(model, false);
    s.newLabel("v");
    s.store(1);
    {
        ksa::cContext context(s.newContext("C"));
        s.store(2);
        s.rewind(); // empties C only
        EXPECT_TRUE(firstSubModel(model).lstNodes().empty());
        EXPECT_EQ(countOf(model.lstNodes()), 1u);
        try {
            s.clear();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "Calling cDMSerialize2Model::clear() with open contexts is invalid!");
        }
        EXPECT_EQ(countOf(model.lstNodes()), 1u);
        context.release();
    }
    s.rewind(); // outside contexts: clear()
    EXPECT_TRUE(model.lstNodes().empty());
    EXPECT_TRUE(model.lstModels().empty());
    s.store(5);
    EXPECT_EQ(nodeOf<tIntNode>(model, "v")->object(), 5);
}

TEST(cDMSerialize2ModelTest, RefusesWhatNeedsBytes) {
    cDMDataModel model("M");
    cDMSerialize2Model s(model, false);
    kstd::tArray<char> bytes;
    struct cCase {
        const char* text;
        std::function<void()> call;
    };
    const cCase cases[] = {
        {"cDMSerialize2Model::data() is not supported!", [&] { static_cast<void>(s.data()); }},
        {"cDMSerialize2Model::swapData() is not supported!", [&] { s.swapData(bytes); }},
        {"cDMSerialize2Model::data() is not supported!",
         [&] { s.storeToFile(kucs::cString(u"/nonexistent-dir/never-written")); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.text);
        }
    }
    kovtest::cDebugCapture capture; // the assertion writes a stack trace
    try {
        s.releaseCurrentContext();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("mpCurrentContext != 0"), std::string::npos);
    }
}

TEST(cDMSerialize2ModelTest, HandlesOutlivingTheirOuterContextOrWriterStayHarmless) {
    cDMDataModel model("M");
    auto s = std::make_unique<cDMSerialize2Model>(model, false);
    s->newLabel("v");
    auto outer = std::make_unique<ksa::cContext>(s->newContext("O"));
    auto inner = std::make_unique<ksa::cContext>(s->newContext("I"));
    outer.reset(); // takes the inner context with it
    s->store(1);
    inner.reset();
    s->store(2);
    EXPECT_EQ(nodeOf<tIntNode>(model, "v")->object(), 2);

    auto late = std::make_unique<ksa::cContext>(s->newContext("L"));
    s.reset();
    late.reset();
    EXPECT_EQ(countOf(model.lstModels()), 2u);
}

} // namespace
