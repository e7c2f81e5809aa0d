// Typed nodes: assignment checks and their errors, reading through views, binding views to
// model nodes of another type, the end of a model node, serialization and the value signal.
#include "../kov_core/exceptiontext.h"
#include "../kov_core/replaystreams.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "nodeprobe.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tBytesNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;
using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
using tChain = std::vector<std::string>;

/// The texts of the chain of what fn throws; empty when nothing is thrown.
tChain thrownChain(const std::function<void()>& fn) {
    tChain chain;
    try {
        fn();
    } catch (const kstd::cAbstractException& e) {
        for (const kstd::cAbstractException* p = &e; p; p = p->history())
            chain.push_back(kovtest::exceptionText(*p));
    }
    return chain;
}

kucs::cString text(const char* ascii) { return kucs::cString(kstd::cAsciiString(ascii), '?'); }

/// Counts the values the typed signal carries.
class cValueSink : public krmi::cConnectable {
public:
    piVoid slt(const std::int64_t& v) {
        values.push_back(v);
        return {};
    }
    std::vector<std::int64_t> values;
};

/// Counts what reaches it from the signals of a node.
class cTally : public krmi::cConnectable {
public:
    piVoid sltChanged() {
        ++told;
        return {};
    }
    piVoid sltNode(const kmva::cAbstractNodeUI&) {
        ++told;
        return {};
    }
    piVoid sltValue(const std::int64_t&) {
        ++told;
        return {};
    }
    unsigned int told = 0;
};

} // namespace

