// cKQ4KMVDialogFactory: builds a form widget from a form of type Dialog: the header, then the
// element tree, each element by the factory registered for its element type.
#pragma once

class QWidget;
class cKQ4AppWidget;
class cKQ4KMVDataViewMgr;
class cKQ4KMVDialogViewItemData;

namespace kio {
class cSearchPaths;
}
namespace kmva {
class cDVDataViewArgList;
}
namespace ksa {
class cAbstractDeserializer;
}
namespace kstd {
class cAsciiString;
template <class T> class tAutoPtr;
} // namespace kstd

/// Borrows the manager (whose registry supplies the factories) and the search paths (may be
/// null), which are handed to every item data. Keeps no state between calls; the nesting
/// depth lives in a counter of one createDialog. Main thread only.
class cKQ4KMVDialogFactory {
public:
    /// Deepest nesting of element lists that is built.
    static constexpr unsigned int cMaxDepth = 50;

    cKQ4KMVDialogFactory(cKQ4KMVDataViewMgr& mgr, const kio::cSearchPaths* paths) noexcept;
    cKQ4KMVDialogFactory(const cKQ4KMVDialogFactory& other) noexcept;
    cKQ4KMVDialogFactory& operator=(const cKQ4KMVDialogFactory&) = delete;
    virtual ~cKQ4KMVDialogFactory();

    /// A new form widget (Qt parent: parent; null makes a window), object name "/", titled
    /// with the header's Name as message key, holding the elements of a Dialog form (a form
    /// of another type gives an empty widget). With parentForm the dialog is built into that
    /// form: elements take it as dialog root, the new widget does not close itself and its
    /// deploy requests go to parentForm. Fails with the reader's errors, "User interface
    /// extension "<type>" could not be found!", the depth error beyond cMaxDepth levels and
    /// the factories' errors; what was built is deleted then. The widget is not shown.
    [[nodiscard]] kstd::tAutoPtr<cKQ4AppWidget> createDialog(QWidget* parent,
                                                             kmva::cDVDataViewArgList& args,
                                                             ksa::cAbstractDeserializer& form,
                                                             cKQ4AppWidget* parentForm);

private:
    /// Builds the entries of the current context up to its end into item.
    void createElementsRecursive(cKQ4KMVDialogViewItemData& item, kmva::cDVDataViewArgList& args,
                                 ksa::cAbstractDeserializer& form, unsigned int& depth);
    /// Builds one element (the reader in its property context) and a container's children.
    void createExternalElement(cKQ4KMVDialogViewItemData& item, const kstd::cAsciiString& type,
                               kmva::cDVDataViewArgList& args, ksa::cAbstractDeserializer& form,
                               unsigned int& depth, const kstd::cAsciiString& name);

    cKQ4KMVDataViewMgr& mMgr;
    const kio::cSearchPaths* mpPaths;
};
