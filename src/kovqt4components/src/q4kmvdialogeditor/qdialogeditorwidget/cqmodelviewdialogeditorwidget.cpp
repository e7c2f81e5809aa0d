// The form designer's main window: layout, document commands, interaction and previews.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget.h"

#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializedebug.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/accesskeys.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenufactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4stdfiledialog.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cformdocument.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqkmvformdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditoredit.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmvviewlocationdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqpreviewwidgetview.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqkmvdialogprmdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvmodelmenu/cqkmvmodelmenu.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cqmodelviewtreewidget.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvfiledialogfolders.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSize>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

constexpr const char* cEditorUnit =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget";
constexpr const char* cSetupContext = "uiCQModelViewDialogEditorSetup";

QString trSetup(const char* text) { return QCoreApplication::translate(cSetupContext, text); }

/// The file chosen in Qt's own file dialog, empty when none was; the dialog opens at a size
/// that shows its column headers and sizes whole, and writes the types, sizes and dates of the
/// files in the language of locale.
QString chooseFile(QWidget* parent, const kucs::cLILocale& locale, const QString& title,
                   const QString& start, const QString& filter, bool save) {
    const cFileDialogLanguage language(locale);
    QFileDialog dialog(parent, title, start, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    language.apply(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    giveAccessKeys(dialog);
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

/// The layout tree's text of element: its name as the palette shows it, then (" + label + ")
/// when it has one.
QString layoutTreeText(const cQAbstractDialogLayoutItem& element) {
    QString text = element.isRoot()
                       ? qstr(element.elementName())
                       : cQModelViewDialogEditorViewItems::shownName(element.elementName());
    const kucs::cString label = element.label();
    if (!label.empty())
        text += QStringLiteral(" (\"") + qstr(label) + QStringLiteral("\")");
    return text;
}

/// The access keys of the titles of bar, as they stand.
QString accessKeysOf(const QMenuBar& bar) {
    QString keys;
    for (const QAction* const title : bar.actions()) {
        const QString text = title->text();
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&'))
                continue;
            if (text[i + 1] != QLatin1Char('&')) {
                keys += text[i + 1];
                break;
            }
            ++i;
        }
    }
    return keys;
}

/// The distinct types of skipped, in order, joined by ", ".
kstd::cAsciiString joinTypes(const kstd::tList<kstd::cAsciiString>& skipped) {
    QStringList names;
    for (const kstd::cAsciiString& type : skipped) {
        const QString name = qstr(type);
        if (!names.contains(name))
            names.append(name);
    }
    return kstd::cAsciiString(names.join(QStringLiteral(", ")).toLatin1().constData());
}

/// Gives a tree its preview names while it lives (assignDebugInfo), then clears them.
class cPreviewNames {
public:
    explicit cPreviewNames(cQAbstractDialogLayoutItem& top) : mTop(top) { top.assignDebugInfo(); }
    cPreviewNames(const cPreviewNames&) = delete;
    cPreviewNames& operator=(const cPreviewNames&) = delete;
    ~cPreviewNames() { mTop.clearDebugInfo(); }

private:
    cQAbstractDialogLayoutItem& mTop;
};

} // namespace

/// The generated part of the window: actions, menus, the preview group box.
struct cQModelViewDialogEditorWidget::cSetup {
    QAction* mpActNewDocument = nullptr;
    QAction* mpActLoadDocument = nullptr;
    QAction* mpActSaveDocument = nullptr;
    QAction* mpActSaveCurrentDocument = nullptr;
    QAction* mpActLoadUiPlugIn = nullptr;
    QAction* mpActShowAllModels = nullptr;
    QAction* mpActShowParameters = nullptr;
    QAction* mpActTopLevelPreview = nullptr;
    QAction* mpActUpdatePreview = nullptr;
    QAction* mpActAutoUpdatePreview = nullptr;
    QAction* mpActEmbeddedPreview = nullptr;
    QAction* mpActUndo = nullptr;
    QAction* mpActRedo = nullptr;
    QMenu* mpMnuFile = nullptr;
    QMenu* mpMnuEdit = nullptr;
    QMenu* mpMnuViews = nullptr;
    QMenu* mpMnuModels = nullptr;
    QMenu* mpMnuPreview = nullptr;
    QMenu* mpMnuInsert = nullptr;
    QGroupBox* mpGrpPreview = nullptr;

    static QAction* action(QMainWindow& window, const char* name, const char* text,
                           const char* shortcut, bool checkable, bool checked) {
        auto* const a = new QAction(&window);
        a->setObjectName(QString::fromLatin1(name));
        a->setText(trSetup(text));
        if (*shortcut != 0)
            a->setShortcut(QKeySequence(trSetup(shortcut)));
        a->setCheckable(checkable);
        a->setChecked(checked);
        return a;
    }

    void setup(QMainWindow& window) {
        window.setObjectName(QString::fromLatin1(cSetupContext));
        window.resize(689, 441);
        mpActNewDocument =
            action(window, "mpActNewDocument", QT_TR_NOOP("&New"), "Ctrl+N", false, false);
        mpActLoadDocument =
            action(window, "mpActLoadDocument", QT_TR_NOOP("&Load..."), "F3", false, false);
        mpActSaveDocument =
            action(window, "mpActSaveDocument", QT_TR_NOOP("Save &as..."), "F2", false, false);
        mpActSaveCurrentDocument =
            action(window, "mpActSaveCurrentDocument", QT_TR_NOOP("&Save"), "Ctrl+S", false, false);
        mpActLoadUiPlugIn =
            action(window, "mpActLoadUiPlugIn", QT_TR_NOOP("Load Ui &PlugIn..."), "", false, false);
        mpActShowAllModels =
            action(window, "mpActShowAllModels", QT_TR_NOOP("Show &all..."), "F7", false, false);
        mpActShowParameters =
            action(window, "mpActShowParameters", QT_TR_NOOP("Show &Parameters"), "", true, false);
        mpActTopLevelPreview =
            action(window, "mpActTopLevelPreview", QT_TR_NOOP("&TopLevel"), "F9", false, false);
        mpActUpdatePreview =
            action(window, "mpActUpdatePreview", QT_TR_NOOP("&Update"), "F4", false, false);
        mpActAutoUpdatePreview =
            action(window, "mpActAutoUpdatePreview", QT_TR_NOOP("&Auto Update"), "", true, true);
        mpActEmbeddedPreview = action(window, "mpActEmbeddedPreview",
                                      QT_TR_NOOP("&Embedded Preview"), "", true, false);
        mpActUndo = action(window, "mpActUndo", QT_TR_NOOP("&Undo"), "Ctrl+Z", false, false);
        mpActRedo = action(window, "mpActRedo", QT_TR_NOOP("&Redo"), "Ctrl+Y", false, false);

        auto* const central = new QWidget(&window);
        auto* const grid = new QGridLayout(central);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(6);
        grid->setContentsMargins(9, 9, 9, 9);
        mpGrpPreview = new QGroupBox(trSetup("Preview"), central);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHorizontalStretch(2);
        policy.setVerticalStretch(2);
        mpGrpPreview->setSizePolicy(policy);
        grid->addWidget(mpGrpPreview, 0, 0);
        window.setCentralWidget(central);

        auto* const bar = new QMenuBar(&window);
        bar->setGeometry(0, 0, 689, 26);
        mpMnuFile = bar->addMenu(trSetup("&File"));
        mpMnuEdit = bar->addMenu(trSetup("&Edit"));
        // The titles say which key does what: the letter adds, Alt and the letter inserts.
        mpMnuViews = bar->addMenu(trSetup("&Add (letter)"));
        mpMnuModels = bar->addMenu(trSetup("&Models"));
        mpMnuPreview = bar->addMenu(trSetup("&Preview"));
        window.setMenuBar(bar);
        window.setStatusBar(new QStatusBar(&window));
        mpMnuEdit->addAction(mpActUndo);
        mpMnuEdit->addAction(mpActRedo);
        mpMnuEdit->addSeparator();
        mpMnuFile->addAction(mpActNewDocument);
        mpMnuFile->addAction(mpActLoadDocument);
        mpMnuFile->addAction(mpActSaveDocument);
        mpMnuFile->addAction(mpActSaveCurrentDocument);
        mpMnuFile->addSeparator();
        mpMnuFile->addAction(mpActLoadUiPlugIn);
        mpMnuModels->addAction(mpActShowAllModels);
        mpMnuModels->addSeparator();
        mpMnuModels->addAction(mpActShowParameters);
        mpMnuPreview->addAction(mpActTopLevelPreview);
        mpMnuPreview->addSeparator();
        mpMnuPreview->addAction(mpActUpdatePreview);
        mpMnuPreview->addAction(mpActAutoUpdatePreview);
        mpMnuPreview->addAction(mpActEmbeddedPreview);
        window.setWindowTitle(trSetup("Form designer"));
    }
};

cQModelViewDialogEditorWidget::cQModelViewDialogEditorWidget(cKQ4KMVDataViewMgr& mgr,
                                                             kucs::cLILocale& locale,
                                                             kmva::cDVDataViewArgList& args)
    : QMainWindow(nullptr), mMgr(mgr), mLocale(locale), mpArgs(&args), mModuleMgr(mgr.moduleMgr()),
      mpSetup(std::make_unique<cSetup>()), mRegistry(mgr) {
    mPreviewWork.setName(cPreviewWorkName);
    mPreviewWork.connectAction(
        krmi::slotCall(*this, &cQModelViewDialogEditorWidget::sltRefreshPreview));
    kpi::schedule(mPreviewWork);
    buildWindow();
}

cQModelViewDialogEditorWidget::~cQModelViewDialogEditorWidget() {
    // Closing the shown window hides the dock after this object is gone.
    disconnect(mpParameterDock, nullptr, this, nullptr);
    kpi::unschedule(mPreviewWork);
    mpDataModels.reset();
    mpEdit.reset();
    // The parts let go of the elements before the tree goes.
    mpLayoutTree->clear();
    releaseProperties();
    mpDocument.reset();
    delete mpPropertiesStack;
    delete mpLocationEditor;
    delete mpParameterEditor;
    mpTopLevelPreview.reset();
    mpPalette.reset();
    delete mpPreviewArea;
}

void cQModelViewDialogEditorWidget::buildWindow() {
    mpSetup->setup(*this);
    const QDockWidget::DockWidgetFeatures fixed =
        QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
    const QDockWidget::DockWidgetFeatures all = fixed | QDockWidget::DockWidgetClosable;

    // Layout tree.
    auto* const layoutDock = new QDockWidget(trSetup("Dialog layout"), this);
    layoutDock->setObjectName(QStringLiteral("Dialog layout"));
    layoutDock->setFeatures(fixed);
    mpLayoutTree = new cQModelViewDialogLayoutTreeWidget(layoutDock);
    QSizePolicy treePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    treePolicy.setVerticalStretch(100);
    mpLayoutTree->setSizePolicy(treePolicy);
    layoutDock->setWidget(mpLayoutTree);
    addDockWidget(Qt::RightDockWidgetArea, layoutDock);

    // Properties: the form information while the form itself is chosen, else the chosen
    // element's property table.
    auto* const propertiesDock = new QDockWidget(trSetup("Properties"), this);
    propertiesDock->setObjectName(QStringLiteral("Properties"));
    propertiesDock->setFeatures(fixed);
    auto* const propertiesHost = new QWidget(propertiesDock);
    auto* const propertiesLayout = new QHBoxLayout(propertiesHost);
    mpPropertiesStack = new QStackedWidget(propertiesHost);
    propertiesLayout->addWidget(mpPropertiesStack);
    mpFormPage = new cQKMVFormDialog(mpPropertiesStack);
    mpPropertiesStack->addWidget(mpFormPage);
    mpConnectorTable = new cQVEConnectorTreeWidget(mpPropertiesStack);
    mpPropertiesStack->addWidget(mpConnectorTable);
    // A new form with no elements.
    mpDocument = std::make_unique<cFormDocument>(mRegistry, *mpFormPage);
    QSizePolicy pagePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    pagePolicy.setHorizontalStretch(1);
    propertiesDock->setSizePolicy(pagePolicy);
    mpFormPage->setSizePolicy(pagePolicy);
    propertiesDock->setWidget(propertiesHost);
    addDockWidget(Qt::BottomDockWidgetArea, propertiesDock);

    // Location editor.
    mpLocationDock = new QDockWidget(trSetup("Datamodel Location"), this);
    mpLocationDock->setObjectName(QStringLiteral("Datamodel Location"));
    mpLocationDock->setFeatures(all);
    mpLocationEditor = new cQMVViewLocationDialog(mpLocationDock, mMgr, *mpArgs);
    mpLocationEditor->setEnabled(false);
    mpLocationDock->setWidget(mpLocationEditor);
    addDockWidget(Qt::RightDockWidgetArea, mpLocationDock);

    // Parameter editor.
    mpParameterDock = new QDockWidget(trSetup("Dialog parameters"), this);
    mpParameterDock->setObjectName(QStringLiteral("Dialog parameters"));
    mpParameterDock->setFeatures(all);
    mpParameterEditor = new cQKMVDialogPrmDialog(mpParameterDock, mMgr, *mpArgs);
    mpParameterDock->setWidget(mpParameterEditor);
    addDockWidget(Qt::RightDockWidgetArea, mpParameterDock);
    mpParameterDock->hide();
    mpLocationEditor->sigChanged.connect(
        krmi::slotCall(*mpParameterEditor, &cQKMVDialogPrmDialog::sltUpdateParameterList), 1);
    // The dock's own close button unchecks "Show Parameters".
    connect(mpParameterDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible && !mpParameterDock->isVisible())
            mpSetup->mpActShowParameters->setChecked(false);
    });

    // Preview.
    auto* const previewLayout = new QHBoxLayout(mpSetup->mpGrpPreview);
    mpPreviewScroll = new QScrollArea(mpSetup->mpGrpPreview);
    mpPreviewScroll->setWidgetResizable(true);
    mpPreviewScroll->setBackgroundRole(QPalette::Dark);
    mpPreviewArea = new cQPreviewWidgetView(mpPreviewScroll);
    mpPreviewScroll->setWidget(mpPreviewArea);
    previewLayout->addWidget(mpPreviewScroll);

    // Edit commands and palette.
    mpEdit = std::make_unique<cQModelViewDialogEditorEdit>(*mpLayoutTree, mRegistry,
                                                           *mpSetup->mpMnuEdit);
    mpSetup->mpMnuEdit->addSeparator();
    mpSetup->mpMnuInsert = mpSetup->mpMnuEdit->addMenu(trSetup("&Insert (Alt+letter)"));
    mpSetup->mpMnuViews->menuAction()->setStatusTip(
        trSetup("Adds into the selected form or box, else in front of the selected element"));
    mpSetup->mpMnuInsert->menuAction()->setStatusTip(
        trSetup("Inserts in front of the selected element, else into the selected form or box"));
    mpPalette = std::make_unique<cQModelViewDialogEditorViewItems>(
        mMgr, *mpLayoutTree, mRegistry, *mpSetup->mpMnuViews, *mpSetup->mpMnuInsert);
    mpPalette->addFormView(*mpPreviewScroll);
    // Alt and a letter of the menu bar opens its menu, also in the layout tree.
    mpPalette->setReservedLetters(accessKeysOf(*menuBar()));

    // Wiring.
    using W = cQModelViewDialogEditorWidget;
    mpLayoutTree->sigItemActivated.connect(
        krmi::slotCall(*this, &W::sltNotifyDialogLayoutItemActivated), 1);
    mpLayoutTree->sigItemRightClicked.connect(
        krmi::slotCall(*this, &W::sltNotifyDialogLayoutItemRightClick), 1);
    mpLayoutTree->sigItemHovered.connect(
        krmi::slotCall(*this, &W::sltNotifyDialogLayoutItemHovered), 1);
    mpConnectorTable->sigConnectorSelected.connect(
        krmi::slotCall(*this, &W::sltNotifyDialogConnectorSelected), 1);
    mpConnectorTable->sigAssignNode.connect(krmi::slotCall(*this, &W::sltExecuteNodeAssignMenu), 1);
    mpConnectorTable->sigPropertyChanged.connect(krmi::slotCall(*this, &W::sltPropertiesEdited), 1);
    mpLocationEditor->sigLocationChanged.connect(krmi::slotCall(*this, &W::sltLocationChanged), 1);
    mpEdit->sigItemRemoved.connect(krmi::slotCall(*this, &W::sltElementRemoved), 1);
    mpEdit->sigPastedInto.connect(krmi::slotCall(*this, &W::sltElementAdded), 1);
    mpEdit->sigLayoutChanged.connect(krmi::slotCall(*this, &W::sltElementInserted), 1);
    mpPalette->sigItemAppended.connect(krmi::slotCall(*this, &W::sltElementAdded), 1);
    mpPalette->sigItemInserted.connect(krmi::slotCall(*this, &W::sltElementInserted), 1);

    mpSetup->mpActEmbeddedPreview->setChecked(true);
    connect(mpSetup->mpActNewDocument, &QAction::triggered, this, &W::uiNewDocument);
    connect(mpSetup->mpActLoadDocument, &QAction::triggered, this, &W::uiLoadDocument);
    connect(mpSetup->mpActSaveDocument, &QAction::triggered, this, &W::uiSaveDocument);
    connect(mpSetup->mpActSaveCurrentDocument, &QAction::triggered, this,
            &W::uiSaveCurrentDocument);
    connect(mpSetup->mpActLoadUiPlugIn, &QAction::triggered, this, &W::uiLoadUiPlugIn);
    connect(mpSetup->mpActShowAllModels, &QAction::triggered, this, &W::uiShowAllDataModels);
    connect(mpSetup->mpActShowParameters, &QAction::triggered, this, &W::uiShowParameterDialog);
    connect(mpSetup->mpActTopLevelPreview, &QAction::triggered, this, &W::uiCreateTopLevelPreview);
    connect(mpSetup->mpActUpdatePreview, &QAction::triggered, this, &W::uiCreateEmbeddedPreview);
    connect(mpSetup->mpActEmbeddedPreview, &QAction::triggered, this, &W::uiEmbeddedPreviewEnabled);
    connect(mpSetup->mpActUndo, &QAction::triggered, this, &W::uiUndo);
    connect(mpSetup->mpActRedo, &QAction::triggered, this, &W::uiRedo);

    rebuildLayoutTree(nullptr);
    loadShippedViewPlugIns();
    mRegistry.reloadFactories();
    mpPalette->createMenus();
    updateWindowTitle();
    mpParameterEditor->sltUpdateParameterList();
    mHistory.reset(snapshot(), true);
    updateUndoActions();
}

