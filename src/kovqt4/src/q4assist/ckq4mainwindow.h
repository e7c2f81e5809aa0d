// cKQ4MainWindow: the application's main window. It hands out places for forms (a free
// window, the central widget, MDI documents, docks, top-level menus), deploys form files into
// them as a form itself, keeps a control model through which scripts show and hide its docks,
// documents and tool bars, and remembers its geometry.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <memory>
#include <vector>

class QCloseEvent;
class QDockWidget;
class QMdiArea;
class QMenu;
class QToolBar;
class cKQ4AppWidget;
class cKQ4KMVDataViewMgr;
class cKQ4MWSubWindow;

namespace kio {
class cSearchPaths;
}
namespace kmva {
class cBasicModelProperties;
class cDVDataViewArgList;
class cDVFormInfo;
template <class T, class P> class tGenericNode;
} // namespace kmva
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa
namespace kucs {
class cLILocale;
}

/// Places, by name: "/" a free top-level form widget (not held here), "/central" the
/// central widget (single-document mode), "/mdi" a new MDI document (after setupMDI), the
/// four dock names (by default "/left", "/right", "/top", "/bottom") a new dock in that area,
/// and any name a top-level menu of the menu bar.
///
/// Ownership: every widget, menu and tool bar made here is held by an owning shared handle;
/// the records hold one, and every copy handed out shares it. Whoever holds a copy may
/// delete the object for all with invalidateObject; the record is dropped by a later flush.
/// Docks and sub-windows are Qt children of the window and of the MDI area and are deleted
/// only by the flush. Records of placed forms (and their docks and sub-windows) go only in
/// the flush work "Flush MDI Docks later..." on the main work queue, which each closing or
/// ending form schedules: never inside the form's own close or end. The flush looks only at
/// the records whose form closed or went, so its cost does not grow with the open
/// documents. Borrows the view manager and the locale, which must outlive the window. Main
/// thread only.
class cKQ4MainWindow : public QMainWindow, public kmva::cDVFormBase, public krmi::cConnectable {
    Q_OBJECT

public:
    /// A top-level menu of the menu bar and its place.
    struct tMenuPlacePair {
        kstd::tSharedObject<QMenu> menu;
        kstd::cAsciiString place;
    };
    class cRecordWatch;
    /// A form widget placed in the central widget, a dock or an MDI sub-window.
    struct cWidgetPlacePair {
        kstd::tSharedObject<cKQ4AppWidget> widget;
        /// The dock holding the widget, or null.
        QDockWidget* dock = nullptr;
        /// The sub-window holding the widget, or null.
        cKQ4MWSubWindow* subWindow = nullptr;
        /// Reports the form's close and end to the window.
        std::shared_ptr<cRecordWatch> watch;
        /// Waiting for the flush work.
        bool reported = false;
    };
    /// A tool bar deployed from a tool-bar form and its place (recorded, not used).
    struct tToolBarPlacePair {
        kstd::tSharedObject<QToolBar> toolBar;
        kstd::cAsciiString place;
    };

    using tMenus = kstd::tList<tMenuPlacePair>;
    using tWidgets = kstd::tList<cWidgetPlacePair>;
    using tToolBars = kstd::tList<tToolBarPlacePair>;

    /// The window with the stand-alone control model "MainWindow" (registered nowhere), its
    /// node "Quit" and its sub-models "DockWidgets", "ToolBars" and "Documents"; titled with the translation
    /// of titleKey; single-document mode; exit on close off.
    cKQ4MainWindow(cKQ4KMVDataViewMgr& viewMgr, kucs::cLILocale& locale,
                   const kstd::cAsciiString& titleKey);
    /// The same with "MainWindow" a sub-model of parentModel (which must outlive the window).
    cKQ4MainWindow(cKQ4KMVDataViewMgr& viewMgr, kucs::cLILocale& locale,
                   const kstd::cAsciiString& titleKey, kmva::cDMDataModel& parentModel);
    cKQ4MainWindow(const cKQ4MainWindow&) = delete;
    cKQ4MainWindow& operator=(const cKQ4MainWindow&) = delete;
    /// Invalidates the handles of every recorded menu, form widget and tool bar (deleting
    /// them), then the members go.
    ~cKQ4MainWindow() override;

