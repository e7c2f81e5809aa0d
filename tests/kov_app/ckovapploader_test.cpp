// Tests of the start-up loader: the counted steps and their progress, waiting for
// announcements with its timeout, failed steps with retry and skip, application components
// from the host, the application's own settings, core extensions and patchConfig.
#include "../kov_core/io/iotesthelpers.h"
#include "apptesthelpers.h"
#include "kov_app/ckovapp.h"
#include "kov_app/ckovappconfigexception.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kcs/cnosuchmoduleexception.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/cruntimeexception.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kovapp::cBlob;
using kovapp::cComponentState;
using kovapp::cStep;
using kovapp::tByteArray;
using S = cKovAppLoader::State;

const std::string cModule = kovapp::cTestComponent;

/// An application on the hand-driven main queue, a configuration to fill and the log of the
/// loader made from it.
class cKovAppLoaderTest : public ::testing::Test {
protected:
    void addComponent(const char* context, const tByteArray& parameters, const char* value) {
        const tByteArray settings = value ? cBlob().text("Value", value).bytes() : tByteArray();
        config.addLoadable(kovapp::cTestComponent, context, parameters, settings,
                           cKovAppConfig::Component, "");
    }
    cKovAppLoader& makeLoader() {
        loader = std::make_unique<cKovAppLoader>(app, config);
        log.watch(*loader);
        return *loader;
    }
    cComponentState stateOf(const char* context) {
        return kovapp::stateOf(app.componentMgr().findComponent(kstd::cAsciiString(context)));
    }

    kovtest::cManualMainQueue queue;
    cKovApp app;
    cKovAppConfig config;
    kovapp::cProgressLog log;
    std::unique_ptr<cKovAppLoader> loader;
};

TEST_F(cKovAppLoaderTest, TwoComponentsReportEveryStepAndEndAt100) {
    addComponent("one", tByteArray(), "1");
    addComponent("two", tByteArray(), "2");
    cKovAppLoader& l = makeLoader();
    EXPECT_EQ(l.totalSteps(), 8u);
    EXPECT_TRUE(l.poll());
    EXPECT_EQ(l.progress(), 12u) << "1 x 100 / 8";
    ASSERT_TRUE(kovapp::finish(l));
    const std::vector<cStep> expected = {
        {S::LoadingModules, 0, cModule},
        {S::LoadingModules, 12, cModule},
        {S::ConfiguringApplication, 25, "application"},
        {S::ConfiguringModules, 37, cModule},
        {S::ConfiguringModules, 50, cModule},
        {S::ApplyingSettings, 62, cModule},
        {S::ApplyingSettings, 75, cModule},
        {S::Finished, 100, cModule},
    };
    EXPECT_EQ(log.steps, expected);
    EXPECT_EQ(l.doneSteps(), l.totalSteps());
    EXPECT_EQ(stateOf("one"), (cComponentState{"1", 1, 1}));
    EXPECT_EQ(stateOf("two"), (cComponentState{"2", 1, 1}));

    EXPECT_FALSE(l.poll()) << "finished for good";
    EXPECT_EQ(log.steps.size(), expected.size() + 1);
    EXPECT_EQ(log.steps.back(), (cStep{S::Finished, 100, cModule}));
}

TEST_F(cKovAppLoaderTest, AConfigurationWithoutItemsTakesTwoSteps) {
    cKovAppLoader& l = makeLoader();
    unsigned int polls = 0;
    while (l.poll() && polls < 10)
        ++polls;
    EXPECT_EQ(polls, 4u) << "0 to 1, state 1, 2 to 3, end of 3";
    EXPECT_EQ(log.steps, (std::vector<cStep>{{S::ConfiguringApplication, 0, "application"},
                                             {S::Finished, 100, "application"}}));
    EXPECT_EQ(l.doneSteps(), 2u);
}