void cQModelViewDialogEditorWidget::loadShippedViewPlugIns() {
    // The palette offers every element the installation ships, also those that no form of
    // the application has loaded (the group box).
    const QString folder = qstr(kpi::cPlatform::applicationsDirectory()) + QStringLiteral("/lib");
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("libKPQtKMV*.so")}, QDir::Files, QDir::Name);
    QStringList failed;
    for (const QString& file : files) {
        try {
            ksa::cReferenceFrame none;
            (void)mMgr.tryLoadDataViewElement(qstr(folder + QLatin1Char('/') + file), none);
        } catch (const kstd::cAbstractException& e) {
            kucs::cString reason;
            e.createMessage(reason, kucs::cString(": "), 1, nullptr);
            kpi::debugLine(cEditorUnit, __LINE__, "View plug-in ", qstr(file).ascii('?'),
                           " not loaded: ", reason.ascii('?'));
            failed << file;
        }
    }
    if (!failed.isEmpty())
        statusBar()->showMessage(
            trSetup("Not in the palette (their plug-ins did not load): %1").arg(failed.join(", ")));
}

const kucs::cString& cQModelViewDialogEditorWidget::fileName() const {
    return mpDocument->fileName();
}

cQDialogLayoutRootItem& cQModelViewDialogEditorWidget::root() const { return mpDocument->root(); }

