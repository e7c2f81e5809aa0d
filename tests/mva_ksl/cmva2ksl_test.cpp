// Tests of the model/view script binding core and its binding: the global functions that
// scripts call, the model stack they drive and the form parameters of undefined names.
#include "../kov_core/exceptiontext.h"
#include "../kov_sl/kslscripttest.h"
#include "../mva2/mvatestapp.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvcursor.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"
#include "mvakslscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kmva::cDMDataModel;
using kmva::cDVCursor;

/// A data-view manager that records the cursor shapes asked of it.
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr) : cDVAbstractDataViewMgr(mgr) {}
    void setCursorShape(const cDVCursor& cursor) override { shapes.push_back(cursor.shape()); }

    std::vector<cDVCursor::Shape> shapes;
};

/// The core's scripts on a recording data-view manager.
using cMVA2KSLTest = kovtest::tMVAKSLScriptTest<cRecordingViewMgr>;

TEST(cMVA2KSLBindingTest, CoreExistsOnlyWhileBound) {
    kovtest::cMVAEnvironment env;
    cRecordingViewMgr viewMgr(env.mgr);
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    cDMDataModel root("R");
    cMVA2KSLBinding binding(viewMgr, locale, args, root);
    const auto expectUnbound = [&binding] {
        try {
            (void)binding.mva2ksl();
            ADD_FAILURE() << "mva2ksl() did not throw";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "mva2ksl() not valid until bind() has been called.");
        }
        try {
            (void)binding.uiSearchPaths();
            ADD_FAILURE() << "uiSearchPaths() did not throw";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "searchPath() not valid until bind() has been called.");
        }
    };
    expectUnbound();

    ksl::cInterpreter first;
    binding.bind(first);
    EXPECT_EQ(&binding.mva2ksl().interpreter(), &first);
    EXPECT_EQ(&binding.uiSearchPaths(), &binding.mva2ksl().uiSearchPaths());
    binding.uiSearchPaths().addPath(kucs::cString("/tmp"));
    EXPECT_EQ(binding.uiSearchPaths().size(), 1u);

    ksl::cInterpreter second;
    binding.bind(second);
    EXPECT_EQ(&binding.mva2ksl().interpreter(), &second);
    EXPECT_EQ(binding.uiSearchPaths().size(), 0u);

    binding.unbind();
    expectUnbound();
}

