// The module manager's component-management work: announcing, recalculating, taking out in
// dependency order (also around cycles), failures, nested runs and removeAllComponentsNow.
#include "../debugcapture.h"
#include "componenttesthelpers.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using kovtest::cManagedMgr;
using kovtest::cTestComponent;
using kovtest::tLog;

namespace {

constexpr const char* cMarkTrace = "cModuleMgr: Mark referencing component for removal... (";

/// How often part occurs in text.
unsigned int occurrences(const std::string& text, const std::string& part) {
    unsigned int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

/// A manager with a recorder and components named by the test, owned by the manager.
struct cScene {
    cTestComponent& add(const char* name) {
        auto* c = new cTestComponent(m.mgr, name, &log);
        m.mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(c), kcs::cComponentAddr());
        return *c;
    }
    /// Runs the management work until every listed component is announced and nothing is
    /// planned; clears the log.
    bool announceAll() {
        const bool done = m.until([&] {
            for (kcs::cManagedComponent* record : m.mgr.components()) {
                if (!record->component().announced())
                    return false;
            }
            return !cManagedMgr::managementWork().isStarted();
        });
        log.clear();
        return done;
    }
    /// Processes the queue until an action fails with a runtime exception.
    bool untilFailure() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            try {
                kovtest::cManualMainQueue::process();
            } catch (const kstd::cRuntimeException&) {
                return true;
            }
        }
        return false;
    }

    tLog log; // outlives the manager, whose components log their deletion
    cManagedMgr m;
    kovtest::cMgrRecorder recorder{m.mgr, log};
};

} // namespace

TEST(cManagementWorkTest, AComponentRemovedBeforeTheFirstRunIsNeverAnnounced) {
    cScene s;
    cTestComponent& a = s.add("a");
    a.removeLater();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(s.log, (tLog{"added:a", "removed:a", "deleted:a"}));
    EXPECT_TRUE(s.m.mgr.components().empty());
}