cQAbstractDialogLayoutItem* cQModelViewDialogEditorWidget::currentElement() const {
    return cQModelViewDialogLayoutTreeItem::elementOf(mpLayoutTree->currentItem());
}

bool cQModelViewDialogEditorWidget::previewPending() const { return mPreviewDue; }

QAction& cQModelViewDialogEditorWidget::undoAction() const noexcept { return *mpSetup->mpActUndo; }

QAction& cQModelViewDialogEditorWidget::redoAction() const noexcept { return *mpSetup->mpActRedo; }

// ---- Document ----

void cQModelViewDialogEditorWidget::updateWindowTitle() {
    QString name =
        fileName().empty() ? trSetup("untitled") : QFileInfo(qstr(fileName())).completeBaseName();
    // Qt shows "[*]" as "*" while the window is modified; "[*][*]" stays "[*]".
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(trSetup("Form designer (%1)").arg(name + QStringLiteral("[*]")));
}

void cQModelViewDialogEditorWidget::setModified(bool modified) {
    mModified = modified;
    setWindowModified(modified);
}

QString cQModelViewDialogEditorWidget::startPath() const {
    if (!fileName().empty())
        return qstr(fileName());
    // A folder that is gone since is no start.
    const QString folder = qstr(kmva::fileDialogFolder(cFormFiles));
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    // The forms root of an installation is no place for the user's forms.
    const QString root = qstr(mMgr.uiRootPath());
    return QFileInfo(root).isWritable() ? root : QDir::homePath();
}

