// kdoc::cComponent: the component "DocMgr". Owns the documents of the application in a
// registry keyed by document key and the running project imports, publishes "DocMgrUI",
// announces documents through its public signals and answers the document, project and
// buffer slots.
#pragma once

#include "cabstractdocument.h"
#include "cdocmgractions.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/ifprogunit/progunittypes.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa
namespace kstd {
class cAbstractException;
}

namespace kdoc {

class cDocument;
class cPrjImportTask;
class cPrjMultiStep;

/// The registry holds each document once, in insertion order; removing a document destroys
/// it. "exportCurrentDocumentDialog" is enabled after a removal pass exactly when the
/// registry is not empty; "sHint" holds a hint on opening a document exactly when the
/// registry is empty. The import list owns its tasks, each with a document key no
/// document and no other task uses; a task leaves it (and is destroyed) only in a manage
/// pass, once finished or failed, or through removeImportTask. Main work queue only; no
/// lock, no thread.
class cComponent : public kcs::cAbstractComponent {
public:
    /// (document id, document key, model path, resource name, resource type name, bound
    /// node name, request bytes).
    krmi::signal7<piVoid, const kucs::cString&, const kucs::cString&, const kucs::cString&,
                  const kucs::cString&, const kucs::cString&, const kucs::cString&,
                  const cByteArray&>
        sigResourceRequest;
    /// (unique document id, model path, title), when a document enters the registry.
    krmi::signal3<piVoid, const kucs::cString&, const kucs::cString&, const kucs::cString&>
        sigNewDocumentCreated;
    /// (unique document id, model path), before a stopped document is removed.
    krmi::signal2<piVoid, const kucs::cString&, const kucs::cString&> sigDocumentWillClose;

    /// Builds "DocMgrUI" with its three nodes, adds "thisDocument" to the global argument
    /// list, publishes the slots, signals and the action provider; reads no parameter.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    /// Destroys the documents without sigDocumentWillClose; planned works call nothing.
    ~cComponent() override;
    /// The folders the file dialogs start in (the document manager's file dialogs).
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    void loadSettings(ksa::cAbstractDeserializer& d) override;
    /// Asks each document with unsaved buffer changes, in registry order (Save, Discard,
    /// Cancel); false at the first that the user keeps. A failure of the question is
    /// reported and keeps the application running.
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp& app) override;
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;

    /// Sets what makes a document for a key (cDocument's factory from construction on);
    /// without one, newDocumentByDevice refuses.
    void setDocumentFactory(tDocumentFactory factory) { mFactory = std::move(factory); }

    /// Creates a document for the device description file at path and returns its key.
    /// The file must lie below the database root (both compared as canonical paths); else
    /// kstd::cRuntimeException "Device description ... is not below the database root".
    /// File errors pass; no document is created then.
    kucs::cString newDocumentByDevice(const kucs::cString& path);
    /// Removes and destroys the document of key, without sigDocumentWillClose. Unsaved
    /// changes of the user's are asked about first where a GUI shows questions
    /// (cAbstractDocument::mayClose); kept by the user, the document stays and
    /// kstd::cRuntimeException "The document ... stays open" is thrown. Without a GUI
    /// nobody is asked: the caller's request decides.
    piVoid closeDocument(const kucs::cString& key);
    /// 0 running, 1 paused, 2 no script.
    std::int64_t getDocumentState(const kucs::cString& key);
    kucs::cString getDocId(const kucs::cString& key);
    kucs::cString getDocEDPath(const kucs::cString& key);

    /// Appends document, runs a removal pass and emits sigNewDocumentCreated.
    void addDocument(kstd::tAutoPtr<cAbstractDocument> document);
    /// Gives document the lowest title number that no other open document of its base title
    /// and no running import of it has (the second document of a chip reads "<chip> (2)").
    void numberTitle(cAbstractDocument& document) const;
    /// Numbers the document of a running import (its key) before its script starts, so that
    /// the script sees its final title; the import keeps that number until it is listed.
    void numberImportedTitle(cAbstractDocument& document);
    /// The first document of key, or null.
    [[nodiscard]] cAbstractDocument* findDocument(const kstd::cAsciiString& key) const;
    /// The document whose key names the model bound to "thisDocument", or null.
    [[nodiscard]] cAbstractDocument* currentDocument() const;
    /// "document" and the smallest number no document and no import task uses.
    [[nodiscard]] kstd::cAsciiString createDocumentKey() const;
    /// Writes the project of the document of key into file; flags is the export-flags blob.
    /// "No such document (key)!" for an unknown key; export errors pass.
    piVoid exportProject(const kucs::cString& key, const kucs::cString& file,
                         const cByteArray& flags);
    /// Starts the import of the project file and returns the key of its document at once;
    /// flags are not read. Errors of building the job pass; nothing is listed then.
    kucs::cString importProject(const kucs::cString& file, const cByteArray& flags);
    /// Whether the export of the document of key runs, with its progress and message.
    bool exportState(const kucs::cString& key, std::int64_t& progress, kucs::cString& message);
    /// True with progress and message while the import of key runs; false with progress 100
    /// once its document is registered; false with both unchanged for any other key. A
    /// failed import raises "Project import failed! (cause!)" with the text of the failure
    /// and starts a manage pass, which frees the key.
    bool importState(const kucs::cString& key, std::int64_t& progress, kucs::cString& message);
    /// Saves the named buffer of the document of key into file in the format of the low
    /// 32 bits of index.
    piVoid saveBuffer(const kucs::cString& key, const kucs::cString& buffer,
                      const kucs::cString& file, std::int64_t index);
    /// Loads file in the format of the low 32 bits of index into the named buffer.
    piVoid loadBuffer(const kucs::cString& key, const kucs::cString& buffer,
                      const kucs::cString& file, std::int64_t index);

