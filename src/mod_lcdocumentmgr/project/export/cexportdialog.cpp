// The project export dialog: its models and nodes, the form and its details part, the
// save-file dialog, the start of an export and the export job builder.
#include "cexportdialog.h"

#include "cprjembedfileresource.h"
#include "cprjexportbuffer.h"
#include "cprjexportinfo.h"
#include "cprjexportkslobject.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cabstractfileinfoimpl.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mod_lcdocumentmgr/docmgr/cdialogfolders.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/docmgr/ckslresourcedata.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "mod_lcdocumentmgr/project/cdocumentexport.h"
#include "mod_lcdocumentmgr/project/cprjmultistep.h"
#include "mod_lcdocumentmgr/project/cprojectexceptions.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvform.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <array>

namespace kdoc {

namespace {

constexpr const char* cExportDialogUnit = "mod_lcdocumentmgr/cexportdialog";

/// Points pointer at locale for as long as it lives.
class cBorrowed {
public:
    cBorrowed(kucs::cLILocale*& pointer, kucs::cLILocale& locale) noexcept : mPointer(pointer) {
        mPointer = &locale;
    }
    cBorrowed(const cBorrowed&) = delete;
    cBorrowed& operator=(const cBorrowed&) = delete;
    ~cBorrowed() { mPointer = nullptr; }

private:
    kucs::cLILocale*& mPointer;
};

/// The options in the order of the model "Options".
enum Option : unsigned int {
    BuffersInsteadReferences,
    StandaloneParts,
    StandalonePlayer,
    Archive,
    PasswortProtect,
    LockDocument,
    SkipErrors,
    OptionCount
};
constexpr std::array<const char*, OptionCount> cOptionNames = {"boExportBuffersInsteadReferences",
                                                               "boExportStandaloneParts",
                                                               "boExportStandalonePlayer",
                                                               "boExportArchive",
                                                               "boPasswortProtect",
                                                               "boLockDocument",
                                                               "boSkipErrors"};

/// The options of a blob; an option without its label is false.
std::array<bool, OptionCount> readOptions(const cExportDialog::tBytes& flags) {
    std::array<bool, OptionCount> options{};
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(flags, 0)};
    d.setPreferNoLabels(false);
    for (unsigned int i = 0; i < OptionCount; ++i)
        if (d.tryFindLabel(kstd::cAsciiString(cOptionNames[i])))
            d.load(options[i]);
    return options;
}

kstd::tAutoPtr<cAbstractIEStep> owned(cAbstractIEStep* step) {
    return kstd::tAutoPtr<cAbstractIEStep>(step);
}

void addBufferSteps(cPrjMultiStep& job, cDocData& data,
                    const std::array<bool, OptionCount>& options) {
    kmva::cDMDataModel* buffers = data.model().tryFindModel("Buffer", kcs::cComponentAddr(0, 0));
    if (buffers == nullptr)
        return;
    const std::uint32_t mode =
        options[StandaloneParts] ? cPrjExportBuffer::WholePage : cPrjExportBuffer::PageFragments;
    for (kmva::cAbstractNodeUI* node : buffers->lstNodes()) {
        cAbstractVM* vm = nullptr;
        const kstd::cAsciiString type = node->typeName();
        if (type == "cVMMPhysical")
            vm = &kmva::cDMVMMPhysical(*node).object();
        else if (type == "cVMMLogical")
            vm = &kmva::cDMVMMLogical(*node).object();
        if (vm == nullptr)
            continue;
        if (!options[BuffersInsteadReferences])
            job.addStep(owned(new cPrjExportBuffer(*vm, node->name(), true, mode)));
        else if (vm->isPhysical() != nullptr)
            job.addStep(owned(new cPrjExportBuffer(*vm, node->name(), false, mode)));
    }
}

void addResourceSteps(cPrjMultiStep& job, cDocument& document,
                      const std::array<bool, OptionCount>& options) {
    const cDocData& data = document.docData();
    for (std::size_t i = 0; i < data.resourceCount(); ++i) {
        const cKslResourceData& record = data.resourceAt(i);
        switch (record.kind()) {
        case cKslResourceData::ProviderModule:
        case cKslResourceData::File:
            if (!options[StandaloneParts])
                break;
            try {
                job.addStep(owned(new cPrjEmbedFileResource(data.resourceFilePath(record))));
            } catch (const kstd::cAbstractException& cause) {
                cLoggerHandlerModelNode log(document.moduleMgr());
                if (!options[SkipErrors]) {
                    log.writeMessage(
                        "error", kucs::cLIMessage()
                                     << "$KTR$Unable to embed \"%s%\" (\"%sFileName%\") to project!"
                                     << record.name() << record.fileName());
                    cProjectExceptions::throwUnableToEmbed(record.name(), cause);
                }
                log.writeMessage("warning", kucs::cLIMessage()
                                                << "$KTR$Unable to embed \"%s%\" "
                                                   "(\"%sFileName%\") to project! (Ignoring.)"
                                                << record.name() << record.fileName());
            }
            break;
        case cKslResourceData::Param:
            job.addStep(owned(new cPrjExportKSLObject(*record.object())));
            break;
        default: // buffers come from the model "Buffer"
            break;
        }
    }
}

/// The options that are only recorded must not make anyone believe the file is protected.
void warnIneffective(cDocument& document, const std::array<bool, OptionCount>& options) {
    for (const Option o : {PasswortProtect, Archive}) {
        if (!options[o])
            continue;
        cLoggerHandlerModelNode(document.moduleMgr())
            .writeMessage("warning", kucs::cLIMessage()
                                         << "$KTR$Export option \"%s%\" is not supported: the "
                                            "project file is written without it!"
                                         << cOptionNames[o]);
    }
}

} // namespace