void cQModelViewDialogEditorWidget::releaseProperties() {
    mpConnectorTable->setProperties(nullptr);
    mpLocationEditor->setEnabled(false);
}

void cQModelViewDialogEditorWidget::documentReplaced() {
    collectParameters(root());
    rebuildLayoutTree(nullptr);
    mpFormPage->setFormType(formTypeText());
    uiCreateEmbeddedPreview(false);
    updateWindowTitle();
    updateViewLocationDialogWindowTitle(kstd::cAsciiString());
}

void cQModelViewDialogEditorWidget::loadDocument(const kucs::cString& file, bool tolerant) {
    kstd::tList<kstd::cAsciiString> skipped;
    // The table's editors may not outlive the old tree's property sets.
    releaseProperties();
    mpLayoutTree->clear();
    try {
        mpDocument->loadDocument(file, tolerant, &skipped);
    } catch (...) {
        rebuildLayoutTree(nullptr);
        throw;
    }
    setModified(false);
    documentReplaced();
    if (!skipped.empty()) {
        kpi::debugLine(cEditorUnit, __LINE__, "** WARNING: form ", file.ascii('?'),
                       " left out elements of types not loaded: ", joinTypes(skipped));
        // Saving now would lose them.
        setModified(true);
    }
    mHistory.reset(snapshot(), !mModified);
    updateUndoActions();
}

