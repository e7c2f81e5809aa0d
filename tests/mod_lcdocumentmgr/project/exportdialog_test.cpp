// The project export dialog, headless: its models and nodes, the form and its details part
// run by a recording data-view manager, the save-file dialog (standard dialog 11) answered
// by the test, the "ExportFileName" rules and the export it starts, failures and the end
// of the document.
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/filefaults.h"
#include "../../support/testpaths.h"
#include "../docmgr/documenttesthelpers.h"
#include "exporttesthelpers.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "mod_lcdocumentmgr/project/export/cexportdialog.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mod_lcdocumentmgr/docmgr/cdialogfolders.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <utility>

namespace {

using kovtest::text;
using tTextNode = kdoc::cExportDialog::tTextNode;
using tBoolNode = kdoc::cExportDialog::tBoolNode;

/// A running form that records the parts deployed into it, its close requests and the end
/// of its parts deleted elsewhere. Like a dock, it keeps the parts: the handles it gives do
/// not own them, and the parts still there at its end go with it, silently.
class cRecordingForm : public kmva::cDVFormBase {
public:
    using kmva::cDVFormBase::deployForm;
    explicit cRecordingForm(std::vector<std::string>& seen, cRecordingForm* owner = nullptr)
        : mSeen(seen), mpOwner(owner) {}
    ~cRecordingForm() override {
        if (mpOwner) {
            mSeen.push_back("part gone");
            std::erase(mpOwner->mParts, this);
        }
        for (cRecordingForm* part : std::exchange(mParts, {})) {
            part->mpOwner = nullptr;
            delete part;
        }
    }
    kstd::tSharedObject<kmva::cDVFormBase>
    deployForm(const kucs::cString& file, const kstd::cAsciiString& place, kucs::cLILocale& locale,
               kmva::cDVDataViewArgList& args, const kio::cSearchPaths*, bool) override {
        // A locale that translates "Archive" names the language of the part.
        const kucs::cString* const language = locale.lookup(kstd::cAsciiString("Archive"));
        mSeen.push_back("deploy " + text(file) + " at " + text(place) +
                        (args.tryFindParameter("thisDocument") ? " with document" : "") +
                        (language != nullptr ? " in " + text(*language) : ""));
        mParts.push_back(new cRecordingForm(mSeen, this));
        return kstd::tSharedObject<kmva::cDVFormBase>(*mParts.back());
    }
    void requestClose(unsigned int code) override {
        mSeen.push_back("close " + std::to_string(code));
    }

private:
    std::vector<std::string>& mSeen;
    cRecordingForm* mpOwner;
    std::vector<cRecordingForm*> mParts;
};

/// Runs no form: records each form with its parameters and each standard dialog with its
/// data, answering the save dialog with chosenFile and chosenIndex (cancel when empty);
/// duringForm runs while a modal form is up.
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    using kmva::cDVAbstractDataViewMgr::executeForm;
    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

    unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale&,
                                  kmva::cDVDataViewArgList& args, kmva::cDVFormBase**,
                                  const kio::cSearchPaths*, tSigShown*) override {
        kmva::cDMDataModel& data = *args.tryFindParameter("data")->hasDM();
        std::string line = "dialog " + std::to_string(dialog);
        for (const char* name : {"sFileName", "sFileFilter", "sCaption"})
            line += " [" + text(tTextNode(*data.tryFindNode(name, kcs::cComponentAddr())).value()) +
                    "]";
        seen.push_back(line);
        if (chosenFile.empty())
            return 0;
        tTextNode(*data.tryFindNode("sFileName", kcs::cComponentAddr())) =
            kucs::cString(chosenFile.c_str());
        data.codNode<kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>>(
            "iFilterIndex", kmva::cDMDataModel::CodReuse) = chosenIndex;
        return 1;
    }
    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths*, tSigShown*) override {
        std::string line = "form " + text(file);
        for (const char* name : {"Options", "Ctrl", "thisDocument"}) {
            const kmva::cDVDataViewArgList::cArgument* a = args.tryFindParameter(name);
            line +=
                std::string(" ") + name + "=" + (a && a->hasDM() ? text(a->hasDM()->name()) : "-");
        }
        seen.push_back(line);
        cRecordingForm form(seen);
        if (running != nullptr)
            *running = &form;
        if (duringForm)
            duringForm();
        if (running != nullptr)
            *running = nullptr;
        return formResult;
    }

    std::vector<std::string> seen;
    std::string chosenFile;
    std::int64_t chosenIndex = 0;
    std::function<void()> duringForm;
    unsigned int formResult = 0;
};