    /// Takes task into the import list with a new key and starts it; returns it. An
    /// exception of the start passes and the task is destroyed. file is not used.
    cPrjImportTask& addImportTask(const kucs::cString& file, kstd::tAutoPtr<cPrjImportTask> task);
    /// Removes (destroys) the task of key; nothing when there is none.
    void removeImportTask(const kstd::cAsciiString& key);
    /// Reports a failed background import: the work "Delayed Background Project Import
    /// Exception" throws "Unable to load project!" with cause, and a manage pass removes the
    /// failed task.
    piVoid sltImportFailed(cPrjMultiStep& job, const kstd::cAbstractException& cause);
    [[nodiscard]] std::size_t importCount() const noexcept { return mImports.size(); }
    /// How long an import waits for the new document's script (its first pause, the end of
    /// onProjectLoad or onProjectLock) before it fails; 60000 ms unless set.
    [[nodiscard]] std::uint32_t importScriptTimeout() const noexcept { return mImportTimeout; }
    void setImportScriptTimeout(std::uint32_t ms) noexcept { mImportTimeout = ms; }

    /// The absolute database root with a trailing "/", asked of the manager side.
    [[nodiscard]] kucs::cString dbRootPath();
    [[nodiscard]] kmva::cDMDataModel& docMgrModel() noexcept { return mModel; }
    [[nodiscard]] cDocMgrActions& actions() noexcept { return *mpActions; }
    /// Starts the busy poll (200 ms) and the wait cursor unless already busy.
    void beginBusy();
    /// One removal pass: announces and removes every document without script.
    void manageDocuments();
    [[nodiscard]] std::size_t documentCount() const noexcept { return mDocuments.size(); }
    /// The node "sHint".
    [[nodiscard]] const kucs::cLIMessage& hint() const noexcept { return mHint.value(); }

private:
    piVoid sltPollTimeIntensive();
    piVoid scheduleDocumentRemoval();
    piVoid sltManageDocuments();
    kucs::cString createDocument(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& text,
                                 const kucs::cString& folder, const kucs::cString& path);
    /// path when it lies below the database root; throws otherwise.
    kucs::cString checkedDescriptionPath(const kucs::cString& path);
    [[nodiscard]] bool isBusy() const;
    /// The document of key; "No such document (key)!" otherwise.
    [[nodiscard]] cAbstractDocument& documentOf(const kucs::cString& key) const;
    /// The same as a cDocument; "No such document (key)!" for any other document.
    [[nodiscard]] cDocument& realDocumentOf(const kucs::cString& key) const;
    piVoid scheduleManageImportedDocuments();
    piVoid sltManageImportedDocuments();
    /// Registers the documents of finished imports and drops finished and failed tasks.
    void manageImportedDocuments();
    piVoid sltThrowDelayedImportException();
    /// Keeps the failure text of the listed import of job.
    piVoid sltImportTaskFailed(cPrjMultiStep& job, const kstd::cAbstractException& cause);
    piVoid sltImportDocument();
    piVoid sltImportDocumentDialog();
    piVoid sltExportCurrentDocumentDialog();
    /// "sHint" after the registry changed.
    void updateHint();

    cLoggerHandlerModelNode mLog;
    kmva::cDMDataModel mModel;
    kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> mExportCurrentDocumentDialog;
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> mImportDocument;
    kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> mImportDocumentDialog;
    /// The state of the last action of any document ("sLastAction"), a message that views
    /// translate when they show it; the host job controls write it.
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> mLastAction;
    /// "Pick a chip ..." while no document is open, else empty; views translate it.
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> mHint;
    bool mHintShown = false;
    kstd::tAutoPtr<cDocMgrActions> mpActions;
    std::vector<std::unique_ptr<cAbstractDocument>> mDocuments;
    kpi::cWork mPollTimeIntensive;
    tDocumentFactory mFactory;
    /// Calls use with cause, or, when cause is a fault met while job read its project file,
    /// with what the fault says about the file (explainReadFailure).
    void withFileFault(cPrjMultiStep& job, const kstd::cAbstractException& cause,
                       const std::function<void(const kstd::cAbstractException&)>& use);
    /// A listed import and the text of its failure (empty while it has not failed).
    struct cImport {
        std::unique_ptr<cPrjImportTask> task;
        kucs::cString failure;
        /// The title number the import's document holds, 0 before it is numbered.
        unsigned int titleNumber = 0;
        kucs::cString titleBase;
    };
    std::vector<cImport> mImports;
    kpi::cWork mManageImports;
    kpi::cWork mDelayedImportException;
    kstd::cRuntimeException mImportFailure;
    std::uint32_t mImportTimeout = 60000;
};

} // namespace kdoc
