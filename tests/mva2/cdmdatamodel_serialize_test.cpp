// Tests of kmva::cDMDataModel::serialize and deserializeExisting through the binary
// serializer: the written layouts, round trips with and without labels and contexts, and
// the flags that skip missing labels and submit what was read.
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using kmva::cDMDataModel;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBytes = ksa::cDeserializeBinary::tByteArray;

/// A with sub-model B (node x) and node y; C below B (node z) when deep.
struct cTree {
    explicit cTree(bool deep) {
        a.addModel(b);
        b.addNode(x);
        a.addNode(y);
        if (deep) {
            b.addModel(c);
            c.addNode(z);
        }
    }
    void set(std::int64_t base) {
        x.object() = base + 1;
        y.object() = base + 2;
        z.object() = base + 3;
    }
    [[nodiscard]] std::string values() const {
        return std::to_string(x.object()) + "," + std::to_string(y.object()) + "," +
               std::to_string(z.object());
    }

    cDMDataModel a{"A"};
    cDMDataModel b{"B"};
    cDMDataModel c{"C"};
    tIntNode x{"x"};
    tIntNode y{"y"};
    tIntNode z{"z"};
};

/// A binary reader that counts the label lookups per name.
class cCountingReader : public ksa::cDeserializeBinary {
public:
    explicit cCountingReader(const tBytes& data)
        : cDeserializeBinary(ksa::cDeserializeBinary::tConstByteRef(data, 0)) {}
    ksa::cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) override {
        ++lookups[name.c_str()];
        return cDeserializeBinary::findLabel(name);
    }
    bool tryFindLabel(const kstd::cAsciiString& name) override {
        ++lookups[name.c_str()];
        return cDeserializeBinary::tryFindLabel(name);
    }
    std::map<std::string, int> lookups;
};

/// A node class of its own, not a tGenericNode: it reads a signed 64-bit value behind its
/// label, which it looks up itself.
class cOwnNode : public kmva::cAbstractNodeUI {
public:
    explicit cOwnNode(const char* name) : cAbstractNodeUI(kstd::cAsciiString(name)) {}
    [[nodiscard]] kstd::cAsciiString typeName() const override {
        return kstd::cAsciiString("piInt64");
    }
    void leaveObjectReference(ksa::cReferenceFrame&) override {}
    [[nodiscard]] const kmva::cBasicModelProperties& basicProperties() const override {
        return mProperties;
    }
    [[nodiscard]] kmva::cBasicModelProperties& basicProperties() override { return mProperties; }
    [[nodiscard]] bool isValid() const override { return true; }
    void serialize(ksa::cAbstractSerializer&, unsigned int) const override {}
    void deserialize(ksa::cAbstractDeserializer& d, unsigned int) override {
        if (!d.noLabelsPreferred())
            d.findLabel(name());
        value << d;
    }

    std::int64_t value = 0;

private:
    kmva::cBasicModelProperties mProperties;
};

std::string bytesOf(ksa::cSerializeBinary& s) {
    tBytes out;
    s.swapData(out);
    return std::string(out.data(0, out.size()), out.size());
}

std::string write(const cDMDataModel& model, bool labels, unsigned int flags) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(!labels);
    model.serialize(s, flags);
    return bytesOf(s);
}

/// Reads bytes into model with flags; with a context layout the caller's part (entering
/// the model's context) is done here.
void read(cDMDataModel& model, const std::string& bytes, bool labels, unsigned int flags) {
    tBytes data;
    data.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(data, 0));
    d.setPreferNoLabels(!labels);
    if (flags & 4) {
        ksa::cContext context(d.getContext(nullptr));
        model.deserializeExisting(d, flags);
        context.release();
    } else {
        if (labels)
            d.findLabel(model.name());
        model.deserializeExisting(d, flags);
    }
}