/// The test application with the recording data-view manager.
class cDialogTestApp : public kovdoc::cDocumentTestApp {
public:
    kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return views; }
    cRecordingViewMgr views{componentMgr()};
};

/// The component "DocMgr", the logger and one document without script, built directly,
/// with a dialog on "DocMgrUI".
class cExportDialogTest : public ::testing::Test {
protected:
    cExportDialogTest() {
        kovprj::needXmlExtension();
        app.componentMgr().addComponent(journal, kcs::cComponentAddr(1, 1));
        app.globalKMVArgList().setParameter("log", journal.model());
        // The document finds the logger when it is made.
        doc = std::make_unique<kdoc::cDocument>(app.componentMgr(), comp, comp.docMgrModel(),
                                                dir.str("db"), kstd::cAsciiString("document0"));
        dialog = std::make_unique<kdoc::cExportDialog>(comp.docMgrModel(), doc.get());
    }
    kmva::cAbstractNodeUI& node(kmva::cDMDataModel& model, const char* name) {
        kmva::cAbstractNodeUI* n = model.tryFindNode(name, kcs::cComponentAddr());
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    tTextNode fileName() { return tTextNode(node(dialog->ctrlModel(), "ExportFileName")); }
    tTextNode progress() { return tTextNode(node(dialog->ctrlModel(), "ExportProgress")); }
    /// Writes name at index into "ExportFileName", as the field does when it is left.
    void type(const std::string& name, std::uint64_t index) {
        tTextNode view = fileName();
        view.properties().setCurrentIndex(index);
        view = kucs::cString(name.c_str());
    }
    /// Types name at index and presses "Export".
    void exportAs(const std::string& name, std::uint64_t index) {
        type(name, index);
        node(dialog->ctrlModel(), "startExport").submit();
    }
    void runExport() {
        for (int i = 0; i < 20; ++i)
            kovtest::cManualMainQueue::process();
    }

    kovtest::cManualMainQueue queue;
    kovtest::cTempDir dir;
    cDialogTestApp app;
    ksa::cReferenceFrame frame;
    kovdoc::cTestJournal journal{app.componentMgr(), frame};
    kdoc::cComponent comp{app.componentMgr(), frame};
    std::unique_ptr<kdoc::cDocument> doc;
    std::unique_ptr<kdoc::cExportDialog> dialog;
};

TEST_F(cExportDialogTest, PublishesOptionsAndControlsWithTheirDefaults) {
    EXPECT_EQ(text(dialog->exportModel().name()).rfind("Export", 0), 0u);
    EXPECT_EQ(comp.docMgrModel().tryFindModel(dialog->exportModel().name(), kcs::cComponentAddr()),
              &dialog->exportModel());
    const struct {
        const char* name;
        bool value;
        bool enabled;
    } options[] = {
        {"boExportBuffersInsteadReferences", true, true},
        {"boExportStandaloneParts", false, true},
        {"boExportStandalonePlayer", false, true},
        {"boExportArchive", false, false},
        {"boPasswortProtect", false, false},
        {"boLockDocument", false, true},
        {"boSkipErrors", true, true},
    };
    std::vector<kmva::cAbstractNodeUI*> nodes;
    for (kmva::cAbstractNodeUI* n : dialog->optionsModel().lstNodes())
        nodes.push_back(n);
    ASSERT_EQ(nodes.size(), std::size(options));
    std::size_t i = 0;
    for (const auto& o : options) {
        SCOPED_TRACE(o.name);
        kmva::cAbstractNodeUI& n = *nodes[i++];
        EXPECT_EQ(text(n.name()), o.name);
        EXPECT_EQ(tBoolNode(n).value(), o.value);
        EXPECT_EQ(n.basicProperties().isEnabled(), o.enabled);
    }
    std::vector<std::string> ctrl;
    for (kmva::cAbstractNodeUI* n : dialog->ctrlModel().lstNodes())
        ctrl.push_back(text(n->name()));
    EXPECT_EQ(ctrl, (std::vector<std::string>{"boExtendDialog", "exportDocumentDialog",
                                              "ExportFileName", "ExportProgress",
                                              "startExport", "ExportTitle"}));
    const kstd::cAsciiString name = dialog->exportModel().name();
    dialog.reset();
    EXPECT_EQ(comp.docMgrModel().tryFindModel(name, kcs::cComponentAddr()), nullptr);
}

TEST_F(cExportDialogTest, OnlyExportExportsAndAnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    // Typing the name and leaving the field exports nothing.
    type(dir.path("typed.qnb"), 0);
    runExport();
    EXPECT_FALSE(std::filesystem::exists(dir.path("typed.qnb")));
    EXPECT_EQ(text(progress().value()), "");
    // Export without a name says what is missing.
    type("", 0);
    node(dialog->ctrlModel(), "startExport").submit();
    EXPECT_EQ(text(progress().value()), "Enter the project file's name first.");
    EXPECT_TRUE(app.views.seen.empty());

    // An existing file: the question comes; Cancel keeps the file, Replace exports.
    kovtest::writeFile(dir.path("kept.qnb"), "an older project");
    exportAs(dir.path("kept.qnb"), 0);
    runExport();
    EXPECT_EQ(app.views.seen, std::vector<std::string>{
                                  "form DocMgr/askReplaceProject.xui Options=- Ctrl=- "
                                  "thisDocument=-"});
    EXPECT_EQ(kovtest::readFile(dir.path("kept.qnb")), "an older project");
    EXPECT_EQ(text(progress().value()), "Not exported: the file was kept.");
    app.views.formResult = 1;
    node(dialog->ctrlModel(), "startExport").submit();
    runExport();
    EXPECT_EQ(app.views.seen.size(), 2u);
    EXPECT_NE(kovtest::readFile(dir.path("kept.qnb")), "an older project");
    EXPECT_EQ(text(progress().value()), "Export finished: " + dir.path("kept.qnb"));
}

TEST_F(cExportDialogTest, FileNameGetsTheExtensionOfItsIndexAndStartsTheExport) {
    // A replaced extension is told when the export has ended.
    const struct {
        const char* name;
        std::uint64_t index;
        const char* expected;
        const char* replaced;
    } cases[] = {
        {"a", 0, "a.qnb", nullptr},             // appended
        {"b.qnb", 1, "b.qnx", "b.qnb"},         // binary becomes XML
        {"c.qnb", 2, "c", "c.qnb"},             // dropped
        {"dir.x/d", 0, "dir.x/d.qnb", nullptr}, // a dot in a folder name does not count
        {"e.tar.qnb", 1, "e.tar.qnx", "e.tar.qnb"}, // only the last extension
        {"f dir/with data.kpj", 0, "f dir/with data.qnb", "with data.kpj"},
        {"p1.prj", 0, "p1.qnb", "p1.prj"},
        {"same.qnb", 0, "same.qnb", nullptr}, // kept
    };
    kovjob::cLogConsumer consumer;
    consumer.connect(journal.logger());
    std::filesystem::create_directories(dir.path("f dir"));
    std::filesystem::create_directories(dir.path("dir.x"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exportAs(dir.path(c.name), c.index);
        EXPECT_EQ(text(fileName().value()), dir.path(c.expected));
        runExport();
        EXPECT_TRUE(std::filesystem::exists(dir.path(c.expected)));
        // the end names the file written, in the form and the log
        const std::string note = c.replaced == nullptr
                                     ? ""
                                     : std::string(" (not \"") + c.replaced +
                                           "\": the extension follows the chosen file type)";
        EXPECT_EQ(text(progress().value()), "Export finished: " + dir.path(c.expected) + note);
        EXPECT_EQ(progress().properties().currentIndex(), 100u);
        EXPECT_EQ(consumer.count("message|" + text(doc->title()) + ": exported as the project \"" +
                                 dir.path(c.expected) + "\"."),
                  1u);
    }
}

TEST_F(cExportDialogTest, SaveDialogStartsOneExportWithTheChosenFilter) {
    // A name typed before: a cancelled dialog exports nothing, to it or elsewhere.
    type(dir.path("typed.qnb"), 0);
    node(dialog->ctrlModel(), "exportDocumentDialog").submit();
    runExport();
    EXPECT_FALSE(std::filesystem::exists(dir.path("typed.qnb")));
    EXPECT_EQ(text(progress().value()), "");
    app.views.seen.clear();

    app.views.chosenFile = dir.path("proj.qnb");
    app.views.chosenIndex = 1;
    node(dialog->ctrlModel(), "exportDocumentDialog").submit();
    EXPECT_EQ(app.views.seen,
              std::vector<std::string>{"dialog 11 [] [Quillon Project Files (*.qnb);Quillon "
                                       "Archives (*.qnx)] [Export project...]"})
        << "no question: the file dialog asks before it names an existing file";
    runExport();
    EXPECT_TRUE(std::filesystem::exists(dir.path("proj.qnx")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("proj.qnb")));
    EXPECT_EQ(fileName().properties().currentIndex(), 1u);

    // Cancelled: nothing changes.
    app.views.chosenFile.clear();
    node(dialog->ctrlModel(), "exportDocumentDialog").submit();
    EXPECT_EQ(text(fileName().value()), dir.path("proj.qnx"));
}

TEST_F(cExportDialogTest, ExecuteRunsTheFormWithItsDetailsAndEndsTheExport) {
    tBoolNode extend(node(dialog->ctrlModel(), "boExtendDialog"));
    extend = true; // no form yet: nothing deployed
    extend = false;
    // What the form shows while the job runs: the step's text with the share done.
    std::vector<std::pair<std::string, std::uint64_t>> shown;
    kovtest::cCounter changes;
    changes.action = [&] {
        shown.emplace_back(text(progress().value()), progress().properties().currentIndex());
    };
    node(dialog->ctrlModel(), "ExportProgress").sigChanged().connect(changes.slot(), 1);
    app.views.duringForm = [&] {
        extend = true;
        extend = false;
        exportAs(dir.path("run.qnb"), 0);
        runExport();
        // The job's end leaves the form open with its result.
        EXPECT_EQ(text(progress().value()), "Export finished: " + dir.path("run.qnb"));
        EXPECT_EQ(text(tTextNode(node(dialog->ctrlModel(), "ExportTitle")).value()),
                  "Export the document \"" + text(doc->title()) + "\" as a project file");
        EXPECT_EQ(progress().properties().currentIndex(), 100u);
    };
    dialog->execute(app.views, app.liLocale());
    EXPECT_EQ(app.views.seen,
              (std::vector<std::string>{
                  "form DocMgr/exportProject.xui Options=Options Ctrl=Ctrl thisDocument=document0",
                  "deploy res/ui/DocMgr/exportProjectDetails.xui at Details with document",
                  "part gone"}));
    ASSERT_GE(shown.size(), 2u);
    std::uint64_t before = 0;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].first);
        const std::string share = " (" + std::to_string(shown[i].second) + "%)";
        EXPECT_TRUE(shown[i].first.ends_with(share));
        EXPECT_GE(shown[i].second, before);
        EXPECT_LE(shown[i].second, 100u);
        before = shown[i].second;
    }
    EXPECT_EQ(shown.back(), (std::pair<std::string, std::uint64_t>(
                                "Export finished: " + dir.path("run.qnb"), 100)));
    std::int64_t percent = 0;
    kucs::cLIMessage message;
    EXPECT_FALSE(doc->exportStatus(percent, message));
}