void replaceFileExtension(kucs::cString& name, const kucs::cString& extension) {
    unsigned int end = name.length();
    for (unsigned int i = name.length(); i > 0; --i) {
        const unsigned int c = name[i - 1];
        if (c == '/')
            break;
        if (c == '.') {
            end = i - 1;
            break;
        }
    }
    name.truncate(end);
    name += extension;
}

cExportDialog::cExportDialog(kmva::cDMDataModel& parent, cDocument* document)
    : mpExportedDocument(document),
      mExportModel(parent.uniqueName(kstd::cAsciiString("Export")), parent, nullptr),
      mOptionsModel(kstd::cAsciiString("Options"), mExportModel, nullptr),
      mCtrlModel(kstd::cAsciiString("Ctrl"), mExportModel, nullptr),
      mExportBuffersInsteadReferences(kstd::cAsciiString(cOptionNames[BuffersInsteadReferences])),
      mExportStandaloneParts(kstd::cAsciiString(cOptionNames[StandaloneParts])),
      mExportStandalonePlayer(kstd::cAsciiString(cOptionNames[StandalonePlayer])),
      mExportArchive(kstd::cAsciiString(cOptionNames[Archive])),
      mPasswortProtect(kstd::cAsciiString(cOptionNames[PasswortProtect])),
      mLockDocument(kstd::cAsciiString(cOptionNames[LockDocument])),
      mSkipErrors(kstd::cAsciiString(cOptionNames[SkipErrors])),
      mExtendDialog(kstd::cAsciiString("boExtendDialog")),
      mExportDocumentDialog(kstd::cAsciiString("exportDocumentDialog")),
      mStartExport(kstd::cAsciiString("startExport")),
      mExportFileName(kstd::cAsciiString("ExportFileName")),
      mExportProgress(kstd::cAsciiString("ExportProgress")),
      mExportTitle(kstd::cAsciiString("ExportTitle")) {
    using tSelf = cExportDialog;
    for (tBoolNode* node :
         {&mExportBuffersInsteadReferences, &mExportStandaloneParts, &mExportStandalonePlayer,
          &mExportArchive, &mPasswortProtect, &mLockDocument, &mSkipErrors})
        mOptionsModel.addNode(*node);
    mExportBuffersInsteadReferences = true;
    mExportStandaloneParts = false;
    mSkipErrors = true;
    mPasswortProtect.properties().setEnabled(false);
    mExportArchive.properties().setEnabled(false);
    mCtrlModel.addNode(mExtendDialog);
    mCtrlModel.addNode(mExportDocumentDialog);
    mCtrlModel.addNode(mExportFileName);
    mCtrlModel.addNode(mExportProgress);
    mCtrlModel.addNode(mStartExport);
    mCtrlModel.addNode(mExportTitle);

    if (document != nullptr) {
        document->sigScriptStopped.connect(krmi::slotCall(*this, &tSelf::sltDocumentClosed), 1);
        document->projectExport().sigExported.connect(krmi::slotCall(*this, &tSelf::sltExported),
                                                      1);
        document->projectExport().sigExportFailed.connect(
            krmi::slotCall(*this, &tSelf::sltExportFailed), 1);
    }
    mStartExport.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltStartExport), 1);
    mExtendDialog.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltExtendDialogChanged), 1);
    mExportDocumentDialog.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltSelectExportFile),
                                               1);
}

cExportDialog::~cExportDialog() { mDetailsPart.reset(nullptr); }

void cExportDialog::fillArguments(kmva::cDVDataViewArgList& args) {
    args.setParameter(kstd::cAsciiString("Options"), mOptionsModel);
    args.setParameter(kstd::cAsciiString("Ctrl"), mCtrlModel);
    if (mpExportedDocument != nullptr)
        args.setParameter(kstd::cAsciiString("thisDocument"),
                          mpExportedDocument->docData().model());
}

