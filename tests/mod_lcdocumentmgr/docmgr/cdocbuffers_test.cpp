// The document buffers: control models made and dropped with the buffer nodes of the first
// "Buffer" sub-model, load, save-as, detach and reload through their nodes, the file
// dialogs and the question before a reload, run by a recording data-view manager.
#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../kov_app/headlesstestapp.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mod_lcdocumentmgr/docmgr/cdocbuffers.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string text(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }
std::string text(const kucs::cString& s) { return text(s.ascii('?')); }

/// A running form that keeps the code it is closed with.
class cClosingForm : public kmva::cDVFormBase {
public:
    void requestClose(unsigned int closeCode) override { code = closeCode; }
    std::optional<unsigned int> code;
};

/// Runs no form: records each standard dialog and form and answers as the test says.
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    using kmva::cDVAbstractDataViewMgr::executeForm;
    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

    unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale&,
                                  kmva::cDVDataViewArgList& args, kmva::cDVFormBase**,
                                  const kio::cSearchPaths*, tSigShown*) override {
        kmva::cDMDataModel& data = *args.tryFindParameter("data")->hasDM();
        auto& fileName = *data.tryFindNode("sFileName", kcs::cComponentAddr());
        using tText = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
        filters.push_back(text(tText(*data.tryFindNode("sFileFilter", kcs::cComponentAddr())).value()));
        kmva::cAbstractNodeUI* const caption = data.tryFindNode("sCaption", kcs::cComponentAddr());
        captions.push_back(caption ? text(tText(*caption).value()) : "-");
        kmva::cAbstractNodeUI* const start = data.tryFindNode("sDirectory", kcs::cComponentAddr());
        folders.push_back(start ? text(tText(*start).value()) : "-");
        seen.push_back(
            std::to_string(dialog) + " " +
            text(kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(fileName).value()));
        if (chosenFile.empty())
            return 0;
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> chosen(fileName);
        chosen = kucs::cString(chosenFile.c_str());
        data.codNode<kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>>(
            "iFilterIndex", kmva::cDMDataModel::CodReuse) = chosenIndex;
        return 1;
    }
    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths*, tSigShown*) override {
        kmva::cDMDataModel& prm = *args.tryFindParameter("prm")->hasDM();
        kstd::cAsciiString message;
        kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>(
            *prm.tryFindNode("sMessage", kcs::cComponentAddr()))
            .value()
            .untranslated(message);
        seen.push_back(text(file) + " " + text(message));
        // The running form takes a close code from the form's own nodes.
        cClosingForm form;
        if (running)
            *running = &form;
        if (duringForm)
            duringForm(args);
        if (running)
            *running = nullptr;
        return form.code.value_or(formResult);
    }

    std::vector<std::string> seen;
    /// The filter text and the start folder ("-" for none) of each standard dialog.
    std::vector<std::string> filters;
    std::vector<std::string> folders;
    /// The caption of each standard dialog ("-" for none).
    std::vector<std::string> captions;
    std::string chosenFile;
    std::int64_t chosenIndex = 0;
    unsigned int formResult = 0;
    /// Runs while a form is open, with its arguments (a user's clicks in it).
    std::function<void(kmva::cDVDataViewArgList&)> duringForm;
};

using cBuffersTestApp = kovtest::tHeadlessTestApp<cRecordingViewMgr>;

/// A document model with a "Buffer" sub-model and the buffer node "Flash" (UI data named
/// "Flash"), controlled by a cDocBuffers.
class cDocBuffersTest : public ::testing::Test {
protected:
    cDocBuffersTest() {
        vm().setUIData(kstd::tAutoPtr<cAbstractVMUIData>(ui = new cVMUIData(vm())));
        ui->setName("Flash");
        bufferModel.addNode(*flash);
    }

    cVMMPhysical& vm() { return flash->object(); }

