// cModuleMgr: ids, adding, lookups, whole-list operations, remote exceptions, the
// application object, its works, and the ownership of components and class loaders.
#include "../../support/testpaths.h"
#include "../exceptiontext.h"
#include "componenttesthelpers.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kcs/cnopublicinterfaceexception.h"
#include "kov_core/kcs/cnosuchmoduleexception.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using kovtest::cManagedMgr;
using kovtest::cTestComponent;
using kovtest::tLog;

namespace {

bool isLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    ::dlclose(handle);
    return true;
}

/// A loader without a library that reports its deletion.
class cFakeLoader : public kpi::cAbstractClassLoader {
public:
    explicit cFakeLoader(bool* deleted)
        : kpi::cAbstractClassLoader(kucs::cString("fake")), mpDeleted(deleted) {}
    ~cFakeLoader() override { *mpDeleted = true; }
    kcs::cAbstractComponent* instance(ksa::cReferenceFrame&, kcs::cModuleMgr&) override {
        return nullptr;
    }
    kcs::cAbstractPlugIn* instance(ksa::cReferenceFrame&) override { return nullptr; }
    void getModuleVersion(unsigned int&, unsigned int&) const override {}
    void getModuleKovVersion(unsigned int&, unsigned int&) const override {}

private:
    bool* mpDeleted;
};

/// A component that gives its loader's reference back and checks the loader is still
/// there: ASan reports the access when the loader went first.
class cLoadedComponent : public cTestComponent {
public:
    cLoadedComponent(kcs::cModuleMgr& mgr, kpi::cAbstractClassLoader& loader, bool* loaderDeleted)
        : cTestComponent(mgr, "loaded"), mpLoaderDeleted(loaderDeleted) {
        loader.incRef();
        setClassLoader(&loader, "ctx");
    }
    ~cLoadedComponent() override { EXPECT_FALSE(*mpLoaderDeleted); }

private:
    bool* mpLoaderDeleted;
};

/// Records whether a library was loaded when a component was removed.
class cLoadProbe : public krmi::cConnectable {
public:
    explicit cLoadProbe(std::string path) : mPath(std::move(path)) {}
    piVoid sltRemoved(kcs::cAbstractComponent&) {
        loadedWhenRemoved = isLoaded(mPath);
        return {};
    }
    bool loadedWhenRemoved = false;

private:
    std::string mPath;
};

kstd::tAutoPtr<kcs::cAbstractComponent> owned(kcs::cAbstractComponent* c) {
    return kstd::tAutoPtr<kcs::cAbstractComponent>(c);
}

/// The plain model of the address lookup: the first listed component with that address.
kcs::cAbstractComponent* scanAddress(const kcs::cModuleMgr& mgr, const kcs::cComponentAddr& a) {
    for (const kcs::cManagedComponent* record : mgr.components()) {
        if (record->component().address() == a)
            return const_cast<kcs::cAbstractComponent*>(&record->component());
    }
    return nullptr;
}

/// The plain model of componentsReferencedBy: a walk over the list.
std::vector<const kcs::cAbstractComponent*> scanReferencing(const kcs::cModuleMgr& mgr,
                                                            const kcs::cAbstractComponent& c) {
    std::vector<const kcs::cAbstractComponent*> found;
    for (const kcs::cManagedComponent* record : mgr.components()) {
        if (record->component().requiresComponent(&c))
            found.push_back(&record->component());
    }
    return found;
}

std::vector<const kcs::cAbstractComponent*> referencedBy(const kcs::cModuleMgr& mgr,
                                                         const kcs::cAbstractComponent& c) {
    kstd::tList<kcs::cAbstractComponent*> out;
    mgr.componentsReferencedBy(c, out);
    std::vector<const kcs::cAbstractComponent*> found;
    for (const kcs::cAbstractComponent* r : out)
        found.push_back(r);
    return found;
}

} // namespace

