// kdoc::cComponent: the component "DocMgr". Owns the documents of the application in a
// registry keyed by document key, publishes "DocMgrUI", announces documents through its
// public signals and answers the document slots.
#pragma once

#include "cabstractdocument.h"
#include "cdocmgractions.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/tautoptr.h"
#include "lib_progunit/ifprogunit/progunittypes.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksa {
class cReferenceFrame;
}

namespace kdoc {

/// The registry holds each document once, in insertion order; removing a document destroys
/// it. "exportCurrentDocumentDialog" is enabled after a removal pass exactly when the
/// registry is not empty. Main work queue only; no lock, no thread.
class cComponent : public kcs::cAbstractComponent {
public:
    /// (document id, document key, model path, resource name, resource type name, bound
    /// node name, request bytes).
    krmi::signal7<piVoid, const kucs::cString&, const kucs::cString&, const kucs::cString&,
                  const kucs::cString&, const kucs::cString&, const kucs::cString&,
                  const cByteArray&>
        sigResourceRequest;
    /// (unique document id, model path), when a document enters the registry.
    krmi::signal2<piVoid, const kucs::cString&, const kucs::cString&> sigNewDocumentCreated;
    /// (unique document id, model path), before a stopped document is removed.
    krmi::signal2<piVoid, const kucs::cString&, const kucs::cString&> sigDocumentWillClose;

    /// Builds "DocMgrUI" with its three nodes, adds "thisDocument" to the global argument
    /// list, publishes the slots, signals and the action provider; reads no parameter.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    /// Destroys the documents without sigDocumentWillClose; planned works call nothing.
    ~cComponent() override;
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
    /// Removes and destroys the document of key at once, without sigDocumentWillClose.
    piVoid closeDocument(const kucs::cString& key);
    /// 0 running, 1 paused, 2 no script.
    std::int64_t getDocumentState(const kucs::cString& key);
    kucs::cString getDocId(const kucs::cString& key);
    kucs::cString getDocEDPath(const kucs::cString& key);

    /// Appends document, runs a removal pass and emits sigNewDocumentCreated.
    void addDocument(kstd::tAutoPtr<cAbstractDocument> document);
    /// The first document of key, or null.
    [[nodiscard]] cAbstractDocument* findDocument(const kstd::cAsciiString& key) const;
    /// The document whose key names the model bound to "thisDocument", or null.
    [[nodiscard]] cAbstractDocument* currentDocument() const;
    /// "document" and the smallest number no document uses.
    [[nodiscard]] kstd::cAsciiString createDocumentKey() const;
    /// The absolute database root with a trailing "/", asked of the manager side.
    [[nodiscard]] kucs::cString dbRootPath();
    [[nodiscard]] kmva::cDMDataModel& docMgrModel() noexcept { return mModel; }
    [[nodiscard]] cDocMgrActions& actions() noexcept { return *mpActions; }
    /// Starts the busy poll (200 ms) and the wait cursor unless already busy.
    void beginBusy();
    /// One removal pass: announces and removes every document without script.
    void manageDocuments();
    [[nodiscard]] std::size_t documentCount() const noexcept { return mDocuments.size(); }

private:
    piVoid sltPollTimeIntensive();
    piVoid scheduleDocumentRemoval();
    piVoid sltManageDocuments();
    kucs::cString createDocument(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& text,
                                 const kucs::cString& folder, const kucs::cString& path);
    /// path when it lies below the database root; throws otherwise.
    kucs::cString checkedDescriptionPath(const kucs::cString& path);
    [[nodiscard]] bool isBusy() const;

    cLoggerHandlerModelNode mLog;
    kmva::cDMDataModel mModel;
    kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> mExportCurrentDocumentDialog;
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> mImportDocument;
    kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> mImportDocumentDialog;
    kstd::tAutoPtr<cDocMgrActions> mpActions;
    std::vector<std::unique_ptr<cAbstractDocument>> mDocuments;
    kpi::cWork mPollTimeIntensive;
    tDocumentFactory mFactory;
};

} // namespace kdoc