    kmva::cAbstractNodeUI& ctrl(const char* node) {
        kmva::cDMDataModel* c = bufferModel.tryFindModel("FlashCtrl", kcs::cComponentAddr());
        EXPECT_NE(c, nullptr);
        return *c->tryFindNode(node, kcs::cComponentAddr());
    }
    void setFile(const char* node, const std::string& file, std::uint64_t index) {
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> view(ctrl(node));
        view.properties().setCurrentIndex(index);
        view = kucs::cString(file.c_str());
    }
    void press(const char* node) { ctrl(node).submit(); }
    /// The value of the bool node of the control model.
    bool flag(const char* node) {
        return kmva::tGenericNode<bool, kmva::cBasicModelProperties>(ctrl(node)).value();
    }
    /// The enabled state of save, reload, detach, watchLoadedFile, autoReloadWatchedFile.
    std::string fileActions() {
        std::string out;
        for (const char* n :
             {"save", "reload", "detach", "watchLoadedFile", "autoReloadWatchedFile"})
            out += ctrl(n).basicProperties().isEnabled() ? '1' : '0';
        return out;
    }
    /// The watch of file polls once.
    void pollWatch(const std::string& file) {
        kpi::cWork* work = kovtest::cManualMainQueue::find("File I/O change notifier (" + file + ")");
        ASSERT_NE(work, nullptr) << file << " is not watched";
        work->action();
    }
    /// The file at path gets content and a time stamp 10 s later, then its watch polls.
    void change(const std::string& path, const std::string& content) {
        kovtest::writeFile(path, content);
        const auto stamp = std::filesystem::last_write_time(path);
        std::filesystem::last_write_time(path, stamp + std::chrono::seconds(10));
        pollWatch(path);
    }
    std::string bytes(std::uint32_t from, std::uint32_t n) {
        std::string out(n, '\0');
        vm().getBlock(from, out.data(), n);
        return out;
    }

    kovtest::cManualMainQueue queue;
    kovtest::cTempDir dir;
    cBuffersTestApp app;
    kmva::cDMDataModel doc{"document0"};
    kdoc::cDocBuffers buffers{doc, &app.views, &app.locale};
    kmva::cDMDataModel bufferModel{"Buffer", doc, nullptr};
    std::unique_ptr<kmva::cDMVMMPhysical> flash = std::make_unique<kmva::cDMVMMPhysical>("Flash");
    cVMUIData* ui = nullptr;
};

} // namespace

TEST_F(cDocBuffersTest, ABufferNodeGetsItsControlModelUntilItGoes) {
    ASSERT_EQ(buffers.optionCount(), 1u);
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* n :
         bufferModel.tryFindModel("FlashCtrl", kcs::cComponentAddr())->lstNodes())
        names.push_back(text(n->name()));
    EXPECT_EQ(names, (std::vector<std::string>{"name", "loadFromFileDialog", "patchFromFileDialog",
                                               "loadFromFile", "patchFromFile", "reload", "detach",
                                               "save", "saveAsDialog", "saveAs", "watchLoadedFile",
                                               "autoReloadWatchedFile", "fileState", "modified"}));
    EXPECT_EQ(
        text(kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(ctrl("name")).value()),
        "Flash");
    EXPECT_EQ(fileActions(), "00000");

    // A later "Buffer" model and other sub-models are not watched; a buffer without UI data
    // gets no control model.
    kmva::cDMDataModel second("Buffer", doc, nullptr);
    kmva::cDMVMMPhysical other("Other");
    second.addNode(other);
    kmva::cDMVMMPhysical bare("Bare");
    EXPECT_THROW(bufferModel.addNode(bare), kstd::cRuntimeException);
    EXPECT_EQ(buffers.optionCount(), 1u);

    flash.reset();
    EXPECT_EQ(buffers.optionCount(), 0u);
    EXPECT_EQ(bufferModel.tryFindModel("FlashCtrl", kcs::cComponentAddr()), nullptr);
}

TEST_F(cDocBuffersTest, SaveAsLoadAndDetachUpdateTheUIDataAndTheActions) {
    const std::string data = "\x01\x02\x03\x04";
    vm().setBlock(0x100, data.data(), 4);
    // Bytes written by a script are no change of the user's; an edit is.
    EXPECT_FALSE(ui->isModified());
    ui->markEdited();
    EXPECT_TRUE(ui->isModified());
    EXPECT_TRUE(flag("modified"));
    setFile("saveAs", dir.path("out"), 2);
    ASSERT_TRUE(std::filesystem::exists(dir.path("out.hex")));
    EXPECT_EQ(text(ui->file()), dir.path("out.hex"));
    EXPECT_EQ(ui->formatIndex(), 2u);
    EXPECT_FALSE(ui->isModified());
    EXPECT_FALSE(flag("modified"));
    EXPECT_EQ(fileActions(), "11111");

    press("detach");
    EXPECT_EQ(text(ui->file()), "");
    EXPECT_EQ(fileActions(), "00000");

    vm().unmapAll();
    setFile("loadFromFile", dir.path("out.hex"), 2);
    EXPECT_EQ(bytes(0x100, 4), data);
    EXPECT_EQ(text(ui->file()), dir.path("out.hex"));
    EXPECT_EQ(fileActions(), "11111");
    // The attached file is watched.
    EXPECT_EQ(
        kovtest::cManualMainQueue::count("File I/O change notifier (" + dir.path("out.hex") + ")"),
        1u);
}

