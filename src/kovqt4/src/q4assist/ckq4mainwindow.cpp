// The main window: its places, records, flush, menus, tool bars, geometry and close.
#include "kovqt4/src/q4assist/ckq4mainwindow.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/accesskeys.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/ckq4mainwindowexceptions.h"
#include "kovqt4/src/q4assist/ckq4mwappwidgets.h"
#include "kovqt4/src/q4assist/ckq4mwdockwidget.h"
#include "kovqt4/src/q4assist/ckq4mwsubwindow.h"
#include "kovqt4/src/q4assist/cmytoolbaractionwatch.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

/// Tells the window when the form of its record went, or closed in its sub-window.
class cKQ4MainWindow::cRecordWatch : public krmi::cConnectable {
public:
    explicit cRecordWatch(cKQ4MainWindow& window) noexcept : mWindow(window) {}
    cRecordWatch(const cRecordWatch&) = delete;
    cRecordWatch& operator=(const cRecordWatch&) = delete;
    ~cRecordWatch() override = default;

    /// Follows the record at position (its widget must not be null).
    void attach(tWidgets::iterator position) {
        mPosition = position;
        cWidgetPlacePair& entry = *position;
        entry.widget->sigFormDestroyed.connect(
            krmi::slotCall(*this, &cRecordWatch::sltFormDestroyed), 1);
        if (entry.subWindow != nullptr)
            entry.subWindow->sigWidgetGone.connect(
                krmi::slotCall(*this, &cRecordWatch::sltWidgetGone), 1);
    }

private:
    /// A sub-window schedules the flush itself (sigWidgetGone); others need one scheduled.
    piVoid sltFormDestroyed(const kmva::cDVFormBase&) {
        mWindow.reportRecord(mPosition, (*mPosition).subWindow == nullptr);
        return {};
    }
    piVoid sltWidgetGone() {
        mWindow.reportRecord(mPosition, false);
        return {};
    }

    cKQ4MainWindow& mWindow;
    tWidgets::iterator mPosition;
};

cKQ4MainWindow::cKQ4MainWindow(cKQ4KMVDataViewMgr& viewMgr, kucs::cLILocale& locale,
                               const kstd::cAsciiString& titleKey)
    : QMainWindow(nullptr, Qt::WindowFlags()), mViewMgr(viewMgr), mLocale(locale),
      mTitleKey(titleKey), mCtrlModel("MainWindow"),
      mDockWidgetsModel("DockWidgets", mCtrlModel, nullptr),
      mToolBarsModel("ToolBars", mCtrlModel, nullptr),
      mDocumentsModel("Documents", mCtrlModel, nullptr) {
    finishConstruction();
}

cKQ4MainWindow::cKQ4MainWindow(cKQ4KMVDataViewMgr& viewMgr, kucs::cLILocale& locale,
                               const kstd::cAsciiString& titleKey, kmva::cDMDataModel& parentModel)
    : QMainWindow(nullptr, Qt::WindowFlags()), mViewMgr(viewMgr), mLocale(locale),
      mTitleKey(titleKey), mCtrlModel("MainWindow", parentModel, nullptr),
      mDockWidgetsModel("DockWidgets", mCtrlModel, nullptr),
      mToolBarsModel("ToolBars", mCtrlModel, nullptr),
      mDocumentsModel("Documents", mCtrlModel, nullptr) {
    finishConstruction();
}

void cKQ4MainWindow::finishConstruction() {
    mpQuit = std::make_unique<kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>>("Quit");
    mCtrlModel.addNode(*mpQuit);
    mpQuit->sigChanged().connect(krmi::slotCall(*this, &cKQ4MainWindow::sltQuit), 1);
    languageChanged();
    sigDeployForm.connect(krmi::slotCall(*this, &cKQ4MainWindow::sltDeployForm), 1);
    sigFlushDocks.connect(krmi::slotCall(*this, &cKQ4MainWindow::sltFlushDocks), 1);
    mLDockName = "/left";
    mRDockName = "/right";
    mTDockName = "/top";
    mBDockName = "/bottom";
    setDockNestingEnabled(true);
    // The keyboard reaches every part: F6 moves between the docks and the documents, Ctrl+Tab
    // between the documents.
    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* const s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_F6), [this] { focusNextPart(true); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { focusNextPart(false); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] {
        if (!mMdiArea.null())
            mMdiArea->activateNextSubWindow();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] {
        if (!mMdiArea.null())
            mMdiArea->activatePreviousSubWindow();
    });
}