// While the form runs, its texts are in the language of the form's locale, the more options
// part included.
TEST_F(cExportDialogTest, TheProgressAndTheFileDialogSpeakTheFormsLanguage) {
    kucs::cLITrTable& german = app.liLocale().translator();
    german.addTranslation("Export finished: %file%", kucs::cString("Export beendet: %file%"));
    german.addTranslation("Export project...", kucs::cString("Projekt exportieren..."));
    german.addTranslation("Archive", kucs::cString("Archiv"));
    app.views.duringForm = [&] {
        tBoolNode(node(dialog->ctrlModel(), "boExtendDialog")) = true; // more options

        app.views.chosenFile = dir.path("de.qnb");
        node(dialog->ctrlModel(), "exportDocumentDialog").submit();
        runExport();
        EXPECT_EQ(text(progress().value()), "Export beendet: " + dir.path("de.qnb"));
    };
    dialog->execute(app.views, app.liLocale());
    german.clear();
    ASSERT_FALSE(app.views.seen.empty());
    EXPECT_EQ(app.views.seen[1],
              "deploy res/ui/DocMgr/exportProjectDetails.xui at Details with document in Archiv");
    EXPECT_NE(app.views.seen[2].find("[Projekt exportieren...]"), std::string::npos)
        << app.views.seen[2];
}