bool cQModelViewDialogEditorWidget::saveCurrent() {
    if (fileName().empty())
        return saveAs();
    mpDocument->saveDocument();
    setModified(false);
    mHistory.markSaved();
    updateWindowTitle();
    return true;
}

bool cQModelViewDialogEditorWidget::saveAs() {
    const QString chosen = chooseFile(this, mLocale, trSetup("Specify a name for the Form"),
                                      startPath(), trSetup("Forms (*)"), true);
    if (chosen.isEmpty())
        return false;
    QString name = chosen;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".dlg");
    kmva::rememberFileDialogFolder(cFormFiles, qstr(name));
    // A save that fails keeps the form's old name.
    const kucs::cString previous = fileName();
    mpDocument->setFileName(qstr(name));
    try {
        return saveCurrent();
    } catch (...) {
        mpDocument->setFileName(previous);
        throw;
    }
}

bool cQModelViewDialogEditorWidget::maybeDropChanges() {
    if (!mModified)
        return true;
    switch (askDropChanges()) {
    case eDropAnswer::Save:
        return saveCurrent();
    case eDropAnswer::Discard:
        setModified(false);
        return true;
    case eDropAnswer::Cancel:
        break;
    }
    return false;
}

cQModelViewDialogEditorWidget::eDropAnswer cQModelViewDialogEditorWidget::askDropChanges() {
    QMessageBox box(QMessageBox::Warning, trSetup("Form designer"),
                    trSetup("The form has unsaved changes. Save them?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("uiUnsavedChanges"));
    // Qt's own texts of these buttons have no access keys.
    box.button(QMessageBox::Save)->setText(trSetup("&Save"));
    box.button(QMessageBox::Discard)->setText(trSetup("&Discard"));
    box.button(QMessageBox::Cancel)->setText(trSetup("&Cancel"));
    box.setDefaultButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return eDropAnswer::Save;
    case QMessageBox::Discard:
        return eDropAnswer::Discard;
    default:
        return eDropAnswer::Cancel;
    }
}

QMenu* cQModelViewDialogEditorWidget::createPopupMenu() {
    QMenu* const menu = QMainWindow::createPopupMenu();
    if (menu != nullptr)
        giveAccessKeys(*menu);
    return menu;
}

void cQModelViewDialogEditorWidget::closeEvent(QCloseEvent* event) {
    bool drop = false;
    try {
        drop = maybeDropChanges();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::closeEvent");
    }
    if (drop)
        event->accept();
    else
        event->ignore();
}

void cQModelViewDialogEditorWidget::uiNewDocument(bool) {
    try {
        if (!maybeDropChanges())
            return;
        releaseProperties();
        mpLayoutTree->clear();
        mpDocument->newDocument();
        setModified(false);
        documentReplaced();
        mHistory.reset(snapshot(), true);
        updateUndoActions();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiNewDocument");
    }
}

void cQModelViewDialogEditorWidget::uiLoadDocument(bool) {
    try {
        if (!maybeDropChanges())
            return;
        const QString file = chooseFile(this, mLocale, trSetup("Choose a Form"), startPath(),
                                        trSetup("Forms (*)"), false);
        if (file.isEmpty())
            return;
        kmva::rememberFileDialogFolder(cFormFiles, qstr(file));
        loadDocument(qstr(file), true);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiLoadDocument");
    }
}

void cQModelViewDialogEditorWidget::uiSaveDocument(bool) {
    try {
        saveAs();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiSaveDocument");
    }
}

void cQModelViewDialogEditorWidget::uiSaveCurrentDocument(bool) {
    try {
        saveCurrent();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiSaveCurrentDocument");
    }
}

void cQModelViewDialogEditorWidget::uiLoadUiPlugIn(bool) {
    try {
        const QString file = chooseFile(this, mLocale, trSetup("Choose a Component"), QString(),
                                        trSetup("Components (*)"), false);
        if (file.isEmpty())
            return;
        ksa::cReferenceFrame none;
        mMgr.loadDataViewElement(qstr(file), none);
        mRegistry.reloadFactories();
        mpPalette->createMenus();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiLoadUiPlugIn");
    }
}

void cQModelViewDialogEditorWidget::uiShowAllDataModels(bool) {
    try {
        if (!mpDataModels) {
            mpDataModels = std::make_unique<cQModelViewTreeWidget>(nullptr, &mMgr);
            mpDataModels->setWindowTitle(trSetup("Data Models"));
        }
        mpDataModels->show();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiShowAllDataModels");
    }
}

void cQModelViewDialogEditorWidget::uiShowParameterDialog(bool checked) {
    mpParameterDock->setVisible(checked);
}

// ---- Layout tree ----

void cQModelViewDialogEditorWidget::rebuildLayoutTree(const cQAbstractDialogLayoutItem* select) {
    mpLayoutTree->clear();
    cQDialogLayoutRootItem& top = root();
    auto* const topItem =
        new cQModelViewDialogLayoutTreeItem(mpLayoutTree, &top, layoutTreeText(top));
    QTreeWidgetItem* current = nullptr;
    addLayoutTreeItems(top, topItem, select, current);
    topItem->setExpanded(true);
    mpLayoutTree->setCurrentItem(current != nullptr ? current : topItem);
    mpLayoutTree->setFocus();
}

void cQModelViewDialogEditorWidget::addLayoutTreeItems(cQAbstractDialogLayoutItem& parent,
                                                       QTreeWidgetItem* parentItem,
                                                       const cQAbstractDialogLayoutItem* select,
                                                       QTreeWidgetItem*& current) {
    for (cQAbstractDialogLayoutItem* const child : parent.children()) {
        auto* const item =
            new cQModelViewDialogLayoutTreeItem(parentItem, child, layoutTreeText(*child));
        addLayoutTreeItems(*child, item, select, current);
        item->setExpanded(true);
        if (child == select)
            current = item;
    }
}

void cQModelViewDialogEditorWidget::updateLayoutTreeTexts() {
    for (QTreeWidgetItemIterator it(mpLayoutTree); *it != nullptr; ++it)
        if (const cQAbstractDialogLayoutItem* const element =
                cQModelViewDialogLayoutTreeItem::elementOf(*it))
            (*it)->setText(0, layoutTreeText(*element));
}

// ---- Element tree changes ----

void cQModelViewDialogEditorWidget::changed() {
    setModified(true);
    // The page names the type that a save writes.
    mpFormPage->setFormType(formTypeText());
    mHistory.record(snapshot());
    updateUndoActions();
    previewChanged();
}

cFormState cQModelViewDialogEditorWidget::snapshot() const {
    cFormState state;
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    for (const cQAbstractDialogLayoutItem* const child : root().children())
        mRegistry.storeElement(*child, s);
    s.swapData(state.records);
    // The chosen element's path, leaf first, then turned round.
    for (const cQAbstractDialogLayoutItem* element = currentElement();
         element != nullptr && element->tryParent() != nullptr; element = element->tryParent()) {
        unsigned int index = 0;
        for (const cQAbstractDialogLayoutItem* before = element->previousSibling();
             before != nullptr; before = before->previousSibling())
            ++index;
        state.chosen.push_back(index);
    }
    std::reverse(state.chosen.begin(), state.chosen.end());
    return state;
}

void cQModelViewDialogEditorWidget::restore(const cFormState& state) {
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(state.records, 0));
    // The table's editors and the tree's items let go of the old elements first.
    releaseProperties();
    mpLayoutTree->clear();
    try {
        mpDocument->replaceElements(d);
    } catch (...) {
        rebuildLayoutTree(nullptr);
        throw;
    }
    const cQAbstractDialogLayoutItem* chosen = &root();
    for (const unsigned int index : state.chosen) {
        const cQAbstractDialogLayoutItem* child = nullptr;
        unsigned int i = 0;
        for (const cQAbstractDialogLayoutItem* const c : chosen->children())
            if (i++ == index) {
                child = c;
                break;
            }
        if (child == nullptr)
            break;
        chosen = child;
    }
    collectParameters(root());
    rebuildLayoutTree(chosen);
    setModified(!mHistory.atSaved());
    mpFormPage->setFormType(formTypeText());
    previewChanged();
    updateUndoActions();
}

