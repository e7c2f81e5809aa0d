// The import triggers of "DocMgrUI" through a view manager that records the standard file
// dialog: cancelling changes nothing, a choice sets the filter index of "importDocument"
// before its file name (which starts the import); the export dialog trigger does nothing
// without a current document.
#include "../../kov_core/manualmainqueue.h"
#include "../docmgr/dochubtesthelpers.h"
#include "importtesthelpers.h"
#include "../../kov_app/headlesstestapp.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/ucs/clilocale.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::text;
using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// Runs no form: records each standard dialog with its caption and filter and answers with
/// the file and index the test chose (cancel when none).
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

    unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale&,
                                  kmva::cDVDataViewArgList& args, kmva::cDVFormBase**,
                                  const kio::cSearchPaths*, tSigShown*) override {
        kmva::cDMDataModel& data = *args.tryFindParameter("data")->hasDM();
        const auto value = [&](const char* name) {
            return text(
                tTextNode(*data.tryFindNode(name, kcs::cComponentAddr())).value().ascii('?'));
        };
        seen.push_back(std::to_string(dialog) + " " + value("sCaption") + " " +
                       value("sFileFilter"));
        if (chosenFile.empty())
            return 0;
        data.codNode<tTextNode>("sFileName", kmva::cDMDataModel::CodReuse) =
            kucs::cString(chosenFile.c_str());
        data.codNode<kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>>(
            "iFilterIndex", kmva::cDMDataModel::CodReuse) = chosenIndex;
        return 1;
    }

    std::vector<std::string> seen;
    std::string chosenFile;
    std::int64_t chosenIndex = 0;
};

class cDialogTestApp : public kovtest::tHeadlessTestApp<cRecordingViewMgr> {
public:
    cDialogTestApp() { views.setSuppressGUI(true); }
};

/// Records the current index of "importDocument" each time its value changes.
class cIndexRecorder : public krmi::cConnectable {
public:
    explicit cIndexRecorder(tTextNode& node) : mNode(node) {
        node.sigChanged().connect(krmi::slotCall(*this, &cIndexRecorder::slt), 1);
    }
    std::vector<std::uint64_t> indexes;

private:
    piVoid slt() {
        indexes.push_back(mNode.properties().currentIndex());
        return {};
    }
    tTextNode& mNode;
};

class cImportDialogTest : public ::testing::Test {
protected:
    cImportDialogTest() {
        tree.setDBRoot(dir.str("db"));
        tree.connect(comp.actions());
    }
    kmva::cAbstractNodeUI& node(const char* name) {
        return comp.docMgrModel().findNode(name, kcs::cComponentAddr(0, 0));
    }

    kovtest::cManualMainQueue queue;
    kovtest::cTempDir dir;
    cDialogTestApp app;
    ksa::cReferenceFrame frame;
    kdoc::cComponent comp{app.componentMgr(), frame};
    cDocMgrActionManagerInterface tree;
};

TEST_F(cImportDialogTest, TheFileDialogSetsTheFilterIndexBeforeTheFileName) {
    tTextNode importDocument(node("importDocument"));
    cIndexRecorder recorder(importDocument);
    node("importDocumentDialog").submit(); // cancelled
    EXPECT_TRUE(recorder.indexes.empty());
    EXPECT_EQ(comp.importCount(), 0u);

    kovprj::cProjectWriter w;
    w.info("DSF", "db/Test/dn.Test/test.ksl", false);
    w.save(dir.path("p.qnb"));
    app.views.chosenFile = dir.path("p.qnb");
    app.views.chosenIndex = 1;
    node("importDocumentDialog").submit();
    EXPECT_EQ(recorder.indexes, std::vector<std::uint64_t>{1});
    EXPECT_EQ(text(importDocument.value().ascii('?')), dir.path("p.qnb"));
    EXPECT_EQ(comp.importCount(), 1u) << "writing the file name started the import";
    const std::string shown =
        "10 Load a project... Quillon Project Files (*.qnb);Quillon Archives (*.qnx)";
    EXPECT_EQ(app.views.seen, (std::vector<std::string>{shown, shown}));
}

TEST_F(cImportDialogTest, TheExportTriggerDoesNothingWithoutACurrentDocument) {
    node("exportCurrentDocumentDialog").submit();
    EXPECT_TRUE(app.views.seen.empty());
}

} // namespace
