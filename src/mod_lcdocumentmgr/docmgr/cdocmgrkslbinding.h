// kdoc::cDocMgrKSLBinding: the document binding of document scripts. Adds the document's
// functions, the built-ins KTR and ed, the buffer file and file dialog functions and the
// two buffer script types to an interpreter.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_sl/core/cabstractbinding.h"

class cMVA2KSLBinding;
namespace kio {
class cSearchPaths;
}

namespace kdoc {

class cDocumentScriptFunctions;

/// Borrows the script functions object, the model/view binding, the search paths and the
/// device component's address (which the document keeps up to date when it takes another
/// device), which outlive it. Everything bind() makes belongs to the interpreter.
class cDocMgrKSLBinding : public ksl::cAbstractBinding {
public:
    cDocMgrKSLBinding(cDocumentScriptFunctions& functions, const kcs::cComponentAddr& device,
                      cMVA2KSLBinding& mvaBinding, kio::cSearchPaths& searchPaths);
    ~cDocMgrKSLBinding() override;

    /// Adds print, rsAddFile, rsAddParam, rsAddBuffer, rsAddProviderModule,
    /// rsStartBufferFetch, rsStartParamFetch, rsCheckSumProviderModule, rsCheckSumCRC16,
    /// rsCheckSum, ctrlDocumentTasks, docId, algoIOCTL, docScriptName, docTitle, docText,
    /// docActionState, docTakeCurrentDevice, docDeviceDisconnected, KTR, ed,
    /// vmmSaveToFile, vmmLoadFromFile, qnLoadFile, fileOpenDlgBox and the types
    /// "cVMMPhysModel" and "cVMMLogicalModel", in this order. The model/view binding must be
    /// bound already.
    void bind(ksl::cInterpreter& interpreter) override;
    /// Nothing: the interpreter owns what bind() added.
    void unbind() override;

private:
    cDocumentScriptFunctions* mpFunctions;
    const kcs::cComponentAddr* mpDevice;
    cMVA2KSLBinding* mpMVABinding;
    kio::cSearchPaths* mpSearchPaths;
};

} // namespace kdoc