namespace {

/// Whether w shows that it has the focus: an item view only with a row to mark.
bool showsFocus(const QWidget& w) {
    const auto* const view = qobject_cast<const QAbstractItemView*>(&w);
    return view == nullptr || (view->model() != nullptr && view->model()->rowCount() > 0);
}

/// Whether w takes the focus by Tab and shows it now.
bool takesVisibleFocus(const QWidget& w) {
    return w.isVisible() && w.isEnabled() && (w.focusPolicy() & Qt::TabFocus) != 0 &&
           showsFocus(w) && dynamic_cast<const cKQ4AppWidget*>(&w) == nullptr &&
           qobject_cast<const QMdiSubWindow*>(&w) == nullptr;
}

/// The widget below part that F6 gives the focus to: the one that had it last there, else
/// the first in the focus chain that takes it by Tab and shows it, a field or view before a
/// button (typing goes to the data); a form container never (it shows nothing); part itself
/// when it is a document's frame (its title bar shows it) and nothing else does; null when
/// none does.
QWidget* focusTargetIn(QWidget& part) {
    if (QWidget* const last = part.focusWidget();
        last != nullptr && last != &part && part.isAncestorOf(last) && takesVisibleFocus(*last))
        return last;
    QWidget* button = nullptr;
    for (QWidget* w = part.nextInFocusChain(); w != nullptr && w != &part;
         w = w->nextInFocusChain()) {
        if (!part.isAncestorOf(w) || !takesVisibleFocus(*w))
            continue;
        if (qobject_cast<QAbstractButton*>(w) == nullptr)
            return w;
        if (button == nullptr)
            button = w;
    }
    return button != nullptr ? button : qobject_cast<QMdiSubWindow*>(&part);
}

/// A stop of F6: the part and the widget there that takes the focus.
struct cFocusStop {
    QWidget* part;
    QWidget* target;
};

} // namespace