TEST_F(cMVA2KSLTest, NewModelCreatesUnderRootOrSelectsASubModel) {
    EXPECT_EQ(&core().currentScriptModel(), &root);
    run("newModel(\"A\");");
    cDMDataModel* const a = root.tryFindModel("A", kcs::cComponentAddr(0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(&core().currentScriptModel(), a);

    // B goes under the root model, not under A.
    run("newModel(\"B\");");
    cDMDataModel* const b = root.tryFindModel("B", kcs::cComponentAddr(0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->tryFindModel("B", kcs::cComponentAddr(0, 0)), nullptr);
    EXPECT_EQ(&core().currentScriptModel(), b);

    // A sub-model of the current model is selected, nothing is created.
    cDMDataModel c("C", *b, nullptr);
    run("newModel(\"C\");");
    EXPECT_EQ(&core().currentScriptModel(), &c);
    EXPECT_EQ(root.tryFindModel("C", kcs::cComponentAddr(0, 0)), nullptr);

    // The core deletes what it created and leaves what it found.
    binding.unbind();
    EXPECT_EQ(root.tryFindModel("A", kcs::cComponentAddr(0, 0)), nullptr);
    EXPECT_EQ(root.tryFindModel("B", kcs::cComponentAddr(0, 0)), nullptr);
    EXPECT_EQ(c.name(), "C");
}

TEST_F(cMVA2KSLTest, CloseModelReturnsToTheModelBeforeAndKeepsCreatedModels) {
    run("newModel(\"A\"); newModel(\"B\"); closeModel();");
    cDMDataModel* const a = root.tryFindModel("A", kcs::cComponentAddr(0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(&core().currentScriptModel(), a);
    // The closed model B lives on with the core.
    EXPECT_NE(root.tryFindModel("B", kcs::cComponentAddr(0, 0)), nullptr);
    // Closing more often than opening stops at the root model.
    run("closeModel(); closeModel(); closeModel();");
    EXPECT_EQ(&core().currentScriptModel(), &root);
    binding.unbind();
    EXPECT_EQ(root.tryFindModel("B", kcs::cComponentAddr(0, 0)), nullptr);
}

TEST_F(cMVA2KSLTest, SetModelByParameterSelectsTheParameterModel) {
    cDMDataModel model("M");
    args.setParameter("prm", model);
    run("setModelByParameter(\"prm\");");
    EXPECT_EQ(&core().currentScriptModel(), &model);
    // The interpreter reports the failed function as a script error with the message.
    EXPECT_THAT(errorMessage("setModelByParameter(\"nothing\");"),
                testing::HasSubstr("No such model descripted by view parameter nothing!"));
    EXPECT_EQ(&core().currentScriptModel(), &model);
}

TEST_F(cMVA2KSLTest, SetGlobalProgressSwitchesBusyAndNormalCursor) {
    struct Case {
        const char* script;
        cDVCursor::Shape shape;
    };
    const Case cases[] = {
        {"setGlobalProgress(99);", cDVCursor::Busy},
        {"setGlobalProgress(100);", cDVCursor::Normal},
        {"setGlobalProgress(150, \"done\");", cDVCursor::Normal},
        {"setGlobalProgress(-1);", cDVCursor::Busy},
        // Far outside the int range: only the side of 100 counts.
        {"setGlobalProgress(-9000000000);", cDVCursor::Busy},
        {"setGlobalProgress(9000000000);", cDVCursor::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        viewMgr.shapes.clear();
        run(c.script);
        ASSERT_EQ(viewMgr.shapes.size(), 1u);
        EXPECT_EQ(viewMgr.shapes[0], c.shape);
    }
}

TEST_F(cMVA2KSLTest, ParameterAndUIQueries) {
    cDMDataModel model("M");
    args.setParameter("set", model);
    args.addParameter("unset");
    run("bool a = isValidParameter(\"set\"); bool b = isValidParameter(\"unset\");"
        "bool c = isValidParameter(\"none\"); bool ui = appHasUI();");
    EXPECT_EQ(global("a"), "true");
    EXPECT_EQ(global("b"), "false");
    EXPECT_EQ(global("c"), "false");
    EXPECT_EQ(global("ui"), "true");
    viewMgr.setSuppressGUI(true);
    run("bool ui = appHasUI();");
    EXPECT_EQ(global("ui"), "false");
}

TEST_F(cMVA2KSLTest, UnsetParameterAsNameIsAnError) {
    args.addParameter("unset");
    EXPECT_EQ(errorMessage("int x = unset;"), "The view parameter \"unset\" is not set!");
}

TEST_F(cMVA2KSLTest, ThisModelAndParameterNamesGiveModelObjects) {
    kmva::tGenericNode<bool, kmva::cBasicModelProperties> a("a", true);
    root.addNode(a);
    cDMDataModel form("F");
    kmva::tGenericNode<bool, kmva::cBasicModelProperties> x("x", true);
    form.addNode(x);
    args.setParameter("prm", form);
    // thisModel is the root model also after newModel selected another one.
    run("newModel(\"N\"); Model m(thisModel()); bool v = m.a; Model p(prm); bool w = p.x;"
        "p.x = false;");
    EXPECT_EQ(global("v"), "true");
    EXPECT_EQ(global("w"), "true");
    EXPECT_FALSE(x.value());
    // A parameter without a model leaves the name undefined.
    args.setParameter("empty", kcs::cComponentAddr(0, 0), "nowhere");
    EXPECT_THROW(run("Model e(empty);"), ksl::cRuntimeErrorException);
}

TEST_F(cMVA2KSLTest, TypesAndDeprecatedNamesInRegistrationOrder) {
    std::vector<std::string> current;
    std::vector<std::string> deprecated;
    for (const auto& type : interpreter.globalScope().types()) {
        const std::string name(type->name().c_str(), type->name().length());
        if (type->isDeprecated())
            deprecated.push_back(name);
        else if (type->typeId() == ksl::cTypeManager::Custom)
            current.push_back(name);
    }
    EXPECT_THAT(current,
                testing::ElementsAre("IntModel", "BoolModel", "StringModel", "VoidModel",
                                     "DoubleModel", "MessageModel", "GenericModel", "Form",
                                     "Model", "MVAHandlerLock"));
    EXPECT_THAT(deprecated,
                testing::ElementsAre("cBoolModel", "cIntModel", "cStringModel", "cVoidModel",
                                     "cDoubleModel", "cMessageModel", "cGenericModel", "cForm"));
}

TEST_F(cMVA2KSLTest, WrongArgumentCountsAreTheInterpretersErrors) {
    for (const char* script : {"newModel();", "closeModel(1);", "setGlobalProgress(1, 2, 3);"}) {
        SCOPED_TRACE(script);
        EXPECT_THROW(run(script), ksl::cRuntimeErrorException);
    }
}

} // namespace
