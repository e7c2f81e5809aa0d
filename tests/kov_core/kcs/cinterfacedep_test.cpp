// cInterfaceDep and cMatchedDependency: first best and explicit selection, location rules,
// failed bindings, stale matches after removal, and the owner's bookkeeping.
#include "../debugcapture.h"
#include "../exceptiontext.h"
#include "componenttesthelpers.h"
#include "kov_core/kcs/cinterfacedep.h"
#include "kov_core/kcs/cmatcheddependency.h"
#include "kov_core/kcs/cnosuchmoduleexception.h"
#include "kov_core/kcs/cunmatchedinterfaceexception.h"
#include "kov_core/std/cbugexception.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

using kovtest::cLoggingInterface;
using kovtest::cManagedMgr;
using kovtest::cTestComponent;
using kovtest::tLog;

namespace {

constexpr auto cManager = kcs::cInterfaceDesc::itManager;
constexpr auto cProvider = kcs::cInterfaceDesc::itProvider;

/// The wanted description: the manager side of "Svc".
kcs::cInterfaceDesc wanted(kcs::cInterfaceDesc::InterfaceType side = cManager) {
    return kcs::cInterfaceDesc(side, "Svc", "author", 1, "");
}

/// A component offering the provider side of "Svc" (or the given interface) on a host.
class cProviderComponent : public cTestComponent {
public:
    cProviderComponent(kcs::cModuleMgr& mgr, const char* name, const char* host = nullptr,
                       kcs::cInterfaceDesc::InterfaceType side = cProvider)
        : cTestComponent(mgr, name), iface(side, "Svc") {
        addInterface(iface);
        if (host)
            componentLocation() = kcs::cComponentLocation(kcs::cComponentAddr(), host, "", 42);
    }

    cLoggingInterface iface;
};

/// Logs sigMatched and sigUnmatched of a dependency, and the address the dependency answers
/// while sigMatched runs.
class cDepRecorder : public krmi::cConnectable {
public:
    cDepRecorder(kcs::cInterfaceDep& dep, tLog& log) : mDep(dep), mLog(log) {
        dep.sigMatched.connect(krmi::slotCall(*this, &cDepRecorder::sltMatched), 1);
        dep.sigUnmatched.connect(krmi::slotCall(*this, &cDepRecorder::sltUnmatched), 1);
    }

    bool failMatched = false;

private:
    piVoid sltMatched(const kcs::cComponentAddr& address) {
        mLog.push_back(std::string("matched:") + address.toString().c_str() + " address() " +
                       mDep.address().toString().c_str());
        if (failMatched)
            throw std::runtime_error("slot refused");
        return {};
    }
    piVoid sltUnmatched() {
        mLog.push_back("unmatched");
        return {};
    }

    kcs::cInterfaceDep& mDep;
    tLog& mLog;
};

/// A manager, an owner component with a first-best dependency on "Svc" and two providers
/// A and B, all listed in the order owner, A, B.
struct cScene {
    explicit cScene(
        kcs::cInterfaceDep::selectionAlgo selection = kcs::cInterfaceDep::saUseFirstBest)
        : own(kcs::cInterfaceDesc::itManager, "Svc", &log) {
        auto* o = new cTestComponent(m.mgr, "owner");
        owner = o;
        dep = std::make_unique<kcs::cInterfaceDep>(*o, wanted(), &own, selection);
        recorder = std::make_unique<cDepRecorder>(*dep, log);
        m.mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(o), kcs::cComponentAddr());
        a = &add("A");
        b = &add("B");
    }
    ~cScene() {
        // A dependency goes before its owner.
        recorder.reset();
        dep.reset();
        m.mgr.removeAllComponentsNow();
    }

    cProviderComponent& add(const char* name, const char* host = nullptr) {
        auto* p = new cProviderComponent(m.mgr, name, host);
        m.mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(p), kcs::cComponentAddr());
        return *p;
    }

    cManagedMgr m;
    tLog log;
    cLoggingInterface own;
    cTestComponent* owner = nullptr;
    cProviderComponent* a = nullptr;
    cProviderComponent* b = nullptr;
    std::unique_ptr<kcs::cInterfaceDep> dep;
    std::unique_ptr<cDepRecorder> recorder;
};

} // namespace

TEST(cMatchedDependencyTest, ValidOnlyAfterSet) {
    kcs::cMatchedDependency match;
    EXPECT_FALSE(match.valid());
    EXPECT_THROW((void)match.location(), kcs::cUnmatchedInterfaceException);
    const kcs::cComponentLocation location(kcs::cComponentAddr(1, 4), "alpha", "x", 9);
    match.set(location);
    kcs::cMatchedDependency copy(match);
    EXPECT_TRUE(copy.valid());
    EXPECT_EQ(copy.location(), location);
    match.invalidate();
    EXPECT_FALSE(match.valid());
    try {
        (void)match.location();
        ADD_FAILURE() << "no exception";
    } catch (const kcs::cUnmatchedInterfaceException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unmatched interface!");
    }
    copy = match;
    EXPECT_FALSE(copy.valid());
}