TEST(tGenericNodeTest, ModelNodeAssignmentTellsExactlyWhoListens) {
    // Each case wires up the model node m (and maybe a view node of it) before three
    // assignments; told is what the tally hears per assignment.
    struct tCase {
        const char* name;
        std::function<void(tIntNode& m, std::unique_ptr<tIntNode>& view, cTally& tally)> wire;
        unsigned int told;
    };
    const tCase cases[] = {
        {"nobody", [](tIntNode&, std::unique_ptr<tIntNode>&, cTally&) {}, 0},
        {"sigChanged",
         [](tIntNode& m, std::unique_ptr<tIntNode>&, cTally& t) {
             m.sigChanged().connect(krmi::slotCall(t, &cTally::sltChanged), 1);
         },
         1},
        {"sigModelChanged",
         [](tIntNode& m, std::unique_ptr<tIntNode>&, cTally& t) {
             m.sigModelChanged().connect(krmi::slotCall(t, &cTally::sltNode), 1);
         },
         1},
        {"sigValueChanged",
         [](tIntNode& m, std::unique_ptr<tIntNode>&, cTally& t) {
             m.sigValueChanged().connect(krmi::slotCall(t, &cTally::sltValue), 1);
         },
         1},
        {"signals made, listeners gone",
         [](tIntNode& m, std::unique_ptr<tIntNode>&, cTally& t) {
             m.sigChanged().connect(krmi::slotCall(t, &cTally::sltChanged), 1);
             m.sigModelChanged().connect(krmi::slotCall(t, &cTally::sltNode), 1);
             m.sigValueChanged().connect(krmi::slotCall(t, &cTally::sltValue), 1);
             m.sigChanged().disconnect(t);
             m.sigModelChanged().disconnect(t);
             m.sigValueChanged().disconnect(t);
         },
         0},
        {"a view node's listener",
         [](tIntNode& m, std::unique_ptr<tIntNode>& view, cTally& t) {
             view = std::make_unique<tIntNode>(m);
             view->sigChanged().connect(krmi::slotCall(t, &cTally::sltChanged), 1);
         },
         1},
        {"a view node that went",
         [](tIntNode& m, std::unique_ptr<tIntNode>& view, cTally& t) {
             view = std::make_unique<tIntNode>(m);
             view->sigChanged().connect(krmi::slotCall(t, &cTally::sltChanged), 1);
             view.reset();
         },
         0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        tIntNode m("N");
        std::unique_ptr<tIntNode> view;
        cTally tally;
        c.wire(m, view, tally);
        for (std::int64_t value = 1; value <= 3; ++value)
            m = value;
        EXPECT_EQ(tally.told, 3 * c.told);
        EXPECT_EQ(m.value(), 3);
        EXPECT_EQ(m.contentsVersion(), 3u);
        if (view) {
            EXPECT_EQ(view->contentsVersion(), 3u);
        }
    }
}

TEST(tGenericNodeTest, ModelNodeThatTookAReferenceNoLongerCountsAlone) {
    // A model node changed while nobody listened, then bound to another model node or
    // left without storage: its changes go through the checks and reach the new model.
    const struct {
        const char* name;
        bool toOther;
    } rows[] = {{"bound to another model node", true}, {"detached, storage gone", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tIntNode other("Other");
        cTally tally;
        other.sigChanged().connect(krmi::slotCall(tally, &cTally::sltChanged), 1);
        tIntNode node("N");
        node = 1;
        node.setRef(row.toOther ? &other : nullptr);
        if (row.toOther) {
            node = 5;
            EXPECT_EQ(other.value(), 5);
            EXPECT_EQ(other.contentsVersion(), 1u);
            EXPECT_EQ(tally.told, 1u);
        } else {
            const tChain chain = thrownChain([&] { node = 5; });
            ASSERT_FALSE(chain.empty());
            EXPECT_EQ(chain.front(), "Unable to change model \"N\"!");
        }
        EXPECT_EQ(node.contentsVersion(), 1u);
    }
}

TEST(tGenericNodeTest, UnobservedModelNodeStillChecksAndFails) {
    tIntNode m("N", 15);
    m.properties().setRange(10, 20);
    const std::uint32_t before = m.contentsVersion();
    EXPECT_EQ(thrownChain([&] { m = 21; }),
              (tChain{"Unable to change model \"N\"!",
                      "Value violates maximum value of 20 for model \"N\"!"}));
    EXPECT_EQ(m.value(), 15);
    EXPECT_EQ(m.contentsVersion(), before);

    // A signal left without slot calls that demands them still fails the emission: the
    // new value stays, the version does not move.
    m.sigChanged().setInvocationBehavior(krmi::cAbstractSignal::ThrowIfUnconnected);
    const tChain failed = thrownChain([&] { m = 12; });
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.front(), "Unable to change model \"N\"!");
    EXPECT_EQ(m.value(), 12);
    EXPECT_EQ(m.contentsVersion(), before);
}

TEST(tGenericNodeTest, ChangeAfterAbandonedVersionGoesPastItWithoutListeners) {
    tIntNode m("N");
    auto view = std::make_unique<tIntNode>(m);
    cTally tally;
    view->sigChanged().connect(krmi::slotCall(tally, &cTally::sltChanged), 1);
    view->sigChanged().setInvocationBehavior(krmi::cAbstractSignal::ThrowIfUnconnected);
    view->sigChanged().disconnect(tally); // the view's emission now fails
    EXPECT_FALSE(thrownChain([&] { m = 1; }).empty());
    EXPECT_EQ(m.contentsVersion(), 0u);

    // Version 1 was abandoned by a node that is gone now: the next change skips it.
    view.reset();
    m = 2;
    EXPECT_EQ(m.contentsVersion(), 2u);
}

TEST(tGenericNodeTest, IntegerRangeRejectsValuesOutsideItsBounds) {
    struct tCase {
        const char* name;
        std::int64_t min;
        std::int64_t max;
        std::int64_t value;
        tChain error; // empty: accepted
    };
    const tCase cases[] = {
        {"below",
         10,
         20,
         9,
         {"Unable to change model \"N\"!", "Value violates min value of 10 for model \"N\"!"}},
        {"above",
         10,
         20,
         21,
         {"Unable to change model \"N\"!", "Value violates maximum value of 20 for model \"N\"!"}},
        {"lower bound", 10, 20, 10, {}},
        {"upper bound", 10, 20, 20, {}},
        {"no range", 0, 0, -5, {}},
        {"negative range compares signed", -20, -10, -15, {}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        tIntNode m("N", 15);
        m.properties().setRange(c.min, c.max);
        tIntNode v(m);
        const std::uint32_t before = m.contentsVersion();
        EXPECT_EQ(thrownChain([&] { v = c.value; }), c.error);
        EXPECT_EQ(m.value(), c.error.empty() ? c.value : 15);
        EXPECT_EQ(m.contentsVersion(), before + (c.error.empty() ? 1u : 0u));
    }
}

TEST(tGenericNodeTest, DoubleRangeLetsNaNPass) {
    tDoubleNode m("D");
    m.properties().setRange(0.0, 1.0);
    EXPECT_TRUE(thrownChain([&] { m = std::numeric_limits<double>::quiet_NaN(); }).empty());
    EXPECT_TRUE(std::isnan(m.value()));
    EXPECT_EQ(thrownChain([&] { m = 1.5; }),
              (tChain{"Unable to change model \"D\"!",
                      "Value violates maximum value of 1 for model \"D\"!"}));
    m.properties().setRange(std::numeric_limits<double>::quiet_NaN(), 1.0);
    EXPECT_TRUE(thrownChain([&] { m = -100.0; }).empty());
}

TEST(tGenericNodeTest, FlagsHoldOffViewsButNotTheModelNode) {
    tIntNode m("Size", 3);
    tIntNode v(m);
    m.properties().setWritable(false);
    EXPECT_EQ(thrownChain([&] { v = 4; }),
              (tChain{"Unable to change model \"Size\"!",
                      "Data model \"Size\" is read only and can not be modified!"}));
    EXPECT_EQ(m.value(), 3);
    const std::uint32_t before = m.contentsVersion();
    m = 5;
    EXPECT_EQ(v.value(), 5);
    EXPECT_EQ(m.contentsVersion(), before + 1);

    m.properties().setReadable(false);
    EXPECT_EQ(thrownChain([&] { static_cast<void>(v.value()); }),
              tChain{"Data model \"Size\" is not readable and can not be read!"});
    EXPECT_EQ(thrownChain([&] { static_cast<void>(static_cast<std::int64_t>(v)); }).size(), 1u);
    EXPECT_EQ(m.value(), 5);
    EXPECT_EQ(v.object(), 5); // no flag check
}

TEST(tGenericNodeTest, ViewsShareTheModelStorage) {
    tStringNode m("Text");
    tStringNode v(m); // copying a node makes a view of it
    EXPECT_EQ(v.isView(), &m);
    v = text("hello");
    EXPECT_EQ(m.value(), text("hello"));
    EXPECT_EQ(&v.object(), &m.object());
    EXPECT_EQ(&v.properties(), &m.properties());
    EXPECT_EQ(m.properties().ui(), &m);

    tVoidNode trigger("Go");
    tVoidNode button(trigger);
    button = piVoid();
    EXPECT_EQ(trigger.contentsVersion(), 1u);
}

TEST(tGenericNodeTest, TypeNamesOfTheExportedInstances) {
    EXPECT_EQ(tBytesNode("a").typeName(), "cByteArray");
    EXPECT_EQ(tIntNode("a").typeName(), "piInt64");
    EXPECT_EQ(tBoolNode("a").typeName(), "piBool");
    EXPECT_EQ(tDoubleNode("a").typeName(), "piDouble");
    EXPECT_EQ(tStringNode("a").typeName(), "cString");
    EXPECT_EQ(tVoidNode("a").typeName(), "piVoid");
}

TEST(tGenericNodeTest, BindingToAnotherTypeFailsAndLeavesTheViewUnbound) {
    tStringNode m("Text");
    tBoolNode v;
    const tChain expected = {
        "Incompatible Models! You have tried to connect a cString model with a piBool model!",
        "Type mismatch: Expecting type \"piBool\" but got object of type \"cString\"!",
        "Unable to assign model Text to ??" "?!"};
    EXPECT_EQ(thrownChain([&] { v.setRef(&m); }), expected);
    EXPECT_EQ(v.isView(), nullptr);
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(v.name(), "???");
    EXPECT_EQ(thrownChain([&] { tBoolNode view(m); }).front(), expected.front());

    // A model node keeps its own storage when a binding fails.
    tBoolNode model("Flag", true);
    EXPECT_EQ(thrownChain([&] { model.setRef(&m); }).size(), 3u);
    EXPECT_TRUE(model.value());
}

TEST(tGenericNodeTest, EndOfModelNodeLeavesViewsWithoutStorage) {
    std::vector<std::string> log;
    auto m = std::make_unique<tIntNode>("Size", 1);
    tIntNode v1(*m);
    tIntNode v2(*m);
    kovtest::cNodeProbe p1(v1, "V1", log);
    kovtest::cNodeProbe p2(v2, "V2", log);
    m.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"V1 invalid", "V2 invalid"}));
    for (tIntNode* v : {&v1, &v2}) {
        EXPECT_FALSE(v->isValid());
        EXPECT_EQ(thrownChain([&] { static_cast<void>(v->object()); }),
                  tChain{"No model for object \"Size\" exists."});
        EXPECT_EQ(thrownChain([&] { *v = 2; }), (tChain{"Unable to change model \"Size\"!",
                                                        "No model for object \"Size\" exists."}));
    }
}