    /// The control model "MainWindow".
    [[nodiscard]] kmva::cDMDataModel& ctrlModel() noexcept { return mCtrlModel; }
    /// The node "Quit" of the control model: any change closes the window as its close
    /// button does (after the caller returned).
    [[nodiscard]] kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>& quitNode() noexcept {
        return *mpQuit;
    }
    /// Switches to multi-document mode, once: an MDI area becomes the central widget. A
    /// "/central" widget placed before is deleted through its handle first.
    void setupMDI();
    /// Whether closing the window asks the application to quit.
    void setExitOnClose(bool exitOnClose) noexcept { mExitOnClose = exitOnClose; }
    /// The place names of the left, right, top and bottom dock areas.
    void setLDockName(const kstd::cAsciiString& name);
    void setRDockName(const kstd::cAsciiString& name);
    void setTDockName(const kstd::cAsciiString& name);
    void setBDockName(const kstd::cAsciiString& name);
    /// The window title := the locale's translation of the title key.
    void languageChanged();

    /// A new, empty form widget at place, for the caller to fill; see the class comment for
    /// the places. Null for any other place. "/central" after setupMDI throws "KQ4MainWidget
    /// is configured to work as MDI provider! Please use /mdi as dock!", "/mdi" before it
    /// "KQ4MainWidget is not configured to work as MDI provider!" (kstd::cRuntimeException),
    /// both before anything is made. A second "/central" deletes the first through its
    /// handle. Where several tests match (a dock named like another place), the last wins.
    [[nodiscard]] kstd::tSharedObject<cKQ4AppWidget> getWidget(const kstd::cAsciiString& place);
    /// The top-level menu registered under place (exact, case-sensitive), or null. Drops the
    /// records of invalidated menus it passes.
    [[nodiscard]] kstd::tSharedObject<QMenu> tryFindMenu(const kstd::cAsciiString& place);
    /// The top-level menu of place, made (untitled, in the menu bar) when missing.
    [[nodiscard]] kstd::tSharedObject<QMenu> getMenu(const kstd::cAsciiString& place);
    /// Adds toolBar to the window with a "Visible" node in the "ToolBars" model. Does not
    /// take ownership.
    void addToolBar(QToolBar* toolBar);

    /// Writes the labelled int32 values "X", "Y", "W", "H" of the window's position and size
    /// and the ASCII string "State", the docks' places, sizes and visibility (Qt's saveState
    /// in Base64, as it was when the window accepted its close, else as it is), into the
    /// serializer's current context.
    void storeGeometry(ksa::cAbstractSerializer& s) const;
    /// Enters the next context of d (any type), reads "X", "Y", "W", "H" (a missing label
    /// throws the reader's error and keeps the remembered geometry) and "State" when present,
    /// and remembers them.
    void loadGeometry(ksa::cAbstractDeserializer& d);
    /// Resizes, moves and shows the window (normal state) with the remembered geometry, when
    /// it lies on a screen; without loadGeometry, or when the screens no longer hold it, that
    /// of the screen under the mouse cursor (and the docks keep their default layout).
    void applyGeometry();
    /// Gives the docks made so far the remembered layout (places, sizes, visibility); once,
    /// after the forms are deployed. A layout Qt refuses leaves the default.
    void applyDockLayout();

    /// Gives the focus to the next (forward) or previous visible part of the window: the docks
    /// and the central widget (the MDI area's active document) form a ring in reading order of
    /// their places (top to bottom, then left to right). A part is a stop only where a widget
    /// takes the focus and shows it (an item view needs a row; the first becomes current):
    /// the one that had the focus last there, else the first field or view, else the first
    /// button. F6 and Shift+F6 call it.
    void focusNextPart(bool forward);

    /// Qt's menu of the docks and tool bars (a right click on the menu bar or a dock's
    /// title), each entry with an access key of its own: the first letter of its title not
    /// taken by an entry before it (none whose tail hides the underline).
    [[nodiscard]] QMenu* createPopupMenu() override;

