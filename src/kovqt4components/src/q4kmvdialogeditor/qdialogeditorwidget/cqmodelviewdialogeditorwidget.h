// cQModelViewDialogEditorWidget: the main window of the form designer. It holds one form
// (the document) and arranges the layout tree, the property table, the palette, the edit
// commands, the preview, the form information page, the location and parameter editors
// around it; it loads and saves the form and builds its previews.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cformhistory.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QCloseEvent;
class QDockWidget;
class QGroupBox;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTreeWidgetItem;
class cFormDocument;
class cKQ4KMVDataViewMgr;
class cQAbstractDialogLayoutItem;
class cQDialogLayoutRootItem;
class cQKMVDialogPrmDialog;
class cQKMVFormDialog;
class cQModelViewDialogEditorEdit;
class cQModelViewDialogEditorViewItems;
class cQModelViewDialogLayoutTreeWidget;
class cQModelViewTreeWidget;
class cQMVViewLocationDialog;
class cQPreviewWidgetView;
class cQVEConnectorTreeWidget;
namespace kcs {
class cModuleMgr;
}
namespace kmva {
class cDVDataViewArgList;
}
namespace kucs {
class cLILocale;
}

/// A top-level main window. Owns the document (element tree and file name), the registry,
/// the parts (through Qt or directly), the previews and the data models window; borrows the
/// manager, the locale and the argument list (the application's global form arguments, to
/// which the parameters of the edited forms are added), which must outlive it. Keeps a
/// modified flag: every element or property change sets it, Save, New and Load clear it
/// (a tolerant load that left elements out sets it again), Undo and Redo set it unless they
/// reach the saved state; New, Load and closing the window ask before changes are dropped.
/// Every edit is a step of the history, which New and Load start anew. With "Auto Update" the
/// embedded preview is rebuilt once per pass of the main work queue after edits. Exceptions of the
/// Qt slots go to the application's exception handler. Main thread only.
class cQModelViewDialogEditorWidget : public QMainWindow, public krmi::cConnectable {
    Q_OBJECT
public:
    /// The answer of the question before unsaved changes are dropped.
    enum class eDropAnswer { Save, Discard, Cancel };
    /// The kind of file of the form dialogs, whose last folder the dialogs start in.
    static constexpr const char* cFormFiles = "forms";
    /// The name of the preview refresh work on the main work queue.
    static constexpr const char* cPreviewWorkName = "Form editor preview refresh";

    cQModelViewDialogEditorWidget(cKQ4KMVDataViewMgr& mgr, kucs::cLILocale& locale,
                                  kmva::cDVDataViewArgList& args);
    cQModelViewDialogEditorWidget(const cQModelViewDialogEditorWidget&) = delete;
    cQModelViewDialogEditorWidget& operator=(const cQModelViewDialogEditorWidget&) = delete;
    ~cQModelViewDialogEditorWidget() override;

    /// Reads file into a new document (tolerant: elements of unloaded types are left out,
    /// named in a warning on the debug output, and the document counts as modified). A
    /// failure leaves the document as it was.
    void loadDocument(const kucs::cString& file, bool tolerant);
    /// "Form designer (<base name>)", "untitled" while untitled; Qt adds "*" to the name
    /// while the form has unsaved changes.
    void updateWindowTitle();
    /// True when nothing unsaved would be lost, else asks: Save (true when it saved),
    /// Discard (true, the flag is cleared) or Cancel (false).
    bool maybeDropChanges();