void cQModelViewDialogEditorWidget::updateUndoActions() {
    mpSetup->mpActUndo->setEnabled(mHistory.canUndo());
    mpSetup->mpActRedo->setEnabled(mHistory.canRedo());
}

void cQModelViewDialogEditorWidget::uiUndo(bool) {
    try {
        if (mHistory.canUndo())
            restore(mHistory.undo());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiUndo");
    }
}

void cQModelViewDialogEditorWidget::uiRedo(bool) {
    try {
        if (mHistory.canRedo())
            restore(mHistory.redo());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::uiRedo");
    }
}

void cQModelViewDialogEditorWidget::previewChanged() {
    if (!mpSetup->mpActAutoUpdatePreview->isChecked() || mPreviewDue)
        return;
    mPreviewDue = true;
    mPreviewWork.start(0, kpi::cWork::SingleTask);
}

piVoid cQModelViewDialogEditorWidget::sltRefreshPreview() {
    if (!mPreviewDue)
        return {};
    try {
        mpFormPage->setFormType(formTypeText());
        uiCreateEmbeddedPreview(false);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorWidget::sltRefreshPreview");
    }
    return {};
}

kstd::cAsciiString cQModelViewDialogEditorWidget::formTypeText() const {
    return mpDocument->formType();
}

piVoid cQModelViewDialogEditorWidget::sltElementAdded(cQAbstractDialogLayoutItem& element) {
    const int kind = element.elementKind();
    rebuildLayoutTree(kind == 2 || kind == 3 || kind == 4 ? element.tryParent() : &element);
    changed();
    return {};
}

piVoid cQModelViewDialogEditorWidget::sltElementInserted(cQAbstractDialogLayoutItem& element) {
    rebuildLayoutTree(&element);
    changed();
    return {};
}

