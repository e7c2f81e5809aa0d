// The typed node views of the element frame: the first accepted type name wins, a node of
// another type binds nothing, binding without comparing fails for a node that does not fit,
// and the flags read the bound node's properties.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4typednodeviews.h"
#include "viewplugintest.h"

namespace {

using namespace kovviewtest;
using tKind = cKQ4TypedNodeViews::Kind;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;

TEST(cKQ4TypedNodeViewsTest, BindsTheFirstAcceptedKindOfTheNodesTypeName) {
    tVoidNode fire("fire");
    tBoolNode flag("flag");
    tStringNode text("text");
    tIntNode number("number");
    tDoubleNode ratio("ratio");
    tBytesNode bytes("bytes");
    tMessageNode message("message");
    const std::initializer_list<tKind> all = {tKind::Void,   tKind::Bool,   tKind::String,
                                              tKind::Int64,  tKind::Double, tKind::ByteArray,
                                              tKind::Message};
    const struct {
        kmva::cAbstractNodeUI* node;
        tKind kind;
    } cases[] = {
        {&fire, tKind::Void},       {&flag, tKind::Bool},    {&text, tKind::String},
        {&number, tKind::Int64},    {&ratio, tKind::Double}, {&bytes, tKind::ByteArray},
        {&message, tKind::Message},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node->name().c_str());
        cKQ4TypedNodeViews views;
        EXPECT_EQ(views.bind(*c.node, all), c.kind);
        EXPECT_EQ(views.kind(), c.kind);
        EXPECT_STREQ(cKQ4TypedNodeViews::typeName(c.kind), c.node->typeName().c_str());
        // Only the kind bound is set.
        const int set = (views.voidNode() != nullptr) + (views.boolNode() != nullptr) +
                        (views.stringNode() != nullptr) + (views.int64Node() != nullptr) +
                        (views.doubleNode() != nullptr) + (views.byteArrayNode() != nullptr) +
                        (views.messageNode() != nullptr);
        EXPECT_EQ(set, 1);
        // A kind not accepted binds nothing and releases what was bound.
        EXPECT_EQ(views.bind(*c.node, {c.kind == tKind::Bool ? tKind::Void : tKind::Bool}),
                  tKind::None);
        EXPECT_EQ(views.kind(), tKind::None);
        EXPECT_FALSE(views.isReadable());
    }
}

TEST(cKQ4TypedNodeViewsTest, ViewsFollowTheModelNode) {
    tStringNode node("text", kucs::cString("a"));
    cKQ4TypedNodeViews views;
    ASSERT_EQ(views.bind(node, {tKind::Int64, tKind::String}), tKind::String);
    // Written through the view: the model node holds it, without a signal.
    const cChangeCounter changes(node);
    views.stringNode()->object() = kucs::cString("b");
    EXPECT_EQ(text(node.value()), "b");
    EXPECT_EQ(changes.changes, 0);
    EXPECT_TRUE(views.isReadable() && views.isWritable() && views.isEnabled());
    node.properties().setWritable(false);
    EXPECT_FALSE(views.isWritable());
    node.properties().setEnabled(false);
    EXPECT_FALSE(views.isEnabled());
}

TEST(cKQ4TypedNodeViewsTest, BindingWithoutComparingFailsForANodeOfAnotherType) {
    tStringNode text("text");
    cKQ4TypedNodeViews views;
    views.bindAs(text, tKind::String);
    EXPECT_THROW(views.bindAs(text, tKind::Bool), kstd::cAbstractException);
    EXPECT_EQ(views.kind(), tKind::None);
    EXPECT_EQ(views.stringNode(), nullptr);
}

} // namespace