void cExportDialog::execute(kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale) {
    if (mpExportedDocument == nullptr)
        return;
    kmva::cDVDataViewArgList args;
    fillArguments(args);
    debugLine(cExportDialogUnit, __LINE__, "Starting execute dialog...");
    {
        const cBorrowed borrowed(mpLocale, locale);
        mpViewMgr = &viewMgr;
        mExportTitle = shown(kucs::cLIMessage()
                             << "$KTR$Export the document \"%document%\" as a project file"
                             << mpExportedDocument->title());
        (void)viewMgr.executeForm(kucs::cString("DocMgr/exportProject.xui"), locale, args,
                                  &mpForm, nullptr, nullptr);
        mpViewMgr = nullptr;
    }
    debugLine(cExportDialogUnit, __LINE__, "-- finished --");
    if (mpExportedDocument != nullptr)
        mpExportedDocument->dropExport();
}

piVoid cExportDialog::sltExtendDialogChanged() {
    if (mpForm == nullptr)
        return {};
    // A handle that owns the part deletes it; a dock that keeps its parts (the handle does
    // not own it) would show it beside the next one, so it is deleted here.
    kmva::cDVFormBase* const part = mDetailsPart.get();
    const kstd::tSharedObjectData* const block = mDetailsPart.sharedData();
    const bool kept = part != nullptr && block != nullptr && !block->ownsObject;
    mDetailsPart.reset(nullptr);
    if (kept)
        delete part;
    if (!mExtendDialog.value())
        return {};
    kmva::cDVDataViewArgList args;
    fillArguments(args);
    // In the dialog's language: the form's own locale holds no texts.
    mDetailsPart =
        mpForm->deployForm(kucs::cString("res/ui/DocMgr/exportProjectDetails.xui"),
                           kstd::cAsciiString("Details"), dialogLocale(), args, nullptr, true);
    return {};
}

piVoid cExportDialog::sltSelectExportFile() {
    kmva::cDMDataModel data(kstd::cAsciiString("data"));
    tTextNode fileName(kstd::cAsciiString("sFileName"));
    tTextNode filter(kstd::cAsciiString("sFileFilter"));
    tTextNode caption(kstd::cAsciiString("sCaption"));
    data.addNode(fileName);
    data.addNode(filter);
    data.addNode(caption);
    if (mpExportedDocument != nullptr)
        fileName = mpExportedDocument->docData().projectFile();
    filter = shown(kucs::cLIMessage()
                   << "$KTR$Quillon Project Files (*.qnb);Quillon Archives (*.qnx)");
    caption = shown(kucs::cLIMessage() << "$KTR$Export project...");
    if (!kmva::execFileDialog(11, cProjectFiles, data)) {
        debugLine(cExportDialogUnit, __LINE__, "User canceled.");
        return {};
    }
    kmva::cAbstractNodeUI* chosenIndex = data.tryFindNode("iFilterIndex", kcs::cComponentAddr());
    const std::int64_t index =
        chosenIndex
            ? kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>(*chosenIndex).value()
            : 0;
    const std::uint64_t current = static_cast<std::uint64_t>(index < 0 ? 0 : index);
    debugLine(cExportDialogUnit, __LINE__, "User confirmed: Index: ", current);
    mExportFileName.properties().setCurrentIndex(current);
    mExportFileName = fileName.value();
    const kucs::cString name = exportName();
    // The dialog asked about the name chosen; another extension names another file.
    if (name == fileName.value() || mayReplace(name))
        runExport(name);
    return {};
}

kucs::cString cExportDialog::exportName() {
    const std::uint64_t index = mExportFileName.properties().currentIndex();
    const kucs::cString typed = mExportFileName.value();
    const kucs::cString extension(index == 0 ? ".qnb" : index == 1 ? ".qnx" : "");
    kucs::cString name = typed;
    replaceFileExtension(name, extension);
    // An extension appended says nothing new; one replaced is told when the export ends.
    mReplacedName = kucs::cString();
    if (name != typed && name != typed + extension)
        mReplacedName = kio::cFileInfo(typed).fileName();
    mExportFileName.object() = name; // quietly: the views show it, nothing else follows
    return name;
}

bool cExportDialog::mayReplace(const kucs::cString& file) {
    if (!kpi::system().fileSystem.exists(file, false, nullptr, kio::cFileInfoFlags::LastWrite))
        return true;
    kmva::cDVAbstractDataViewMgr& views =
        mpViewMgr != nullptr ? *mpViewMgr : kpi::system().app().dataViewMgr();
    kmva::cDMDataModel prm(kstd::cAsciiString("Prm"));
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> message(
        kstd::cAsciiString("sMessage"));
    prm.addNode(message);
    message.object() = kucs::cLIMessage()
                       << "$KTR$The file \"%file%\" exists. Replace it with the export?" << file;
    kmva::cDVDataViewArgList args;
    args.setParameter(kstd::cAsciiString("prm"), prm);
    const bool replace = views.executeForm(kucs::cString("DocMgr/askReplaceProject.xui"),
                                           dialogLocale(), args, nullptr, nullptr, nullptr) == 1;
    if (!replace)
        showProgress(shown(kucs::cLIMessage() << "$KTR$Not exported: the file was kept."),
                     cNoProgress);
    return replace;
}