TEST(cManagementWorkTest, TakesOutRequiringComponentsFirst) {
    // A requires B and B is marked. Per run: the log and the number of trace lines.
    struct cCase {
        const char* what;
        bool requiringFirst;
        std::vector<tLog> logs;
        std::vector<unsigned int> traces;
    };
    const cCase cases[] = {
        {"A listed before B",
         true,
         {{}, {"removed:A", "deleted:A"}, {"removed:B", "deleted:B"}},
         {1, 1, 0}},
        {"A listed after B",
         false,
         {{"removed:A", "deleted:A"}, {"removed:B", "deleted:B"}},
         {1, 0}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cScene s;
        cTestComponent* a = nullptr;
        cTestComponent* b = nullptr;
        if (c.requiringFirst) {
            a = &s.add("A");
            b = &s.add("B");
        } else {
            b = &s.add("B");
            a = &s.add("A");
        }
        a->addLocalRequiredComponent(b);
        ASSERT_TRUE(s.announceAll());
        const std::string expectedTrace =
            cMarkTrace + std::string(a->location().toString().c_str()) + ")";
        b->removeLater();
        for (std::size_t run = 0; run < c.logs.size(); ++run) {
            SCOPED_TRACE("run " + std::to_string(run + 1));
            s.log.clear();
            kovtest::cDebugCapture capture;
            ASSERT_TRUE(s.m.runManagement());
            EXPECT_EQ(s.log, c.logs[run]);
            EXPECT_EQ(occurrences(capture.text(), cMarkTrace), c.traces[run]);
            EXPECT_EQ(occurrences(capture.text(), expectedTrace), c.traces[run]);
        }
        EXPECT_TRUE(s.m.mgr.components().empty());
        EXPECT_FALSE(cManagedMgr::managementWork().isStarted()) << "no further run planned";
    }
}

TEST(cManagementWorkTest, RemovesComponentsThatRequireEachOtherInACycle) {
    cScene s;
    cTestComponent& a = s.add("a");
    cTestComponent& b = s.add("b");
    cTestComponent& c = s.add("c");
    cTestComponent& self = s.add("self");
    a.addLocalRequiredComponent(&b);
    b.addLocalRequiredComponent(&a);
    c.addLocalRequiredComponent(&a); // c is free of references: it goes first
    self.addLocalRequiredComponent(&self);
    ASSERT_TRUE(s.announceAll());

    b.removeLater();
    self.removeLater();
    // The work stops planning itself once the list is empty.
    ASSERT_TRUE(s.m.until([&] {
        return s.m.mgr.components().empty() && !cManagedMgr::managementWork().isStarted();
    }));
    EXPECT_EQ(s.log, (tLog{"removed:c", "deleted:c", "removed:a", "removed:b", "removed:self",
                           "deleted:a", "deleted:b", "deleted:self"}));
}

TEST(cManagementWorkTest, RemoveAllComponentsNowEmitsNothingAndAlwaysReturns) {
    cScene s;
    s.m.mgr.removeAllComponentsNow(); // empty: returns at once
    cTestComponent& a = s.add("a");
    cTestComponent& b = s.add("b");
    cTestComponent& c = s.add("c");
    ASSERT_TRUE(s.announceAll());
    a.addLocalRequiredComponent(&b);
    b.addLocalRequiredComponent(&a);
    b.addLocalRequiredComponent(&c);
    s.m.mgr.removeAllComponentsNow();
    EXPECT_TRUE(s.m.mgr.components().empty());
    EXPECT_EQ(s.log, (tLog{"deleted:a", "deleted:b", "deleted:c"}))
        << "no signal; the cycle goes in list order, c (required by b) with it";
}

TEST(cManagementWorkTest, RecalculatesDependenciesOfAnnouncedComponents) {
    cScene s;
    cTestComponent& a = s.add("a");
    cTestComponent& b = s.add("b");
    a.modifyInterfaceDep();
    a.addLocalRequiredComponent(&b);
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(s.log, (tLog{"added:a", "added:b", "registered:a", "notified:a", "recalculated:1:2",
                           "depsModified", "registered:b", "notified:b"}));

    // The flags are cleared: a run without changes emits nothing.
    s.log.clear();
    s.m.mgr.handleComponentIterationLater();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_TRUE(s.log.empty());
}

TEST(cManagementWorkTest, AFailingAnnouncementMarksTheComponentForRemoval) {
    cScene s;
    cTestComponent& a = s.add("a");
    s.recorder.onRegistered = [](kcs::cAbstractComponent&) {
        kucs::cLIMessage message;
        message << "$KNTR$refused";
        throw kstd::cRuntimeException(message, nullptr, 0);
    };
    ASSERT_TRUE(s.untilFailure());
    EXPECT_TRUE(a.toRemove());
    EXPECT_FALSE(a.announced());
    s.recorder.onRegistered = nullptr;
    ASSERT_TRUE(s.m.until([&] { return s.m.mgr.components().empty(); }));
    EXPECT_EQ(s.log, (tLog{"added:a", "registered:a", "removed:a", "deleted:a"}));
}

TEST(cManagementWorkTest, ANestedRunOnlyPlansItselfAgain) {
    cScene s;
    s.add("a");
    cTestComponent& b = s.add("b");
    unsigned int runsInside = 0;
    bool bAnnouncedInside = false;
    s.recorder.onRegistered = [&](kcs::cAbstractComponent& c) {
        if (kovtest::nameOf(c) != "a")
            return;
        const unsigned int target = s.m.runs.calls + 1;
        s.m.mgr.handleComponentIterationLater();
        // A nested loop of the queue inside the running pass.
        EXPECT_TRUE(s.m.until([&] { return s.m.runs.calls >= target; }));
        runsInside = s.m.runs.calls;
        bAnnouncedInside = b.announced();
    };
    ASSERT_TRUE(s.m.until([&] { return b.announced(); }));
    EXPECT_EQ(runsInside, 1u);
    EXPECT_FALSE(bAnnouncedInside);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "registered:b"), 1);
    EXPECT_TRUE(s.m.runManagement()) << "the refused run comes back";
}

TEST(cManagementWorkTest, RemoveAllComponentsNowIsRefusedInsideARunningPass) {
    cScene s;
    cTestComponent& a = s.add("a");
    bool refused = false;
    s.recorder.onRegistered = [&](kcs::cAbstractComponent&) {
        // The running walk holds positions in the list it would empty.
        try {
            s.m.mgr.removeAllComponentsNow();
        } catch (const kstd::cBugException&) {
            refused = true;
        }
    };
    ASSERT_TRUE(s.m.until([&] { return a.announced(); }));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(s.m.mgr.components().empty());
}