TEST(cDMDataModelSerializeTest, WritesOneContextPerModelOnlyWithFlag4) {
    for (const bool labels : {true, false}) {
        SCOPED_TRACE(labels);
        cTree tree(false);
        tree.set(10);
        const auto label = [labels](ksa::cSerializeBinary& s, const char* name) {
            if (labels)
                s.newLabel(name);
        };

        // Flags 1: sub-models with 1, no contexts at any depth.
        ksa::cSerializeBinary flat;
        label(flat, "A");
        label(flat, "B");
        label(flat, "x");
        flat.store(std::int64_t(11));
        label(flat, "y");
        flat.store(std::int64_t(12));
        EXPECT_EQ(write(tree.a, labels, 1), bytesOf(flat));

        // Flags 5: the model's label, then its context holding the sub-model's label and
        // context, then the nodes.
        ksa::cSerializeBinary nested;
        label(nested, "A");
        {
            ksa::cContext a(nested.newContext("A"));
            label(nested, "B");
            {
                ksa::cContext b(nested.newContext("B"));
                label(nested, "x");
                nested.store(std::int64_t(11));
                b.release();
            }
            label(nested, "y");
            nested.store(std::int64_t(12));
            a.release();
        }
        EXPECT_EQ(write(tree.a, labels, 5), bytesOf(nested));
    }
}

TEST(cDMDataModelSerializeTest, RoundTripsRestoreEveryValue) {
    struct cCase {
        bool labels;
        unsigned int writeFlags;
        unsigned int readFlags;
    };
    const cCase cases[] = {
        {true, 1, 1},
        {false, 1, 1},
        {true, 1, 9},
        // Contexts per model, read as written (each sub-model from within its context).
        {true, 5, 5},
        {false, 5, 5},
        {true, 5, 13},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.labels) + " " + std::to_string(c.writeFlags) + " " +
                     std::to_string(c.readFlags));
        cTree source(true);
        source.set(100);
        const std::string bytes = write(source.a, c.labels, c.writeFlags);
        cTree target(true);
        target.set(0);
        read(target.a, bytes, c.labels, c.readFlags);
        EXPECT_EQ(target.values(), "101,102,103");
        // Reading announces nothing unless asked to.
        EXPECT_EQ(target.x.contentsVersion(), 0u);
    }
}

TEST(cDMDataModelSerializeTest, ContextLayoutReadWithoutContextsFails) {
    for (const bool labels : {true, false}) {
        SCOPED_TRACE(labels);
        cTree source(false);
        source.set(100);
        cTree target(false);
        target.set(0);
        // A flat stream has no context for the sub-model.
        EXPECT_ANY_THROW(read(target.a, write(source.a, labels, 1), labels, 5));
    }
}

TEST(cDMDataModelSerializeTest, Flag8SkipsMissingLabelsAndFlag16Submits) {
    cDMDataModel written("A");
    tIntNode y("y");
    y.object() = 7;
    written.addNode(y);
    const std::string bytes = write(written, true, 1);

    cTree target(false);
    target.set(0);
    EXPECT_THROW(read(target.a, bytes, true, 1), kstd::cRuntimeException);

    cTree skipping(false);
    skipping.set(0);
    read(skipping.a, bytes, true, 8 | 16 | 1);
    EXPECT_EQ(skipping.values(), "1,7,3");
    EXPECT_EQ(skipping.y.contentsVersion(), 1u);
    EXPECT_EQ(skipping.x.contentsVersion(), 0u);
}

TEST(cDMDataModelSerializeTest, LabelledReadLooksEachLabelUpOnce) {
    cTree source(false);
    source.set(10);
    tBytes data;
    const std::string bytes = write(source.a, true, 1);
    data.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const unsigned int flagSets[] = {1, 8 | 1};
    for (const unsigned int flags : flagSets) {
        SCOPED_TRACE(flags);
        cTree target(false);
        target.set(0);
        cCountingReader d(data);
        d.setPreferNoLabels(false);
        d.findLabel(target.a.name());
        target.a.deserializeExisting(d, flags);
        EXPECT_EQ(target.values(), "11,12,3");
        EXPECT_EQ(d.lookups, (std::map<std::string, int>{{"A", 1}, {"B", 1}, {"x", 1}, {"y", 1}}));
    }
}

TEST(cDMDataModelSerializeTest, NodeOfItsOwnClassReadsThroughItsDeserialize) {
    cDMDataModel written("A");
    tIntNode o("o", 5);
    tIntNode y("y", 6);
    written.addNode(o);
    written.addNode(y);
    for (const bool labels : {true, false}) {
        SCOPED_TRACE(labels);
        cOwnNode own("o");
        tIntNode target("y");
        cDMDataModel model("A");
        model.addNode(own);
        model.addNode(target);
        read(model, write(written, labels, 1), labels, 1);
        EXPECT_EQ(own.value, 5);
        EXPECT_EQ(target.object(), 6);
        model.clear();
    }
}

} // namespace
