// Documents made by the component "DocMgr": the script start and its failures, the end of a
// script, the script globals, the search folders and the buffer slots.
#include "documenttesthelpers.h"
#include "kov_core/io/csearchpaths.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kovdoc::cDocumentTest;
using kovdoc::text;

namespace {

/// The value of string node name of model.
std::string stringNode(kmva::cDMDataModel& model, const char* name) {
    kmva::cAbstractNodeUI* node = model.tryFindNode(name, kcs::cComponentAddr(0, 0));
    if (!node)
        return "(none)";
    return text(kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(*node).value());
}

} // namespace

TEST_F(cDocumentTest, WithoutCurrentDeviceTheStartFailsWithTheResolversError) {
    app.globalKMVArgList().unsetParameter("currentProgUnit");
    std::string resolver;
    try {
        (void)app.dataViewMgr().findNode(
            kmva::cDMDataModelDescriptor("currentProgUnit", "progUnit"), app.globalKMVArgList());
    } catch (const kstd::cAbstractException& e) {
        resolver = kovtest::chainText(e);
    }
    ASSERT_FALSE(resolver.empty());
    try {
        create("db/dn.CHIP/dev.ksl", "int x = 1;");
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::chainText(e), "Unable to start document script. / " + resolver);
    }
    EXPECT_EQ(comp.documentCount(), 0u);
    run();
    EXPECT_TRUE(app.reported.empty());
}

TEST_F(cDocumentTest, ASyntaxErrorIsReportedOnceAndTheDocumentGoes) {
    const std::string key = create("db/dn.CHIP/dev.ksl", "int x = ;");
    ASSERT_EQ(comp.documentCount(), 1u);
    EXPECT_EQ(document(key).scriptState(), 0);
    run();
    ASSERT_EQ(app.reported.size(), 1u);
    EXPECT_EQ(app.reported[0].rfind("Unable to execute device script! / ", 0), 0u)
        << app.reported[0];
    EXPECT_EQ(comp.documentCount(), 0u);
}

TEST_F(cDocumentTest, AFinishedScriptStopsUnsetsThisDocumentAndTheDocumentGoes) {
    const std::string key = create("db/dn.CHIP/dev.ksl", "int x = 1;\nint y = x + 1;");
    kdoc::cDocument& doc = document(key);
    kovdoc::cEmitCounter stopped(doc.sigScriptStopped);
    app.globalKMVArgList().setParameter("thisDocument", doc.docData().model());
    kovtest::cCaptureDebugOut debug;
    run();
    EXPECT_TRUE(debug.contains("cDocumentImpl - script finished."));
    EXPECT_TRUE(debug.contains("Unsetting thisDocument"));
    EXPECT_EQ(stopped.count, 1);
    EXPECT_EQ(comp.documentCount(), 0u);
    EXPECT_TRUE(app.reported.empty());
    const kmva::cDVDataViewArgList::cArgument* arg =
        app.globalKMVArgList().tryFindParameter("thisDocument");
    ASSERT_NE(arg, nullptr);
    EXPECT_EQ(arg->hasDM(), nullptr);
    EXPECT_FALSE(arg->isSet());
}

TEST_F(cDocumentTest, ClosingTheDocumentClosesTheFormsItsScriptDeployed) {
    const std::string key =
        create("db/dn.CHIP/dev.ksl", "Form doc;\ndoc.loadFromFile(\"doc.xui\");\n"
                                     "doc.deploy(\"/mdi\");\n"
                                     "Form gone;\ngone.loadFromFile(\"gone.xui\");\n"
                                     "gone.deploy(\"/mdi\");\n"
                                     "while (true) pause();");
    run();
    ASSERT_EQ(app.views.deployedFiles(), (std::vector<std::string>{"doc.xui", "gone.xui"}));
    const kovtest::cRecordedForm* const form = app.views.deployed[0].form;
    // The second form goes before the document: the document must not touch it then.
    app.views.destroyDeployed(1);
    EXPECT_TRUE(form->closeCodes.empty());
    comp.closeDocument(kucs::cString(key.c_str()));
    run();
    EXPECT_EQ(comp.documentCount(), 0u);
    EXPECT_EQ(form->closeCodes, std::vector<unsigned int>{0});
    EXPECT_TRUE(app.reported.empty());
}

