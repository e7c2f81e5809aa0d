// cQKMVDialogPrmDialog: the form parameter dialog of the form designer. It lists the form
// parameters with their preview values, adds and removes parameters, and binds one to a
// registered data model, chosen in a menu of the models grouped by providing component.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tptrlist.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/uidialogprmdlgsetup.h"

#include <QWidget>

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace kmva {
class cDMDataModel;
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
} // namespace kmva

/// One dialog, owned by its Qt parent. Works directly on the borrowed argument list (the
/// application's global form arguments); it and the data-view manager must outlive the
/// dialog. The tree shows the list as of the last refresh: every change the list signals
/// refreshes it. Exceptions of the buttons' slots go to the application's exception
/// handler. Main thread only.
class cQKMVDialogPrmDialog : public QWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    /// One choosable model of the model menu: its action (owned by the menu), the provider
    /// location and the model path (ancestors from the top-level model down, joined by ".").
    struct tModelPrmKeyPair {
        QAction* action = nullptr;
        kcs::cComponentAddr location;
        kstd::cAsciiString modelPath;
    };
    /// One component sub-menu of the model menu (owned by the menu) and its address.
    struct tComponentModelPair {
        QMenu* menu = nullptr;
        kcs::cComponentAddr address;
    };
    using tModelPairs = kstd::tPtrList<tModelPrmKeyPair>;

    /// After every change the dialog makes to the list; allowed without a slot.
    krmi::localSignal0<piVoid> sigParametersChanged;
    /// After a preview argument was bound, just before sigParametersChanged; allowed
    /// without a slot.
    krmi::localSignal0<piVoid> sigPreviewArgumentAssigned;

    /// Builds the controls on parent (may be null) and follows the list's changes. The tree
    /// stays empty until the first sltUpdateParameterList.
    cQKMVDialogPrmDialog(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                         kmva::cDVDataViewArgList& args);
    cQKMVDialogPrmDialog(const cQKMVDialogPrmDialog&) = delete;
    cQKMVDialogPrmDialog& operator=(const cQKMVDialogPrmDialog&) = delete;
    ~cQKMVDialogPrmDialog() override;

    /// Rebuilds the tree: a row per argument in order (name; "<unset>" or "q:m : path");
    /// then the last row becomes current and its name stands in the parameter field. An
    /// empty list leaves the field as it was.
    piVoid sltUpdateParameterList();
    /// The list changed: refreshes.
    piVoid sltArgListChanged(const kmva::cDVDataViewArgList& list, const kstd::cAsciiString& name);

    /// Adds to menu a sub-menu per providing component of the models below root, in the
    /// root's order ("\"<context>\" (<address> )", "Untitled" without context; headed
    /// "Datamodel"), each with the entries of its models (addModelEntries). A model whose
    /// provider location has no component is left out with a debug warning. Cost: one visit
    /// per model, one walk of the component sub-menus per top-level model.
    static void buildModelMenu(kmva::cDVAbstractDataViewMgr& mgr, kmva::cDMDataModel& root,
                               QMenu& menu, tModelPairs& pairs);
    /// A model without sub-models is one entry; one with sub-models a sub-menu of their
    /// entries, a separator and the entry "Model <name>" for the model itself. Each entry
    /// appends its pair (action, provider location, path).
    static void addModelEntries(kmva::cDVAbstractDataViewMgr& mgr, kmva::cDMDataModel& model,
                                QMenu& menu, tModelPairs& pairs, const kstd::cAsciiString& path);

protected:
    /// Shows the model menu at the mouse cursor and returns the chosen action (null when
    /// closed without a choice).
    virtual QAction* execModelMenu(QMenu& menu);

private Q_SLOTS:
    void uiBtAddParameter();
    void uiBtRemoveParameter();
    void uiBtAssignPreviewArg();
    void uiNotifyItemActivated(QTreeWidgetItem* item, int column);
    void uiNotifyCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

private:
    /// The parameter field in ASCII, "?" for characters without an ASCII form.
    [[nodiscard]] kstd::cAsciiString typedName() const;

    uiDialogPrmDlgSetup mUi;
    kmva::cDVAbstractDataViewMgr& mMgr;
    kmva::cDVDataViewArgList& mArgs;
};