TEST(cModuleMgrTest, GivesIdsInRisingOrder) {
    // Each row adds components with the fixed ids given (0: automatic) to a fresh manager;
    // expected is the id each one gets, or 0 when it is refused.
    struct cCase {
        const char* what;
        std::vector<unsigned int> fixed;
        std::vector<unsigned int> expected;
    };
    const cCase cases[] = {
        {"automatic ids start at 2", {0, 0, 0}, {2, 3, 4}},
        {"fixed 5, then automatic 6, then fixed 4 refused", {0, 0, 5, 0, 4}, {2, 3, 5, 6, 0}},
        {"the application's fixed 1 first", {1, 0}, {1, 2}},
        {"a fixed id equal to the counter but given is refused", {0, 2, 3, 3}, {2, 0, 3, 0}},
        {"fixed ids may leave gaps", {4, 9, 0}, {4, 9, 10}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        tLog log;
        cManagedMgr m;
        for (std::size_t i = 0; i < c.fixed.size(); ++i) {
            const std::string name = "c" + std::to_string(i);
            auto* component = new cTestComponent(m.mgr, name.c_str(), &log);
            component->fixedID = c.fixed[i];
            if (c.expected[i] == 0) {
                try {
                    (void)m.mgr.addComponent(owned(component), kcs::cComponentAddr());
                    ADD_FAILURE() << "accepted " << c.fixed[i];
                } catch (const kstd::cRuntimeException& e) {
                    EXPECT_EQ(kovtest::exceptionText(e),
                              "Component id (" + std::to_string(c.fixed[i]) + ") not unique!");
                    EXPECT_EQ(log.back(), "deleted:" + name) << "the auto pointer deletes it";
                    EXPECT_EQ(m.mgr.hasComponent(name.c_str()), nullptr);
                }
            } else {
                const kcs::cAbstractComponent& added =
                    m.mgr.addComponent(owned(component), kcs::cComponentAddr());
                EXPECT_EQ(added.address(), kcs::cComponentAddr(1, c.expected[i]));
            }
        }
    }
}

TEST(cModuleMgrTest, AnnouncesAtTheNextRunAfterAdding) {
    cManagedMgr m;
    tLog log;
    kovtest::cMgrRecorder recorder(m.mgr, log);
    auto* component = new cTestComponent(m.mgr, "a", &log);
    component->delays = 2;
    m.mgr.addComponent(owned(component), kcs::cComponentAddr(1, 1));
    EXPECT_EQ(log, tLog{"added:a"}) << "emitted inside addComponent";

    ASSERT_TRUE(m.until([&] { return component->announced(); }));
    EXPECT_EQ(m.runs.calls, 3u) << "two runs delayed, the third announces";
    EXPECT_EQ(log, (tLog{"added:a", "registered:a", "notified:a"}));
    m.mgr.removeAllComponentsNow();
}

TEST(cModuleMgrTest, FindsComponents) {
    cManagedMgr m;
    cTestComponent a(m.mgr, "A");
    cTestComponent b(m.mgr, "B");
    b.setClassLoader(nullptr, "ctxB");
    kovtest::cLoggingInterface iface(kcs::cInterfaceDesc::itProvider, "If");
    b.addInterface(iface);
    m.mgr.addComponent(a, kcs::cComponentAddr());
    m.mgr.addComponent(b, kcs::cComponentAddr());

    EXPECT_EQ(&m.mgr.findComponent(kcs::cComponentAddr(1, 3)), &b);
    EXPECT_EQ(&m.mgr.findComponent(a.location()), &a);
    EXPECT_EQ(&m.mgr.findComponent(kstd::cAsciiString("ctxB")), &b);
    EXPECT_EQ(&m.mgr.findComponent(static_cast<const krmi::cConnectable&>(iface)), &b);
    EXPECT_EQ(m.mgr.hasComponent(kstd::cAsciiString("B")), nullptr) << "the context, not the name";
    EXPECT_EQ(m.mgr.hasComponent(kcs::cComponentAddr(1, 4)), nullptr);
    EXPECT_TRUE(m.mgr.exists(b.location()));
    kcs::cComponentLocation elsewhere(kcs::cComponentAddr(1, 2), "elsewhere", "", 1);
    EXPECT_FALSE(m.mgr.exists(elsewhere));
    EXPECT_EQ(m.mgr.hasComponent(elsewhere), nullptr);

    EXPECT_THROW((void)m.mgr.findComponent(kcs::cComponentAddr(1, 4)), kcs::cNoSuchModuleException);
    EXPECT_THROW((void)m.mgr.findComponent(elsewhere), kcs::cNoSuchModuleException);
    EXPECT_THROW((void)m.mgr.findComponent(kstd::cAsciiString("B")), kcs::cNoSuchModuleException);
    EXPECT_THROW((void)m.mgr.findComponent(static_cast<const krmi::cConnectable&>(m.runs)),
                 kcs::cNoPublicInterfaceException);

    // Unknown addresses mark nothing.
    EXPECT_THROW(m.mgr.removeComponent(kcs::cComponentAddr(1, 4)), kcs::cNoSuchModuleException);
    EXPECT_FALSE(a.toRemove() || b.toRemove());
    m.mgr.removeComponent(a.address());
    EXPECT_TRUE(a.toRemove());
    m.mgr.removeAllComponentsNow();
}

TEST(cModuleMgrTest, LookupsAgreeWithTheListThroughAddingRemovingAndRequiring) {
    // Random adds (some with fixed ids), requirements and removals with runs in between,
    // checked against walks over components() after every step.
    cManagedMgr m;
    std::mt19937 random(20261214);
    std::vector<cTestComponent*> alive;
    unsigned int names = 0;
    const auto check = [&] {
        for (unsigned int id = 0; id <= names + 102; ++id) {
            const kcs::cComponentAddr address(1, id);
            ASSERT_EQ(m.mgr.hasComponent(address), scanAddress(m.mgr, address)) << id;
        }
        for (const kcs::cManagedComponent* record : m.mgr.components()) {
            ASSERT_EQ(referencedBy(m.mgr, record->component()),
                      scanReferencing(m.mgr, record->component()));
        }
    };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const unsigned int what = random() % 10;
        if (what < 5 || alive.empty()) {
            const std::string name = "c" + std::to_string(++names);
            auto* c = new cTestComponent(m.mgr, name.c_str());
            if (random() % 8 == 0)
                c->fixedID = names + 100; // rising, so always accepted
            if (!alive.empty() && random() % 2 == 0)
                c->addLocalRequiredComponent(alive[random() % alive.size()]);
            m.mgr.addComponent(owned(c), kcs::cComponentAddr());
            alive.push_back(c);
        } else if (what < 7) {
            cTestComponent* c = alive[random() % alive.size()];
            c->addLocalRequiredComponent(alive[random() % alive.size()]);
        } else if (what < 9) {
            alive[random() % alive.size()]->removeLater();
        } else {
            ASSERT_TRUE(m.runManagement());
            alive.clear();
            for (kcs::cManagedComponent* record : m.mgr.components()) {
                if (!record->component().toRemove())
                    alive.push_back(static_cast<cTestComponent*>(&record->component()));
            }
        }
        check();
    }
    m.mgr.removeAllComponentsNow();
    EXPECT_TRUE(m.mgr.components().empty());
}