// Each uncheck of "More options" removes the details part it deployed from the form that
// keeps it, so that checking it again shows one part, not a second one beside the first.
TEST_F(cExportDialogTest, UncheckingMoreOptionsRemovesTheDetailsPart) {
    tBoolNode extend(node(dialog->ctrlModel(), "boExtendDialog"));
    app.views.duringForm = [&] {
        for (int round = 0; round < 2; ++round) {
            extend = true;
            extend = false;
        }
        extend = true;
    };
    dialog->execute(app.views, app.liLocale());
    const std::string deploy =
        "deploy res/ui/DocMgr/exportProjectDetails.xui at Details with document";
    EXPECT_EQ(app.views.seen,
              (std::vector<std::string>{
                  "form DocMgr/exportProject.xui Options=Options Ctrl=Ctrl thisDocument=document0",
                  deploy, "part gone", deploy, "part gone", deploy}));
}

TEST_F(cExportDialogTest, AFailedStartShowsTheErrorAndTheDialogStays) {
    exportAs(dir.path("no/such/folder/p"), 0);
    runExport();
    EXPECT_EQ(progress().properties().currentIndex(), kdoc::cExportDialog::cNoProgress);
    EXPECT_NE(text(progress().value()), "");
    EXPECT_EQ(text(fileName().value()), dir.path("no/such/folder/p.qnb"));
    std::int64_t percent = 0;
    kucs::cLIMessage message;
    EXPECT_FALSE(doc->exportStatus(percent, message));
}