TEST_F(cDocBuffersTest, ReloadAndSaveNeedAnAttachedFile) {
    EXPECT_THROW(press("reload"), kstd::cRuntimeException);
    try {
        press("save");
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No filename set!");
    }
}

TEST_F(cDocBuffersTest, FileDialogsWriteTheChoiceIntoTheTargetNode) {
    const std::string data = "abc";
    vm().setBlock(0, data.data(), 3);
    setFile("saveAs", dir.path("a.bin"), 1);

    app.views.chosenFile = "";
    press("saveAsDialog"); // cancelled: nothing happens
    app.views.chosenFile = dir.path("b");
    app.views.chosenIndex = 1; // the save dialog's second filter: Intel Hex
    press("saveAsDialog");
    EXPECT_EQ(text(ui->file()), dir.path("b.hex"));
    EXPECT_EQ(ui->formatIndex(), 2u);
    vm().unmapAll();
    app.views.chosenFile = dir.path("a.bin");
    app.views.chosenIndex = 1;
    press("loadFromFileDialog");
    EXPECT_EQ(bytes(0, 3), data);
    EXPECT_EQ(app.views.seen,
              (std::vector<std::string>{"11 " + dir.path("a.bin"), "11 " + dir.path("a.bin"),
                                        "10 " + dir.path("b.hex")}));
}

TEST_F(cDocBuffersTest, AChangedFileIsReloadedAfterTheQuestionOrAtOnce) {
    // Two documents may hold the file: the question names the one that asks.
    buffers.setDocumentTitle([] { return kucs::cString("Chip (2)"); });
    const std::string data = "xyz";
    vm().setBlock(0, data.data(), 3);
    setFile("saveAs", dir.path("f.bin"), 1);
    // The file changes on disk: its time stamp moves on, then the watch polls once.
    const auto touch = [&] {
        const auto stamp = std::filesystem::last_write_time(dir.path("f.bin"));
        std::filesystem::last_write_time(dir.path("f.bin"), stamp + std::chrono::seconds(10));
        pollWatch(dir.path("f.bin"));
    };
    vm().unmapAll();
    app.views.formResult = 0;
    touch();
    EXPECT_EQ(bytes(0, 3), std::string(3, vm().unInitializedValue())); // kept
    app.views.formResult = 1;
    touch();
    EXPECT_EQ(bytes(0, 3), data); // reloaded
    const std::string question = "askBeforeReload.xui Chip (2): the file \"f.bin\" has changed "
                                 "on disk (" + dir.path("f.bin") + "). Reload it into Flash?";
    EXPECT_EQ(app.views.seen, (std::vector<std::string>{question, question}));

    kmva::tGenericNode<bool, kmva::cBasicModelProperties>(ctrl("autoReloadWatchedFile")) = true;
    vm().unmapAll();
    touch();
    EXPECT_EQ(bytes(0, 3), data);
    EXPECT_EQ(app.views.seen.size(), 2u); // no question asked
}

namespace {

/// The texts of the failures the application was told about.
struct cReportedFailures : krmi::cConnectable {
    piVoid slt(const kstd::cAbstractException& e) {
        std::string chain;
        for (const kstd::cAbstractException* at = &e; at != nullptr; at = at->history())
            chain += (chain.empty() ? "" : " / ") + kovtest::exceptionText(*at);
        texts.push_back(chain);
        return {};
    }
    std::vector<std::string> texts;
};

} // namespace

// A file in which the format finds no image fails: the buffer keeps its content, the failure
// with its causes (file, line, reason) reaches the application's error display.
TEST_F(cDocBuffersTest, ALoadWithoutAnImageKeepsTheBufferAndIsReported) {
    cReportedFailures failures;
    app.sigException.connect(krmi::slotCall(failures, &cReportedFailures::slt), 1);
    const std::string data = "keep";
    vm().setBlock(0x10, data.data(), 4);
    kovtest::writeFile(dir.path("notes.hex"), "These are notes,\nnot an image.\n");
    app.views.chosenFile = dir.path("notes.hex");
    press("loadFromFileDialog");
    EXPECT_EQ(bytes(0x10, 4), data);
    EXPECT_EQ(text(ui->file()), "");
    ASSERT_EQ(failures.texts.size(), 1u);
    // The file, the line and what is wrong with it.
    EXPECT_EQ(failures.texts[0], "Unable to load file! / Read problems on file " +
                                     dir.path("notes.hex") + "! / " + dir.path("notes.hex") +
                                     ", line 1: this is no Intel hex record: \"These are "
                                     "notes,\" / " +
                                     dir.path("notes.hex") +
                                     ", line 2: end of file expected! The end record is "
                                     "missing: the file may be cut short. / data not found");
    // An empty file says so, not what its format misses.
    kovtest::writeFile(dir.path("empty.hex"), "");
    app.views.chosenFile = dir.path("empty.hex");
    press("loadFromFileDialog");
    EXPECT_EQ(bytes(0x10, 4), data);
    ASSERT_EQ(failures.texts.size(), 2u);
    EXPECT_EQ(failures.texts[1], "Unable to load file! / Read problems on file " +
                                     dir.path("empty.hex") + "! / the file is empty");
}