TEST(cManagementWorkTest, RemoveAllComponentsNowDeletesRequiringComponentsFirstThenCycles) {
    // b requires a, d requires c, f and g require each other and h requires g: the first
    // pass takes out what nothing requires (b, d, h) in list order, the second a and c;
    // then only the cycle is left, which goes in list order.
    cScene s;
    cTestComponent& a = s.add("a");
    cTestComponent& b = s.add("b");
    cTestComponent& c = s.add("c");
    cTestComponent& d = s.add("d");
    cTestComponent& f = s.add("f");
    cTestComponent& g = s.add("g");
    cTestComponent& h = s.add("h");
    b.addLocalRequiredComponent(&a);
    d.addLocalRequiredComponent(&c);
    f.addLocalRequiredComponent(&g);
    g.addLocalRequiredComponent(&f);
    h.addLocalRequiredComponent(&g);
    ASSERT_TRUE(s.announceAll());
    s.m.mgr.removeAllComponentsNow();
    EXPECT_EQ(s.log, (tLog{"deleted:b", "deleted:d", "deleted:h", "deleted:a", "deleted:c",
                           "deleted:f", "deleted:g"}));
}

TEST(cManagementWorkTest, ARunVisitsChangesFurtherDownTheListAndLeavesTheRestToTheNext) {
    // Inside the run that takes b out, a (before b) and c (after b) change their interface
    // dependencies: c is recalculated in the same run, a only in the next one.
    cScene s;
    cTestComponent& a = s.add("a");
    cTestComponent& b = s.add("b");
    cTestComponent& c = s.add("c");
    ASSERT_TRUE(s.announceAll());
    s.recorder.onRemoved = [&](kcs::cAbstractComponent&) {
        a.modifyInterfaceDep();
        c.modifyInterfaceDep();
    };
    b.removeLater();
    ASSERT_TRUE(s.m.runManagement());
    const std::string recalculatedA = "recalculated:" + std::string(a.address().toString().c_str());
    const std::string recalculatedC = "recalculated:" + std::string(c.address().toString().c_str());
    EXPECT_EQ(s.log, (tLog{"removed:b", recalculatedC, "deleted:b"}));
    s.log.clear();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(s.log, (tLog{recalculatedA}));
    s.recorder.onRemoved = nullptr;
    s.m.mgr.removeAllComponentsNow();
}

TEST(cManagementWorkTest, AComponentOfAnotherManagerIsManagedLikeTheOthers) {
    // Made with another manager, it reports its changes there (which plans nothing here);
    // the next run here still handles them, takes it out and counts its requirements.
    cScene s;
    kcs::cModuleMgr other(kpi::system().coreExtensionMgr);
    cTestComponent& a = s.add("a");
    auto* stranger = new cTestComponent(other, "stranger", &s.log);
    s.m.mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(stranger), kcs::cComponentAddr());
    ASSERT_TRUE(s.announceAll());
    stranger->addLocalRequiredComponent(&a);
    kstd::tList<kcs::cAbstractComponent*> referencing;
    s.m.mgr.componentsReferencedBy(a, referencing);
    std::vector<kcs::cAbstractComponent*> found;
    for (kcs::cAbstractComponent* r : referencing)
        found.push_back(r);
    EXPECT_EQ(found, (std::vector<kcs::cAbstractComponent*>{stranger}));
    s.m.mgr.handleComponentIterationLater();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(s.log, (tLog{"depsModified"}));
    s.log.clear();
    // Marked while a is visited, the stranger goes further down in the same walk; a goes
    // in a run planned here.
    a.removeLater();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(s.log, (tLog{"removed:stranger", "deleted:stranger"}));
    s.m.mgr.handleComponentIterationLater();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(s.log, (tLog{"removed:stranger", "deleted:stranger", "removed:a", "deleted:a"}));
}

TEST(cManagementWorkTest, AComponentMarkedWhileACycleIsBrokenGoesWithTheCycle) {
    // e and f require each other; when e is reported removed, a slot marks g (after them):
    // the walk that breaks the cycle takes g out too.
    cScene s;
    cTestComponent& e = s.add("e");
    cTestComponent& f = s.add("f");
    cTestComponent& g = s.add("g");
    e.addLocalRequiredComponent(&f);
    f.addLocalRequiredComponent(&e);
    ASSERT_TRUE(s.announceAll());
    s.recorder.onRemoved = [&](kcs::cAbstractComponent& c) {
        if (&c == &e)
            g.removeLater();
    };
    e.removeLater();
    ASSERT_TRUE(s.m.runManagement());
    EXPECT_EQ(s.log,
              (tLog{"removed:e", "removed:f", "removed:g", "deleted:e", "deleted:f", "deleted:g"}));
    EXPECT_TRUE(s.m.mgr.components().empty());
}