TEST_F(cKovAppLoaderTest, ASilentComponentFailsTheStepAfterTheAnnounceTimeout) {
    const tByteArray silent = cBlob().flag("Announce", false).bytes();
    addComponent("nosettings", silent, nullptr);
    addComponent("silent", silent, "x");
    cKovAppLoader& l = makeLoader();
    std::uint64_t now = 0;
    l.setClock([&] { return now; });
    l.setAnnounceTimeout(5000);

    // Loaded both, configured the application, passed over the component without settings:
    // now it waits on the silent one without counting.
    EXPECT_FALSE(kovapp::finish(l, 50));
    EXPECT_EQ(l.state(), S::ConfiguringModules);
    EXPECT_EQ(l.doneSteps(), 4u);
    const auto expectNotAnnounced = [&] {
        try {
            l.poll();
            ADD_FAILURE() << "no exception";
        } catch (const cKovAppConfigException& e) {
            EXPECT_EQ(e.operation(), cKovAppConfigException::Configuring);
            EXPECT_EQ(kovapp::chainOf(e),
                      (std::vector<std::string>{"Unable to configure module " + cModule + "!",
                                                "Component " + cModule +
                                                    " did not announce itself within 5000 ms!"}));
        }
        EXPECT_TRUE(l.isError());
        EXPECT_TRUE(log.steps.back().error);
        EXPECT_EQ(l.currentItem(), l.items()[1]) << "the silent item";
        EXPECT_EQ(l.doneSteps(), 4u);
        const size_t emitted = log.steps.size();
        EXPECT_TRUE(l.poll()) << "does nothing while in error";
        EXPECT_EQ(log.steps.size(), emitted);
    };
    now = 4999;
    EXPECT_TRUE(l.poll()) << "within the timeout";
    now = 5000;
    expectNotAnnounced();

    l.retryOperation();
    now = 9000;
    EXPECT_TRUE(l.poll()) << "a retry waits anew";
    now = 13999;
    EXPECT_TRUE(l.poll());
    now = 14000;
    expectNotAnnounced();

    l.skipOperation();
    ASSERT_TRUE(kovapp::finish(l));
    EXPECT_EQ(l.currentItem(), nullptr) << "finished";
    EXPECT_EQ(l.doneSteps(), l.totalSteps());
    EXPECT_EQ(stateOf("silent"), (cComponentState{"", 0, 1})) << "no settings, still applied";
}

TEST_F(cKovAppLoaderTest, FailedStepsWaitForRetryOrSkip) {
    struct cCase {
        const char* name;
        std::function<void(cKovAppConfig&)> setup;
        std::vector<std::string> chain;              // texts of the failure and its causes; "*" any
        bool wrapped;                                // a cKovAppConfigException ...
        cKovAppConfigException::Operation operation; // ... of this operation
        bool retryHeals;
    };
    const tByteArray none;
    const cCase cases[] = {
        {"missing library",
         [&](cKovAppConfig& c) {
             c.addLoadable("NoSuchModule", "x", none, none, cKovAppConfig::Component, "");
         },
         {"Unable to load module NoSuchModule!", "*", "*"},
         true,
         cKovAppConfigException::Loading,
         false},
        {"name outside the module folder",
         [&](cKovAppConfig& c) {
             c.addLoadable("../KovAppTestComponent", "x", none, none, cKovAppConfig::Component, "");
         },
         {"Unable to load module ../KovAppTestComponent!",
          "Invalid module name \"../KovAppTestComponent\": only a file name inside the module "
          "folder is allowed!"},
         true,
         cKovAppConfigException::Loading,
         false},
        {"name longer than the system takes",
         [&](cKovAppConfig& c) {
             c.addLoadable(std::string(300, 'n').c_str(), "x", none, none, cKovAppConfig::Component,
                           "");
         },
         {"Unable to load module " + std::string(300, 'n') + "!", "*",
          "Operating system returned error: (36): \"File name too long: a name of 306 bytes, "
          "at most 255\"!"},
         true,
         cKovAppConfigException::Loading,
         false},
        {"settings fail once",
         [&](cKovAppConfig& c) {
             c.addLoadable(kovapp::cTestComponent, "x", cBlob().number("FailSettings", 1).bytes(),
                           cBlob().text("Value", "v").bytes(), cKovAppConfig::Component, "");
         },
         {"Unable to configure module KovAppTestComponent!", "loadSettings failed as asked"},
         true,
         cKovAppConfigException::Configuring,
         true},
        {"apply fails once (not wrapped)",
         [&](cKovAppConfig& c) {
             c.addLoadable(kovapp::cTestComponent, "x", cBlob().number("FailApply", 1).bytes(),
                           none, cKovAppConfig::Component, "");
         },
         {"applySettings failed as asked"},
         false,
         cKovAppConfigException::Loading,
         true},
        {"application component nobody creates",
         [&](cKovAppConfig& c) {
             c.addLoadable("Window", "", none, none, cKovAppConfig::AppComponent, "DirectUI");
         },
         {"Call of an unconnected signal"},
         false,
         cKovAppConfigException::Loading,
         false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        config.clear();
        c.setup(config);
        cKovAppLoader& l = makeLoader();
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            const unsigned int before = l.doneSteps();
            try {
                if (kovapp::finish(l))
                    break; // healed by the retry
                ADD_FAILURE() << "neither finished nor failed";
            } catch (const kstd::cAbstractException& e) {
                ASSERT_FALSE(attempt == 1 && c.retryHeals) << "the retry did not heal";
                std::vector<std::string> chain = kovapp::chainOf(e);
                ASSERT_EQ(chain.size(), c.chain.size());
                for (size_t i = 0; i < chain.size(); ++i) {
                    if (c.chain[i] != "*") {
                        EXPECT_EQ(chain[i], c.chain[i]);
                    }
                }
                const auto* wrapped = dynamic_cast<const cKovAppConfigException*>(&e);
                EXPECT_EQ(wrapped != nullptr, c.wrapped);
                if (wrapped) {
                    EXPECT_EQ(wrapped->operation(), c.operation);
                    EXPECT_EQ(*wrapped->dialog(), kucs::cString("AppConfigError.dlg"));
                }
            }
            EXPECT_TRUE(l.isError());
            EXPECT_TRUE(log.steps.back().error);
            EXPECT_EQ(l.currentItem(), l.items()[0]) << "the failed item";
            EXPECT_GE(l.doneSteps(), before);
            EXPECT_LT(l.doneSteps(), l.totalSteps());
            l.retryOperation();
        }
        if (!c.retryHeals) {
            // Still failing: pass over the step.
            EXPECT_THROW(kovapp::finish(l), kstd::cAbstractException);
            l.skipOperation();
            ASSERT_TRUE(kovapp::finish(l));
        }
        EXPECT_EQ(l.doneSteps(), l.totalSteps());
        EXPECT_EQ(log.steps.back(), (cStep{S::Finished, 100, log.steps.back().module}));
    }
}

