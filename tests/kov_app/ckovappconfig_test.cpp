// Tests of the application configuration: the document written and read (binary and XML),
// copies that share the items, and the shipped example configuration.
#include "../support/testpaths.h"
#include "apptesthelpers.h"
#include "kov_app/ckovappconfig.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using kovapp::cBlob;
using kovapp::tByteArray;
using kovapp::textOf;

/// One item as the tests see it.
struct cItemView {
    std::string fileName;
    std::string context;
    cKovAppConfig::LoadableType type;
    bool skip;
    std::string parameter; // the text under label "V", "<none>" without
    std::string settings;
    std::string typeName;
    bool operator==(const cItemView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const cItemView& v) {
    return out << "{" << v.fileName << ", " << v.context << ", type " << v.type << ", skip "
               << v.skip << ", " << v.parameter << ", " << v.settings << ", " << v.typeName << "}";
}

std::string str(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

std::vector<cItemView> viewOf(const cKovAppConfig& config) {
    std::vector<cItemView> views;
    for (unsigned int i = 0; i < config.loadables().size(); ++i) {
        const cKovAppConfig::cLoadableItem& item = *config.loadables()[i];
        views.push_back({str(item.fileName().ascii('?')), str(item.moduleContext()), item.type(),
                         item.skipLoading(), textOf(item.moduleParameter(), "V"),
                         textOf(item.moduleSettings(), "V"), str(item.typeName())});
    }
    return views;
}

tByteArray v(const char* text) { return cBlob().text("V", text).bytes(); }

TEST(cKovAppConfigTest, StoreAndLoadKeepWhatTheDocumentCarries) {
    cKovAppConfig config;
    config.addLoadable("Ext", "unused", v("ext p"), v("lost"), cKovAppConfig::CoreExtension, "");
    config.addLoadable("Comp", "comp", tByteArray(), v("comp s"), cKovAppConfig::Component, "");
    config.addLoadable("Win", "", v("win p"), v("win s"), cKovAppConfig::AppComponent, "DirectUI");
    config.addLoadable("View", "view", tByteArray(), tByteArray(), cKovAppConfig::AppComponent, "");
    config.loadables()[1]->setSkipLoading(true);
    config.setAppConfig(v("app"));
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    config.store(writer);
    tByteArray document;
    writer.swapData(document);

    cKovAppConfig target;
    target.addLoadable("Old", "old", tByteArray(), tByteArray(), cKovAppConfig::Component, "");
    target.setAppConfig(v("old app"));
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(document, 0)};
    target.load(reader);

    using L = cKovAppConfig::LoadableType;
    const std::vector<cItemView> expected = {
        {"Old", "old", L::Component, false, "<none>", "<none>", ""}, // loading appends
        // A core extension keeps neither its context nor its settings.
        {"Ext", "", L::CoreExtension, false, "ext p", "<none>", ""},
        {"Comp", "comp", L::Component, true, "<none>", "comp s", ""},
        {"Win", "", L::AppComponent, false, "win p", "win s", "DirectUI"},
        {"View", "view", L::AppComponent, false, "<none>", "<none>", ""},
    };
    EXPECT_EQ(viewOf(target), expected);
    EXPECT_EQ(textOf(target.appConfig(), "V"), "app");
}

TEST(cKovAppConfigTest, CopiesListTheSameItemsWithoutOwningThem) {
    cKovAppConfig original;
    original.addLoadable("a", "a", tByteArray(), tByteArray(), cKovAppConfig::Component, "");
    original.setAppConfig(v("app"));
    {
        const cKovAppConfig copy(original);
        cKovAppConfig assigned;
        assigned.addLoadable("b", "b", tByteArray(), tByteArray(), cKovAppConfig::Component, "");
        assigned = copy;
        for (const cKovAppConfig* c : {&copy, static_cast<const cKovAppConfig*>(&assigned)}) {
            ASSERT_EQ(c->loadables().size(), 1u);
            EXPECT_EQ(c->loadables()[0], original.loadables()[0]);
            EXPECT_EQ(textOf(c->appConfig(), "V"), "app");
        }
    }
    // The copies are gone; the items are still the original's.
    EXPECT_EQ(viewOf(original)[0].fileName, "a");
    original.clear();
    EXPECT_TRUE(original.loadables().empty());
    EXPECT_TRUE(original.appConfig().empty());
}

/// A reader of the XML-Config extension over text.
kstd::tAutoPtr<ksa::cAbstractDeserializer> xmlReader(const std::string& text, tByteArray& bytes) {
    kovapp::needXmlExtension();
    bytes.append(text.data(), static_cast<unsigned int>(text.size()));
    return kpi::system().coreExtensionMgr.createDeserializer("XML-Config",
                                                             kstd::tConstArrayRef<char>(bytes, 0));
}

TEST(cKovAppConfigTest, ReadsTheXmlDocument) {
    const std::string document = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<Config>
    <Global>
        <Version Type="AsciiString">v9.9</Version>
    </Global>
    <StartUp>
        <Modules>
            <component>
                <FileName Type="UCString">lower</FileName>
                <ModuleContext Type="AsciiString">ignored</ModuleContext>
                <ModuleSettings ContextType="ModuleSpecific">
                    <V Type="UCString">ignored</V>
                </ModuleSettings>
            </component>
            <Component>
                <SkipLoading Type="Bool">true</SkipLoading>
                <FileName Type="UCString">Comp</FileName>
                <ModuleContext Type="AsciiString">comp</ModuleContext>
                <ModuleParameter ContextType="AnyType">
                    <V Type="UCString">p</V>
                </ModuleParameter>
                <ModuleSettings ContextType="ModuleSpecific">
                    <V Type="UCString">s</V>
                </ModuleSettings>
            </Component>
            <AppComponent>
                <FileName Type="UCString">Win</FileName>
                <Type Type="AsciiString">KMVAView</Type>
            </AppComponent>
        </Modules>
    </StartUp>
    <Application ContextType="AppSpecific">
        <V Type="UCString">a</V>
    </Application>
</Config>
)";
    tByteArray bytes;
    kstd::tAutoPtr<ksa::cAbstractDeserializer> reader = xmlReader(document, bytes);
    cKovAppConfig config;
    config.load(*reader);
    using L = cKovAppConfig::LoadableType;
    const std::vector<cItemView> expected = {
        // Any unknown context type, "component" too, reads as a core extension.
        {"lower", "", L::CoreExtension, false, "<none>", "<none>", ""},
        {"Comp", "comp", L::Component, true, "p", "s", ""},
        {"Win", "", L::AppComponent, false, "<none>", "<none>", "KMVAView"},
    };
    EXPECT_EQ(viewOf(config), expected);
    EXPECT_EQ(textOf(config.appConfig(), "V"), "a");

