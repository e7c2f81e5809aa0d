// Tests of kmva::cDVAbstractDataViewMgr: its root model and its end, the "parameter.path"
// lookups through argument lists and the toolkit operations it leaves unimplemented.
#include "../kov_core/exceptiontext.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvcursor.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mvatestapp.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using kmva::cAbstractNodeUI;
using kmva::cDMDataModel;
using kmva::cDMDataModelDescriptor;
using kmva::cDVAbstractDataViewMgr;
using kmva::cDVDataViewArgList;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

std::string str(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

TEST(cDVAbstractDataViewMgrTest, NewManagerOwnsASilentRootThatKnowsIt) {
    kovtest::cMVAEnvironment env;
    cDVAbstractDataViewMgr plain(env.mgr);
    cDVAbstractDataViewMgr addressed(env.mgr, kcs::cComponentAddr(1, 7));
    for (cDVAbstractDataViewMgr* mgr : {&plain, &addressed}) {
        EXPECT_EQ(&mgr->moduleMgr(), &env.mgr);
        EXPECT_EQ(mgr->root().name(), "/");
        EXPECT_EQ(mgr->root().registrationMode(), cDMDataModel::RegisterNever);
        EXPECT_EQ(&mgr->root().viewMgr(), mgr);
        EXPECT_TRUE(mgr->root().lstModels().empty());
        EXPECT_FALSE(mgr->isSuppressGUI());
    }
    plain.setSuppressGUI(true);
    EXPECT_TRUE(plain.isSuppressGUI());
}

TEST(cDVAbstractDataViewMgrTest, EndingManagerLetsGoOfItsTopLevelModels) {
    kovtest::cMVAEnvironment env;
    auto mgr = std::make_unique<cDVAbstractDataViewMgr>(env.mgr);
    cDMDataModel model("T");
    mgr->root().addModel(model);
    mgr.reset();
    // The root no longer listens: the model ends without reaching the old manager.
    EXPECT_EQ(model.name(), "T");
}

TEST(cDVAbstractDataViewMgrTest, SplitPathGivesHeadAndRest) {
    struct cCase {
        const char* text;
        const char* head;
        const char* rest;
    };
    const cCase cases[] = {
        {"prm.a.b", "prm", "a.b"},
        {"prm", "prm", ""},
        {"prm.", "prm", ""},
        {".a", "", "a"},
        {".a.b", "", "a"}, // only the token after the leading dot
        {"", "", ""},
        {"prm..x", "prm", ".x"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        kstd::cAsciiString head("old");
        kstd::cAsciiString rest("old");
        cDVAbstractDataViewMgr::splitPath(c.text, head, rest);
        EXPECT_EQ(str(head), c.head);
        EXPECT_EQ(str(rest), c.rest);
    }
}

/// Below the root: App (nodes x and the empty name, sub-model Sub with node y, which holds
/// X), Other (node x); the root itself holds a node with the empty name. Parameters: dm
/// bound directly to App, name bound by the name App.Sub, app bound by name to App, far
/// bound to App with the location (2, 2), unset bound to App and then unset, lost bound
/// to the missing App.Nope.
class cDVAbstractDataViewMgrLookupTest : public ::testing::Test {
protected:
    cDVAbstractDataViewMgrLookupTest() {
        sub.addNode(y);
        app.addNode(x);
        app.addNode(unnamed);
        other.addNode(otherX);
        mgr().root().addNode(rootNode);
        args.setParameter("dm", app);
        args.setParameter("name", kcs::cComponentAddr(0, 0), "App.Sub");
        args.setParameter("app", kcs::cComponentAddr(0, 0), "App");
        args.setParameter("far", kcs::cComponentAddr(2, 2), "App");
        args.setParameter("unset", kcs::cComponentAddr(0, 0), "App");
        args.unsetParameter("unset");
        args.setParameter("lost", kcs::cComponentAddr(0, 0), "App.Nope");
    }

    cDVAbstractDataViewMgr& mgr() { return env.viewMgr(); }

    kovtest::cMVAEnvironment env;
    cDMDataModel app{env.mgr, "App", cDMDataModel::RegisterAtRoot};
    cDMDataModel sub{"Sub", app, nullptr};
    cDMDataModel subX{"X", sub, nullptr};
    cDMDataModel other{env.mgr, "Other", cDMDataModel::RegisterAtRoot};
    tIntNode x{"x"};
    tIntNode unnamed{""};
    tIntNode y{"y"};
    tIntNode otherX{"x"};
    tIntNode rootNode{""};
    cDVDataViewArgList args;
};

TEST_F(cDVAbstractDataViewMgrLookupTest, ResolvesParametersToModels) {
    struct cCase {
        const char* text;
        cDMDataModel* model;
    };
    const cCase cases[] = {
        {"dm", &app},         {"name", &sub},       {"dm.Sub", &sub},
        {"dm.Sub.X", &subX},  {"dm.Nope", nullptr}, {"unset", nullptr},
        {"missing", nullptr}, {"lost", nullptr},    {"far", nullptr}, // App is provided by (1, 1)
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mgr().tryResolveParameter(c.text, args), c.model);
    }
}

TEST_F(cDVAbstractDataViewMgrLookupTest, FindsNodesOfDescriptors) {
    struct cCase {
        const char* parameter;
        const char* element;
        cAbstractNodeUI* node;
        cDMDataModel* owner;
    };
    const cCase cases[] = {
        {"dm", "x", &x, &app},
        {"app", "Sub.y", &y, &sub},
        {"name", "y", &y, &sub},
        {"dm", "", &unnamed, &app},
        {"unset", "x", &x, &app}, // the set flag plays no part here
        {"dm", "z", nullptr, &app},
        {"dm", "Nope.z", nullptr, nullptr}, // the model's lookup clears the owner
        {"missing", "x", nullptr, nullptr},
        {"far", "x", nullptr, nullptr},
        {"lost", "x", nullptr, nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + "." + c.element);
        const cDMDataModelDescriptor desc(c.parameter, c.element);
        cDMDataModel* owner = &other;
        EXPECT_EQ(mgr().tryFindNode(desc, args, &owner), c.node);
        EXPECT_EQ(owner, c.owner);
        EXPECT_EQ(mgr().tryFindModelViewElementStub(desc, args), c.node);
    }
    EXPECT_EQ(&mgr().findNode(cDMDataModelDescriptor("dm", "x"), args), &x);
    EXPECT_EQ(str(mgr().nodeType(cDMDataModelDescriptor("dm", "x"), args)), "piInt64");
    EXPECT_EQ(str(mgr().modelViewElementType(cDMDataModelDescriptor("dm", "x"), args)), "piInt64");
}

TEST_F(cDVAbstractDataViewMgrLookupTest, UnresolvedDescriptorsRaiseTheirErrors) {
    const cDMDataModelDescriptor desc("dm", "z");
    try {
        static_cast<void>(mgr().findNode(desc, args));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No node (\"z\") for parameter \"dm\"!");
    }
    try {
        static_cast<void>(mgr().nodeType(desc, args));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "ModelView parameter \"dm.z\" not found!");
    }
}

