// cAbstractInterfaceProvider: ownership of added interfaces, removal, and the lookups by
// name, index, object and description with their errors.
#include "../exceptiontext.h"
#include "interfacetesthelpers.h"
#include "kov_core/kcs/cnopublicinterfaceexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <memory>

using kcs::cAbstractInterface;
using kcs::cInterfaceDesc;
using kovtest::cCountedInterface;
using kovtest::cOpenProvider;

namespace {

cInterfaceDesc provided(const char* name) {
    return cInterfaceDesc(cInterfaceDesc::itProvider, name, "Kov", 1, "");
}

kstd::tAutoPtr<cAbstractInterface> owned(const char* name, int* deletions) {
    return kstd::tAutoPtr<cAbstractInterface>(new cCountedInterface(provided(name), deletions));
}

} // namespace

TEST(cAbstractInterfaceProviderTest, DeletesOnlyTheInterfacesItOwns) {
    int deletions = 0;
    cCountedInterface notOwned(provided("B"), &deletions);
    {
        cOpenProvider provider;
        cAbstractInterface& a = provider.addInterface(owned("A", &deletions));
        EXPECT_EQ(&provider.addInterface(notOwned), &notOwned);
        EXPECT_EQ(a.desc().name(), "A");
        EXPECT_EQ(provider.numInterfaces(), 2u);
    }
    EXPECT_EQ(deletions, 1); // A only; B is still alive here
}

TEST(cAbstractInterfaceProviderTest, RemoveDeletesAnOwnedInterfaceAtOnce) {
    int deletions = 0;
    cCountedInterface b(provided("B"), &deletions);
    cOpenProvider provider;
    cAbstractInterface& a = provider.addInterface(owned("A", &deletions));
    provider.addInterface(b);

    cCountedInterface stranger(provided("A"), &deletions);
    provider.removeInterface(stranger); // not held: nothing changes
    EXPECT_EQ(provider.numInterfaces(), 2u);
    EXPECT_EQ(deletions, 0);

    provider.removeInterface(a);
    EXPECT_EQ(deletions, 1);
    ASSERT_EQ(provider.numInterfaces(), 1u);
    EXPECT_EQ(&provider.getInterface(0), &b);

    provider.removeInterface(b);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(provider.numInterfaces(), 0u);
}

TEST(cAbstractInterfaceProviderTest, SameObjectTwiceMakesTwoRecordsRemovedTogether) {
    cCountedInterface a(provided("A"));
    cCountedInterface b(provided("B"));
    cOpenProvider provider;
    provider.addInterface(a);
    provider.addInterface(b);
    provider.addInterface(a);
    EXPECT_EQ(provider.numInterfaces(), 3u);
    const auto list = provider.interfaces();
    unsigned int listed = 0;
    for (const cAbstractInterface* iface : *list)
        listed += iface == &a ? 1u : 0u;
    EXPECT_EQ(listed, 2u);
    EXPECT_EQ(list->guardMode(), kstd::tPtrList<cAbstractInterface>::NotOwned);

    provider.removeInterface(a);
    ASSERT_EQ(provider.numInterfaces(), 1u);
    EXPECT_EQ(&provider.interface(0), &b);
}

TEST(cAbstractInterfaceProviderTest, InterfacesListsEveryRecordInAddingOrder) {
    cCountedInterface a(provided("A"));
    cCountedInterface b(provided("B"));
    cOpenProvider provider;
    EXPECT_TRUE(provider.interfaces()->empty());
    provider.addInterface(b);
    provider.addInterface(a);
    const auto list = provider.interfaces();
    const cAbstractInterface* expected[] = {&b, &a};
    unsigned int i = 0;
    for (const cAbstractInterface* iface : *list) {
        ASSERT_LT(i, 2u);
        EXPECT_EQ(iface, expected[i]);
        EXPECT_EQ(&provider.interface(i), expected[i]);
        ++i;
    }
    EXPECT_EQ(i, 2u);
}