// The save dialog lists the formats that write, a name without an extension takes the
// chosen one, a name with a format's extension that one; the dialogs start in the folder of
// the file last chosen in one of them.
TEST_F(cDocBuffersTest, SaveDialogFormatsExtensionsAndTheFolderLastUsed) {
    // Fuses too: a JEDEC file keeps bytes 0 and 1 only.
    const std::string data = std::string("\x01\x00", 2);
    vm().setBlock(0, data.data(), 2);
    kovtest::cTempDir other;
    struct cCase {
        std::string chosen;
        std::int64_t place;
        std::string saved;
        std::uint32_t format;
    };
    for (const cCase& c : {cCase{other.path("plain"), 0, other.path("plain.bin"), 1},
                           cCase{other.path("motorola"), 2, other.path("motorola.mhx"), 3},
                           cCase{other.path("named.srec"), 0, other.path("named.srec"), 3},
                           cCase{other.path("wide.s37"), 0, other.path("wide.s37"), 3},
                           cCase{other.path("fuses"), 3, other.path("fuses.jed"), 5}}) {
        SCOPED_TRACE(c.chosen);
        app.views.chosenFile = c.chosen;
        app.views.chosenIndex = c.place;
        press("saveAsDialog");
        EXPECT_TRUE(std::filesystem::exists(c.saved));
        EXPECT_EQ(text(ui->file()), c.saved);
        EXPECT_EQ(ui->formatIndex(), c.format);
    }
    // the name asks for 32-bit addresses
    const std::string wide = kovtest::readFile(other.path("wide.s37"));
    EXPECT_EQ(wide.substr(wide.find('\n'), 3), "\nS3") << wide;
    ASSERT_EQ(app.views.filters.size(), 5u);
    EXPECT_EQ(app.views.filters[0],
              "Binary (*.bin); Intel Hex (*.hex *.ihex); "
              "Motorola Hex (*.mhx *.s19 *.s28 *.s37 *.srec *.mot); JEDEC (*.jed)");
    // The load dialog offers every format to read, and starts where the saves went.
    app.views.chosenFile = "";
    press("loadFromFileDialog");
    EXPECT_EQ(app.views.filters.back().rfind("All files (*.*); ", 0), 0u);
    EXPECT_NE(app.views.filters.back().find("TI Hex (*.ti)"), std::string::npos);
    ASSERT_EQ(app.views.folders.size(), 6u);
    EXPECT_EQ(app.views.folders.back() + "x", other.path("x"));
}

// A failed save names the buffer and the file, whether Save As or the question before the
// document closes started it; the failure follows as its cause.
TEST_F(cDocBuffersTest, SaveFailuresNameTheBufferAndTheFile) {
    cReportedFailures failures;
    app.sigException.connect(krmi::slotCall(failures, &cReportedFailures::slt), 1);
    vm().setBlock(0, "\x02", 1);
    const std::string fuses = dir.path("fuses.jed");
    const std::string unsaved =
        "Unable to save Flash into \"" + fuses + "\"! / 1 bytes from 0x00000000 hold values";
    app.views.chosenFile = fuses;
    app.views.chosenIndex = 0;
    press("saveAsDialog");
    ASSERT_EQ(failures.texts.size(), 1u);
    EXPECT_TRUE(failures.texts[0].starts_with(unsaved)) << failures.texts[0];

    setFile("saveAs", dir.path("ok.bin"), 1);
    ui->markEdited();
    ui->setFile(kucs::cString(fuses.c_str()), 5);
    app.views.formResult = 1;
    EXPECT_FALSE(buffers.confirmDrop(kucs::cString("Chip")));
    ASSERT_EQ(failures.texts.size(), 2u);
    EXPECT_TRUE(failures.texts[1].starts_with(unsaved)) << failures.texts[1];
    EXPECT_FALSE(std::filesystem::exists(fuses));
}