void cKQ4MainWindow::focusNextPart(bool forward) {
    // The stops: the central widget (the MDI area's active document) and the docks that show,
    // each with a widget that shows the focus, in reading order of their places on screen.
    std::vector<cFocusStop> stops;
    const auto add = [&](QWidget* part, QWidget* holder) {
        if (QWidget* const first = holder != nullptr ? focusTargetIn(*holder) : nullptr)
            stops.push_back({part, first});
    };
    if (QWidget* const central = centralWidget(); central != nullptr && central->isVisible()) {
        if (central == mMdiArea.get()) {
            QMdiSubWindow* document = mMdiArea->activeSubWindow();
            if (document == nullptr)
                document = mMdiArea->currentSubWindow();
            if (document == nullptr && !mMdiArea->subWindowList().isEmpty())
                document = mMdiArea->subWindowList().first();
            add(central, document);
        } else {
            add(central, central);
        }
    }
    for (QDockWidget* const dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (dock->isVisible() && dock->widget() != nullptr)
            add(dock, dock);
    if (stops.empty())
        return;
    std::stable_sort(stops.begin(), stops.end(), [](const cFocusStop& a, const cFocusStop& b) {
        const QPoint pa = a.part->mapToGlobal(QPoint(0, 0));
        const QPoint pb = b.part->mapToGlobal(QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    const QWidget* const focus = QApplication::focusWidget();
    std::size_t current = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (focus != nullptr && (stops[i].part == focus || stops[i].part->isAncestorOf(focus)))
            current = i;
    std::size_t next = 0;
    if (current == stops.size())
        next = forward ? 0 : stops.size() - 1;
    else if (stops[current].part == mMdiArea.get() && !takesVisibleFocus(*focus) &&
             qobject_cast<const QMdiSubWindow*>(focus) == nullptr &&
             takesVisibleFocus(*stops[current].target))
        next = current; // the frame of a document just opened holds it: into the document
    else
        next = (current + (forward ? 1 : stops.size() - 1)) % stops.size();
    const cFocusStop& stop = stops[next];
    if (stop.part == mMdiArea.get())
        for (QWidget* w = stop.target; w != nullptr; w = w->parentWidget())
            if (auto* const document = qobject_cast<QMdiSubWindow*>(w)) {
                mMdiArea->setActiveSubWindow(document);
                break;
            }
    // An item view without a current row would show no focus: its first row becomes current.
    if (auto* const view = qobject_cast<QAbstractItemView*>(stop.target);
        view != nullptr && !view->currentIndex().isValid() && view->selectionModel() != nullptr)
        view->selectionModel()->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()),
                                                QItemSelectionModel::NoUpdate);
    stop.target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

cKQ4MainWindow::~cKQ4MainWindow() {
    // Forms that go now report nothing and schedule nothing.
    mDestroying = true;
    for (tMenuPlacePair& entry : mMenus) {
        kstd::tSharedObject<QMenu> menu(entry.menu);
        menu.invalidateObject();
    }
    for (cWidgetPlacePair& entry : mWidgets) {
        kstd::tSharedObject<cKQ4AppWidget> widget(entry.widget);
        widget.invalidateObject();
    }
    for (tToolBarPlacePair& entry : mToolBars) {
        kstd::tSharedObject<QToolBar> toolBar(entry.toolBar);
        toolBar.invalidateObject();
    }
}

void cKQ4MainWindow::setupMDI() {
    if (!mMdiArea.null())
        return;
    // Qt would delete the central widget later, though its record still owns it.
    dropCentralWidget();
    mMdiArea.reset(new QMdiArea(this));
    setCentralWidget(mMdiArea.get());
}

void cKQ4MainWindow::setLDockName(const kstd::cAsciiString& name) { mLDockName = name; }

void cKQ4MainWindow::setRDockName(const kstd::cAsciiString& name) { mRDockName = name; }

void cKQ4MainWindow::setTDockName(const kstd::cAsciiString& name) { mTDockName = name; }

void cKQ4MainWindow::setBDockName(const kstd::cAsciiString& name) { mBDockName = name; }

void cKQ4MainWindow::languageChanged() { setWindowTitle(qstr(mLocale.translate(mTitleKey))); }

kstd::tSharedObject<cKQ4AppWidget> cKQ4MainWindow::getWidget(const kstd::cAsciiString& place) {
    sltFlushDocks();
    kstd::tSharedObject<cKQ4AppWidget> result;
    if (place == "/") {
        kstd::tSharedObject<cKQ4AppWidget> widget(new cKQ4AppWidget(nullptr));
        linkLocale(*widget, mLocale, "Root Widgets locale.");
        result = widget;
    }
    if (place == "/central") {
        if (!mMdiArea.null())
            cKQ4MainWindowExceptions::throwMDIProvider();
        dropCentralWidget();
        kstd::tSharedObject<cKQ4AppWidget> widget(new cSDIWidget(this));
        linkLocale(*widget, mLocale, "SDI Widget's locale");
        record(widget, nullptr, nullptr);
        mCentral = widget;
        setCentralWidget(widget.get());
        result = widget;
    }
    if (place == "/mdi") {
        if (mMdiArea.null())
            cKQ4MainWindowExceptions::throwNotMDIProvider();
        cKQ4MWSubWindow* const subWindow = newSubWindow();
        kstd::tSharedObject<cKQ4AppWidget> widget(new cDocumentWidget(subWindow, mDocumentsModel));
        subWindow->setAppWidget(widget);
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        linkLocale(*widget, mLocale, "MDI Widget's locale");
        record(widget, nullptr, subWindow);
        result = widget;
    }
    if (const int area = dockArea(place); area != 0) {
        auto* const dock = new cKQ4MWDockWidget(this);
        kstd::tSharedObject<cKQ4AppWidget> widget(new cMyDockAppWidget(dock, mDockWidgetsModel));
        linkLocale(*widget, mLocale, "DockAppWidget");
        dock->setAppWidget(widget);
        dock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        widget->setMinimumSize(0, 0);
        addDockWidget(static_cast<Qt::DockWidgetArea>(area), dock);
        record(widget, dock, nullptr);
        result = widget;
    }
    return result;
}

kstd::tSharedObject<QMenu> cKQ4MainWindow::tryFindMenu(const kstd::cAsciiString& place) {
    kstd::tSharedObject<QMenu> result;
    for (auto it = mMenus.begin(); it != mMenus.end(); ++it) {
        tMenuPlacePair& entry = *it;
        if (entry.menu.null()) {
            it.eraseLater();
            continue;
        }
        if (entry.place == place) {
            result = entry.menu;
            break;
        }
    }
    mMenus.purge();
    return result;
}

kstd::tSharedObject<QMenu> cKQ4MainWindow::getMenu(const kstd::cAsciiString& place) {
    kstd::tSharedObject<QMenu> menu = tryFindMenu(place);
    if (!menu.null())
        return menu;
    menu.reset(new QMenu(nullptr));
    mMenus.insert(mMenus.end(), tMenuPlacePair{menu, place});
    menuBar()->addMenu(menu.get());
    return menu;
}

void cKQ4MainWindow::addToolBar(QToolBar* toolBar) {
    (void)new cMyToolBarActionWatch(toolBar, mToolBarsModel);
    QMainWindow::addToolBar(toolBar);
}

void cKQ4MainWindow::storeGeometry(ksa::cAbstractSerializer& s) const {
    s.newLabel("X").store(static_cast<int>(pos().x()));
    s.newLabel("Y").store(static_cast<int>(pos().y()));
    s.newLabel("W").store(static_cast<int>(size().width()));
    s.newLabel("H").store(static_cast<int>(size().height()));
    const QByteArray layout = mClosedLayout.isEmpty() ? saveState() : mClosedLayout;
    s.newLabel("State").store(kstd::cAsciiString(layout.toBase64().constData()));
}

void cKQ4MainWindow::loadGeometry(ksa::cAbstractDeserializer& d) {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    ksa::cContext context(d.getContext(nullptr));
    d.findLabel("X").load(x);
    d.findLabel("Y").load(y);
    d.findLabel("W").load(w);
    d.findLabel("H").load(h);
    kstd::cAsciiString layout;
    if (d.tryFindLabel("State"))
        d.load(layout);
    context.release();
    mPosition = QPoint(x, y);
    mSize = QSize(w, h);
    mDockLayout = QByteArray::fromBase64(QByteArray(layout.c_str()));
    mGeometryLoaded = true;
}

namespace {

/// Whether a screen's available area holds most of rect: its whole size and its top left.
bool fitsAScreen(const QRect& rect) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (area.contains(rect.topLeft()) && rect.width() <= area.width() &&
            rect.height() <= area.height())
            return true;
    }
    return false;
}

} // namespace

void cKQ4MainWindow::applyGeometry() {
    // A layout made for another screen starts over with the default one.
    if (mGeometryLoaded && !fitsAScreen(QRect(mPosition, mSize))) {
        mGeometryLoaded = false;
        mDockLayout.clear();
    }
    if (!mGeometryLoaded) {
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect area = screen->geometry();
            mPosition = area.topLeft();
            mSize = area.size();
        }
    }
    if (mSize.isValid())
        resize(mSize);
    move(mPosition);
    showNormal();
}

