// kdoc::cPrjImportCreateDocument: the first step of a project import. It creates the new
// document under a model of its own, starts the project's document script and hands the
// document over once the script has paused for the first time.
#pragma once

#include "cprjimportscriptstep.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

namespace kdoc {

class cDocument;

/// Owns the new document from its creation until it hands it out with sigDocumentCreated,
/// and the model "temp" the document's data model hangs under until then (the handed-out
/// document's model hangs under none until the document manager adds it). States: 0 create,
/// 1 start the script, 2 and 3 wait for its first pause (with the component's time-out),
/// 4 hand the document out. The script path must already be checked to lie below the
/// database root (cPrjImportReader::resolveScript).
class cPrjImportCreateDocument final : public cPrjImportScriptStep {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Hands the new document over; may be unconnected (the document is then dropped).
    krmi::localSignal1<piVoid, kstd::tAutoPtr<cDocument>> sigDocumentCreated;

    cPrjImportCreateDocument(cComponent& component, const kucs::cString& scriptPath,
                             const kucs::cString& scriptFolder, const kucs::cString& projectFile,
                             const tBytes& exportFlags);
    ~cPrjImportCreateDocument() override;

    void restart() override;
    /// Stops the work and destroys a document the step still holds.
    void stop() override;
    /// Stores the document key.
    void setNewDocumentName(const kstd::cAsciiString& name) override;

private:
    void act() override;
    piVoid sltScriptPaused();

    kmva::cDMDataModel mTemp;
    kstd::cAsciiString mNewDocumentName;
    kstd::tAutoPtr<cDocument> mpNewDocument;
    kucs::cString mScriptPath;
    kucs::cString mScriptFolder;
    kucs::cString mProjectFile;
    tBytes mExportFlags;
};

} // namespace kdoc