// A save-as without a format (a script writing the name alone) and without an extension
// takes the attached file's format; without one it fails with a clear error.
TEST_F(cDocBuffersTest, SaveAsWithoutFormatOrExtension) {
    const std::string data = "\x33";
    vm().setBlock(0, data.data(), 1);
    try {
        setFile("saveAs", dir.path("unnamed"), 0);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(*e.history()),
                  "No file format chosen for \"" + dir.path("unnamed") +
                      "\": name it with an extension or choose a format!");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("unnamed")));
    setFile("saveAs", dir.path("first.hex"), 0);
    EXPECT_EQ(ui->formatIndex(), 2u);
    setFile("saveAs", dir.path("second"), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path("second.hex")));
    EXPECT_EQ(ui->formatIndex(), 2u);
}

namespace {

/// The message of node "fileState" of FlashCtrl, untranslated, with its arguments.
std::string fileStateOf(kmva::cAbstractNodeUI& node) {
    kstd::cAsciiString out;
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>(node).value().untranslated(
        out);
    return text(out);
}

} // namespace

// A watched file that goes is told once, in the buffer's "fileState" and without an error
// (however often the watch polls); when it is back, it counts as changed and the question
// comes; "detach" forgets a file that is gone.
TEST_F(cDocBuffersTest, AWatchedFileThatGoesIsToldOnceAndAskedForWhenBack) {
    const std::string data = "gone";
    vm().setBlock(0, data.data(), 4);
    setFile("saveAs", dir.path("g.bin"), 1);
    const std::string notifier = "File I/O change notifier (" + dir.path("g.bin") + ")";
    const auto poll = [&] { pollWatch(dir.path("g.bin")); };
    cReportedFailures failures;
    app.sigException.connect(krmi::slotCall(failures, &cReportedFailures::slt), 1);
    EXPECT_EQ(fileStateOf(ctrl("fileState")), "");
    std::filesystem::rename(dir.path("g.bin"), dir.path("away.bin"));
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(poll());
    EXPECT_EQ(fileStateOf(ctrl("fileState")),
              "The file \"g.bin\" is gone.");
    EXPECT_TRUE(failures.texts.empty());
    EXPECT_TRUE(app.views.seen.empty());

    // Back, with other content: asked once, kept.
    kovtest::writeFile(dir.path("g.bin"), "back");
    app.views.formResult = 0;
    poll();
    poll();
    EXPECT_EQ(app.views.seen,
              (std::vector<std::string>{"askBeforeReload.xui : the file \"g.bin\" has changed on "
                                        "disk (" + dir.path("g.bin") +
                                        "). Reload it into Flash?"}));
    EXPECT_EQ(bytes(0, 4), data);
    EXPECT_EQ(fileStateOf(ctrl("fileState")), "");

    std::filesystem::remove(dir.path("g.bin"));
    poll();
    EXPECT_NE(fileStateOf(ctrl("fileState")), "");
    press("detach");
    EXPECT_EQ(fileStateOf(ctrl("fileState")), "");
    EXPECT_EQ(kovtest::cManualMainQueue::find(notifier), nullptr) << "the watch went with the file";
}

// The question's "always reload" is the buffer's option "autoReloadWatchedFile", reached
// through its parameter "ctrl"; it holds only when the question is answered with Reload. A
// change while the question is open asks no second time.
TEST_F(cDocBuffersTest, TheReloadQuestionSetsTheAutoReloadOptionAndIsAskedOnce) {
    const std::string data = "abcd";
    vm().setBlock(0, data.data(), 4);
    setFile("saveAs", dir.path("q.bin"), 1);
    const auto changeTo = [&](const std::string& content) { change(dir.path("q.bin"), content); };
    int nested = 0;
    app.views.duringForm = [&](kmva::cDVDataViewArgList& args) {
        // The file changes again while the question is open; the user ticks "always
        // reload" and keeps the buffer.
        if (nested++ == 0)
            changeTo("nest");
        kmva::cDMDataModel* ctrlModel = args.tryFindParameter("ctrl")->hasDM();
        ASSERT_NE(ctrlModel, nullptr);
        EXPECT_EQ(text(ctrlModel->name()), "FlashCtrl");
        kmva::tGenericNode<bool, kmva::cBasicModelProperties>(
            *ctrlModel->tryFindNode("autoReloadWatchedFile", kcs::cComponentAddr())) = true;
    };
    app.views.formResult = 0;
    changeTo("wxyz");
    EXPECT_EQ(app.views.seen.size(), 1u) << "one question";
    EXPECT_EQ(bytes(0, 4), data) << "kept";
    // Ticked, but Keep: the option stays off, the next change asks again; Reload keeps it.
    EXPECT_FALSE(
        flag("autoReloadWatchedFile"));
    app.views.formResult = 1;
    changeTo("5678");
    EXPECT_EQ(app.views.seen.size(), 2u);
    EXPECT_EQ(bytes(0, 4), "5678");
    // From now on a change reloads at once.
    app.views.duringForm = nullptr;
    changeTo("1234");
    EXPECT_EQ(app.views.seen.size(), 2u);
    EXPECT_EQ(bytes(0, 4), "1234");
}