TEST_F(cDocumentTest, TheScriptGlobalsAndTheDeviceNodeAreInTheDocumentModel) {
    const std::string key = create("db/x/dn.CHIP/dev.ksl", "pause();");
    kdoc::cDocument& doc = document(key);
    run();
    ASSERT_TRUE(doc.hasScript());
    kmva::cDMDataModel& model = doc.docData().model();
    EXPECT_EQ(stringNode(model, "relDocumentScriptPath"), "x/dn.CHIP/");
    EXPECT_EQ(stringNode(model, "scriptFileName"), "dev.ksl");
    EXPECT_EQ(stringNode(model, "docId"), text(doc.uniqueId()));
    EXPECT_EQ(model.tryFindNode("progUnit", kcs::cComponentAddr(0, 0)), node.get());
    EXPECT_EQ(text(doc.edPath()), "ed0");
    EXPECT_EQ(&doc.progUnitNode().value(), &node->value());
    const kmva::cDVDataViewArgList::cArgument* log =
        doc.docData().argList().tryFindParameter("log");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->location(), journal.address());
    EXPECT_EQ(text(log->modelName()), "lcJournal");
}

TEST_F(cDocumentTest, AScriptPausedAgainReportsStateOneAndPausedOnce) {
    const std::string key = create("db/dn.CHIP/dev.ksl", "pause(0); pause(0); pause();");
    kdoc::cDocument& doc = document(key);
    kovdoc::cEmitCounter paused(doc.sigScriptPaused);
    run();
    EXPECT_EQ(doc.scriptState(), 1);
    EXPECT_EQ(paused.count, 1);
}

TEST_F(cDocumentTest, SearchFoldersClimbAtMostFiveParentsAndNeverAboveTheRoot) {
    struct cCase {
        const char* path;
        std::vector<std::string> parents; // below the temporary folder, after "." and the folder
    };
    const cCase cases[] = {
        {"db/dn.CHIP/dev.ksl", {"db/"}},
        {"db/a/b/c/d/e/f/dn.CHIP/dev.ksl",
         {"db/a/b/c/d/e/f/", "db/a/b/c/d/e/", "db/a/b/c/d/", "db/a/b/c/", "db/a/b/"}},
        {"db/a/dn.CHIP/dev.ksl", {"db/a/", "db/"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string key = create(c.path, "pause();");
        const kio::cSearchPaths& paths = document(key).docData().searchPaths();
        std::vector<std::string> expected = {
            ".", dir.path(c.path).substr(0, dir.path(c.path).rfind('/') + 1)};
        for (const std::string& p : c.parents)
            expected.push_back(dir.path(p));
        expected.push_back(dir.path("db/shared/"));
        std::vector<std::string> actual;
        for (unsigned int i = 0; i < paths.size(); ++i)
            actual.push_back(text(paths[i]));
        EXPECT_EQ(actual, expected);
        comp.closeDocument(kucs::cString(key.c_str()));
    }
}

TEST_F(cDocumentTest, BufferSlotsNameAMissingBufferWithoutTouchingTheFile) {
    const std::string key = create("db/dn.CHIP/dev.ksl", "pause();");
    const kucs::cString file = dir.str("out.hex");
    try {
        document(key).saveBuffer("nobuf", file, 2);
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::chainText(e), "No such buffer \"nobuf\" in document " + key + "!");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("out.hex")));
}

TEST_F(cDocumentTest, BufferSlotsLoadAndSaveABufferNodeOfTheScript) {
    std::ofstream(dir.path("in.hex")) << ":0100000041BE\r\n:00000001FF\r\n";
    const std::string key = create("db/dn.CHIP/dev.ksl", "cVMMPhysModel b; pause();");
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    kdoc::cDocument& doc = document(key);
    doc.loadBuffer("b", dir.str("in.hex"), 2);
    doc.saveBuffer("b", dir.str("out.bin"), 1);
    std::ifstream saved(dir.path("out.bin"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "A");
}

TEST_F(cDocumentTest, AnActionStateLandsInTheNodeOfItsDocumentOnly) {
    const char* script = "newModel(\"VortaActionState\"); IntModel iVrkState(0); closeModel();"
                         "pause();";
    const std::string first = create("db/dn.A/dev.ksl", script);
    const std::string second = create("db/dn.B/dev.ksl", script);
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    unit->edHandleReceiveActionState(document(second).uniqueId(), 2);
    auto state = [&](const std::string& key) {
        kmva::cAbstractNodeUI* n = document(key).docData().model().tryFindNode(
            "VortaActionState.iVrkState", kcs::cComponentAddr(0, 0));
        EXPECT_NE(n, nullptr);
        return n ? kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>(*n).value() : -1;
    };
    EXPECT_EQ(state(second), 2);
    EXPECT_EQ(state(first), 0);
}