TEST_F(cExportDialogTest, AClosedDocumentMakesTheDialogInert) {
    doc->sigScriptStopped();
    EXPECT_EQ(text(progress().value()), "Document closed.");
    EXPECT_EQ(progress().properties().currentIndex(), kdoc::cExportDialog::cNoProgress);
    EXPECT_FALSE(fileName().basicProperties().isEnabled());
    doc.reset();
    exportAs(dir.path("late"), 0); // no document: nothing happens
    EXPECT_EQ(text(fileName().value()), dir.path("late"));
    dialog->execute(app.views, app.liLocale());
    EXPECT_TRUE(app.views.seen.empty());
}

} // namespace

namespace {

TEST_F(cExportDialogTest, FormsBindOnlyToTheDialogsNodes) {
    kovprj::needXmlExtension();
    const struct {
        const char* file;
        bool details;
    } forms[] = {{"DocMgr/exportProject.xui", false},
                 {"res/ui/DocMgr/exportProjectDetails.xui", true}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.file);
        const std::string path = std::string(KOV_DOCHUB_FORMS_DIR) + "/" + f.file;
        // The form reader's format: an XML-Config document.
        EXPECT_NO_THROW((void)kpi::system().coreExtensionMgr.createDeserializer(
            "XML-Config", kucs::cString(path.c_str())));
        const std::string form = kovprj::fileText(path);
        const std::regex binding("<ModelParam Type=\"AsciiString\">([A-Za-z]+)</ModelParam>\\s*"
                                 "<Element Type=\"AsciiString\">([A-Za-z]+)</Element>");
        int bindings = 0;
        for (std::sregex_iterator it(form.begin(), form.end(), binding), end; it != end; ++it) {
            const std::string param = (*it)[1], element = (*it)[2];
            kmva::cDMDataModel& model =
                param == "Options" ? dialog->optionsModel() : dialog->ctrlModel();
            EXPECT_TRUE(param == "Options" || param == "Ctrl") << param;
            EXPECT_NE(model.tryFindNode(element.c_str(), kcs::cComponentAddr()), nullptr)
                << element;
            ++bindings;
        }
        EXPECT_GT(bindings, 0);
        EXPECT_EQ(form.find("<DockName Type=\"AsciiString\">Details</DockName>") !=
                      std::string::npos,
                  !f.details);
    }
}

} // namespace

namespace {

/// A document with the buffer "Flash" and its export dialog.
class cExportReferencesTest : public kovprj::cProjectTest {
protected:
    cExportReferencesTest() : doc(makeDocument()), dialog(comp.docMgrModel(), &doc) {}
    tBoolNode storeContents() {
        return tBoolNode(*dialog.optionsModel().tryFindNode("boExportBuffersInsteadReferences",
                                                            kcs::cComponentAddr()));
    }
    /// Presses "Export" for file; the export runs in the queue.
    void startExport(const std::string& file) {
        kmva::cDMDataModel& ctrl = dialog.ctrlModel();
        tTextNode(*ctrl.tryFindNode("ExportFileName", kcs::cComponentAddr())) =
            kucs::cString(file.c_str());
        ctrl.tryFindNode("startExport", kcs::cComponentAddr())->submit();
    }
    void exportAs(const std::string& file) {
        startExport(file);
        run();
    }
    std::string progress() {
        return text(tTextNode(*dialog.ctrlModel().tryFindNode("ExportProgress",
                                                              kcs::cComponentAddr()))
                        .value());
    }

