// cAbstractComponent and cManagedComponent: initial state, ids and locations, local required
// components, exception prototypes and the ownership of the manager's records.
#include "../exceptiontext.h"
#include "componenttesthelpers.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <gtest/gtest.h>

using kovtest::cTestComponent;

namespace {

/// A runtime exception type whose copies carry a tag, so a test sees which prototype made it.
class cTaggedException : public kstd::cRuntimeException {
public:
    explicit cTaggedException(int t)
        : kstd::cRuntimeException(kucs::cLIMessage("$KNTR$tagged"), nullptr, 0), tag(t) {}
    [[nodiscard]] kstd::cAbstractException* createObject() const override {
        return new cTaggedException(*this);
    }
    [[nodiscard]] kstd::cAsciiString typeName() const override { return "cTaggedException"; }

    int tag;
};

} // namespace

TEST(cAbstractComponentTest, InitialStateAndDefaultHooks) {
    kovtest::cManagedMgr m;
    const kcs::cAbstractComponent component(m.mgr);
    EXPECT_FALSE(component.address().valid());
    EXPECT_FALSE(component.deployedBy().valid());
    EXPECT_FALSE(component.location().address().valid());
    EXPECT_EQ(component.location().hostName(), kpi::cPlatform::hostname());
    EXPECT_EQ(component.location().pid(), kpi::cPlatform::pid());
    EXPECT_TRUE(component.location().localId().empty());
    EXPECT_FALSE(component.announced());
    EXPECT_FALSE(component.toRemove());
    EXPECT_TRUE(component.isSpecific().empty());
    EXPECT_FALSE(component.explicitLocal());
    EXPECT_EQ(component.fixedQueueID(), 1u);
    EXPECT_EQ(component.fixedModuleID(), 0u);
    EXPECT_TRUE(component.isLocal());
    EXPECT_FALSE(component.delayAnnouncement());
    EXPECT_EQ(component.interfaceDeps().size(), 0u);
    EXPECT_TRUE(component.localRequiredComponents().empty());
}

TEST(cAbstractComponentTest, AddressGoesIntoTheLocationOnlyForLocalComponents) {
    kovtest::cManagedMgr m;
    cTestComponent local(m.mgr, "local");
    local.fixedID = 7;
    cTestComponent remote(m.mgr, "remote");
    remote.fixedID = 8;
    remote.local = false;
    const kcs::cComponentAddr previous(3, 3);
    remote.componentLocation().setAddress(previous);

    m.mgr.addComponent(local, kcs::cComponentAddr(1, 1));
    m.mgr.addComponent(remote, kcs::cComponentAddr());
    EXPECT_EQ(local.address(), kcs::cComponentAddr(1, 7));
    EXPECT_EQ(local.location().address(), kcs::cComponentAddr(1, 7));
    EXPECT_EQ(local.deployedBy(), kcs::cComponentAddr(1, 1));
    EXPECT_EQ(remote.address(), kcs::cComponentAddr(1, 8));
    EXPECT_EQ(remote.location().address(), previous);
    m.mgr.removeAllComponentsNow();
}

TEST(cAbstractComponentTest, LocalRequiredComponents) {
    kovtest::cManagedMgr m;
    kcs::cAbstractComponent a(m.mgr);
    kcs::cAbstractComponent b(m.mgr);
    kpi::cWork& management = kovtest::cManagedMgr::managementWork();
    ASSERT_FALSE(management.isStarted());

    a.addLocalRequiredComponent(nullptr);
    EXPECT_TRUE(a.localRequiredComponents().empty());
    EXPECT_FALSE(management.isStarted()) << "nothing planned for a null pointer";

    a.addLocalRequiredComponent(&b);
    a.addLocalRequiredComponent(&b);
    EXPECT_TRUE(management.isStarted());
    unsigned int listed = 0;
    for (const kcs::cAbstractComponent* required : a.localRequiredComponents())
        listed += required == &b ? 1 : 0;
    EXPECT_EQ(listed, 2u);
    EXPECT_TRUE(a.requiresComponent(&b));
    EXPECT_FALSE(b.requiresComponent(&a));
    EXPECT_FALSE(a.requiresComponent(&a));
}

TEST(cAbstractComponentTest, CreatesExceptionsFromTheFirstMatchingPrototype) {
    kovtest::cManagedMgr m;
    cTestComponent component(m.mgr, "c");
    component.registerRemoteException(
        kstd::tAutoPtr<kstd::cAbstractException>(new cTaggedException(1)));
    component.registerRemoteException(
        kstd::tAutoPtr<kstd::cAbstractException>(new cTaggedException(2)));
    component.registerRemoteException(kstd::tAutoPtr<kstd::cAbstractException>());

    ksa::cDeserializeBinary unread; // not read: the caller loads the new exception
    kstd::tAutoPtr<kstd::cAbstractException> created =
        component.tryCreateRegisteredException("cTaggedException", unread);
    ASSERT_TRUE(created);
    ASSERT_NE(dynamic_cast<cTaggedException*>(created.get()), nullptr);
    EXPECT_EQ(dynamic_cast<cTaggedException*>(created.get())->tag, 1);
    EXPECT_FALSE(component.tryCreateRegisteredException("ctaggedexception", unread));
}

TEST(cManagedComponentTest, CopyingMovesTheOwnership) {
    kovtest::cManagedMgr m;
    kovtest::tLog log;
    auto* component = new cTestComponent(m.mgr, "owned", &log);
    auto source = std::make_unique<kcs::cManagedComponent>(
        kstd::tAutoPtr<kcs::cAbstractComponent>(component));
    kcs::cManagedComponent copy(*source);
    EXPECT_EQ(&source->component(), component);
    EXPECT_EQ(&copy.component(), component);
    source.reset();
    EXPECT_TRUE(log.empty()) << "the source no longer owns the component";

    cTestComponent other(m.mgr, "other");
    kcs::cManagedComponent referring(other);
    referring = copy;
    EXPECT_EQ(&referring.component(), component);
    { kcs::cManagedComponent drop(copy); }
    EXPECT_TRUE(log.empty()) << "the copy gave the ownership on by assignment";
    {
        kcs::cManagedComponent last(referring);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, kovtest::tLog{"deleted:owned"});

    try {
        kcs::cManagedComponent empty{kstd::tAutoPtr<kcs::cAbstractComponent>()};
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("mpComponentGuard.get()"), std::string::npos);
    }
}