TEST_F(cDVAbstractDataViewMgrLookupTest, FindsNodesOfTexts) {
    struct cCase {
        const char* text;
        cAbstractNodeUI* node;
        const char* rest;
    };
    const cCase cases[] = {
        {"dm.x", &x, "x"},
        {"dm", &unnamed, ""}, // the empty path in the parameter's model
        {"dm.Sub.y", &y, "y"},
        {"name.y", &y, "y"},
        {"app.x", &x, "x"},
        {"far.x", &x, "x"}, // the model name is looked up with any provider
        {"", &rootNode, ""},
        {".x", nullptr, ".x"}, // looks for a parameter named "."
        {"unset.x", nullptr, "unset.x"},
        {"missing.x", nullptr, "missing.x"},
        {"dm.Nope.y", nullptr, "Nope."},
        {"dm.z", nullptr, "z"},
        {"lost.x", nullptr, "Nope"}, // the argument's model does not exist
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        kstd::cAsciiString rest("old");
        EXPECT_EQ(mgr().tryFindNode(kstd::cAsciiString(c.text), args, rest), c.node);
        EXPECT_EQ(str(rest), c.rest);
    }
    EXPECT_EQ(&mgr().findNode(kstd::cAsciiString("dm.Sub.y"), args), &y);

    try {
        static_cast<void>(mgr().findNode(kstd::cAsciiString("dm.Nope.y"), args));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No such node \"dm.Nope.y\"!");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(*e.history()),
                  "The following path segment was not resolvable: Nope.!");
    }
}

