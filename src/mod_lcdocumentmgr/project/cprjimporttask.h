// kdoc::cPrjImportTask: reads one project file. It opens the file in the encoding its name
// asks for, hands the deserializer and, once it exists, the new document to every step of
// the import job, and holds the new document until the document manager takes it.
#pragma once

#include "cprjmultistep.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"

#include <memory>

namespace kio {
class cFile;
}
namespace ksa {
class cAbstractDeserializer;
}
namespace kucs {
class cString;
}

namespace kdoc {

/// Owns its job, the deserializer, the open binary project file and the new document from
/// its creation until takeDocument. A failing job drops the document. Main work queue only.
class cPrjImportTask : public krmi::cConnectable {
public:
    /// Creates the job and opens fileName (XML when it ends in ".qnx", read whole through the
    /// "XML-Config" extension; else binary, read through the open file). Opening and
    /// parsing errors pass; no task exists then.
    explicit cPrjImportTask(const kucs::cString& fileName);
    cPrjImportTask(const cPrjImportTask&) = delete;
    cPrjImportTask& operator=(const cPrjImportTask&) = delete;
    /// Destroys the job, the file, the deserializer, the key and a document not yet taken.
    ~cPrjImportTask() override;

    /// Stores key and passes it to the job's steps.
    void setNewDocumentName(const kstd::cAsciiString& key);
    [[nodiscard]] const kstd::cAsciiString& newDocumentName() const noexcept { return mName; }
    [[nodiscard]] cPrjMultiStep& job();
    [[nodiscard]] ksa::cAbstractDeserializer& inputDeserializer() { return *mpDeserializer; }
    /// The project file read.
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }
    /// Takes the new document (must not be empty) and sets the import context of every step.
    piVoid sltNewDocument(kstd::tAutoPtr<cDocument> document);
    /// The new document with its ownership; kstd::cRuntimeException "No document!" without.
    [[nodiscard]] kstd::tAutoPtr<cDocument> takeDocument();
    /// The new document while the task holds it, else null.
    [[nodiscard]] cDocument* document() noexcept { return mpDocument.get(); }

private:
    piVoid sltJobError(cPrjMultiStep& job, const kstd::cAbstractException& e);

    kstd::tAutoPtr<cDocument> mpDocument;
    kstd::cAsciiString mName;
    kucs::cString mFileName;
    kstd::tAutoPtr<ksa::cAbstractDeserializer> mpDeserializer;
    std::unique_ptr<kio::cFile> mpInputFile;
    kstd::tAutoPtr<cPrjMultiStep> mpTask;
};

} // namespace kdoc