piVoid cQModelViewDialogEditorWidget::sltElementRemoved(cQAbstractDialogLayoutItem& element) {
    releaseProperties();
    // The element is out of its parent's list already: its neighbours come from the tree.
    const cQAbstractDialogLayoutItem* next = element.tryParent();
    for (QTreeWidgetItemIterator it(mpLayoutTree); *it != nullptr; ++it) {
        if (cQModelViewDialogLayoutTreeItem::elementOf(*it) != &element)
            continue;
        QTreeWidgetItem* const parentItem = (*it)->parent();
        if (parentItem != nullptr) {
            const int index = parentItem->indexOfChild(*it);
            if (index + 1 < parentItem->childCount())
                next = cQModelViewDialogLayoutTreeItem::elementOf(parentItem->child(index + 1));
            else if (index > 0)
                next = cQModelViewDialogLayoutTreeItem::elementOf(parentItem->child(index - 1));
        }
        break;
    }
    rebuildLayoutTree(next);
    changed();
    return {};
}

piVoid cQModelViewDialogEditorWidget::sltPropertiesEdited() {
    updateLayoutTreeTexts();
    changed();
    return {};
}

// ---- Choice of an element and of a property ----

piVoid cQModelViewDialogEditorWidget::sltNotifyDialogLayoutItemActivated(QTreeWidgetItem* item) {
    const cQAbstractDialogLayoutItem* const element =
        cQModelViewDialogLayoutTreeItem::elementOf(item);
    if (element == nullptr)
        return {};
    mpConnectorTable->setProperties(element->properties(),
                                    element->isRoot() ? nullptr : &element->nameProperty());
    sltNotifyDialogConnectorSelected(mpConnectorTable->currentPropertyName());
    if (mpPreviewArea->isEnabled())
        mpPreviewArea->selectElement(element->previewName());
    if (element->tryParent() == nullptr)
        mpPropertiesStack->setCurrentWidget(mpFormPage);
    else
        mpPropertiesStack->setCurrentWidget(mpConnectorTable);
    return {};
}

piVoid cQModelViewDialogEditorWidget::sltNotifyDialogLayoutItemHovered(QTreeWidgetItem* item) {
    if (const cQAbstractDialogLayoutItem* const element =
            cQModelViewDialogLayoutTreeItem::elementOf(item))
        if (mpPreviewArea->isEnabled())
            mpPreviewArea->selectElement(element->previewName());
    return {};
}

piVoid cQModelViewDialogEditorWidget::sltNotifyDialogLayoutItemRightClick(QTreeWidgetItem* item) {
    if (cQModelViewDialogLayoutTreeItem::elementOf(item) == nullptr)
        return {};
    QMenu popup(this);
    popup.addMenu(mpSetup->mpMnuEdit);
    popup.addSeparator();
    popup.addMenu(mpSetup->mpMnuViews);
    popup.addSeparator();
    const cQAbstractDialogLayoutItem* const current = currentElement();
    if (current != nullptr && current->tryFindProperty("Model") != nullptr) {
        sltNotifyDialogConnectorSelected("Model");
        runModelMenu("Model", popup);
    } else {
        execPopup(popup);
    }
    return {};
}

void cQModelViewDialogEditorWidget::runModelMenu(const kstd::cAsciiString& name, QMenu& popup) {
    cQKMVModelMenu menu(name, &popup, &mMgr, mpArgs);
    menu.sigLocationSelected.connect(
        krmi::slotCall(*mpLocationEditor, &cQMVViewLocationDialog::sltSetLocation), 1);
    QAction* const chosen = execPopup(popup);
    if (chosen != nullptr)
        menu.processAction(chosen);
}

QAction* cQModelViewDialogEditorWidget::execPopup(QMenu& popup) {
    return popup.exec(QCursor::pos());
}

piVoid
cQModelViewDialogEditorWidget::sltNotifyDialogConnectorSelected(const kstd::cAsciiString& name) {
    const cQAbstractDialogLayoutItem* const element = currentElement();
    if (!name.empty() && element != nullptr) {
        const kmva::cDVIAbstractProperty* const property = element->tryFindProperty(name);
        const kmva::cDMDataModelDescriptor binding =
            property != nullptr ? property->binding() : kmva::cDMDataModelDescriptor();
        mpLocationEditor->setLocation(name, binding);
        // The name row is no property of the set: it has no location.
        mpLocationEditor->setEnabled(name != element->nameProperty().name());
    } else {
        mpLocationEditor->setEnabled(false);
    }
    updateViewLocationDialogWindowTitle(name);
    return {};
}

piVoid
cQModelViewDialogEditorWidget::sltNotifyDialogConnectorRightClick(const kstd::cAsciiString&) {
    return {};
}

piVoid cQModelViewDialogEditorWidget::sltExecuteNodeAssignMenu(const kstd::cAsciiString& name) {
    sltNotifyDialogConnectorSelected(name);
    QMenu popup(this);
    runModelMenu(name, popup);
    return {};
}

piVoid
cQModelViewDialogEditorWidget::updateViewLocationDialogWindowTitle(const kstd::cAsciiString& name) {
    QString title = trSetup("Datamodel Location");
    if (!name.empty() && mpLocationEditor->isEnabled())
        title += QStringLiteral(" (") + qstr(name) + QStringLiteral(")");
    mpLocationDock->setWindowTitle(title);
    return {};
}

piVoid
cQModelViewDialogEditorWidget::sltLocationChanged(const kstd::cAsciiString& name,
                                                  const kmva::cDMDataModelDescriptor& descriptor) {
    cQAbstractDialogLayoutItem* const element = currentElement();
    if (element == nullptr)
        return {};
    if (kmva::cDVIAbstractProperty* const property = element->tryFindProperty(name))
        property->setBinding(descriptor);
    mpLocationEditor->setLocation(name, descriptor);
    mpConnectorTable->refresh();
    changed();
    return {};
}

