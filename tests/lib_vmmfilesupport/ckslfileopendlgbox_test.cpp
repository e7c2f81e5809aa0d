// fileOpenDlgBox run in a script on a recording data-view manager: the dialog it asks for,
// the model it hands over, and the text it answers after a confirmed or cancelled dialog.
#include "../kov_app/headlesstestapp.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_sl/kslscripttest.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_vmmfilesupport/ckslfileopendlgbox.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

std::string text(const kucs::cString& s) { return std::string(s.ascii('?').c_str()); }

/// Runs no dialog: records the dialog number and the file name it was handed, and closes it
/// with the file the test chose (confirmed) or without one (cancelled).
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

    unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale&,
                                  kmva::cDVDataViewArgList& args, kmva::cDVFormBase**,
                                  const kio::cSearchPaths*, tSigShown*) override {
        kmva::cDMDataModel& data = *args.tryFindParameter("data")->hasDM();
        tTextNode fileName(*data.tryFindNode("sFileName", kcs::cComponentAddr()));
        seen.push_back(std::to_string(dialog) + " " + data.name().c_str() + " " +
                       text(fileName.value()));
        if (chosen.empty())
            return 0;
        fileName = kucs::cString(chosen.c_str());
        return 1;
    }

    std::vector<std::string> seen;
    std::string chosen;
};

using cDialogTestApp = kovtest::tHeadlessTestApp<cRecordingViewMgr>;

/// A document model with the file-dialog model a script prepares, and the function bound to
/// the document model.
class cFileOpenDlgBoxTest : public ksltest::cScriptTest {
protected:
    cFileOpenDlgBoxTest() {
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new cKSLFileOpenDlgBox(interpreter.globalScope(), interpreter.typeMgr(), doc)));
    }
    /// Adds the dialog model with the nodes "sFileName" (holding file) and, when asked,
    /// "sFileFilter".
    void prepare(const char* file, bool withFilter = true) {
        dialogData.reset();
        dialogData = std::make_unique<kmva::cDMDataModel>("fileDlgBoxData", doc, nullptr);
        dialogData->addNode(fileName);
        fileName = kucs::cString(file);
        if (withFilter)
            dialogData->addNode(filter);
    }
    std::string errorText(const std::string& script) {
        try {
            run(script);
        } catch (const kstd::cAbstractException& e) {
            std::string chain;
            for (const kstd::cAbstractException* p = &e; p; p = p->history())
                chain += kovtest::exceptionText(*p) + "|";
            return chain;
        }
        return {};
    }

    cDialogTestApp app;
    kmva::cDMDataModel doc{"document0"};
    tTextNode fileName{"sFileName"};
    tTextNode filter{"sFileFilter", kucs::cString("*.hex")};
    std::unique_ptr<kmva::cDMDataModel> dialogData;
};

TEST_F(cFileOpenDlgBoxTest, AnswersTheChosenOrTheUnchangedFileName) {
    const struct {
        const char* before;
        const char* chosen;
        const char* answer;
    } cases[] = {
        {"start.hex", "/data/picked.hex", "/data/picked.hex"}, // confirmed
        {"start.hex", "", "start.hex"},                        // cancelled
        {"", "", ""},                                          // cancelled, empty before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prepare(c.before);
        app.views.seen.clear();
        app.views.chosen = c.chosen;
        run("string f = fileOpenDlgBox();");
        EXPECT_EQ(global("f"), c.answer);
        EXPECT_EQ(app.views.seen,
                  std::vector<std::string>{std::string("10 fileDlgBoxData ") + c.before});
    }
}

TEST_F(cFileOpenDlgBoxTest, MissingModelOrNodesFailBeforeTheDialog) {
    EXPECT_NE(errorText("string f = fileOpenDlgBox();").find("fileDlgBoxData"), std::string::npos);
    prepare("start.hex", false);
    EXPECT_NE(errorText("string f = fileOpenDlgBox();").find("sFileFilter"), std::string::npos);
    EXPECT_TRUE(app.views.seen.empty());
    EXPECT_EQ(errorOf("fileOpenDlgBox(1);"), 1003);
}

} // namespace