    [[nodiscard]] bool isModified() const noexcept { return mModified; }
    [[nodiscard]] const kucs::cString& fileName() const;
    [[nodiscard]] cQDialogLayoutRootItem& root() const;
    [[nodiscard]] cElementRegistry& registry() noexcept { return mRegistry; }
    [[nodiscard]] cQModelViewDialogLayoutTreeWidget& layoutTree() const noexcept {
        return *mpLayoutTree;
    }
    [[nodiscard]] cQVEConnectorTreeWidget& connectorTable() const noexcept {
        return *mpConnectorTable;
    }
    [[nodiscard]] cQPreviewWidgetView& previewArea() const noexcept { return *mpPreviewArea; }
    [[nodiscard]] cQMVViewLocationDialog& locationEditor() const noexcept {
        return *mpLocationEditor;
    }
    [[nodiscard]] QDockWidget& locationDock() const noexcept { return *mpLocationDock; }
    [[nodiscard]] QDockWidget& parameterDock() const noexcept { return *mpParameterDock; }
    [[nodiscard]] cQKMVFormDialog& formPage() const noexcept { return *mpFormPage; }
    [[nodiscard]] cQModelViewDialogEditorEdit& editCommands() const noexcept { return *mpEdit; }
    [[nodiscard]] cQModelViewDialogEditorViewItems& palette() const noexcept { return *mpPalette; }
    [[nodiscard]] QWidget* topLevelPreview() const noexcept { return mpTopLevelPreview.get(); }
    [[nodiscard]] cQModelViewTreeWidget* dataModelsWindow() const noexcept {
        return mpDataModels.get();
    }
    /// The layout tree's current element; null without one.
    [[nodiscard]] cQAbstractDialogLayoutItem* currentElement() const;
    /// Whether an automatic preview refresh is due.
    [[nodiscard]] bool previewPending() const;
    /// Edit › Undo (Ctrl+Z) and Redo (Ctrl+Y).
    [[nodiscard]] QAction& undoAction() const noexcept;
    [[nodiscard]] QAction& redoAction() const noexcept;

    // Handlers of the parts' signals.
    piVoid sltNotifyDialogLayoutItemActivated(QTreeWidgetItem* item);
    piVoid sltNotifyDialogLayoutItemHovered(QTreeWidgetItem* item);
    piVoid sltNotifyDialogLayoutItemRightClick(QTreeWidgetItem* item);
    piVoid sltNotifyDialogConnectorSelected(const kstd::cAsciiString& name);
    piVoid sltNotifyDialogConnectorRightClick(const kstd::cAsciiString& name);
    piVoid sltExecuteNodeAssignMenu(const kstd::cAsciiString& name);
    piVoid updateViewLocationDialogWindowTitle(const kstd::cAsciiString& name);
    piVoid sltLocationChanged(const kstd::cAsciiString& name,
                              const kmva::cDMDataModelDescriptor& descriptor);
    piVoid sltElementAdded(cQAbstractDialogLayoutItem& element);
    piVoid sltElementInserted(cQAbstractDialogLayoutItem& element);
    piVoid sltElementRemoved(cQAbstractDialogLayoutItem& element);
    piVoid sltPropertiesEdited();

public Q_SLOTS:
    void uiNewDocument(bool checked);
    void uiLoadDocument(bool checked);
    /// Save as.
    void uiSaveDocument(bool checked);
    /// Save.
    void uiSaveCurrentDocument(bool checked);
    void uiLoadUiPlugIn(bool checked);
    void uiShowAllDataModels(bool checked);
    void uiShowParameterDialog(bool checked);
    void uiCreateEmbeddedPreview(bool checked);
    void uiCreateTopLevelPreview(bool checked);
    void uiEmbeddedPreviewEnabled(bool checked);
    /// Shows the form as it was before the last edit (insert, remove, move, property
    /// change, paste) since the last load or New; nothing at the oldest state.
    void uiUndo(bool checked);
    /// Shows the form as it was before the last Undo; nothing at the newest state.
    void uiRedo(bool checked);

    /// The docks' pop-up menu, each entry with an access key.
    [[nodiscard]] QMenu* createPopupMenu() override;

protected:
    /// Asks before unsaved changes go (maybeDropChanges); Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    /// Shows popup at the mouse cursor and waits; the chosen action or null.
    virtual QAction* execPopup(QMenu& popup);
    /// The question before unsaved changes are dropped, as a modal message box.
    virtual eDropAnswer askDropChanges();

private:
    /// The window's actions and menus, as the generated setup makes them.
    struct cSetup;