void cQModelViewDialogEditorWidget::collectParameters(const cQAbstractDialogLayoutItem& element) {
    if (const kmva::cDVAbstractStdDMViewProperties* const set = element.properties()) {
        for (const kmva::cDVIAbstractProperty* const property : set->properties()) {
            const kstd::cAsciiString& parameter = property->binding().parameterName();
            if (!parameter.empty() && mpArgs->tryFindParameter(parameter) == nullptr) {
                mpArgs->addParameter(parameter);
                mpParameterEditor->sltUpdateParameterList();
            }
        }
    }
    for (const cQAbstractDialogLayoutItem* const child : element.children())
        collectParameters(*child);
}

// ---- Previews ----

std::unique_ptr<QWidget> cQModelViewDialogEditorWidget::createPreviewWidget(QWidget* parent,
                                                                            bool topLevel) {
    cQDialogLayoutRootItem& top = root();
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    mpFormPage->storePreviewFormInfo(s);
    {
        // The records carry the preview names, by which the preview finds each element's
        // widget; the elements' own names come back at once.
        const cPreviewNames names(top);
        for (const cQAbstractDialogLayoutItem* const child : top.children())
            mRegistry.storeElement(*child, s);
    }
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    switch (top.targetKind()) {
    case 1: {
        cKQ4KMVDialogFactory builder(mMgr, &mSearchPaths);
        kstd::tAutoPtr<cKQ4AppWidget> form = builder.createDialog(parent, *mpArgs, d, nullptr);
        if (!form)
            return nullptr;
        // The texts and the title in the user's language, as a shown form has them.
        form->liLocale().link(&mLocale);
        form->liLocale().sigLocaleChanged();
        form->setTitle(kucs::cLIMessage(form->title()));
        form->setCloseAllowed(topLevel);
        return std::unique_ptr<QWidget>(form.release());
    }
    case 2: {
        cKQ4KMVMenuFactory builder(mMgr, mLocale, &mSearchPaths);
        if (parent != nullptr) {
            auto page = std::make_unique<QWidget>(parent);
            auto* const layout = new QHBoxLayout(page.get());
            auto* const bar = new QMenuBar(page.get());
            layout->addWidget(bar);
            kstd::tAutoPtr<QMenu> menu = builder.createMenu(page.get(), *mpArgs, d);
            if (menu) {
                QMenu* const shown = menu.release();
                shown->setParent(bar, shown->windowFlags());
                bar->addMenu(shown);
            }
            return page;
        }
        QMenu popup;
        kstd::tAutoPtr<QMenu> menu = builder.createMenu(&popup, *mpArgs, d);
        if (menu) {
            QMenu* const shown = menu.release();
            shown->setParent(&popup, shown->windowFlags());
            popup.addMenu(shown);
        }
        execPopup(popup);
        return nullptr;
    }
    case 3: {
        cKQ4KMVToolbarFactory builder(mMgr, mLocale, &mSearchPaths);
        auto page = std::make_unique<QWidget>(parent);
        auto* const layout = new QHBoxLayout(page.get());
        kstd::tAutoPtr<QToolBar> bar = builder.createToolBar(page.get(), *mpArgs, d);
        if (!bar)
            return nullptr;
        QToolBar* const shown = bar.release();
        QSizePolicy policy = shown->sizePolicy();
        policy.setHorizontalStretch(10);
        shown->setSizePolicy(policy);
        layout->addWidget(shown);
        return page;
    }
    default:
        return nullptr;
    }
}

void cQModelViewDialogEditorWidget::uiCreateEmbeddedPreview(bool) {
    try {
        if (mpPreviewArea == nullptr)
            return;
        if (mPreviewDue) {
            mPreviewDue = false;
            mPreviewWork.stop();
        }
        // The records go to the debug output, unless its filter drops them.
        if (!kpi::system().debugOut.dropsLinesOf("kov_core/sa/cserializedebug")) {
            ksa::cSerializeDebug trace;
            for (const cQAbstractDialogLayoutItem* const child : root().children())
                mRegistry.storeElement(*child, trace);
        }
        std::unique_ptr<QWidget> page = createPreviewWidget(mpPreviewArea->pageStack(), false);
        if (page && mpPreviewArea->isEnabled())
            mpPreviewArea->setPreviewWidget(kstd::tAutoPtr<QWidget>(page.release()));
        else
            mpPreviewArea->setEmpty();
        if (const cQAbstractDialogLayoutItem* const current = currentElement())
            if (mpPreviewArea->isEnabled())
                mpPreviewArea->selectElement(current->previewName());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent(
            "cQModelViewDialogEditorWidget::uiCreateEmbeddedPreview");
    }
}

void cQModelViewDialogEditorWidget::uiCreateTopLevelPreview(bool) {
    try {
        QRect geometry;
        if (mpTopLevelPreview) {
            geometry = mpTopLevelPreview->geometry();
            mpTopLevelPreview.reset();
        }
        std::unique_ptr<QWidget> preview = createPreviewWidget(nullptr, true);
        if (!preview)
            return;
        if (geometry.isValid())
            preview->setGeometry(geometry);
        preview->show();
        mpTopLevelPreview = std::move(preview);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent(
            "cQModelViewDialogEditorWidget::uiCreateTopLevelPreview");
    }
}

void cQModelViewDialogEditorWidget::uiEmbeddedPreviewEnabled(bool checked) {
    mpPreviewArea->setEnabled(checked);
    if (checked)
        uiCreateEmbeddedPreview(false);
    else
        mpPreviewArea->setEmpty();
}