    /// The records of placed form widgets, in placing order.
    [[nodiscard]] const tWidgets& widgetRecords() const noexcept { return mWidgets; }
    /// The records of top-level menus.
    [[nodiscard]] const tMenus& menuRecords() const noexcept { return mMenus; }
    /// The records of deployed tool bars.
    [[nodiscard]] const tToolBars& toolBarRecords() const noexcept { return mToolBars; }

protected:
    /// Without exit on close the window closes as usual. With it, asks the application to
    /// quit (quitLater(false), which asks the components) and closes only when it will.
    void closeEvent(QCloseEvent* event) override;

private:
    /// Deploys a form into the window (the slot of the window's own deploy signal): a
    /// dialog to "/", "/mdi" or a dock, a menu into the menu bar (as sub-menu of a menu
    /// already at place), a tool bar. Does nothing when result is set already.
    piVoid sltDeployForm(ksa::cAbstractDeserializer& form,
                         kstd::tSharedObject<kmva::cDVFormBase>& result,
                         const kstd::cAsciiString& place, kucs::cLILocale& locale,
                         kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show);
    /// Drops the records of invalidated tool bars. The records of placed forms wait for the
    /// flush work.
    piVoid sltFlushDocks();
    /// The "Quit" node changed: closes the window once the caller returned.
    piVoid sltQuit();
    /// Schedules the flush work on the main work queue, to run after the caller returned.
    piVoid sltFlushLater();
    /// The flush work: the records reported before it began (a placed form closed in its
    /// sub-window, or went): deletes their docks and sub-windows and drops the records; then
    /// sltFlushDocks.
    piVoid sltFlushWork();

    /// The dialog part of sltDeployForm.
    kstd::tSharedObject<kmva::cDVFormBase> deployDialog(ksa::cAbstractDeserializer& form,
                                                        const kmva::cDVFormInfo& info,
                                                        const kstd::cAsciiString& place,
                                                        kmva::cDVDataViewArgList& args,
                                                        const kio::cSearchPaths* paths, bool show);
    /// The dock area (1, 2, 4, 8) that place names, the last match winning; 0 for none.
    [[nodiscard]] int dockArea(const kstd::cAsciiString& place) const;
    /// A new MDI sub-window in the MDI area (which must exist), not shown.
    cKQ4MWSubWindow* newSubWindow();
    /// Appends a record and its watch.
    void record(const kstd::tSharedObject<cKQ4AppWidget>& widget, QDockWidget* dock,
                cKQ4MWSubWindow* subWindow);
    /// A record's form closed in its sub-window or went: queues it for the flush work.
    void reportRecord(tWidgets::iterator position, bool scheduleFlush);
    /// Deletes the "/central" widget through its handle.
    void dropCentralWidget();
    /// The rest of both constructors.
    void finishConstruction();
    /// Links form's locale to fallback, names it debugName and lets the form translate anew.
    static void linkLocale(kmva::cDVFormBase& form, kucs::cLILocale& fallback,
                           const char* debugName);

    cKQ4KMVDataViewMgr& mViewMgr;
    kucs::cLILocale& mLocale;
    kstd::cAsciiString mTitleKey;
    tMenus mMenus;
    tWidgets mWidgets;
    tToolBars mToolBars;
    kstd::tSharedObject<QMdiArea> mMdiArea;
    kstd::cAsciiString mLDockName;
    kstd::cAsciiString mRDockName;
    kstd::cAsciiString mTDockName;
    kstd::cAsciiString mBDockName;
    kmva::cDMDataModel mCtrlModel;
    kmva::cDMDataModel mDockWidgetsModel;
    kmva::cDMDataModel mToolBarsModel;
    kmva::cDMDataModel mDocumentsModel;
    bool mExitOnClose = false;
    QPoint mPosition;
    QSize mSize;
    bool mGeometryLoaded = false;
    /// The docks' layout read by loadGeometry, and the one captured at an accepted close.
    QByteArray mDockLayout;
    QByteArray mClosedLayout;
    std::unique_ptr<kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>> mpQuit;
    /// A copy of the "/central" widget's handle.
    kstd::tSharedObject<cKQ4AppWidget> mCentral;
    /// The records reported since the last flush work began.
    std::vector<tWidgets::iterator> mReported;
    bool mDestroying = false;
};