TEST(cModuleMgrTest, AddressLookupsAfterRemovalAndAddingAgain) {
    cManagedMgr m;
    cTestComponent a(m.mgr, "a");
    auto* b = new cTestComponent(m.mgr, "b");
    b->fixedID = 5;
    m.mgr.addComponent(a, kcs::cComponentAddr());
    m.mgr.addComponent(owned(b), kcs::cComponentAddr());
    const kcs::cComponentAddr at2(1, 2);
    const kcs::cComponentAddr at5(1, 5);
    ASSERT_EQ(m.mgr.hasComponent(at5), b);

    // Marked, b is still found until a run takes it out; only then is its fixed id free.
    m.mgr.removeComponent(at5);
    EXPECT_EQ(m.mgr.hasComponent(at5), b);
    auto* again = new cTestComponent(m.mgr, "again");
    again->fixedID = 5;
    EXPECT_THROW(m.mgr.addComponent(owned(again), kcs::cComponentAddr()), kstd::cRuntimeException);
    ASSERT_TRUE(m.runManagement());
    EXPECT_EQ(m.mgr.hasComponent(at5), nullptr);
    EXPECT_THROW((void)m.mgr.findComponent(at5), kcs::cNoSuchModuleException);
    auto* c = new cTestComponent(m.mgr, "c");
    c->fixedID = 5;
    m.mgr.addComponent(owned(c), kcs::cComponentAddr());
    EXPECT_EQ(&m.mgr.findComponent(at5), c);

    // Added again by reference, a moves to its new address; both records are listed.
    m.mgr.addComponent(a, kcs::cComponentAddr());
    EXPECT_EQ(a.address(), kcs::cComponentAddr(1, 6));
    EXPECT_EQ(m.mgr.hasComponent(at2), nullptr);
    EXPECT_EQ(m.mgr.hasComponent(kcs::cComponentAddr(1, 6)), &a);
    unsigned int listed = 0;
    for (const kcs::cManagedComponent* record : m.mgr.components())
        listed += &record->component() == &a ? 1 : 0;
    EXPECT_EQ(listed, 2u);
    m.mgr.removeAllComponentsNow();
    EXPECT_EQ(m.mgr.hasComponent(kcs::cComponentAddr(1, 6)), nullptr);
}