    kdoc::cDocument& doc;
    kdoc::cExportDialog dialog;
};

} // namespace

// A reference names the buffer's file, which lacks the unsaved changes: such an export is
// refused with the reason; with the contents stored it goes ahead.
TEST_F(cExportReferencesTest, UnsavedBufferChangesAreNotExportedAsReferences) {
    cVMMPhysical& vm = flash(doc);
    auto* ui = dynamic_cast<cVMUIData*>(vm.hasUIData());
    ASSERT_NE(ui, nullptr);
    vm.setBlock(0, "x", 1);
    ui->markEdited();
    storeContents() = false;
    exportAs(dir.path("ref.qnb"));
    EXPECT_FALSE(std::filesystem::exists(dir.path("ref.qnb")));
    EXPECT_TRUE(progress().starts_with("Not exported: buffers with unsaved changes")) << progress();
    storeContents() = true;
    exportAs(dir.path("ref.qnb"));
    EXPECT_TRUE(std::filesystem::exists(dir.path("ref.qnb")));
    EXPECT_EQ(progress(), "Export finished: " + dir.path("ref.qnb"));
}

// A file that may not be replaced (EPERM at the rename, as for an immutable file), a
// read-only file system (EROFS at the open) and a full disk (ENOSPC at a later write): the
// form says that the export failed, with the target and the reason, never "Export finished",
// and the log has the same line as an error.
TEST_F(cExportReferencesTest, AFailedExportShowsTheTargetAndTheReasonAndIsLogged) {
    const std::string file = dir.path("q.qnb");
    // How many writes the start makes: the later write fails in a later round.
    unsigned int started = 0;
    {
        const kovtest::cArmedFault count({kio::faults::cStep::Write, "write", ENOSPC}, file,
                                         1000000);
        startExport(file);
        started = kio::faults::counted();
        run(30);
        ASSERT_GT(kio::faults::counted(), started) << "nothing written after the start";
        std::filesystem::remove(file);
    }
    const struct {
        kovtest::cFileFault fault;
        unsigned int n;
        const char* reason;
    } cases[] = {
        {{kio::faults::cStep::Rename, "rename", EPERM}, 1, "Operation not permitted"},
        {{kio::faults::cStep::Open, "open", EROFS}, 1, "Read-only file system"},
        {{kio::faults::cStep::Write, "write", ENOSPC}, started + 1, "No space left on device"},
    };
    app.views.answer("DocMgr/askReplaceProject.xui", 1); // replace the old file
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        kovtest::writeFile(file, "old project");
        consumer.entries.clear();
        {
            const kovtest::cArmedFault fault(c.fault, file, c.n);
            startExport(file);
            run(30);
        }
        const std::string expected = "Export to \"" + file + "\" failed: " + c.reason;
        EXPECT_EQ(progress(), expected);
        EXPECT_EQ(tTextNode(*dialog.ctrlModel().tryFindNode("ExportProgress",
                                                            kcs::cComponentAddr()))
                      .properties()
                      .currentIndex(),
                  kdoc::cExportDialog::cNoProgress);
        EXPECT_EQ(consumer.entries, std::vector<std::string>{"error|" + expected});
        EXPECT_EQ(kovtest::readFile(file), "old project");
        EXPECT_EQ(kovtest::temporaryFiles(dir.path("")), std::vector<std::string>{});
        std::int64_t percent = 0;
        kucs::cLIMessage message;
        // The export has ended. The failure of a running export is kept for the slot
        // exportState, once; one of its start was raised there.
        const std::string kept =
            kovdoc::errorText([&] { (void)doc.exportStatus(percent, message); });
        EXPECT_EQ(kept, c.fault.step == kio::faults::cStep::Open ? "no exception" : expected);
        EXPECT_FALSE(doc.exportStatus(percent, message));
    }
}

// The import dialog starts in the folder of the last export, also of one whose name was
// typed (no file dialog ran).
TEST_F(cExportReferencesTest, TheProjectFileDialogsStartWhereTheLastExportWent) {
    kmva::rememberFileDialogFolder(kdoc::cProjectFiles, dir.str("elsewhere/x.qnb"));
    std::filesystem::create_directories(dir.path("projects"));
    exportAs(dir.path("projects/typed.qnb"));
    ASSERT_EQ(progress(), "Export finished: " + dir.path("projects/typed.qnb"));
    EXPECT_EQ(text(kmva::fileDialogFolder(kdoc::cProjectFiles)), dir.path("projects/"));
}