// With unsaved changes a change of the file never reloads at once, even with "always
// reload", also when the file comes back after it was deleted: the question says that a
// reload discards them, Keep is its default (the form askBeforeReloadChanged.xui), and Keep
// keeps them.
TEST_F(cDocBuffersTest, AChangedFileOverUnsavedChangesAsksFirst) {
    buffers.setDocumentTitle([] { return kucs::cString("Chip (2)"); });
    const std::string question = "askBeforeReloadChanged.xui Chip (2): the file \"e.bin\" has "
                                 "changed on disk (" + dir.path("e.bin") + "). Flash has unsaved "
                                 "changes that a reload discards. Reload the file?";
    const struct {
        const char* what;
        bool always;
        bool goneFirst;
    } cases[] = {{"ask", false, false},
                 {"always reload", true, false},
                 {"always reload, deleted and back", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool always = c.always;
        vm().setBlock(0, "abcd", 4);
        setFile("saveAs", dir.path("e.bin"), 1);
        kmva::tGenericNode<bool, kmva::cBasicModelProperties>(ctrl("autoReloadWatchedFile")) =
            always;
        vm().setBlock(0, "E", 1);
        ui->markEdited();
        app.views.seen.clear();
        app.views.formResult = 0;
        if (c.goneFirst) {
            std::filesystem::remove(dir.path("e.bin"));
            pollWatch(dir.path("e.bin"));
            EXPECT_TRUE(app.views.seen.empty());
        }
        change(dir.path("e.bin"), "wxyz");
        EXPECT_EQ(app.views.seen, std::vector<std::string>{question});
        EXPECT_EQ(bytes(0, 4), "Ebcd") << "the edit stays";
        EXPECT_TRUE(ui->isModified());
        EXPECT_EQ(
            flag("autoReloadWatchedFile"),
            always);
        // Reload drops the edit and the mark.
        app.views.formResult = 1;
        change(dir.path("e.bin"), "1234");
        EXPECT_EQ(bytes(0, 4), "1234");
        EXPECT_FALSE(ui->isModified());
        press("detach");
    }
}

// The menu's Reload over unsaved changes asks first (askReloadOverChanges.xui, Keep its
// default): Keep and Escape keep the edit, its Reload button (the node "reload") reloads;
// without changes, and without a GUI, it reloads at once.
TEST_F(cDocBuffersTest, ReloadOverUnsavedChangesAsksFirst) {
    struct cCase {
        const char* what;
        bool edited;
        bool suppressGUI;
        unsigned int answer; // the form's result; 1 is given through the node "reload"
        bool asked;
        std::string buffer; // the first bytes after
    };
    const cCase cases[] = {
        {"Keep (Return)", true, false, 2, true, "oXig"},
        {"Escape", true, false, 0, true, "oXig"},
        {"Reload", true, false, 1, true, "orig"},
        {"no changes", false, false, 0, false, "orig"},
        {"no GUI", true, true, 0, false, "orig"},
    };
    const std::string question = "askReloadOverChanges.xui Flash has unsaved changes that a "
                                 "reload of \"r.bin\" discards (" +
                                 dir.path("r.bin") + "). Reload the file into the buffer?";
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        vm().setBlock(0, "orig", 4);
        setFile("saveAs", dir.path("r.bin"), 1);
        vm().setBlock(1, "X", 1);
        if (c.edited)
            ui->markEdited();
        app.views.setSuppressGUI(c.suppressGUI);
        app.views.seen.clear();
        app.views.formResult = c.answer == 1 ? 0 : c.answer;
        app.views.duringForm = [&](kmva::cDVDataViewArgList& args) {
            if (c.answer == 1)
                args.tryFindParameter("prm")->hasDM()->tryFindNode("reload",
                                                                   kcs::cComponentAddr())
                    ->submit();
        };
        press("reload");
        EXPECT_EQ(app.views.seen, c.asked ? std::vector<std::string>{question}
                                          : std::vector<std::string>{});
        EXPECT_EQ(bytes(0, 4), c.buffer);
        EXPECT_EQ(ui->isModified(), c.buffer != "orig");
        app.views.setSuppressGUI(false);
        app.views.duringForm = nullptr;
        press("detach");
    }
}

