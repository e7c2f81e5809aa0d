// The script how-to form of the help component on a headless application: the pages filled
// from the current document (its script path, its actions), values shown as text, paths
// outside ASCII, no document, and the run of the delivered form.
#include "../kov_core/debugcapture.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../servicehost/servicetesthelpers.h"
#include "../support/helpexamples.h"
#include "../support/testpaths.h"
#include "kov_core/ucs/cstring.h"
#include "mod_help/chowtoform.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kguide::cHowToForm;
using tStrings = std::vector<std::string>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

std::string text(const cHowToForm::tBytes& bytes) {
    return bytes.length() == 0 ? std::string() : std::string(bytes.data(false), bytes.length());
}

/// The pre element's text of a page: from its opening tag to its closing one.
std::string preOf(const std::string& page) {
    const std::size_t open = page.find("<pre class=\"hl\">");
    const std::size_t close = page.find("</pre>");
    if (open == std::string::npos || close == std::string::npos)
        return "no pre element in: " + page;
    return page.substr(open + 16, close - open - 16);
}

std::string titleOf(const std::string& page) {
    const std::size_t open = page.find("<title>");
    const std::size_t close = page.find("</title>");
    return open == std::string::npos || close == std::string::npos
               ? std::string()
               : page.substr(open + 7, close - open - 7);
}

/// The last line of the pre element of page C: the comment with the action list.
std::string actionLine(const std::string& page) {
    const std::string pre = preOf(page);
    const std::size_t at = pre.find("<span class=\"slc\">// The following");
    return at == std::string::npos ? pre : pre.substr(at);
}

/// A headless application whose global argument "thisDocument" names a document model with
/// the script path "db/mnDemo.fmFlash/" and the script "DemoChip.ksl".
class cHowToFormTest : public ::testing::Test {
protected:
    cHowToFormTest() {
        document.addNode(relPath);
        document.addNode(fileName);
        app.global.setParameter("thisDocument", document);
    }

    /// Adds the job model "Job" with its command node "sAction".
    void addJob() {
        job = std::make_unique<kmva::cDMDataModel>("Job");
        document.addModel(*job);
        job->addNode(action);
    }

    /// Adds the sub-model "StartActions" with command nodes named names.
    void addActions(const tStrings& names) {
        actions = std::make_unique<kmva::cDMDataModel>("StartActions");
        document.addModel(*actions);
        for (const std::string& name : names) {
            nodes.push_back(std::make_unique<tVoidNode>(kstd::cAsciiString(name.c_str())));
            actions->addNode(*nodes.back());
        }
    }

    kovtest::cServiceTestApp app;
    kmva::cDMDataModel document{"document0"};
    tStringNode relPath{"relDocumentScriptPath", kucs::cString("mnDemo.fmFlash/dnDemoChip/")};
    tStringNode fileName{"scriptFileName", kucs::cString("ev2,V5X.cfg")};
    std::unique_ptr<kmva::cDMDataModel> actions;
    std::unique_ptr<kmva::cDMDataModel> job;
    tStringNode action{"sAction", kucs::cString()};
    std::vector<std::unique_ptr<tVoidNode>> nodes;
};

