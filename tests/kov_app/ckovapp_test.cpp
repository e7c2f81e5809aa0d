// Tests of the application root and the application without a GUI: names from the command
// line, the application as component 1:1, the loop, the module folder and component loading.
#include "../kov_core/pi/worktesthelpers.h"
#include "apptesthelpers.h"
#include "kov_app/ckovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovapp::tByteArray;

std::string str(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

TEST(cKovRootTest, TakesNameAndCommandLineFromTheArguments) {
    struct cCase {
        std::vector<const char*> args;
        const char* name;
        const char* cmdLine;
    };
    const cCase cases[] = {
        {{}, "", ""},
        {{"prog"}, "prog", ""},
        {{"prog", "a b", "c"}, "prog", "a b c "}, // the blank inside "a b" stays unquoted
    };
    kovtest::cManualMainQueue queue;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.cmdLine);
        std::vector<const char*> args = c.args;
        cKovApp app(static_cast<int>(args.size()), args.data());
        EXPECT_EQ(str(app.appName()), c.name);
        EXPECT_EQ(str(app.cmdLine()), c.cmdLine);
        EXPECT_EQ(str(app.info().name()), c.name);
    }
}

TEST(cKovAppTest, IsTheApplicationComponentAtOneOne) {
    kovtest::cManualMainQueue queue;
    {
        cKovApp app;
        kcs::cModuleMgr& mgr = app.componentMgr();
        EXPECT_EQ(app.address(), kcs::cComponentAddr(1, 1));
        EXPECT_EQ(app.deployedBy(), kcs::cComponentAddr(1, 1));
        EXPECT_EQ(&mgr.findComponent(kcs::cComponentAddr(1, 1)), &app);
        EXPECT_EQ(&mgr.app(), &app);
        EXPECT_EQ(&kpi::system().app(), &app);
        EXPECT_EQ(str(app.info().description()), "Application.");
        EXPECT_EQ(&app.coreExtensionMgr(), &kpi::system().coreExtensionMgr);
        EXPECT_EQ(&app.liLocale(), &kpi::system().locale);
        EXPECT_TRUE(kovtest::processUntil(queue.queue(), [&] { return app.announced(); }));

        // Views without a toolkit: the model "App" hangs at the root, forms are refused.
        EXPECT_TRUE(app.supportsDataViewManagement());
        EXPECT_EQ(str(app.appDataModel().name()), "App");
        bool listed = false;
        for (kmva::cDMDataModel* model : app.dataViewMgr().root().lstModels())
            listed = listed || model == &app.appDataModel();
        EXPECT_TRUE(listed);
        EXPECT_TRUE(app.globalKMVArgList().arguments().empty());
        try {
            (void)app.dataViewMgr().formExists("a.xui");
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "cDVAbstractDataViewMgr::formExists - not implemented!");
        }
    }
    EXPECT_THROW((void)kpi::system().app(), kstd::cBugException);
}

TEST(cKovAppTest, PollRunsUntilQuitLater) {
    kovtest::cManualMainQueue queue;
    cKovApp app;
    EXPECT_TRUE(app.poll()) << "no loader, no quit";
    EXPECT_TRUE(app.poll());
    EXPECT_TRUE(app.quitLater(false)) << "quits whatever the argument";
    EXPECT_FALSE(app.poll());
    EXPECT_FALSE(app.poll());
}

TEST(cKovRootTest, ModulePathStaysInsideTheModuleFolder) {
    kovtest::cManualMainQueue queue;
    cKovApp app;
    kucs::cString expected = kpi::cPlatform::applicationsDirectory();
    expected.appendC("/lib/Module.x");
    EXPECT_EQ(app.modulePath("Module.x"), expected);

    const char* const refused[] = {"", "a/b", "/abs", "..", "../x", "a\\b", "x..y"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        try {
            (void)app.modulePath(name);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      std::string("Invalid module name \"") + name +
                          "\": only a file name inside the module folder is allowed!");
        }
    }
}

TEST(cKovRootTest, LoadComponentAddsTheComponentOfTheLibrary) {
    kovtest::cManualMainQueue queue;
    cKovApp app;
    const tByteArray parameters;
    ksa::cReferenceFrame frame;
    frame.addRef(parameters, false, true);
    kcs::cAbstractComponent& component = app.loadComponent(app.modulePath(kovapp::cTestComponent),
                                                           frame, "ctx", kcs::cComponentAddr(1, 1));
    EXPECT_EQ(&app.componentMgr().findComponent(kstd::cAsciiString("ctx")), &component);
    EXPECT_EQ(component.deployedBy(), kcs::cComponentAddr(1, 1));
    EXPECT_NE(component.address(), kcs::cComponentAddr(1, 1));
    EXPECT_FALSE(component.isStatic());
    EXPECT_EQ(str(component.info().name()), kovapp::cTestComponent);

    EXPECT_THROW((void)app.loadComponent(app.modulePath("NoSuchModule"), frame, "x",
                                         kcs::cComponentAddr(1, 1)),
                 kstd::cRuntimeException);
}

} // namespace
