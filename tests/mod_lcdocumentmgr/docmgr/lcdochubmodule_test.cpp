// The component library lcDocHub loaded by path: its versions, the component "DocMgr" with
// the model "DocMgrUI" under the view manager's root, and its slots called by name.
#include "../../support/testpaths.h"
#include "dochubtesthelpers.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"

#include <gtest/gtest.h>

using kovdoc::errorText;
using kovtest::text;

TEST(lcDocHubModuleTest, LoadsDocMgrWithItsModelAndSlots) {
    kovtest::cManualMainQueue queue;
    kovtest::cProgUnitTestApp app;
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(kucs::cString(KOV_LCDOCHUB_MODULE));
    kpi::cAbstractClassLoader& raw = *loader;
    unsigned int major = 9, minor = 9;
    raw.getModuleVersion(major, minor);
    EXPECT_EQ(major * 10 + minor, 1u);
    raw.getModuleKovVersion(major, minor);
    EXPECT_EQ(major * 10 + minor, 20u);
    app.componentMgr().registerClassLoader(loader);
    ksa::cReferenceFrame frame;
    kcs::cAbstractComponent* component = raw.instance(frame, app.componentMgr());
    component->setClassLoader(&raw, "Main");
    app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(component),
                                    app.address());

    EXPECT_EQ(text(component->info().name()), "DocMgr");
    EXPECT_NE(app.dataViewMgr().root().tryFindModel("DocMgrUI", kcs::cComponentAddr()), nullptr);
    // Document model paths "DocMgr.<key>" resolve through the global parameter "DocMgr".
    EXPECT_EQ(app.dataViewMgr().tryFindModel("DocMgr", app.globalKMVArgList(),
                                             kcs::cComponentAddr(0, 0)),
              app.dataViewMgr().root().tryFindModel("DocMgrUI", kcs::cComponentAddr()));
    const kucs::cString key("x");
    ksa::cReferenceFrame args;
    args.addRef(key, false, true);
    piVoid result;
    args.addRef(result, true, false);
    EXPECT_EQ(errorText([&] { component->invokeIndirectSlot("closeDocument", args); }),
              "Document \"x\" does not exist!");

    app.componentMgr().removeComponent(component->address());
    for (unsigned int i = 0; i < 100 && !app.componentMgr().components().empty(); ++i)
        kovtest::cManualMainQueue::process();
}