TEST(cAbstractInterfaceProviderTest, NameLookupFindsTheFirstAddedOrThrows) {
    cCountedInterface first(provided("ProgUnitInterface"));
    cCountedInterface second(provided("ProgUnitInterface"));
    cOpenProvider provider;
    provider.addInterface(first);
    provider.addInterface(second);
    const cOpenProvider& constProvider = provider;

    EXPECT_EQ(provider.tryFindInterface("ProgUnitInterface"), &first);
    EXPECT_EQ(constProvider.tryFindInterface("ProgUnitInterface"), &first);
    EXPECT_EQ(&provider.findInterface(kstd::cAsciiString("ProgUnitInterface")), &first);
    EXPECT_EQ(&constProvider.findInterface(kstd::cAsciiString("ProgUnitInterface")), &first);
    EXPECT_EQ(provider.tryFindInterface("progunitinterface"), nullptr);

    try {
        (void)constProvider.findInterface(kstd::cAsciiString("Logger-Interface"));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No such interface (\"Logger-Interface\")!");
        EXPECT_EQ(e.history(), nullptr);
    }
}

TEST(cAbstractInterfaceProviderTest, IndexBeyondTheRecordsThrowsNoSuchInterfaceWithCause) {
    cCountedInterface a(provided("A"));
    cOpenProvider provider;
    provider.addInterface(a);
    for (const unsigned int index : {1u, 2u, 0xffffffffu}) {
        SCOPED_TRACE(index);
        for (const bool useGet : {true, false}) {
            SCOPED_TRACE(useGet ? "getInterface" : "interface");
            try {
                if (useGet)
                    (void)provider.getInterface(index);
                else
                    (void)provider.interface(index);
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), "No such interface (\"given by index\")!");
                EXPECT_NE(e.history(), nullptr); // the range error
            }
        }
    }
}

TEST(cAbstractInterfaceProviderTest, ObjectLookupIsByIdentity) {
    cCountedInterface held(provided("A"));
    cCountedInterface twin(provided("A"));
    cOpenProvider provider;
    provider.addInterface(held);

    EXPECT_EQ(provider.hasInterface(held), &held);
    EXPECT_EQ(&provider.findInterface(static_cast<const krmi::cConnectable&>(held)), &held);
    EXPECT_EQ(provider.hasInterface(twin), nullptr);
    try {
        (void)provider.findInterface(static_cast<const krmi::cConnectable&>(twin));
        ADD_FAILURE() << "no exception";
    } catch (const kcs::cNoPublicInterfaceException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No public interface!");
        EXPECT_EQ(e.typeName(), "cNoPublicInterfaceException");
    }
}

TEST(cAbstractInterfaceProviderTest, MatchingLookupFindsTheOtherSide) {
    cCountedInterface logger(provided("Logger-Interface"));
    cCountedInterface first(provided("ProgUnitInterface"));
    cCountedInterface second(provided("ProgUnitInterface"));
    cOpenProvider provider;
    provider.addInterface(logger);
    provider.addInterface(first);
    provider.addInterface(second);
    const cOpenProvider& constProvider = provider;

    const cInterfaceDesc wanted(cInterfaceDesc::itManager, "ProgUnitInterface", "x", 2, "");
    EXPECT_EQ(provider.hasMatchingInterface(wanted), &first);
    EXPECT_EQ(constProvider.hasMatchingInterface(wanted), &first);
    EXPECT_EQ(&constProvider.getMatchingInterface(wanted), &first);
    // The provider-side description itself matches no provider-side interface.
    EXPECT_EQ(provider.hasMatchingInterface(provided("ProgUnitInterface")), nullptr);
    try {
        (void)constProvider.getMatchingInterface(provided("ProgUnitInterface"));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No such interface (\"ProgUnitInterface\")!");
    }
}
