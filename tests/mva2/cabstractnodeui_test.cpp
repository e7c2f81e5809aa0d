// Untyped node behaviour: versions, propagation through a model node and its view nodes,
// transactions, failing observers, reference handling, aspects and features.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "nodeprobe.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tTransaction = kmva::cAbstractNodeUI::cTransaction;
using kovtest::cNodeProbe;
using kovtest::only;
using tLog = std::vector<std::string>;
using tVersions = std::vector<std::uint32_t>;

[[noreturn]] void throwObserverFailure() {
    kucs::cLIMessage message;
    message << "$KNTR$observer failed";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

/// A model node M with the view nodes V, W1 and W2, each with a probe (M's made first, so
/// that it is the first listener of M).
struct cStar {
    tLog log;
    tIntNode m{"Size"};
    cNodeProbe pm{m, "M", log};
    tIntNode v{m};
    tIntNode w1{m};
    tIntNode w2{m};
    cNodeProbe pv{v, "V", log};
    cNodeProbe pw1{w1, "W1", log};
    cNodeProbe pw2{w2, "W2", log};

    [[nodiscard]] tVersions versions() const {
        return {m.contentsVersion(), v.contentsVersion(), w1.contentsVersion(),
                w2.contentsVersion()};
    }
};

} // namespace

TEST(cAbstractNodeUITest, SubmitOnViewTellsModelFirstOthersThenSubmitterLast) {
    cStar star;
    star.v.submit();
    // M's sigModelChanged reaches its own listener and then W1 and W2, M's sigChanged
    // follows, and the submitting view is told last: every node once, at one version.
    EXPECT_EQ(star.log, (tLog{"M model 1", "W1 model 1", "W1 value 1", "W2 model 1", "W2 value 1",
                              "M value 1", "V model 1", "V value 1"}));
    EXPECT_EQ(star.versions(), (tVersions{1, 1, 1, 1}));
    EXPECT_FALSE(star.v.isSubmit());

    star.log.clear();
    star.m.submitProperties();
    EXPECT_EQ(only(star.log, "props"),
              (tLog{"V props 1", "W1 props 1", "W2 props 1", "M props 1"}));
    EXPECT_EQ(only(star.log, "value"), tLog{});
}

TEST(cAbstractNodeUITest, SubmitWithoutListenersRaisesVersionAndReportsSubmitWhileRunning) {
    tIntNode m("Size");
    m.submit();
    EXPECT_EQ(m.contentsVersion(), 1u);
    EXPECT_FALSE(m.isSubmit());

    tLog log;
    cNodeProbe probe(m, "M", log);
    bool duringSubmit = false;
    probe.onValue = [&] { duringSubmit = m.isSubmit() && !m.isSubmitProperties(); };
    m.submit();
    EXPECT_TRUE(duringSubmit);
    EXPECT_EQ(m.contentsVersion(), 2u);
}

TEST(cAbstractNodeUITest, SupplyEmitsExactlyWhenTheVersionDiffers) {
    struct tCase {
        const char* name;
        std::uint32_t start;
        std::uint32_t supplied;
        bool emits;
    };
    const tCase cases[] = {
        {"same version", 5, 5, false},
        {"larger", 5, 6, true},
        {"smaller", 5, 2, true},
        {"wrapped past the top", 0xFFFFFFFFu, 0, true},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        tIntNode m("Size");
        m.supplyValueChange(c.start);
        tLog log;
        cNodeProbe probe(m, "M", log);
        m.supplyValueChange(c.supplied);
        EXPECT_EQ(m.contentsVersion(), c.supplied);
        EXPECT_EQ(only(log, "value").size(), c.emits ? 1u : 0u);
    }
    tIntNode top("Top");
    top.supplyValueChange(0xFFFFFFFFu);
    top.submit();
    EXPECT_EQ(top.contentsVersion(), 0u);
}