TEST(tGenericNodeTest, SerializeWritesLabelValueAndPropertiesByFlags) {
    tIntNode m("Size", 42);
    struct tCase {
        unsigned int flags;
        bool labels;
        std::vector<std::string> items;
    };
    const tCase cases[] = {
        {0, true, {"label:Size"}},
        {1, true, {"label:Size", "i64:42"}},
        {3, true, {"label:Size", "i64:42", "label:Flags", "u32:7"}},
        {3, false, {"i64:42", "u32:7"}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.flags);
        kovtest::cItemWriter writer;
        writer.setPreferNoLabels(!c.labels);
        m.serialize(writer, c.flags);
        EXPECT_EQ(writer.strs(), c.items);
    }
}

TEST(tGenericNodeTest, DeserializeChangesValueWithoutNewVersion) {
    tStringNode source("Name", text("abc"));
    source.properties().setCurrentIndex(2);
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    source.serialize(writer, 3);

    tStringNode target("Name");
    std::vector<std::string> log;
    kovtest::cNodeProbe probe(target, "T", log);
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
    reader.setPreferNoLabels(false);
    target.deserialize(reader, 3);
    EXPECT_EQ(target.value(), text("abc"));
    EXPECT_EQ(target.properties().currentIndex(), 2u);
    EXPECT_EQ(target.contentsVersion(), 0u);
    // Loading the properties announces them; the value is not announced.
    EXPECT_EQ(kovtest::only(log, " value "), std::vector<std::string>{});
    EXPECT_EQ(kovtest::only(log, " props "), std::vector<std::string>{"T props 1"});

    // A missing label fails.
    tStringNode other("Other");
    ksa::cDeserializeBinary again(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
    again.setPreferNoLabels(false);
    EXPECT_THROW(other.deserialize(again, 1), kstd::cAbstractException);
}

TEST(tGenericNodeTest, ValueSignalCarriesValueAndNodeStaysWritableWithoutListeners) {
    tIntNode m("Size");
    tIntNode v(m);
    cValueSink sink;
    m.sigValueChanged().connect(krmi::slotCall(sink, &cValueSink::slt), 1);
    v = 7;
    EXPECT_EQ(sink.values, std::vector<std::int64_t>{7});

    // The only listener goes: later assignments still succeed and submit.
    m.sigValueChanged().disconnect(sink);
    EXPECT_TRUE(thrownChain([&] { v = 8; }).empty());
    EXPECT_EQ(m.value(), 8);
    EXPECT_EQ(m.contentsVersion(), 2u);
    EXPECT_EQ(sink.values, std::vector<std::int64_t>{7});
}