/// A component the host makes for an application-component item.
class cHostComponent : public kcs::cAbstractComponent {
public:
    using kcs::cAbstractComponent::cAbstractComponent;
    void loadSettings(ksa::cAbstractDeserializer& d) override {
        if (d.tryFindLabel("Value"))
            d.load(value);
    }
    void applySettings() override { ++applies; }

    kucs::cString value;
    unsigned int applies = 0;
};

/// The host's side of sigCreateAppComponent.
class cHost : public krmi::cConnectable {
public:
    explicit cHost(kcs::cModuleMgr& mgr) : mMgr(mgr) {}
    kcs::cComponentAddr sltCreate(const cKovAppConfig::cLoadableItem& item) {
        typeName = std::string(item.typeName().c_str(), item.typeName().length());
        created = new cHostComponent(mMgr);
        return mMgr
            .addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(created),
                          kcs::cComponentAddr(1, 1))
            .address();
    }

    std::string typeName;
    cHostComponent* created = nullptr;

private:
    kcs::cModuleMgr& mMgr;
};

TEST_F(cKovAppLoaderTest, TheHostCreatesApplicationComponents) {
    config.addLoadable("Window", "", tByteArray(), cBlob().text("Value", "w").bytes(),
                       cKovAppConfig::AppComponent, "DirectUI");
    cKovAppLoader& l = makeLoader();
    cHost host(app.componentMgr());
    l.sigCreateAppComponent.connect(krmi::slotCall(host, &cHost::sltCreate), 1);
    ASSERT_TRUE(kovapp::finish(l));
    EXPECT_EQ(host.typeName, "DirectUI");
    ASSERT_NE(host.created, nullptr);
    EXPECT_TRUE(host.created->announced()) << "settings only after the announcement";
    EXPECT_EQ(host.created->value, kucs::cString("w"));
    EXPECT_EQ(host.created->applies, 1u);
    EXPECT_EQ(l.items()[0]->address(), host.created->address());
}

/// An application that records its own settings and fails on demand.
class cRecordingApp : public cKovApp {
public:
    void loadSettings(ksa::cAbstractDeserializer& d) override {
        if (failLoads > 0) {
            --failLoads;
            throw kstd::cRuntimeException(kucs::cLIMessage("$KNTR$app load failed"), nullptr, 0);
        }
        if (d.tryFindLabel("Value"))
            d.load(value);
    }
    void applySettings() override {
        ++applies;
        if (failApplies > 0) {
            --failApplies;
            throw kstd::cRuntimeException(kucs::cLIMessage("$KNTR$app apply failed"), nullptr, 0);
        }
    }

    kucs::cString value;
    unsigned int applies = 0;
    unsigned int failLoads = 0;
    unsigned int failApplies = 0;
};