// A component's question runs the event loop, in which components may go: a quit asks only
// those still there, and reads nothing of those gone.
TEST(cModuleMgrTest, AComponentThatGoesWhileTheQuitAsksIsNotAsked) {
    struct cGoing : cTestComponent {
        using cTestComponent::cTestComponent;
        std::function<void()> onAsked;
        [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp& app) override {
            const bool advisable = cTestComponent::applicationCloseAdvisable(app);
            onAsked();
            return advisable;
        }
    };
    cManagedMgr m;
    kovtest::cTestApp app;
    tLog log;
    cTestComponent a(m.mgr, "a", &log);
    cTestComponent b(m.mgr, "b", &log);
    cGoing c(m.mgr, "c", &log);
    for (cTestComponent* component : {static_cast<cTestComponent*>(&a), &b,
                                      static_cast<cTestComponent*>(&c)})
        m.mgr.addComponent(*component, kcs::cComponentAddr());
    c.onAsked = [&] { m.mgr.removeAllComponentsNow(); };
    EXPECT_TRUE(m.mgr.applicationCloseAdvisable(app));
    EXPECT_EQ(log, (tLog{"closeAdvisable:c"}));
}

TEST(cModuleMgrTest, WholeListOperationsAskTheComponentsInTurn) {
    cManagedMgr m;
    kovtest::cTestApp app;
    EXPECT_TRUE(m.mgr.applicationCloseAdvisable(app)) << "no components";

    tLog log;
    cTestComponent a(m.mgr, "a", &log);
    cTestComponent b(m.mgr, "b", &log);
    cTestComponent c(m.mgr, "c", &log);
    for (cTestComponent* component : {&a, &b, &c})
        m.mgr.addComponent(*component, kcs::cComponentAddr());
    // The last deployed asks first; the first refusal ends the quit, nobody else is asked.
    b.closeAdvisable = false;
    EXPECT_FALSE(m.mgr.applicationCloseAdvisable(app));
    EXPECT_EQ(log, (tLog{"closeAdvisable:c", "closeAdvisable:b"}));
    log.clear();
    b.closeAdvisable = true;
    EXPECT_TRUE(m.mgr.applicationCloseAdvisable(app));
    m.mgr.submitShortlyRemove();
    EXPECT_EQ(log, (tLog{"closeAdvisable:c", "closeAdvisable:b", "closeAdvisable:a",
                         "shortlyRemove:a", "shortlyRemove:b", "shortlyRemove:c"}));

    c.addLocalRequiredComponent(&b);
    a.addLocalRequiredComponent(&b);
    b.addLocalRequiredComponent(&b);
    kstd::tList<kcs::cAbstractComponent*> referencing;
    referencing.insert(referencing.end(), &c);
    m.mgr.componentsReferencedBy(b, referencing);
    std::vector<kcs::cAbstractComponent*> found;
    for (kcs::cAbstractComponent* r : referencing)
        found.push_back(r);
    EXPECT_EQ(found, (std::vector<kcs::cAbstractComponent*>{&a, &b, &c}));
    m.mgr.componentsReferencedBy(a, referencing);
    EXPECT_TRUE(referencing.empty());
    m.mgr.removeAllComponentsNow();
}

