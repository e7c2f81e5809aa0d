// Public slot and signal records: their stored form read back into proxies made by an RMI
// factory, damaged records that register nothing, and the lookups of a connectable.
#include "kov_core/rmi/cabstractrmifactory.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/rmi/tsignal.h"
#include "signaltesthelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using kovtest::cBinaryRoundTrip;
using kovtest::cCalculator;
using kovtest::messageText;
using tAppendSlot =
    krmi::cDirectSlotCall2<cCalculator, piVoid, const kstd::cAsciiString&, kstd::cAsciiString&>;

namespace {

/// Stands for a peer's slot: counts its indirect calls.
class cProxySlotCall : public krmi::cAbstractSlotCall {
public:
    cProxySlotCall(krmi::cConnectable& owner, unsigned int& calls)
        : krmi::cAbstractSlotCall(owner, nullptr), mCalls(calls) {}
    using krmi::cAbstractSlotCall::call;
    void call(ksa::cReferenceFrame&) const override { ++mCalls; }

private:
    unsigned int& mCalls;
};

/// Makes proxy slot calls and keeps the proxy signals it hands out.
class cFactory : public krmi::cAbstractRMIFactory {
public:
    kstd::tAutoPtr<krmi::cAbstractSlotCall> createSlotCall(krmi::cConnectable& owner) override {
        return kstd::tAutoPtr<krmi::cAbstractSlotCall>(new cProxySlotCall(owner, proxyCalls));
    }
    krmi::cAbstractSignal& createSignal(unsigned int index) override {
        indexes.push_back(index);
        signals.push_back(std::make_unique<krmi::signal0<piVoid>>());
        return *signals.back();
    }

    unsigned int proxyCalls = 0;
    std::vector<unsigned int> indexes;
    std::vector<std::unique_ptr<krmi::signal0<piVoid>>> signals;
};

/// A calculator publishing "append" and exporting sigAppend.
class cExporter : public cCalculator {
public:
    cExporter() {
        tAppendSlot(*this, &cCalculator::sltAppend).exportSlot("append", "Appends text.");
        sigAppend.exportSignal(*this, "sigAppend", krmi::cAbstractSignal::itProvider, "Sent.");
    }
    krmi::signal2<piVoid, const kstd::cAsciiString&, kstd::cAsciiString&> sigAppend;
};

void expectSameValues(const kstd::tVector<krmi::cSSValue>& a,
                      const kstd::tVector<krmi::cSSValue>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (unsigned int i = 0; i < a.size(); ++i)
        EXPECT_FALSE(a[i] != b[i]) << i;
}

} // namespace

TEST(cPublicSlotTest, StoredRecordsReadBackIntoProxies) {
    cExporter exporter;
    ksa::cSerializeBinary writer;
    exporter.findPublicSlot("append") >> writer;
    exporter.findPublicSignal("sigAppend") >> writer;
    cBinaryRoundTrip bytes(writer);

    cFactory factory;
    krmi::cConnectable proxy;
    proxy.setIndex(9);
    proxy.registerRemoteSlot(bytes.reader(), factory);
    proxy.registerRemoteSignal(bytes.reader(), factory);
    EXPECT_TRUE(bytes.reader().eoc());

    const krmi::cPublicSlot& original = exporter.findPublicSlot("append");
    const krmi::cPublicSlot& slot = proxy.findPublicSlot("append");
    EXPECT_EQ(slot.returnTypeName(), original.returnTypeName());
    EXPECT_EQ(slot.paramTypeNames(), original.paramTypeNames());
    EXPECT_EQ(slot.description(), "Appends text.");
    expectSameValues(slot.parameters(), original.parameters());
    EXPECT_FALSE(slot.returnValue() != original.returnValue());
    EXPECT_EQ(slot.slot()->isPublicSlot(), &slot);
    EXPECT_EQ(&slot.slot()->assignedObject(), &proxy);

    // A call by name reaches the proxy.
    ksa::cReferenceFrame frame;
    proxy.invokeIndirectSlot("append", frame);
    EXPECT_EQ(factory.proxyCalls, 1u);

    const krmi::cPublicSignal& originalSignal = exporter.findPublicSignal("sigAppend");
    const krmi::cPublicSignal& signal = proxy.findPublicSignal("sigAppend");
    EXPECT_EQ(factory.indexes, (std::vector<unsigned int>{9}));
    EXPECT_EQ(&signal.signal(), factory.signals[0].get());
    EXPECT_EQ(signal.signal().isPublicSignal(), &signal);
    EXPECT_EQ(signal.paramTypeNames(), originalSignal.paramTypeNames());
    EXPECT_EQ(signal.returnTypeName(), "piVoid");
    EXPECT_EQ(signal.description(), "Sent.");
    EXPECT_EQ(signal.type(), krmi::cAbstractSignal::itProvider);
    expectSameValues(signal.parameters(), originalSignal.parameters());
    EXPECT_FALSE(signal.returnValue() != originalSignal.returnValue());
}