void cKQ4MainWindow::applyDockLayout() {
    if (!mDockLayout.isEmpty())
        (void)restoreState(mDockLayout);
    mDockLayout.clear();
}

QMenu* cKQ4MainWindow::createPopupMenu() {
    QMenu* const menu = QMainWindow::createPopupMenu();
    if (menu != nullptr)
        giveAccessKeys(*menu);
    return menu;
}

void cKQ4MainWindow::closeEvent(QCloseEvent* event) {
    if (!mExitOnClose) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The layout as the user left it: the docks close with their forms while quitting.
    const QByteArray layout = saveState();
    try {
        event->setAccepted(mViewMgr.moduleMgr().app().quitLater(false));
    } catch (...) {
        event->ignore();
        cKQ4ExceptionHandler::handleCurrent("cKQ4MainWindow::closeEvent");
    }
    if (event->isAccepted())
        mClosedLayout = layout;
}

piVoid cKQ4MainWindow::sltQuit() {
    // Not inside the menu entry or script that set the node.
    QTimer::singleShot(0, this, [this] { (void)close(); });
    return {};
}

piVoid cKQ4MainWindow::sltFlushDocks() {
    for (auto it = mToolBars.begin(); it != mToolBars.end(); ++it) {
        if ((*it).toolBar.null())
            it.eraseLater();
    }
    mToolBars.purge();
    return {};
}