TEST(cKovAppLoaderAppTest, TheApplicationIsConfiguredFirstAndAppliedLast) {
    kovtest::cManualMainQueue queue;
    struct cCase {
        const char* name;
        unsigned int failLoads;
        unsigned int failApplies;
        bool skip;
        const char* value; // what the application got
        unsigned int applies;
    };
    const cCase cases[] = {
        {"no failure", 0, 0, false, "app", 1},
        {"configuring skipped: applied all the same", 1, 0, true, "", 1},
        // Retrying the last step applies the application again, never the items.
        {"applying retried", 0, 1, false, "app", 2},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cRecordingApp app;
        app.failLoads = c.failLoads;
        app.failApplies = c.failApplies;
        cKovAppConfig config;
        config.addLoadable(kovapp::cTestComponent, "one", tByteArray(), tByteArray(),
                           cKovAppConfig::Component, "");
        config.setAppConfig(cBlob().text("Value", "app").bytes());
        cKovAppLoader l(app, config);
        try {
            ASSERT_TRUE(kovapp::finish(l));
            EXPECT_EQ(c.failLoads + c.failApplies, 0u);
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(l.state(), c.failLoads ? S::ConfiguringApplication : S::ApplyingSettings);
            EXPECT_EQ(l.currentItem(), nullptr) << "the application's own step";
            if (c.skip)
                l.skipOperation();
            else
                l.retryOperation();
            ASSERT_TRUE(kovapp::finish(l));
        }
        EXPECT_EQ(app.value, kucs::cString(c.value));
        EXPECT_EQ(app.applies, c.applies);
        EXPECT_EQ(kovapp::stateOf(app.componentMgr().findComponent(kstd::cAsciiString("one"))),
                  (cComponentState{"", 0, 1}));
        EXPECT_EQ(l.doneSteps(), l.totalSteps());
    }
}

TEST_F(cKovAppLoaderTest, PatchConfigTakesTheSettingsOfTheRunningComponents) {
    config.addLoadable("KCENetSockets", "", tByteArray(), cBlob().text("Value", "ext").bytes(),
                       cKovAppConfig::CoreExtension, "");
    addComponent("one", tByteArray(), "1");
    addComponent("skipped", tByteArray(), "old");
    config.loadables()[2]->setSkipLoading(true);
    config.setAppConfig(cBlob().text("Value", "app").bytes());
    cKovAppLoader& l = makeLoader();
    ASSERT_TRUE(kovapp::finish(l));
    EXPECT_FALSE(l.items()[0]->address().valid()) << "core extensions have no address";
    EXPECT_NE(kpi::system().coreExtensionMgr.hasExtension("ipv4"), nullptr);

    // The core extension is passed over: it is no component to ask (its empty context
    // would name the application).
    config.patchConfig(app);
    EXPECT_EQ(kovapp::textOf(config.loadables()[0]->moduleSettings(), "Value"), "ext");
    EXPECT_EQ(kovapp::stateIn(config.loadables()[1]->moduleSettings()),
              (cComponentState{"1", 1, 1}));
    EXPECT_EQ(kovapp::textOf(config.loadables()[2]->moduleSettings(), "Value"), "old");
    EXPECT_TRUE(config.appConfig().empty()) << "the application stores no settings";

    // A component that is not running stops the walk; the items before keep their patch.
    config.addLoadable(kovapp::cTestComponent, "absent", tByteArray(), tByteArray(),
                       cKovAppConfig::Component, "");
    config.loadables()[1]->setModuleSettings(tByteArray());
    EXPECT_THROW(config.patchConfig(app), kcs::cNoSuchModuleException);
    EXPECT_EQ(kovapp::stateIn(config.loadables()[1]->moduleSettings()),
              (cComponentState{"1", 1, 1}));
}

TEST_F(cKovAppLoaderTest, LoadFromFileStartsALoaderOnTheXmlDocument) {
    kovapp::needXmlExtension();
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("app.xml"), R"(<AppConfig>
    <Global><Version Type="AsciiString">v1.0</Version></Global>
    <StartUp><Modules>
        <Component>
            <FileName Type="UCString">KovAppTestComponent</FileName>
            <ModuleContext Type="AsciiString">one</ModuleContext>
            <ModuleSettings ContextType="ModuleSpecific"><Value Type="UCString">from xml</Value></ModuleSettings>
        </Component>
    </Modules></StartUp>
    <Application ContextType="AppSpecific"></Application>
</AppConfig>
)");
    app.loadFromFile(dir.str("app.xml"));
    cKovAppLoader* const first = app.loader();
    ASSERT_NE(first, nullptr);
    EXPECT_THROW(app.loadFromFile(dir.str("missing.xml")), kstd::cAbstractException);
    EXPECT_EQ(app.loader(), first) << "a failed read keeps the loader";

    for (unsigned int i = 0; i < 1000 && app.loader() != nullptr; ++i) {
        ASSERT_TRUE(app.poll());
        kovtest::cManualMainQueue::process();
    }
    EXPECT_EQ(app.loader(), nullptr) << "deleted once finished";
    EXPECT_EQ(stateOf("one"), (cComponentState{"from xml", 1, 1}));
    EXPECT_TRUE(app.poll());
}

} // namespace