TEST_F(cDVAbstractDataViewMgrLookupTest, FindsNodesOfArguments) {
    EXPECT_EQ(mgr().tryFindNode(args.findParameter("dm"), "Sub.y"), &y);
    EXPECT_EQ(mgr().tryFindNode(args.findParameter("app"), "x"), &x);
    EXPECT_EQ(mgr().tryFindModelViewElementStub(args.findParameter("app"), "x"), &x);
    EXPECT_EQ(mgr().tryFindNode(args.findParameter("app"), "z"), nullptr);
    EXPECT_EQ(mgr().tryFindNode(args.findParameter("far"), "x"), nullptr);
    EXPECT_EQ(mgr().tryFindNode(args.findParameter("lost"), "x"), nullptr);
}

TEST_F(cDVAbstractDataViewMgrLookupTest, FindsModelsOfTexts) {
    struct cCase {
        const char* text;
        cDMDataModel* deepest;
        const char* rest;
        bool whole;
    };
    const cCase cases[] = {
        {"dm.Sub.X.Y", &subX, "Y", false},
        {"dm.Sub.X", &subX, "", true},
        {"dm", &app, "", true},
        {"name.X", &subX, "", true},
        {"dm.Sub.Z.X", &sub, "Z.X", false},
        {"", &mgr().root(), "", true},
        {"missing.X", nullptr, "missing.X", false},
        {"unset", nullptr, "unset", false},
        {"lost.X", nullptr, "Nope", false},
        {"far", nullptr, "App", false}, // the model name is looked up with its location
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        kstd::cAsciiString rest("old");
        kstd::cAsciiString parameter("old");
        const kcs::cComponentAddr any(0, 0);
        EXPECT_EQ(mgr().tryFindModelLastSegment(c.text, args, rest, any, &parameter), c.deepest);
        EXPECT_EQ(str(rest), c.rest);
        EXPECT_EQ(mgr().tryFindModel(c.text, args, any), c.whole ? c.deepest : nullptr);
    }
    kstd::cAsciiString parameter;
    static_cast<void>(mgr().tryFindModel("name.X", args, kcs::cComponentAddr(0, 0), &parameter));
    EXPECT_EQ(str(parameter), "name");
    // The path below the argument's model is filtered by the given provider.
    EXPECT_EQ(mgr().tryFindModel("dm.Sub", args, kcs::cComponentAddr(1, 1)), &sub);
    EXPECT_EQ(mgr().tryFindModel("dm.Sub", args, kcs::cComponentAddr(3, 3)), nullptr);
}

TEST(cDVAbstractDataViewMgrTest, ToolkitOperationsAreNotImplementedHere) {
    kovtest::cMVAEnvironment env;
    cDVAbstractDataViewMgr& mgr = env.viewMgr();
    kucs::cLILocale locale;
    cDVDataViewArgList args;
    cDMDataModel model("M");
    const kucs::cString file(u"form.dlg");
    ksa::cDeserializeBinary form;
    kstd::tArray<char> bytes;
    struct cCase {
        const char* text;
        std::function<void()> call;
    };
    const cCase cases[] = {
        {"executeForm (3)",
         [&] {
             static_cast<void>(mgr.executeForm(form, locale, args, nullptr, nullptr, nullptr));
         }},
        {"executeForm (2)",
         [&] {
             static_cast<void>(mgr.executeForm(file, locale, model, nullptr, nullptr, nullptr));
         }},
        {"executeForm (1)",
         [&] {
             static_cast<void>(mgr.executeForm(file, locale, args, nullptr, nullptr, nullptr));
         }},
        {"formExists", [&] { static_cast<void>(mgr.formExists(file)); }},
        {"deployUI (2)",
         [&] {
             static_cast<void>(mgr.deployUI(nullptr, file, "main", locale, args, nullptr, true));
         }},
        {"deployUI (1)",
         [&] {
             static_cast<void>(mgr.deployUI(nullptr, form, "main", locale, args, nullptr, true));
         }},
        {"deployStdDialog",
         [&] { static_cast<void>(mgr.deployStdDialog(1, "main", locale, args, nullptr)); }},
        {"executeStdDialog",
         [&] {
             static_cast<void>(mgr.executeStdDialog(1, locale, args, nullptr, nullptr, nullptr));
         }},
        {"formFileToBinary", [&] { mgr.formFileToBinary(file, bytes, nullptr); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      std::string("cDVAbstractDataViewMgr::") + c.text + " - not implemented!");
        }
    }
    mgr.setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Busy));
}

} // namespace