TEST(cAbstractNodeUITest, TransactionIsVisibleOnEveryNodeOnlyDuringItsSubmit) {
    cStar star;
    kstd::tSharedObject<tTransaction> transaction(new tTransaction);
    const tTransaction& t = *transaction;
    const tTransaction other;
    std::vector<bool> seen;
    cNodeProbe probe(star.w1, "probe", star.log);
    probe.onValue = [&] {
        seen.push_back(star.w1.isTransaction(t));
        seen.push_back(star.m.isTransaction(t));
        seen.push_back(star.w1.isTransaction(other));
        seen.push_back(!star.v.hasTransaction().expired());
    };
    star.v.submit(kmva::cAbstractNodeUI::tTransactionWatch(transaction));
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(star.w1.isTransaction(t));
    EXPECT_TRUE(star.m.hasTransaction().expired());

    seen.clear();
    star.v.submit();
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false}));

    // A watch whose transaction is gone yields nothing.
    const kmva::cAbstractNodeUI::tTransactionWatch gone(transaction);
    transaction.reset(nullptr);
    seen.clear();
    probe.onValue = [&] { seen.push_back(!star.w1.hasTransaction().expired()); };
    star.v.submit(gone);
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST(cAbstractNodeUITest, FailingObserverRestoresVersionsAndNextChangeReachesEveryone) {
    // The thrower is told after some nodes took the new version (W2) or after all others
    // did (V, the submitter itself).
    struct tCase {
        const char* name;
        const char* thrower;
        tVersions afterFailure; // M, V, W1, W2
    };
    const tCase cases[] = {
        {"other view throws", "W2", {0, 0, 1, 0}},
        {"submitter's observer throws", "V", {1, 0, 1, 1}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        cStar star;
        bool armed = true;
        auto fail = [&] {
            if (armed) {
                armed = false;
                throwObserverFailure();
            }
        };
        (std::string(c.thrower) == "W2" ? star.pw2 : star.pv).onValue = fail;
        EXPECT_THROW(star.v.submit(), kstd::cRuntimeException);
        EXPECT_EQ(star.versions(), c.afterFailure);
        EXPECT_FALSE(star.v.isSubmit());

        // The next real change, from the model or from the view, reaches every node,
        // including those that kept the abandoned version.
        kmva::cAbstractNodeUI* const submitters[] = {&star.m, &star.v};
        for (kmva::cAbstractNodeUI* submitter : submitters) {
            star.log.clear();
            submitter->submit();
            EXPECT_EQ(only(star.log, "value").size(), 4u);
            const std::uint32_t now = star.m.contentsVersion();
            EXPECT_EQ(star.versions(), (tVersions{now, now, now, now}));
        }
    }
}

TEST(cAbstractNodeUITest, ViewNodeTakesNameAndVersionsAndLosesItsModel) {
    tLog log;
    auto m = std::make_unique<tIntNode>("Size");
    m->supplyValueChange(7);
    m->supplyPropertiesChanged(3);
    tIntNode v(*m);
    tIntNode vv(v); // a view of a view references the model node itself
    cNodeProbe probe(v, "V", log);
    EXPECT_EQ(v.name(), "Size");
    EXPECT_EQ(v.contentsVersion(), 7u);
    EXPECT_EQ(v.propertiesVersion(), 3u);
    EXPECT_EQ(v.isView(), m.get());
    EXPECT_EQ(vv.isView(), m.get());
    EXPECT_EQ(&vv.root(), m.get());

    m.reset();
    EXPECT_EQ(log, tLog{"V invalid"});
    EXPECT_EQ(v.isView(), nullptr);
    EXPECT_EQ(vv.isView(), nullptr);
}

TEST(cAbstractNodeUITest, DroppedReferenceHearsNoMoreChanges) {
    tLog log;
    tIntNode m("Size");
    tIntNode v(m);
    cNodeProbe probe(v, "V", log);
    v.setRef(nullptr);
    m.submit();
    m.submitProperties();
    EXPECT_EQ(log, tLog{"V invalid"});

    // A fresh node attached by hand announces the new reference.
    tIntNode fresh;
    cNodeProbe freshProbe(fresh, "F", log);
    fresh.setRef(&m);
    EXPECT_EQ(log.back(), "F valid");
    EXPECT_EQ(fresh.name(), "Size");
}

TEST(cAbstractNodeUITest, ViewDropsDyingModelEvenWhenItsObserverThrows) {
    const kovtest::cDebugCapture capture; // the dying model reports the failure
    tLog log;
    auto m = std::make_unique<tIntNode>("Size");
    tIntNode v(*m);
    cNodeProbe probe(v, "V", log);
    probe.onInvalid = [] { throwObserverFailure(); };
    m.reset();
    EXPECT_EQ(v.isView(), nullptr);
    EXPECT_FALSE(v.isValid());
    EXPECT_TRUE(capture.contains("observer failed"));
}

TEST(cAbstractNodeUITest, AspectsLiveOnTheModelNode) {
    tLog log;
    tIntNode m("Size");
    tIntNode v(m);
    cNodeProbe probe(m, "M", log);
    try {
        static_cast<void>(v.aspects());
        ADD_FAILURE() << "no aspects expected";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Node Size doest not provide aspects!");
    }
    EXPECT_EQ(v.hasAspect("load"), nullptr);

    // Observers of the properties change are told before the aspect is in the list.
    std::vector<unsigned int> listedWhenTold;
    probe.onProps = [&] {
        unsigned int n = 0;
        if (m.hasAspects()) {
            for (const kmva::cAspect& entry : *m.hasAspects()) {
                static_cast<void>(entry);
                ++n;
            }
        }
        listedWhenTold.push_back(n);
    };
    v.addAspect("load", "Loads a file which replaces current contents.");
    v.addAspect("load", "second");
    EXPECT_EQ(listedWhenTold, (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(m.propertiesVersion(), 2u);
    ASSERT_NE(m.hasAspects(), nullptr);
    EXPECT_EQ(m.aspect("load").desc(), "Loads a file which replaces current contents.");
    EXPECT_EQ(v.hasAspects(), m.hasAspects());
    try {
        static_cast<void>(v.aspect("save"));
        ADD_FAILURE() << "missing aspect expected";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Node Size not provides aspect save!");
    }
}

TEST(cAbstractNodeUITest, FeaturesAndDefinitionsBelongToTheirNode) {
    tIntNode m("Size");
    tIntNode v(m);
    EXPECT_EQ(v.hasFeatures(), nullptr);
    kmva::cDMDataModel& features = v.features();
    EXPECT_EQ(features.name(), "features");
    EXPECT_EQ(&m.features(), &features);
    EXPECT_EQ(v.hasFeatures(), &features);

    m.definitions()[kucs::cString(kstd::cAsciiString("unit"), '?')] =
        kucs::cString(kstd::cAsciiString("mm"), '?');
    EXPECT_TRUE(m.definitions()[kucs::cString(kstd::cAsciiString("missing"), '?')].empty());
    EXPECT_EQ(m.definitions().size(), 2u);
}