// Load... over unsaved changes asks Save / Discard / Cancel before the file dialog: Cancel
// keeps the buffer and opens no dialog, Discard loads, Save writes the buffer into its file
// first.
TEST_F(cDocBuffersTest, LoadOverUnsavedChangesAsksFirst) {
    struct cCase {
        const char* what;
        unsigned int answer; // 2 through the node "discard"
        std::string buffer;  // the buffer's first bytes after
        std::string own;     // the buffer's own file after
    };
    const cCase cases[] = {{"Cancel", 0, "oXig", "orig"},
                           {"Discard", 2, "next", "orig"},
                           {"Save", 1, "next", "oXig"}};
    buffers.setDocumentTitle([] { return kucs::cString("Chip (2)"); });
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::cTempDir files;
        kovtest::writeFile(files.path("next.bin"), "next");
        vm().setBlock(0, "orig", 4);
        setFile("saveAs", files.path("own.bin"), 1);
        vm().setBlock(1, "X", 1);
        ui->markEdited();
        app.views.seen.clear();
        app.views.formResult = c.answer == 2 ? 0 : c.answer;
        app.views.duringForm = [&](kmva::cDVDataViewArgList& args) {
            if (c.answer == 2)
                args.tryFindParameter("prm")->hasDM()->tryFindNode("discard",
                                                                   kcs::cComponentAddr())
                    ->submit();
        };
        app.views.chosenFile = files.path("next.bin");
        app.views.chosenIndex = 1;
        press("loadFromFileDialog");
        ASSERT_FALSE(app.views.seen.empty());
        EXPECT_EQ(app.views.seen.front(),
                  "DocMgr/askSaveBuffers.xui The document \"Chip (2)\" has unsaved changes in "
                  "Flash: Save writes over " +
                      files.path("own.bin") + ". Save them before another file is loaded?");
        EXPECT_EQ(app.views.seen.size(), c.answer == 0 ? 1u : 2u) << "the file dialog";
        EXPECT_EQ(bytes(0, 4), c.buffer);
        EXPECT_EQ(kovtest::readFile(files.path("own.bin")), c.own);
        app.views.duringForm = nullptr;
        press("detach");
    }
}