TEST(cPublicSlotTest, DamagedRecordsRegisterNothing) {
    cExporter exporter;
    for (const bool isSlot : {true, false}) {
        const auto write = [&](ksa::cSerializeBinary& writer) {
            if (isSlot)
                exporter.findPublicSlot("append") >> writer;
            else
                exporter.findPublicSignal("sigAppend") >> writer;
        };
        ksa::cSerializeBinary writer;
        write(writer);
        const unsigned int full = writer.currentPos();
        writer.clear();
        for (unsigned int cut = 0; cut < full; ++cut) {
            SCOPED_TRACE(std::string(isSlot ? "slot" : "signal") + " cut at " +
                         std::to_string(cut));
            write(writer);
            cBinaryRoundTrip bytes(writer, cut);
            cFactory factory;
            krmi::cConnectable proxy;
            if (isSlot) {
                EXPECT_THROW(proxy.registerRemoteSlot(bytes.reader(), factory),
                             kstd::cAbstractException);
                EXPECT_TRUE(proxy.hasPublicSlots()->empty());
            } else {
                EXPECT_THROW(proxy.registerRemoteSignal(bytes.reader(), factory),
                             kstd::cAbstractException);
                EXPECT_TRUE(proxy.hasPublicSignals()->empty());
            }
        }
    }
}

TEST(cPublicSlotTest, ValueDescriptionsDifferInAnyField) {
    krmi::cSSValue base;
    base.set("cString&", true, false);
    base.setDescription("text");
    krmi::cSSValue same = base;
    EXPECT_FALSE(same != base);
    krmi::cSSValue other[4] = {base, base, base, base};
    other[0].set("cString", true, false);
    other[1].setDescription("");
    other[2].set("cString&", false, false);
    other[3].set("cString&", true, true);
    for (const krmi::cSSValue& v : other)
        EXPECT_TRUE(v != base);
}

TEST(cConnectableTest, PublicSlotLookups) {
    cCalculator object;
    EXPECT_EQ(object.hasPublicSlots(), nullptr);
    EXPECT_EQ(object.hasPublicSignals(), nullptr);
    EXPECT_EQ(object.tryFindSlot("append"), nullptr);
    tAppendSlot(object, &cCalculator::sltAppend).exportSlot("append", "first");
    tAppendSlot(object, &cCalculator::sltAppend).exportSlot("append", "second");
    object.registerRemoteSlot("tmp", kstd::tAutoPtr<krmi::cAbstractSlotCall>(
                                         new tAppendSlot(object, &cCalculator::sltAppend)));
    ASSERT_NE(object.hasPublicSlots(), nullptr);
    unsigned int records = 0;
    for (const krmi::cPublicSlot* record : *object.hasPublicSlots())
        records += record != nullptr;
    EXPECT_EQ(records, 3u);

    const krmi::cPublicSlot& first = object.findPublicSlot("append");
    EXPECT_EQ(first.description(), "first");
    EXPECT_EQ(object.tryFindSlot("append"), first.slot());
    EXPECT_EQ(object.tryFindPublicSlot(*first.slot()), &first);
    EXPECT_EQ(object.publicSlotName(*first.slot()), "append");

    const krmi::cPublicSlot& tmp = object.findPublicSlot("tmp");
    EXPECT_EQ(tmp.returnTypeName(), "");
    EXPECT_EQ(tmp.paramTypeNames(), "");
    EXPECT_EQ(tmp.description(), "tmp remoteslot");
    EXPECT_TRUE(tmp.parameters().empty());

    const tAppendSlot unregistered(object, &cCalculator::sltAppend);
    EXPECT_EQ(object.tryFindPublicSlot(unregistered), nullptr);
    EXPECT_EQ(object.publicSlotName(unregistered), "unknown");
    try {
        (void)unregistered.publicSlotName();
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(messageText(e), "Slot is not a public one!");
    }
    try {
        (void)object.findPublicSlot("Append");
        FAIL() << "no exception";
    } catch (const krmi::cNoSuchSlotException& e) {
        EXPECT_EQ(e.arguments(), "(?)");
    }
}

TEST(cConnectableTest, ClearDropsPublicRecordsAndTheSignalsForgetThem) {
    cExporter exporter;
    exporter.clear();
    ASSERT_NE(exporter.hasPublicSlots(), nullptr);
    EXPECT_TRUE(exporter.hasPublicSlots()->empty());
    EXPECT_TRUE(exporter.hasPublicSignals()->empty());
    EXPECT_EQ(exporter.sigAppend.isPublicSignal(), nullptr);
    EXPECT_THROW((void)exporter.findSignal("sigAppend"), krmi::cNoSuchSignalException);
    // Registering again works on the kept lists.
    exporter.sigAppend.exportSignal(exporter, "again", krmi::cAbstractSignal::itManager, "");
    EXPECT_EQ(exporter.sigAppend.publicSignalName(), "again");
}