piVoid cExportDialog::sltStartExport() {
    if (mpExportedDocument == nullptr)
        return {};
    if (mExportFileName.value().length() == 0) {
        showProgress(shown(kucs::cLIMessage() << "$KTR$Enter the project file's name first."),
                     cNoProgress);
        return {};
    }
    const kucs::cString name = exportName();
    if (mayReplace(name))
        runExport(name);
    return {};
}

void cExportDialog::runExport(const kucs::cString& name) {
    if (mpExportedDocument == nullptr)
        return;
    // A reference names the file, which does not hold the changes made since.
    if (!mExportBuffersInsteadReferences.value() &&
        mpExportedDocument->docData().buffers().hasUnsavedChanges()) {
        showProgress(shown(kucs::cLIMessage()
                           << "$KTR$Not exported: buffers with unsaved changes would be stored as "
                              "references to their files, which lack the changes. Save the "
                              "buffers, or store buffer contents."),
                     cNoProgress);
        return;
    }
    try {
        kstd::tAutoPtr<cPrjMultiStep> job = createExportJob(*mpExportedDocument, exportFlags());
        job->sigStatus.connect(krmi::slotCall(*this, &cExportDialog::sltJobStatus), 1);
        mpExportedDocument->startExport(name, job);
    } catch (const kstd::cAbstractException& e) {
        sltExportFailed(e);
    }
}

piVoid cExportDialog::sltDocumentClosed() {
    mpExportedDocument = nullptr;
    mExportFileName.properties().setEnabled(false);
    showProgress(shown(kucs::cLIMessage() << "$KTR$Document closed."), cNoProgress);
    return {};
}

piVoid cExportDialog::sltJobStatus(const kucs::cLIMessage& message, std::int64_t percent) {
    // The share of the whole job done, shown behind the step's text.
    const std::uint64_t share = percent < 0 ? 0 : percent > 100 ? 100 : std::uint64_t(percent);
    kucs::cString text = shown(message);
    kucs::cString number;
    number.setUNum(share);
    text.appendC(" (");
    text.append(number);
    text.appendC("%)");
    showProgress(text, share);
    return {};
}

piVoid cExportDialog::sltExported(const kucs::cString& file) {
    // The form stays open with the result until the user closes it.
    if (mReplacedName.length() != 0)
        showProgress(shown(kucs::cLIMessage()
                           << "$KTR$Export finished: %file% (not \"%typed%\": the extension "
                              "follows the chosen file type)"
                           << file << mReplacedName),
                     100);
    else
        showProgress(shown(kucs::cLIMessage() << "$KTR$Export finished: %file%" << file), 100);
    return {};
}

piVoid cExportDialog::sltExportFailed(const kstd::cAbstractException& failure) {
    kucs::cString text;
    if (const kucs::cLIMessage* m = failure.liMessage())
        text = shown(*m);
    if (text.length() == 0)
        text = shown(kucs::cLIMessage() << "$KTR$Error while export!");
    showProgress(text, cNoProgress);
    return {};
}

kucs::cLILocale& cExportDialog::dialogLocale() const {
    return mpLocale != nullptr ? *mpLocale : kpi::system().app().liLocale();
}

kucs::cString cExportDialog::shown(const kucs::cLIMessage& message) const {
    if (mpLocale != nullptr)
        return mpLocale->translate(message);
    kucs::cString text;
    message.untranslated(text);
    return text;
}

void cExportDialog::showProgress(const kucs::cString& text, std::uint64_t index) {
    mExportProgress.properties().setCurrentIndex(index);
    mExportProgress = text;
}

cExportDialog::tBytes cExportDialog::exportFlags() const {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    mOptionsModel.serialize(s, 1);
    tBytes blob;
    s.swapData(blob);
    return blob;
}

kstd::tAutoPtr<cPrjMultiStep> cExportDialog::createExportJob(cDocument& document,
                                                             const tBytes& flags) {
    const std::array<bool, OptionCount> options = readOptions(flags);
    warnIneffective(document, options);
    kstd::tAutoPtr<cPrjMultiStep> job(new cPrjMultiStep);
    job->addStep(owned(new cPrjExportInfo(flags)));
    addBufferSteps(*job, document.docData(), options);
    addResourceSteps(*job, document, options);
    return job;
}

} // namespace kdoc