piVoid cKQ4MainWindow::sltFlushLater() {
    if (!mDestroying)
        (void)kpi::schedule(krmi::slotCall(*this, &cKQ4MainWindow::sltFlushWork), 0,
                            "Flush MDI Docks later...");
    return {};
}

piVoid cKQ4MainWindow::sltFlushWork() {
    // Only what was reported before this work began: a form reported now may still be
    // inside its own signal.
    std::vector<tWidgets::iterator> due;
    due.swap(mReported);
    for (const tWidgets::iterator& position : due) {
        cWidgetPlacePair& entry = *position;
        bool remove = false;
        if (entry.widget.null()) {
            delete entry.dock;
            entry.dock = nullptr;
            remove = true;
        }
        if (entry.subWindow != nullptr && entry.subWindow->appWidget().null()) {
            kstd::tSharedObject<cKQ4AppWidget> widget(entry.widget);
            widget.invalidateObject();
            delete entry.subWindow;
            entry.subWindow = nullptr;
            remove = true;
        }
        if (remove)
            mWidgets.erase(position);
        else
            entry.reported = false;
    }
    return sltFlushDocks();
}

int cKQ4MainWindow::dockArea(const kstd::cAsciiString& place) const {
    int area = 0;
    if (place == mLDockName)
        area = Qt::LeftDockWidgetArea;
    if (place == mRDockName)
        area = Qt::RightDockWidgetArea;
    if (place == mTDockName)
        area = Qt::TopDockWidgetArea;
    if (place == mBDockName)
        area = Qt::BottomDockWidgetArea;
    return area;
}

cKQ4MWSubWindow* cKQ4MainWindow::newSubWindow() {
    auto* const subWindow = new cKQ4MWSubWindow(mMdiArea.get());
    mMdiArea->addSubWindow(subWindow);
    subWindow->sigWidgetGone.connect(krmi::slotCall(*this, &cKQ4MainWindow::sltFlushLater), 1);
    return subWindow;
}

void cKQ4MainWindow::record(const kstd::tSharedObject<cKQ4AppWidget>& widget, QDockWidget* dock,
                            cKQ4MWSubWindow* subWindow) {
    auto watch = std::make_shared<cRecordWatch>(*this);
    mWidgets.insert(mWidgets.end(), cWidgetPlacePair{widget, dock, subWindow, watch, false});
    const tWidgets::iterator position = mWidgets.last();
    try {
        watch->attach(position);
    } catch (...) {
        mWidgets.erase(position);
        throw;
    }
}

void cKQ4MainWindow::reportRecord(tWidgets::iterator position, bool scheduleFlush) {
    cWidgetPlacePair& entry = *position;
    if (mDestroying || entry.reported)
        return;
    mReported.push_back(position);
    entry.reported = true;
    if (scheduleFlush)
        sltFlushLater();
}

void cKQ4MainWindow::linkLocale(kmva::cDVFormBase& form, kucs::cLILocale& fallback,
                                const char* debugName) {
    form.liLocale().setDebugName(debugName);
    form.liLocale().link(&fallback);
    form.liLocale().sigLocaleChanged();
}

void cKQ4MainWindow::dropCentralWidget() {
    kstd::tSharedObject<cKQ4AppWidget> central(mCentral);
    mCentral = kstd::tSharedObject<cKQ4AppWidget>();
    central.invalidateObject();
}