TEST(cInterfaceDepTest, FirstBestMatchesTheFirstProviderAndKeepsIt) {
    cScene s;
    EXPECT_FALSE(s.dep->matched());
    EXPECT_THROW((void)s.dep->address(), kcs::cUnmatchedInterfaceException);
    s.dep->recalc();
    EXPECT_TRUE(s.dep->matched());
    EXPECT_EQ(s.dep->address(), s.a->address());
    EXPECT_EQ(s.own.peer, &s.a->iface);
    // The match is recorded before sigMatched, so its slots can ask for the address.
    EXPECT_EQ(s.log, (tLog{"connect:", "matched:1:3 address() 1:3"}));

    s.log.clear();
    const cProviderComponent& c = s.add("C");
    ASSERT_TRUE(s.m.until([&] { return c.announced(); }));
    s.dep->recalc();
    EXPECT_TRUE(s.log.empty()) << "a valid match stays";
    EXPECT_EQ(s.dep->address(), s.a->address());
}

TEST(cInterfaceDepTest, RemovalOfTheMatchRematchesAtTheOwnersNextRecalculation) {
    cScene s;
    ASSERT_TRUE(s.m.until([&] { return s.dep->matched(); }))
        << "the owner's first run recalculates";
    ASSERT_TRUE(s.m.until([&] { return !cManagedMgr::managementWork().isStarted(); }));
    EXPECT_EQ(s.dep->address(), s.a->address());
    s.log.clear();

    const kcs::cComponentAddr addressOfB = s.b->address();
    std::string staleError;
    tLog removals;
    kovtest::cMgrRecorder probe(s.m.mgr, removals);
    probe.onRemoved = [&](kcs::cAbstractComponent&) {
        // Behind the dependency's slot: the match is stale.
        if (!s.dep->matched())
            staleError = "not matched";
        try {
            (void)s.dep->address();
        } catch (const kcs::cUnmatchedInterfaceException& e) {
            staleError = kovtest::exceptionText(e);
        }
    };
    s.a->removeLater();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(staleError, "Unmatched interface!");
    EXPECT_TRUE(s.log.empty()) << "stale: still connected, nothing emitted";
    ASSERT_TRUE(s.m.runManagement()) << "the owner's dependencies are recalculated";
    EXPECT_EQ(s.log, (tLog{"disconnect", "unmatched", "connect:",
                           "matched:" + std::string(addressOfB.toString().c_str()) + " address() " +
                               addressOfB.toString().c_str()}));
    EXPECT_EQ(s.own.peer, &s.b->iface);
}

TEST(cInterfaceDepTest, FirstBestMatchesOnlyOnPossibleHosts) {
    cScene s;
    cProviderComponent& beta = s.add("beta", "beta");
    cProviderComponent& alpha = s.add("alpha", "alpha");
    s.dep->addPossibleLocation(kcs::cComponentLocation(kcs::cComponentAddr(9, 9), "alpha", "z", 1),
                               true);
    s.dep->recalc();
    EXPECT_EQ(s.own.peer, &alpha.iface) << "A, B (this host) and beta are passed over";
    (void)beta;
    try {
        s.dep->addPossibleLocation(beta.location(), false);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "The operation \"cInterfaceDep::addPossibleLocation("
                                             "useUnpredictable)\" is not supported!");
    }
}