// Before changed buffers go: no question while nothing changed since the last load or save;
// Cancel keeps them, Discard (the form's node "discard") lets them go, Save writes them into
// their file, or through the save-as dialog when they have none (cancelled: they stay).
TEST_F(cDocBuffersTest, ChangedBuffersAskSaveDiscardOrCancelBeforeTheyGo) {
    struct cCase {
        const char* what;
        bool change;
        bool attached;
        unsigned int answer; // the form's result; 2 is given through the node "discard"
        std::string saveAsChoice; // the save-as dialog's choice, empty: cancelled
        bool mayGo;
        bool savedToFile;
    };
    const cCase cases[] = {
        {"nothing changed", false, true, 0, "", true, false},
        {"Cancel", true, true, 0, "", false, false},
        {"Discard", true, true, 2, "", true, false},
        {"Save into the attached file", true, true, 1, "", true, true},
        {"Save, no file, save-as cancelled", true, false, 1, "", false, false},
        {"Save, no file, saved as", true, false, 1, "new.bin", true, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::cTempDir files;
        const std::string data = "orig";
        vm().setBlock(0, data.data(), 4);
        if (c.attached)
            setFile("saveAs", files.path("b.bin"), 1);
        else
            press("detach");
        ui->clearModified();
        if (c.change) {
            vm().setBlock(1, "X", 1);
            ui->markEdited();
        }
        app.views.seen.clear();
        app.views.formResult = c.answer == 2 ? 0 : c.answer;
        app.views.duringForm = [&](kmva::cDVDataViewArgList& args) {
            if (c.answer == 2)
                args.tryFindParameter("prm")->hasDM()->tryFindNode("discard",
                                                                   kcs::cComponentAddr())
                    ->submit();
        };
        app.views.chosenFile = c.saveAsChoice.empty() ? "" : files.path(c.saveAsChoice);
        app.views.chosenIndex = 0;
        EXPECT_EQ(buffers.confirmDrop(kucs::cString("Chip")), c.mayGo);
        // the question says which file Save writes over, or that it asks for one
        const std::string target = c.attached ? "Save writes over " + files.path("b.bin")
                                              : std::string("Save asks for a file name");
        const std::string question = "DocMgr/askSaveBuffers.xui The document \"Chip\" has "
                                     "unsaved changes in Flash: " +
                                     target + ". Save them before it closes?";
        if (c.change)
            EXPECT_EQ(app.views.seen.front(), question);
        else
            EXPECT_TRUE(app.views.seen.empty());
        if (c.attached) {
            EXPECT_EQ(kovtest::readFile(files.path("b.bin")), c.savedToFile ? "oXig" : "orig");
        }
        if (!c.saveAsChoice.empty()) {
            EXPECT_EQ(kovtest::readFile(files.path(c.saveAsChoice)), "oXig");
        }
        // Only a save makes the buffer unchanged.
        EXPECT_EQ(ui->isModified(), c.change && !(c.answer == 1 && c.mayGo));
        app.views.duringForm = nullptr;
        press("detach");
    }
}

// Only changes of the user's count: bytes written by others (a load, a transfer, a script)
// ask nothing; data read from the chip is named as such, and Save asks for its file with a
// dialog titled with the buffer's name.
TEST_F(cDocBuffersTest, DataReadFromTheChipIsNamedAndSavedThroughATitledDialog) {
    vm().setBlock(0, "data", 4);
    EXPECT_TRUE(buffers.confirmDrop(kucs::cString("Chip")));
    EXPECT_TRUE(app.views.seen.empty());
    ui->markReadFromDevice();
    app.views.formResult = 1;
    app.views.chosenFile = dir.path("read.bin");
    app.views.chosenIndex = 0;
    EXPECT_TRUE(buffers.confirmDrop(kucs::cString("Chip")));
    ASSERT_EQ(app.views.seen.size(), 2u);
    EXPECT_EQ(app.views.seen[0], "DocMgr/askSaveBuffers.xui The document \"Chip\" has unsaved "
                                 "changes in Flash (read from the chip, not saved): Save asks "
                                 "for a file name. Save them before it closes?");
    EXPECT_EQ(app.views.captions.back(), "Save Flash as...");
    EXPECT_EQ(kovtest::readFile(dir.path("read.bin")), "data");
    EXPECT_FALSE(ui->isModified());
}

// A read from the chip replaces the buffer: over an edit it asks Save / Discard / Cancel
// first; data read before is replaced without a question; a name without a buffer is refused.
TEST_F(cDocBuffersTest, AReadOverAnEditAsksFirst) {
    struct cCase {
        const char* what;
        bool edited;
        bool readBefore;
        unsigned int answer;
        bool mayRead;
        std::string own; // the buffer's file after
    };
    const cCase cases[] = {
        {"nothing changed", false, false, 0, true, "orig"},
        {"read before, not edited", false, true, 0, true, "orig"},
        {"Cancel", true, false, 0, false, "orig"},
        {"Discard", true, true, 2, true, "orig"},
        {"Save", true, false, 1, true, "oXig"},
    };
    buffers.setDocumentTitle([] { return kucs::cString("Chip (2)"); });
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::cTempDir files;
        vm().setBlock(0, "orig", 4);
        setFile("saveAs", files.path("own.bin"), 1);
        vm().setBlock(1, "X", 1);
        if (c.readBefore)
            ui->markReadFromDevice();
        if (c.edited)
            ui->markEdited();
        app.views.seen.clear();
        app.views.formResult = c.answer;
        EXPECT_EQ(buffers.confirmRead("Flash"), c.mayRead);
        if (c.edited) {
            ASSERT_EQ(app.views.seen.size(), 1u);
            EXPECT_EQ(app.views.seen.front(),
                      "DocMgr/askSaveBuffers.xui The document \"Chip (2)\" has unsaved changes "
                      "in Flash: Save writes over " +
                          files.path("own.bin") + ". Save them before the chip is read into it?");
        } else {
            EXPECT_TRUE(app.views.seen.empty());
        }
        EXPECT_EQ(kovtest::readFile(files.path("own.bin")), c.own);
        // Only a save clears the edit's mark before the read, which replaces it.
        EXPECT_EQ(ui->isEdited(), c.edited && c.answer != 1);
        press("detach");
        ui->clearModified();
    }
    try {
        (void)buffers.confirmRead("Nothing");
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No buffer \"Nothing\" in the document!");
    }
}