    // A component without a file name stops the reading; what was read stays.
    const std::string broken = R"(<Config>
    <Global><Version Type="AsciiString">v1.0</Version></Global>
    <StartUp><Modules>
        <AppComponent><FileName Type="UCString">First</FileName></AppComponent>
        <Component><ModuleContext Type="AsciiString">c</ModuleContext></Component>
    </Modules></StartUp>
</Config>
)";
    tByteArray brokenBytes;
    kstd::tAutoPtr<ksa::cAbstractDeserializer> brokenReader = xmlReader(broken, brokenBytes);
    cKovAppConfig partial;
    try {
        partial.load(*brokenReader);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Label FileName not found in current context!");
    }
    ASSERT_EQ(partial.loadables().size(), 1u);
    EXPECT_EQ(viewOf(partial)[0].fileName, "First");
}

TEST(cKovAppConfigTest, TheExampleConfigurationNamesItsModules) {
    std::ifstream file(KOV_HOST_EXAMPLE);
    std::stringstream text;
    text << file.rdbuf();
    tByteArray bytes;
    kstd::tAutoPtr<ksa::cAbstractDeserializer> reader = xmlReader(text.str(), bytes);
    cKovAppConfig config;
    config.load(*reader);
    const std::vector<cItemView> items = viewOf(config);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].fileName, "KCENetSockets");
    EXPECT_EQ(items[0].type, cKovAppConfig::CoreExtension);
    EXPECT_EQ(items[1].fileName, "KovDemoEcho");
    EXPECT_EQ(items[2].fileName, "KovDemoTimer");
    EXPECT_EQ(items[2].type, cKovAppConfig::Component);
}

} // namespace
