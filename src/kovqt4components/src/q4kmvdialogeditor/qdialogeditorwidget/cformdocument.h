// cFormDocument: the form the designer edits, as the editor window holds it: the root of its
// element tree and its file name, started anew, loaded from and saved to form files
// through the element registry and the form information page.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"

class cElementRegistry;
namespace ksa {
class cAbstractDeserializer;
}
class cQDialogLayoutRootItem;
class cQKMVFormDialog;

/// Owns the root (and so the element tree); borrows the registry and the page, which must
/// outlive it, and connects its collecting slot to the page's sigCollectTranslations.
/// A load takes over nothing until the whole file has been read. Main thread only.
class cFormDocument : public krmi::cConnectable {
public:
    /// An untitled document with an empty root on the registry's data-view manager. The
    /// page is not reset.
    cFormDocument(cElementRegistry& registry, cQKMVFormDialog& page);
    cFormDocument(const cFormDocument&) = delete;
    cFormDocument& operator=(const cFormDocument&) = delete;
    ~cFormDocument() override;

    [[nodiscard]] cQDialogLayoutRootItem& root() const noexcept { return *mpRoot; }
    /// The form file; empty while the document is untitled.
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }
    void setFileName(const kucs::cString& file) { mFileName = file; }
    /// "Dialog", "Menu" or "ToolBar" by the root's target kind (1, 2, 3); empty otherwise.
    [[nodiscard]] kstd::cAsciiString formType() const;

    /// Untitled, with a new empty root (the old tree is deleted), the page reset.
    void newDocument();
    /// Reads the form file through the "XML-Config" extension: its header (the page's
    /// readFormInfo), then its element records into a new root (tolerant: elements of
    /// unknown types are left out). Only when all was read do the root, the header on the
    /// page and the file name change; then the page updates its translation list and takes
    /// the form type. A failure leaves the document and the page as they were; text the
    /// reader cannot parse throws "<file> is not a form file: line <row> is no valid XML."
    /// When skipped is given, the types of the records left out are appended to it.
    void loadDocument(const kucs::cString& file, bool tolerant,
                      kstd::tList<kstd::cAsciiString>* skipped = nullptr);
    /// Writes the document to its file through the "XML-Config" extension (root "Form"),
    /// replacing the file as a whole: the page updates its translation list, takes the form
    /// type and writes the header; then every element's preview name is cleared and the
    /// top-level elements are stored in order, each with its own name. Only once the file
    /// is written does the page show the new stamp and version (formInfoSaved); a failure
    /// passes on and leaves them. The file name must be set.
    void saveDocument();

    /// Replaces the element tree by the elements read from the element records in d (the
    /// root's children, as storeElement wrote them). Only when all was read does the root
    /// change; file name and page stay. Errors of the registry pass on.
    void replaceElements(ksa::cAbstractDeserializer& d);

    /// The editor's collecting slot: visits every layout item depth first from the root and
    /// appends nothing (the elements' texts are not collected yet).
    piVoid sltCollectTranslations(kstd::tList<kstd::cAsciiString>& texts);

private:
    cElementRegistry& mRegistry;
    cQKMVFormDialog& mPage;
    kstd::tAutoPtr<cQDialogLayoutRootItem> mpRoot;
    kucs::cString mFileName;
};