TEST(cModuleMgrTest, ApplicationAndCoreExtensions) {
    cManagedMgr m;
    try {
        (void)m.mgr.app();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No application object set!");
    }
    const kcs::cModuleMgr& constMgr = m.mgr;
    EXPECT_THROW((void)constMgr.app(), kstd::cBugException);

    kovtest::cTestApp app;
    m.mgr.setApp(app);
    m.mgr.addComponent(app, kcs::cComponentAddr());
    EXPECT_EQ(&m.mgr.app(), &app);
    EXPECT_EQ(&constMgr.app(), &app);
    EXPECT_EQ(app.address(), kcs::cComponentAddr(1, 1));
    EXPECT_EQ(&m.mgr.coreExtensions(), &kpi::system().coreExtensionMgr);
    m.mgr.removeAllComponentsNow();
}

TEST(cModuleMgrTest, CreatesRemoteExceptions) {
    cManagedMgr m;
    cTestComponent plain(m.mgr, "plain");
    cTestComponent knowing(m.mgr, "knowing");
    knowing.registerRemoteException(kstd::tAutoPtr<kstd::cAbstractException>(
        new kcs::cNoSuchModuleException(kcs::cComponentAddr())));
    m.mgr.addComponent(plain, kcs::cComponentAddr());
    m.mgr.addComponent(knowing, kcs::cComponentAddr());
    const kcs::cComponentLocation from(kcs::cComponentAddr(2, 5), "peer", "x", 77);
    ksa::cDeserializeBinary d;

    kstd::tAutoPtr<kstd::cAbstractException> known =
        m.mgr.createRemoteException(from, "cNoSuchModuleException", d);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->typeName(), "cNoSuchModuleException");
    ASSERT_TRUE(known->isRemote());
    EXPECT_EQ(known->remoteLocation(), from);

    kstd::tAutoPtr<kstd::cAbstractException> unknown =
        m.mgr.createRemoteException(from, "cOddException", d);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->typeName(), "cRuntimeException");
    EXPECT_EQ(kovtest::exceptionText(*unknown), "Unknown remote exception of type cOddException!");
    ASSERT_TRUE(unknown->isRemote());
    EXPECT_EQ(unknown->remoteLocation(), from);
    m.mgr.removeAllComponentsNow();
}

TEST(cModuleMgrTest, IdleWorkAndWorkLifetime) {
    unsigned int before = kovtest::cManualMainQueue::count("ComapatIdle");
    {
        cManagedMgr m;
        kpi::cWork* idle = kovtest::cManualMainQueue::find("ComapatIdle");
        ASSERT_NE(idle, nullptr);
        EXPECT_TRUE(idle->isStarted());
        EXPECT_EQ(idle->type(), kpi::cWork::Periodic);
        EXPECT_EQ(idle->interval(), 4000u);
        EXPECT_FALSE(cManagedMgr::managementWork().isStarted());

        kovtest::cCounter ticks;
        m.mgr.sigIdle.connect(ticks.slot(), 1);
        idle->action();
        EXPECT_EQ(ticks.calls, 1u);
        EXPECT_EQ(kovtest::cManualMainQueue::count("ComapatIdle"), before + 1);
    }
    EXPECT_EQ(kovtest::cManualMainQueue::count("ComapatIdle"), before);
    EXPECT_EQ(kovtest::cManualMainQueue::count("ComponentManagement"), 0u);
}

TEST(cModuleMgrTest, UnloadsALibraryInTheRunThatDeletesItsLastComponent) {
    const std::string path = std::string(KOV_FIXTURE_DIR) + "/libKovFixtureComponent.so";
    cManagedMgr m;
    tLog log;
    kovtest::cMgrRecorder recorder(m.mgr, log);
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(kucs::cString(path.c_str()));
    kpi::cAbstractClassLoader& raw = *loader;
    m.mgr.registerClassLoader(loader);
    ksa::cReferenceFrame frame;
    kcs::cAbstractComponent* component = raw.instance(frame, m.mgr);
    component->setClassLoader(&raw, "fixture");
    m.mgr.addComponent(owned(component), kcs::cComponentAddr(1, 1));
    ASSERT_TRUE(m.until([&] { return component->announced(); }));
    EXPECT_EQ(component->isSpecific(), "fixture");
    EXPECT_TRUE(isLoaded(path));

    // The component is deleted after sigComponentRemoved and before its library goes.
    cLoadProbe probe(path);
    m.mgr.sigComponentRemoved.connect(krmi::slotCall(probe, &cLoadProbe::sltRemoved), 1);
    component->removeLater();
    const unsigned int runs = m.runs.calls;
    ASSERT_TRUE(m.runManagement());
    EXPECT_EQ(m.runs.calls, runs + 1);
    EXPECT_EQ(log.back(), "removed:KovFixtureLibraryComponent");
    EXPECT_TRUE(probe.loadedWhenRemoved);
    EXPECT_FALSE(isLoaded(path)) << "unloaded in the same run";
    EXPECT_TRUE(m.mgr.components().empty());
}

