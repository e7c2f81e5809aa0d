// The icon dialog: categories, the incremental depth-first search, choosing, custom files
// and copying icons into the icon folders.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/cqicondialog.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cformdesignerexceptions.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace {

constexpr const char* cIconDialogSource =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/"
    "cqicondialog";

constexpr const char* cIconSizes[] = {"12x12", "16x16",   "20x20",   "22x22", "24x24",
                                      "32x32", "36x36",   "48x48",   "64x64", "72x72",
                                      "96x96", "128x128", "192x192", "all"};

/// A target folder of "Add to..." and the menu action that chooses it.
struct cIconDirActionPair {
    QString folder;
    QAction* action;
};

/// The entries of path, files and folders mixed, by name ignoring case.
QFileInfoList iconDirListing(const QString& path, QDir::Filters filters) {
    return QDir(path).entryInfoList(filters | QDir::NoDotAndDotDot);
}

/// path with its links resolved as far as it exists; the missing rest appended as it stands.
/// Empty when nothing of it exists.
QString resolvedPath(const QString& path) {
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype cut = existing.lastIndexOf(QLatin1Char('/'));
        if (cut <= 0)
            return {};
        rest = existing.mid(cut) + rest;
        existing = existing.left(cut);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + rest;
}

/// Whether path lies strictly below folder (both canonical).
bool isBelow(const QString& path, const QString& folder) {
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

cIconItem::cIconItem(QTreeWidget* tree, const QString& filePath, const QString& sizeText)
    : QTreeWidgetItem(tree, 0), mFilePath(filePath), mSizeText(sizeText) {
    QPixmap pixmap;
    if (!pixmap.load(filePath))
        return;
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    setIcon(0, icon);
    setText(1, qstr(kio::cFileInfo(qstr(filePath)).fileBaseName()));
    setText(2, sizeText);
}

cQIconDialog::cQIconDialog(QWidget* parent, const kucs::cString& iconRoot)
    : QDialog(parent), mIconRoot(iconRoot) {
    mUi.setupUi(*this);
    QMetaObject::connectSlotsByName(this);
    connect(mUi.mpBtOk, &QPushButton::clicked, this, &cQIconDialog::uiBtOk);
    connect(mUi.mpBtCancel, &QPushButton::clicked, this, &cQIconDialog::uiBtCancel);
    connect(mUi.mpBtCustom, &QPushButton::clicked, this, &cQIconDialog::uiBtCustom);
    connect(mUi.mpBtAddTo, &QPushButton::clicked, this, &cQIconDialog::uiBtAddTo);
    connect(mUi.mpCbCategory, &QComboBox::currentIndexChanged, this,
            &cQIconDialog::uiCategoryChanged);
    connect(mUi.mpPreviewTree, &QTreeWidget::itemDoubleClicked, this,
            &cQIconDialog::uiIconSelected);
    connect(mUi.mpTxtSearch, &QLineEdit::returnPressed, this, &cQIconDialog::uiGlobalSearchIcon);
    connect(mUi.mpBtSearch, &QPushButton::clicked, this, &cQIconDialog::uiSearchIcon);
    mUi.mpBtSearch->setDefault(true);
    mpTimer = new QTimer(this);
    connect(mpTimer, &QTimer::timeout, this, &cQIconDialog::uiSltTimer);
    mUi.mpCbCategory->addItem(tr("Custom"));
    loadCategories();
    for (const char* const size : cIconSizes)
        mUi.mpCbSize->addItem(QString::fromLatin1(size));
    mUi.mpCbSize->setCurrentIndex(mUi.mpCbSize->count() - 1);
    // Connected after the entries: the initial search runs once, over the whole root.
    connect(mUi.mpCbSize, &QComboBox::currentTextChanged, this, &cQIconDialog::uiIconSizeChange);
    uiGlobalSearchIcon();
    uiSearchIcon();
}

cQIconDialog::~cQIconDialog() = default;

QString cQIconDialog::rootPath() const { return qstr(mIconRoot); }

void cQIconDialog::loadCategories() {
    mCategories = iconDirListing(rootPath(), QDir::Dirs);
    for (const QFileInfo& category : mCategories)
        mUi.mpCbCategory->addItem(category.fileName());
}

void cQIconDialog::uiCategoryChanged(int index) {
    if (index <= 0 || index > mCategories.size())
        return;
    startSearch(mCategories[index - 1].absoluteFilePath());
}

void cQIconDialog::uiSearchIcon() {
    const int index = mUi.mpCbCategory->currentIndex();
    if (index <= 0 || index > mCategories.size())
        return;
    mUi.mpPreviewTree->clear();
    startSearch(mCategories[index - 1].absoluteFilePath());
}

void cQIconDialog::uiGlobalSearchIcon() {
    mUi.mpCbCategory->setCurrentIndex(0);
    mUi.mpPreviewTree->clear();
    startSearch(rootPath());
}

void cQIconDialog::uiIconSizeChange(const QString&) { uiGlobalSearchIcon(); }

void cQIconDialog::startSearch(const QString& path) {
    mUi.mpPreviewTree->clear();
    mSearchText = mUi.mpTxtSearch->text();
    mSizeFilter = mUi.mpCbSize->currentText();
    pushDirectory(path, true);
}

void cQIconDialog::stopSearch() {
    mSearchStack.clear();
    mpTimer->stop();
    mUi.mpProgress->setRange(0, 1);
    mUi.mpProgress->setValue(0);
}

void cQIconDialog::pushDirectory(const QString& path, bool restart) {
    if (restart) {
        mSearchStack.clear();
        mUi.mpProgress->setRange(0, 0);
        mUi.mpProgress->setValue(1);
    }
    cSearchFrame frame;
    frame.path = path;
    frame.canonicalPath = QFileInfo(path).canonicalFilePath();
    // A linked folder that leads back into the current path would be walked forever.
    for (const cSearchFrame& open : mSearchStack) {
        if (!frame.canonicalPath.isEmpty() && open.canonicalPath == frame.canonicalPath)
            return;
    }
    frame.entries = iconDirListing(path, QDir::Files | QDir::Dirs);
    mSearchStack.push_back(std::move(frame));
    mpTimer->start(1);
}

void cQIconDialog::uiSltTimer() {
    for (int i = 0; i < cEntriesPerTick; ++i)
        uiOneCycle();
}

void cQIconDialog::uiOneCycle() {
    if (mSearchStack.empty()) {
        stopSearch();
        return;
    }
    cSearchFrame& top = mSearchStack.back();
    if (top.next >= top.entries.size()) {
        mSearchStack.pop_back();
        return;
    }
    const QFileInfo entry = top.entries[top.next++];
    if (entry.isDir()) {
        pushDirectory(entry.filePath(), false);
        return;
    }
    if (!entry.isFile())
        return;
    const QString path = entry.filePath();
    const bool sizeMatches =
        mSizeFilter == QLatin1String("all") || path.contains(mSizeFilter, Qt::CaseSensitive);
    const bool textMatches = mSearchText.isEmpty() || path.contains(mSearchText, Qt::CaseSensitive);
    const QString suffix = entry.suffix();
    if (sizeMatches && textMatches &&
        (suffix == QLatin1String("png") || suffix == QLatin1String("xpm")))
        addIconItem(path);
}

void cQIconDialog::addIconItem(const QString& filePath) {
    QString sizeText = QStringLiteral("unknown");
    for (int i = 0; i < mUi.mpCbSize->count(); ++i) {
        const QString size = mUi.mpCbSize->itemText(i);
        if (filePath.contains(size, Qt::CaseSensitive))
            sizeText = size;
    }
    (void)new cIconItem(mUi.mpPreviewTree, filePath, sizeText);
}

void cQIconDialog::uiIconSelected(QTreeWidgetItem* item, int) {
    if (item != nullptr)
        uiBtOk();
}

void cQIconDialog::uiBtOk() {
    try {
        const auto* const item = dynamic_cast<const cIconItem*>(mUi.mpPreviewTree->currentItem());
        if (item != nullptr) {
            const QByteArray path = item->filePath().toUtf8();
            kpi::system().debugOut.debugMessage(cIconDialogSource, __LINE__)
                << "cQIconDialog::choosing " << path.constData() << "\n"
                << kpi::cAbstractOut::clearDebugMessage();
            kio::tFileBytes bytes = kio::readWholeFile(qstr(item->filePath()));
            mPixmapData.swap(bytes);
        }
        accept();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQIconDialog::uiBtOk");
    }
}

void cQIconDialog::uiBtCancel() { reject(); }

void cQIconDialog::uiBtCustom() {
    if (isSearching()) {
        stopSearch();
        mUi.mpPreviewTree->clear();
    }
    const QString file =
        QFileDialog::getOpenFileName(nullptr, tr("Choose a pixmap"), QString(),
                                     tr("Pixmaps (*.xpm *.png *.svg)"));
    if (file.isEmpty())
        return;
    if (mUi.mpCbCategory->currentIndex() != 0) {
        mUi.mpCbCategory->setCurrentIndex(0);
        mUi.mpPreviewTree->clear();
    }
    addIconItem(file);
}

void cQIconDialog::uiBtAddTo() {
    const auto* const item = dynamic_cast<const cIconItem*>(mUi.mpPreviewTree->currentItem());
    if (item == nullptr)
        return;
    const auto menu = std::make_unique<QMenu>();
    std::vector<cIconDirActionPair> targets;
    for (const QFileInfo& category : iconDirListing(rootPath(), QDir::Dirs)) {
        targets.push_back({category.absoluteFilePath() + QLatin1Char('/') + item->sizeText(),
                           menu->addAction(category.fileName())});
    }
    const QString home = qstr(kpi::cPlatform::homeDirectory());
    targets.push_back({home + QStringLiteral("/myIcons/") + item->sizeText(),
                       menu->addAction(tr("\"myIcons\" in home directory"))});
    const QAction* const chosen = menu->exec(QCursor::pos());
    if (chosen == nullptr)
        return;
    for (const cIconDirActionPair& target : targets) {
        if (target.action != chosen)
            continue;
        try {
            copyIconTo(*item, target.folder);
        } catch (const kstd::cAbstractException& e) {
            kucs::cString text;
            e.createMessage(text, kucs::cString("<br>"), 3, nullptr);
            QMessageBox::warning(this, tr("Form designer"), tr("Unable to copy icon!<br>") + qstr(text),
                                 QMessageBox::Discard, QMessageBox::NoButton);
        } catch (...) {
            cKQ4ExceptionHandler::handleCurrent("cQIconDialog::uiBtAddTo");
        }
        break;
    }
}

void cQIconDialog::copyIconTo(const cIconItem& item, const QString& folder) {
    kpi::system().debugOut.debugMessage(cIconDialogSource, __LINE__)
        << "Adding " << item.filePath().toUtf8().constData() << " ("
        << item.sizeText().toUtf8().constData() << ") to " << folder.toUtf8().constData() << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    // Only a folder below the icon root or the user's own size folder takes copies, also
    // when a link on the way leads elsewhere: checked before anything is made and again on
    // the made folder.
    const QString root = QFileInfo(rootPath()).canonicalFilePath();
    const QString home = QFileInfo(qstr(kpi::cPlatform::homeDirectory())).canonicalFilePath();
    const QString ownFolder =
        home.isEmpty() ? QString() : home + QStringLiteral("/myIcons/") + item.sizeText();
    const auto allowed = [&root, &ownFolder](const QString& path) {
        return !path.isEmpty() && (isBelow(path, root) || path == ownFolder);
    };
    if (!allowed(resolvedPath(folder)))
        cFormDesignerExceptions::throwOutsideIconFolders(qstr(folder));
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        cFormDesignerExceptions::throwUnableToCreatePath(qstr(folder));
    const QString target = QFileInfo(folder).canonicalFilePath();
    if (!allowed(target))
        cFormDesignerExceptions::throwOutsideIconFolders(qstr(folder));
    const QString destination = target + QLatin1Char('/') + QFileInfo(item.filePath()).fileName();
    const QFileInfo existing(destination);
    // An existing file is overwritten, but a link (dangling ones too) must not lead out.
    if ((existing.exists() || existing.isSymLink()) && existing.canonicalPath() != target)
        cFormDesignerExceptions::throwOutsideIconFolders(qstr(destination));
    const kio::tFileBytes bytes = kio::readWholeFile(qstr(item.filePath()));
    kio::cAtomicSave save(qstr(destination));
    save.write(bytes.data(), bytes.length());
    save.commit();
}
