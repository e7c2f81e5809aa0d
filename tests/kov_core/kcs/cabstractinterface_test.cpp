// cAbstractInterface: matching the other side of a contract, the ignoring interface signal,
// and the stored form that rebuilds public slots and signals through a proxy factory.
#include "interfacetesthelpers.h"
#include "kov_core/rmi/cabstractrmifactory.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kcs::cInterfaceDesc;
using kovtest::cCountedInterface;

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using tPingSlot = krmi::cDirectSlotCall1<cCountedInterface, piVoid, int>;
using tPingSignal = krmi::signal1<piVoid, int>;

/// Proxies: a slot call on the owner's sltPing, and one signal per request; counts calls.
class cPingFactory : public krmi::cAbstractRMIFactory {
public:
    kstd::tAutoPtr<krmi::cAbstractSlotCall> createSlotCall(krmi::cConnectable& owner) override {
        ++slotCalls;
        return kstd::tAutoPtr<krmi::cAbstractSlotCall>(
            new tPingSlot(static_cast<cCountedInterface&>(owner), &cCountedInterface::sltPing));
    }
    krmi::cAbstractSignal& createSignal(unsigned int index) override {
        indexes.push_back(index);
        signals.push_back(std::make_unique<tPingSignal>());
        return *signals.back();
    }

    int slotCalls = 0;
    std::vector<unsigned int> indexes;
    std::vector<std::unique_ptr<tPingSignal>> signals;
};

std::vector<std::string> slotNames(const krmi::cConnectable& c) {
    std::vector<std::string> names;
    if (const auto* list = c.hasPublicSlots())
        for (const krmi::cPublicSlot* slot : *list)
            names.emplace_back(slot->name().c_str());
    return names;
}

std::vector<std::string> signalNames(const krmi::cConnectable& c) {
    std::vector<std::string> names;
    if (const auto* list = c.hasPublicSignals())
        for (const krmi::cPublicSignal* signal : *list)
            names.emplace_back(signal->name().c_str());
    return names;
}

} // namespace

TEST(cAbstractInterfaceTest, MatchesTheOtherSideOfTheSameNameOnly) {
    const cInterfaceDesc manager(cInterfaceDesc::itManager, "ProgUnitInterface", "a", 1, "m");
    const cInterfaceDesc provider(cInterfaceDesc::itProvider, "ProgUnitInterface", "b", 2, "p");
    const cCountedInterface onManager(manager);
    const cCountedInterface onProvider(provider);

    struct Row {
        const char* what;
        const cCountedInterface& iface;
        cInterfaceDesc desc;
        bool matches;
    } rows[] = {
        {"manager against provider", onManager, provider, true},
        {"provider against manager", onProvider, manager, true},
        {"own description", onProvider, provider, false},
        {"same side, other version", onProvider,
         cInterfaceDesc(cInterfaceDesc::itProvider, "ProgUnitInterface", "b", 9, "p"), false},
        {"other name", onProvider,
         cInterfaceDesc(cInterfaceDesc::itManager, "Logger-Interface", "a", 1, "m"), false},
        {"name differs in case", onProvider,
         cInterfaceDesc(cInterfaceDesc::itManager, "progunitinterface", "a", 1, "m"), false},
        {"other version still matches", onProvider,
         cInterfaceDesc(cInterfaceDesc::itManager, "ProgUnitInterface", "x", 5, "y"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.iface.matches(row.desc), row.matches);
    }
}

TEST(cAbstractInterfaceTest, InterfaceSignalIgnoresEmissionWithoutSlot) {
    cCountedInterface iface(cInterfaceDesc{});
    EXPECT_EQ(iface.sigInterface().invocationBehavior(),
              krmi::cAbstractSignal::IgnoreIfUnconnected);
    EXPECT_NO_THROW(iface.sigInterface()(iface));
}

TEST(cAbstractInterfaceTest, LoadRebuildsDescriptionSlotsAndSignalsFromTheStoredForm) {
    const cInterfaceDesc desc(cInterfaceDesc::itProvider, "ProgUnitInterface", "Kov", 1, "Prog");
    cCountedInterface source(desc);
    tPingSlot(source, &cCountedInterface::sltPing).exportSlot("ping", "Pings.");
    tPingSlot(source, &cCountedInterface::sltPing).exportSlot("pong", "");
    tPingSignal sigPing;
    sigPing.exportSignal(source, "sigPing", krmi::cAbstractSignal::itProvider, "Pinged.");

    ksa::cSerializeBinary writer;
    source.store(writer);
    tByteArray bytes;
    writer.swapData(bytes);

    // The factory's proxy signals must outlive the records that refer to them.
    cPingFactory factory;
    cCountedInterface target(cInterfaceDesc(cInterfaceDesc::itManager, "Old", "", 0, ""));
    target.setIndex(4);
    tPingSlot(target, &cCountedInterface::sltPing).exportSlot("old", "");
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    target.load(reader, factory);

    EXPECT_EQ(target.desc(), desc);
    EXPECT_EQ(target.desc().description(), "Prog");
    EXPECT_EQ(slotNames(target), (std::vector<std::string>{"ping", "pong"}));
    EXPECT_EQ(target.findPublicSlot("ping").description(), "Pings.");
    EXPECT_EQ(signalNames(target), (std::vector<std::string>{"sigPing"}));
    EXPECT_EQ(target.findPublicSignal("sigPing").description(), "Pinged.");
    EXPECT_EQ(factory.slotCalls, 2);
    EXPECT_EQ(factory.indexes, (std::vector<unsigned int>{4u}));
    EXPECT_TRUE(reader.eoc());
}

TEST(cAbstractInterfaceTest, InterfaceWithoutPublicPartsStoresTwoEmptyContexts) {
    const cInterfaceDesc desc(cInterfaceDesc::itManager, "Logger-Interface", "", 1, "");
    const cCountedInterface source(desc);
    ksa::cSerializeBinary writer;
    source.store(writer);
    tByteArray bytes;
    writer.swapData(bytes);

    cPingFactory factory;
    cCountedInterface target(cInterfaceDesc{});
    tPingSlot(target, &cCountedInterface::sltPing).exportSlot("old", "");
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    target.load(reader, factory);
    EXPECT_EQ(target.desc(), desc);
    EXPECT_TRUE(slotNames(target).empty());
    EXPECT_TRUE(signalNames(target).empty());
    EXPECT_EQ(factory.slotCalls, 0);
    EXPECT_TRUE(factory.indexes.empty());
}

TEST(cAbstractInterfaceTest, LoadOfATruncatedFormPassesTheStreamError) {
    cCountedInterface source(
        cInterfaceDesc(cInterfaceDesc::itProvider, "ProgUnitInterface", "", 1, ""));
    tPingSlot(source, &cCountedInterface::sltPing).exportSlot("ping", "");
    ksa::cSerializeBinary writer;
    source.store(writer);
    tByteArray bytes;
    writer.swapData(bytes);
    // Cut every proper prefix: each must end in an exception, never a hang or crash.
    for (unsigned int n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        tByteArray cut(bytes);
        cut.setSize(n);
        cPingFactory factory;
        cCountedInterface target(cInterfaceDesc{});
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(cut, 0));
        EXPECT_THROW(target.load(reader, factory), kstd::cAbstractException);
    }
}