TEST(cModuleMgrTest, DeletesComponentsBeforeTheirLoaders) {
    bool ownedLoaderDeleted = false;
    bool sharedLoaderDeleted = false;
    auto* sharedLoader = new cFakeLoader(&sharedLoaderDeleted);
    std::unique_ptr<cLoadedComponent> outside;
    {
        cManagedMgr m;
        auto* ownedLoader = new cFakeLoader(&ownedLoaderDeleted);
        m.mgr.registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader>(ownedLoader));
        m.mgr.registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader>(sharedLoader));
        m.mgr.addComponent(owned(new cLoadedComponent(m.mgr, *ownedLoader, &ownedLoaderDeleted)),
                           kcs::cComponentAddr());
        // Not owned by the manager: it outlives it, and so must its loader.
        outside = std::make_unique<cLoadedComponent>(m.mgr, *sharedLoader, &sharedLoaderDeleted);
        m.mgr.addComponent(*outside, kcs::cComponentAddr());
    }
    EXPECT_TRUE(ownedLoaderDeleted);
    EXPECT_FALSE(sharedLoaderDeleted) << "a loader still in use is left alone";
    outside.reset();
    EXPECT_TRUE(sharedLoader->isUnused());
    delete sharedLoader;
}

TEST(cModuleMgrTest, UnloadsLoadersOnlyInManagementRuns) {
    cManagedMgr m;
    bool firstDeleted = false;
    bool secondDeleted = false;
    bool lateDeleted = false;
    auto* first = new cFakeLoader(&firstDeleted);
    auto* second = new cFakeLoader(&secondDeleted);
    m.mgr.registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader>(first));
    m.mgr.registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader>(second));
    auto* one = new cLoadedComponent(m.mgr, *first, &firstDeleted);
    auto* two = new cLoadedComponent(m.mgr, *second, &secondDeleted);
    m.mgr.addComponent(owned(one), kcs::cComponentAddr());
    m.mgr.addComponent(owned(two), kcs::cComponentAddr());
    ASSERT_TRUE(m.runManagement());
    EXPECT_FALSE(firstDeleted || secondDeleted) << "in use";

    // A loader registered later and never used goes with the next run, the others stay.
    m.mgr.registerClassLoader(
        kstd::tAutoPtr<kpi::cAbstractClassLoader>(new cFakeLoader(&lateDeleted)));
    m.mgr.handleComponentIterationLater();
    ASSERT_TRUE(m.runManagement());
    EXPECT_TRUE(lateDeleted);
    EXPECT_FALSE(firstDeleted || secondDeleted);

    // A loader whose component is taken out goes in that run.
    two->removeLater();
    ASSERT_TRUE(m.runManagement());
    EXPECT_TRUE(secondDeleted);
    EXPECT_FALSE(firstDeleted);

    // removeAllComponentsNow deletes the component but leaves the loader to the run it
    // planned.
    m.mgr.removeAllComponentsNow();
    EXPECT_TRUE(m.mgr.components().empty());
    EXPECT_FALSE(firstDeleted);
    ASSERT_TRUE(m.runManagement());
    EXPECT_TRUE(firstDeleted);
}

TEST(cModuleMgrTest, UnloadsALoaderThatMadeNoComponentAtTheNextRun) {
    cManagedMgr m;
    bool deleted = false;
    m.mgr.registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader>(new cFakeLoader(&deleted)));
    m.mgr.registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader>());
    EXPECT_FALSE(deleted);
    m.mgr.handleComponentIterationLater();
    ASSERT_TRUE(m.runManagement());
    EXPECT_TRUE(deleted);
}
