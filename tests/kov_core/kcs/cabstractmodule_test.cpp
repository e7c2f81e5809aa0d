// The module bases: the class-loader reference a module holds, and the default answers of
// components and plug-ins.
#include "../exceptiontext.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractmodule.h"
#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

/// A loader without a library; only its count is used.
class cCountingLoader : public kpi::cAbstractClassLoader {
public:
    cCountingLoader() : kpi::cAbstractClassLoader(kucs::cString("none")) {}
    kcs::cAbstractComponent* instance(ksa::cReferenceFrame&, kcs::cModuleMgr&) override {
        return nullptr;
    }
    kcs::cAbstractPlugIn* instance(ksa::cReferenceFrame&) override { return nullptr; }
    void getModuleVersion(unsigned int&, unsigned int&) const override {}
    void getModuleKovVersion(unsigned int&, unsigned int&) const override {}
};

class cNamedPlugIn : public kcs::cAbstractPlugIn {
public:
    explicit cNamedPlugIn(ksa::cReferenceFrame& frame) : kcs::cAbstractPlugIn(frame) {
        moduleInfo().setName("Hex\xE4View");
    }
};

class cComponent : public kcs::cAbstractComponent {
public:
    explicit cComponent(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
};

} // namespace

TEST(cAbstractModuleTest, HoldsTheLoadersReferenceUntilDestroyed) {
    cCountingLoader loader;
    ksa::cReferenceFrame frame;
    auto plugIn = std::make_unique<cNamedPlugIn>(frame);
    EXPECT_TRUE(plugIn->isStatic());
    EXPECT_EQ(plugIn->classLoader(), nullptr);

    loader.incRef(); // as instance() does for the object it hands out
    plugIn->setClassLoader(&loader, "context");
    EXPECT_FALSE(plugIn->isStatic());
    EXPECT_EQ(plugIn->classLoader(), &loader);
    EXPECT_EQ(plugIn->info().context(), "context");
    EXPECT_EQ(loader.numReferences(), 1u) << "no further reference is taken";
    plugIn.reset();
    EXPECT_TRUE(loader.isUnused());

    // A static module gives nothing back.
    loader.incRef();
    std::make_unique<cNamedPlugIn>(frame).reset();
    EXPECT_EQ(loader.numReferences(), 1u);
}

TEST(cAbstractModuleTest, KindsAndDefaultAnswers) {
    kce::cCoreExtensionMgr extensions;
    kcs::cModuleMgr mgr(extensions);
    const cComponent component(mgr);
    EXPECT_TRUE(component.isComponent());
    EXPECT_FALSE(component.isPlugIn());
    EXPECT_EQ(&component.moduleMgr(), &mgr);

    ksa::cReferenceFrame frame;
    const cNamedPlugIn plugIn(frame);
    EXPECT_TRUE(plugIn.isPlugIn());
    EXPECT_FALSE(plugIn.isComponent());
    EXPECT_EQ(plugIn.pluginTypeName(), "none");
    EXPECT_FALSE(plugIn.isCoreExtension());
    try {
        (void)plugIn.coreExtension();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(e.typeName(), "cRuntimeException");
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Module (\"Hex?View\") does not provide core extension functionality.");
    }
}
