// kdoc::cAbstractDocument: what the document manager needs of a document (key, ids, script
// location, script start and state, the device it serves). The document itself and its
// factory come with the document class; tests use doubles.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <functional>

namespace kcs {
class cModuleMgr;
}
namespace kmva {
class cDMDataModel;
}

namespace kdoc {

class cComponent;

/// One open document as the component sees it. The component owns it from addDocument on.
class cAbstractDocument : public krmi::cConnectable {
public:
    /// Script states.
    enum ScriptState : std::int64_t { ScriptRunning = 0, ScriptPaused = 1, NoScript = 2 };

    /// Emitted after the document's script has been stopped and destroyed.
    krmi::localSignal0<piVoid> sigScriptStopped;

    cAbstractDocument() = default;
    cAbstractDocument(const cAbstractDocument&) = delete;
    cAbstractDocument& operator=(const cAbstractDocument&) = delete;
    ~cAbstractDocument() override;

    /// The document key ("document" and a number); also the name of its data model.
    [[nodiscard]] virtual const kstd::cAsciiString& key() const = 0;
    /// The unique document id of its creation.
    [[nodiscard]] virtual kstd::cAsciiString uniqueId() const = 0;
    /// "DocMgr." followed by the key.
    [[nodiscard]] virtual kstd::cAsciiString modelPath() const = 0;
    /// Stores the folder and the full path of the document script.
    virtual void setScriptLocation(const kucs::cString& folder, const kucs::cString& file) = 0;
    /// Starts the document script from its text, the folder and the bare file name.
    virtual void startScript(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& text,
                             const kucs::cString& folder, const kucs::cString& fileName) = 0;
    /// Whether the document still has a script.
    [[nodiscard]] virtual bool hasScript() const = 0;
    /// ScriptRunning, ScriptPaused or NoScript.
    [[nodiscard]] virtual std::int64_t scriptState() const = 0;
    /// The name of the data model of the programmer device the document serves.
    [[nodiscard]] virtual kucs::cString edPath() const = 0;
    /// The title shared by the documents of the same chip; empty here (such documents are
    /// not numbered).
    [[nodiscard]] virtual kucs::cString baseTitle() const { return {}; }
    /// The number that tells documents of the same base title apart (1: the first, shown
    /// without a number). Nothing here.
    virtual void setTitleNumber(unsigned int) {}
    [[nodiscard]] virtual unsigned int titleNumber() const { return 1; }
    /// The title that names the document to the user; its key here.
    [[nodiscard]] virtual kucs::cString title() const { return kucs::cString(key(), '?'); }
    /// Whether the document may close now; asks the user where changes would be lost
    /// (false: the user keeps it). True here.
    [[nodiscard]] virtual bool mayClose() { return true; }
};

/// Makes the document of a key: (module manager, component, "DocMgrUI" model, absolute
/// database root with a trailing "/", key).
using tDocumentFactory = std::function<kstd::tAutoPtr<cAbstractDocument>(
    kcs::cModuleMgr&, cComponent&, kmva::cDMDataModel&, const kucs::cString&,
    const kstd::cAsciiString&)>;

} // namespace kdoc