    /// The docks, the preview, the parts and their wiring.
    void buildWindow();
    /// Loads each view plug-in of the installation's module folder ("libKPQtKMV*.so") that
    /// is not loaded yet; the status bar names those that fail.
    void loadShippedViewPlugIns();
    /// Save: Save as first when untitled; false when nothing was written.
    bool saveCurrent();
    /// Save as: asks for a name; false when cancelled or nothing was written. A failed save
    /// keeps the old name.
    bool saveAs();
    /// Where the file dialogs start: the form's file, else the folder last used for forms
    /// while it exists, else the forms root.
    [[nodiscard]] QString startPath() const;
    /// The connector table and the location editor let go of the elements' properties.
    void releaseProperties();
    /// After New and Load: parameters, tree, type text, preview, title.
    void documentReplaced();
    void rebuildLayoutTree(const cQAbstractDialogLayoutItem* select);
    void addLayoutTreeItems(cQAbstractDialogLayoutItem& parent, QTreeWidgetItem* parentItem,
                            const cQAbstractDialogLayoutItem* select, QTreeWidgetItem*& current);
    void updateLayoutTreeTexts();
    /// The modified flag and the window's mark of unsaved changes.
    void setModified(bool modified);
    /// Marks the document modified, the page's form type updated, records the form for Undo and
    /// plans the automatic preview refresh.
    void changed();
    /// The form's elements and the chosen element, for the history.
    [[nodiscard]] cFormState snapshot() const;
    /// Shows state: the elements anew, the chosen element chosen; modified unless it is
    /// the saved state.
    void restore(const cFormState& state);
    /// Undo and Redo enabled where there is a step.
    void updateUndoActions();
    /// Plans the automatic refresh when "Auto Update" is checked.
    void previewChanged();
    /// The work's action: the type text and the embedded preview.
    piVoid sltRefreshPreview();
    [[nodiscard]] kstd::cAsciiString formTypeText() const;
    void collectParameters(const cQAbstractDialogLayoutItem& element);
    /// A new preview of the form (owned by the caller), or null.
    [[nodiscard]] std::unique_ptr<QWidget> createPreviewWidget(QWidget* parent, bool topLevel);
    /// Shows the model menu of property name in a popup and applies the choice.
    void runModelMenu(const kstd::cAsciiString& name, QMenu& popup);

    cKQ4KMVDataViewMgr& mMgr;
    kucs::cLILocale& mLocale;
    kmva::cDVDataViewArgList* mpArgs;
    kcs::cModuleMgr& mModuleMgr;
    std::unique_ptr<cSetup> mpSetup;
    cQModelViewDialogLayoutTreeWidget* mpLayoutTree = nullptr;
    cQVEConnectorTreeWidget* mpConnectorTable = nullptr;
    QStackedWidget* mpPropertiesStack = nullptr;
    cQMVViewLocationDialog* mpLocationEditor = nullptr;
    QDockWidget* mpLocationDock = nullptr;
    cQKMVDialogPrmDialog* mpParameterEditor = nullptr;
    QDockWidget* mpParameterDock = nullptr;
    cQKMVFormDialog* mpFormPage = nullptr;
    QScrollArea* mpPreviewScroll = nullptr;
    cQPreviewWidgetView* mpPreviewArea = nullptr;
    std::unique_ptr<QWidget> mpTopLevelPreview;
    std::unique_ptr<cQModelViewDialogEditorEdit> mpEdit;
    std::unique_ptr<cQModelViewDialogEditorViewItems> mpPalette;
    cElementRegistry mRegistry;
    /// Root and file name of the edited form.
    std::unique_ptr<cFormDocument> mpDocument;
    std::unique_ptr<cQModelViewTreeWidget> mpDataModels;
    kio::cSearchPaths mSearchPaths;
    kpi::cWork mPreviewWork;
    /// The states since the last load or New.
    cFormHistory mHistory;
    bool mModified = false;
    /// An automatic refresh is planned.
    bool mPreviewDue = false;
};