TEST(cInterfaceDepTest, AFailedBindingExcludesTheCandidateForGood) {
    // Who fails: the own interface's connect, or a slot of sigMatched. Either way the
    // candidate is excluded and the own interface is not left connected.
    struct cCase {
        const char* what;
        bool connectFails;
        tLog log;
    };
    const cCase cases[] = {
        {"connect throws", true, {}},
        {"a sigMatched slot throws",
         false,
         {"connect:", "matched:1:3 address() 1:3", "disconnect"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cScene s;
        if (c.connectFails)
            s.own.refused = &s.a->iface;
        s.recorder->failMatched = !c.connectFails;
        EXPECT_THROW(s.dep->recalc(), std::runtime_error);
        EXPECT_EQ(s.log, c.log);
        EXPECT_FALSE(s.dep->matched());
        EXPECT_EQ(s.own.peer, nullptr);
        EXPECT_THROW((void)s.dep->address(), kcs::cUnmatchedInterfaceException);

        s.recorder->failMatched = false;
        s.dep->recalc();
        EXPECT_EQ(s.own.peer, &s.b->iface);
        // Once B is gone, A is still never taken.
        s.b->removeLater();
        ASSERT_TRUE(s.m.until([&] { return !s.dep->matched(); }));
        s.dep->recalc();
        EXPECT_FALSE(s.dep->matched());
    }
}

TEST(cInterfaceDepTest, ExplicitSelectionMatchesTheGivenComponentOnly) {
    cScene s(kcs::cInterfaceDep::saUseExplicit);
    s.dep->addPossibleLocation(kcs::cComponentLocation(kcs::cComponentAddr(), "nowhere", "", 1),
                               true);
    s.dep->recalc();
    EXPECT_FALSE(s.dep->matched()) << "explicit never matches by itself";

    s.dep->setExplicit(s.b->location());
    EXPECT_EQ(s.log, (tLog{"disconnect", "connect:", "matched:1:4 address() 1:4"}))
        << "possible locations do not apply";
    s.log.clear();
    s.dep->setExplicit(s.a->location());
    EXPECT_EQ(s.log, (tLog{"disconnect", "unmatched", "connect:", "matched:1:3 address() 1:3"}));
    EXPECT_EQ(s.own.peer, &s.a->iface);

    s.log.clear();
    s.a->removeLater();
    ASSERT_TRUE(s.m.until([&] { return !s.dep->matched(); }));
    EXPECT_EQ(s.log, (tLog{"disconnect", "unmatched"})) << "no new match, though B offers one";

    s.log.clear();
    const kcs::cComponentLocation gone(kcs::cComponentAddr(1, 99), "nowhere", "", 1);
    EXPECT_THROW(s.dep->setExplicit(gone), kcs::cNoSuchModuleException);
    EXPECT_FALSE(s.dep->matched());
    EXPECT_EQ(s.log, (tLog{"disconnect"}));
}

TEST(cInterfaceDepTest, MatchesTheFirstInterfaceOfTheOtherSide) {
    cManagedMgr m;
    cTestComponent x(m.mgr, "x");
    cLoggingInterface sameSide(cProvider, "Svc");
    cLoggingInterface first(cManager, "Svc");
    cLoggingInterface second(cManager, "Svc");
    x.addInterface(sameSide);
    x.addInterface(first);
    x.addInterface(second);
    m.mgr.addComponent(x, kcs::cComponentAddr());
    cLoggingInterface own(cProvider, "Svc");
    kcs::cInterfaceDep dep(m.mgr, wanted(cProvider), &own, kcs::cInterfaceDep::saUseFirstBest);
    // Without an owner the dependency learns of components when they are announced.
    ASSERT_TRUE(m.until([&] { return dep.matched(); }));
    EXPECT_EQ(own.peer, &first);
    m.mgr.removeAllComponentsNow();
}

TEST(cInterfaceDepTest, InteractiveAndUnknownSelections) {
    {
        cScene interactive(kcs::cInterfaceDep::saUseInteractive);
        try {
            interactive.dep->recalc();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "The operation \"cInterfaceDep::saUseInteractive\" is not supported!");
        }
    }
    cScene unknown(static_cast<kcs::cInterfaceDep::selectionAlgo>(7));
    unknown.dep->recalc();
    EXPECT_FALSE(unknown.dep->matched());
    EXPECT_TRUE(unknown.log.empty());
}

TEST(cInterfaceDepTest, OwnerListsItsDependenciesAndRecalculatesThem) {
    cManagedMgr m;
    cTestComponent owner(m.mgr, "owner");
    tLog log;
    cLoggingInterface own(cManager, "Svc", &log);
    auto first = std::make_unique<kcs::cInterfaceDep>(owner, wanted(), &own,
                                                      kcs::cInterfaceDep::saUseFirstBest);
    kovtest::cDebugCapture capture;
    kcs::cInterfaceDep second(owner, wanted(), nullptr, kcs::cInterfaceDep::saUseFirstBest);
    EXPECT_EQ(capture.text().find("cAbstractComponent::addInterfaceDep...") != std::string::npos,
              true);
    ASSERT_EQ(owner.interfaceDeps().size(), 2u);
    EXPECT_EQ(owner.interfaceDeps()[0], first.get());
    EXPECT_EQ(owner.interfaceDeps()[1], &second);

    capture.clearText();
    m.mgr.addComponent(owner, kcs::cComponentAddr());
    ASSERT_TRUE(m.runManagement());
    std::size_t traces = 0;
    for (std::size_t at = capture.text().find("cAbstractComponent::Recalcing deps...");
         at != std::string::npos;
         at = capture.text().find("cAbstractComponent::Recalcing deps...", at + 1))
        ++traces;
    EXPECT_EQ(traces, 2u);

    first.reset();
    ASSERT_EQ(owner.interfaceDeps().size(), 1u);
    EXPECT_EQ(owner.interfaceDeps()[0], &second);
    EXPECT_TRUE(log.empty()) << "destruction neither disconnects nor emits";
    m.mgr.removeAllComponentsNow();
}