TEST_F(cHowToFormTest, WithADocumentPageAHoldsTheScriptPathFollowedByTheFileName) {
    const cHowToForm form(cHowToForm::currentDocument(app));
    const std::string select = text(form.selectPage());
    EXPECT_EQ(titleOf(select), "scrDocumentByDevice.ksl");
    EXPECT_NE(select.find("<span class=\"str\">&quot;db/mnDemo.fmFlash/dnDemoChip/ev2,V5X.cfg"
                          "&quot;</span>"),
              std::string::npos)
        << select;
    EXPECT_EQ(select.find("__"), std::string::npos) << select;
    EXPECT_EQ(select.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", 0), 0u);
    // Remote scripts have no include paths: the example opens the document through the
    // document manager's interface.
    EXPECT_EQ(select.find("#include"), std::string::npos) << select;
    EXPECT_NE(select.find("<body class=\"hl\">\n<pre class=\"hl\"><span class=\"kwd\">KovInterface"
                          "</span> docs"),
              std::string::npos)
        << select;
    // A document without a job node: the action page says so, it does not ask for one.
    const std::string actionText = text(form.actionPage());
    EXPECT_EQ(titleOf(actionText), "scrStartDeviceActionNoActions.ksl");
    EXPECT_EQ(actionText.find("Please open a document"), std::string::npos) << actionText;
    EXPECT_NE(actionText.find("document0 offers no actions"), std::string::npos) << actionText;
}

TEST_F(cHowToFormTest, AJobWithoutStartActionsOffersTheJobCommands) {
    addJob();
    const cHowToForm form(cHowToForm::currentDocument(app));
    const std::string page = text(form.actionPage());
    EXPECT_EQ(titleOf(page), "scrStartDeviceAction.ksl");
    EXPECT_EQ(page.find("#include"), std::string::npos) << page;
    EXPECT_NE(page.find("&quot;DocMgr.document0.Job&quot;"), std::string::npos) << page;
    EXPECT_NE(page.find("sAction <span class=\"sym\">=</span> <span class=\"str\">&quot;program"
                        "&quot;</span>"),
              std::string::npos)
        << page;
    EXPECT_EQ(actionLine(page), "<span class=\"slc\">// The following actions are possible:<OL>"
                                "<li>program</li><li>verify</li><li>read</li><li>serial</li>"
                                "</OL>\n<br></span>\n");
    EXPECT_EQ(page.find("__"), std::string::npos) << page;
}

TEST_F(cHowToFormTest, StartActionsListTheActionsAndNameTheFirst) {
    struct cCase {
        const char* what;
        tStrings names;
        const char* list;
        const char* first;
    };
    const cCase cases[] = {
        {"two actions",
         {"program", "verify"},
         "<OL><li>program</li><li>verify</li></OL>\n<br>",
         "program"},
        {"none", {}, "<OL></OL>\n<br>", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        addJob();
        addActions(c.names);
        kovtest::cDebugCapture debug;
        const cHowToForm form(cHowToForm::currentDocument(app));
        const std::string page = text(form.actionPage());
        EXPECT_EQ(titleOf(page), "scrStartDeviceAction.ksl");
        EXPECT_EQ(actionLine(page),
                  std::string("<span class=\"slc\">// The following actions are possible:") +
                      c.list + "</span>\n");
        EXPECT_NE(page.find(std::string("sAction <span class=\"sym\">=</span> <span "
                                        "class=\"str\">&quot;") +
                            c.first + "&quot;</span>"),
                  std::string::npos)
            << page;
        EXPECT_NE(page.find("&quot;DocMgr.document0.Job&quot;"), std::string::npos) << page;
        EXPECT_EQ(page.find("__"), std::string::npos) << page;
        for (const std::string& name : c.names)
            EXPECT_TRUE(debug.contains("  * Name: " + name)) << debug.text();
        nodes.clear();
        actions.reset(); // leaves the document
        job.reset();
    }
}

TEST_F(cHowToFormTest, ValuesFromTheDocumentShowAsText) {
    relPath = kucs::cString("db/<i>&\"q\"/");
    // A name that is a placeholder itself stays as it is: values are never searched again.
    addJob();
    addActions({"<b>", "__currentDocument__"});
    const cHowToForm form(cHowToForm::currentDocument(app));
    const std::string select = text(form.selectPage());
    const std::string actionText = text(form.actionPage());
    EXPECT_NE(select.find("&quot;db/db/&lt;i&gt;&amp;&quot;q&quot;/ev2,V5X.cfg&quot;"),
              std::string::npos)
        << select;
    EXPECT_EQ(select.find("<i>"), std::string::npos);
    EXPECT_EQ(actionLine(actionText),
              "<span class=\"slc\">// The following actions are possible:<OL><li>&lt;b&gt;</li>"
              "<li>__currentDocument__</li></OL>\n<br></span>\n");
    EXPECT_NE(actionText.find("&quot;&lt;b&gt;&quot;"), std::string::npos) << actionText;
    EXPECT_EQ(actionText.find("<b>"), std::string::npos);
}

TEST_F(cHowToFormTest, CharactersOutsideAsciiShowAsQuestionMarks) {
    kucs::cString path("db/Gr");
    path.append(0xFCu); // u umlaut
    path.append(0xDFu); // sharp s
    path.appendC("e/");
    relPath = path;
    kucs::cString name("Chip");
    name.append(0x20ACu); // euro sign
    name.appendC(".ksl");
    fileName = name;
    const cHowToForm form(cHowToForm::currentDocument(app));
    EXPECT_NE(text(form.selectPage()).find("&quot;db/db/Gr??e/Chip?.ksl&quot;"), std::string::npos)
        << text(form.selectPage());
}

TEST_F(cHowToFormTest, WithoutADocumentBothPagesAskForOne) {
    addActions({"program"});
    app.global.removeParameter("thisDocument");
    const cHowToForm form(cHowToForm::currentDocument(app));
    EXPECT_EQ(cHowToForm::currentDocument(app), nullptr);
    for (const std::string& page : {text(form.selectPage()), text(form.actionPage())}) {
        EXPECT_EQ(titleOf(page), "scrDocumentByDeviceNoDocument.ksl");
        EXPECT_EQ(preOf(page),
                  "<span class=\"slc\">// This help is generated only when a document has been "
                  "opened before.</span>\n<span class=\"slc\">// Please open a document.</span>\n");
    }
}

TEST_F(cHowToFormTest, AMissingScriptPathLeavesItEmpty) {
    kmva::cDMDataModel bare("document1");
    app.global.setParameter("thisDocument", bare);
    const cHowToForm form(cHowToForm::currentDocument(app));
    EXPECT_NE(text(form.selectPage()).find("<span class=\"str\">&quot;db/&quot;</span>"),
              std::string::npos);
}

TEST_F(cHowToFormTest, TheFormRunsOnTheLocalModelWithReadOnlyPages) {
    cHowToForm form(cHowToForm::currentDocument(app));
    tStrings names;
    std::string select;
    bool refused = false;
    app.views.duringForm = [&](kovtest::cRunningForm& running) {
        kmva::cDMDataModel* model = running.args.tryFindParameter("Ctrl")->hasDM();
        ASSERT_EQ(model, &form.model());
        for (const kmva::cAbstractNodeUI* node : model->lstNodes())
            names.push_back(node->name().c_str());
        cHowToForm::tPageNode view(model->findNode("scrSelectCurrentDevice", {}));
        select = text(view.value());
        try {
            view = cHowToForm::tBytes("x", 1);
        } catch (const kstd::cAbstractException&) {
            refused = true;
        }
    };
    (void)form.exec();
    EXPECT_EQ(app.views.runFiles(), tStrings{"Help/frmHowToInRemoteControl.xui"});
    EXPECT_EQ(app.views.runs[0].arguments, tStrings{"Ctrl=Ctrl"});
    EXPECT_EQ(names, (tStrings{"scrSelectCurrentDevice", "scrStartDeviceAction"}));
    EXPECT_EQ(select, text(form.selectPage()));
    EXPECT_TRUE(refused);
}

TEST_F(cHowToFormTest, AMissingFormFailsTheRun) {
    kovtest::cTempDir empty;
    app.views.setFormsRoot(empty.path(""));
    cHowToForm form(nullptr);
    EXPECT_THROW((void)form.exec(), kstd::cRuntimeException);
    EXPECT_TRUE(app.views.runs.empty());
}

TEST_F(cHowToFormTest, TheDeliveredFormShowsBothPages) {
    app.views.setFormsRoot(KOV_PROGRAM_DIR);
    EXPECT_TRUE(app.views.formExists(cHowToForm::cForm));
    EXPECT_EQ(kovtest::formElements(std::string(KOV_PROGRAM_DIR) + "/" + cHowToForm::cForm, "Ctrl"),
              (tStrings{"scrSelectCurrentDevice", "scrStartDeviceAction"}));
}

} // namespace

namespace {

TEST(cRemoteControlHelpTest, ThePagesScriptExamplesOpenADocumentAndRunAnAction) {
    // The page's two script examples, run one after the other by the Qt host (offscreen) on
    // its GUI configuration, whose demo device serves the document: no include, only what a
    // remote script has.
    const std::string bin = KOV_PROGRAM_DIR;
    const std::vector<std::string> examples =
        kovtest::helpExamples(kovtest::readFile(bin + "/help/remotecontrol.html"));
    ASSERT_EQ(examples.size(), 3u); // the shell session, then the two scripts
    for (const std::string& code : examples)
        EXPECT_EQ(code.find("#include"), std::string::npos) << code;
    kovtest::cTempDir dir;
    // The image the example names, in a folder of the test.
    std::string action = examples[2];
    const std::string image = "/home/me/image.hex";
    const std::size_t at = action.find(image);
    ASSERT_NE(at, std::string::npos) << action;
    action.replace(at, image.size(), dir.path("image.hex"));
    kovtest::writeFile(dir.path("image.hex"), ":0400000001020304F2\n:00000001FF\n");
    kovtest::writeFile(dir.path("example.ksl"), examples[1] + "\n" + action + "\n");
    const kovtest::cProgramRun run = kovtest::runProgram(
        "cd '" + bin + "' && XDG_CONFIG_HOME='" + dir.path("config") +
        "' QT_QPA_PLATFORM=offscreen timeout 300 ./kovqthost --debug-log '" + dir.path("debug.log") +
        "' --script '" + dir.path("example.ksl") + "' gui/app.xml");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("opened document"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\ndone "), std::string::npos) << run.output;
}

} // namespace
