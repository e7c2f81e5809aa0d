// cQIconDialog: the modal dialog on which the pixmap property item chooses an image file.
// It lists the png and xpm files below an icon root by category (the root's sub-folders)
// and size (a size folder name in the path), searching depth first in timer ticks while the
// user works, takes any other file through "Custom..." and copies a listed icon into a
// category or the user's "myIcons" folder ("Add to...").
#pragma once

#include "kov_core/io/wholefile.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/uiicondialogwidgetbase.h"

#include <QDialog>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTreeWidgetItem>
#include <vector>

class QTimer;

/// One row of the icon list: the file, its size text, its icon and base name.
class cIconItem : public QTreeWidgetItem {
public:
    /// Appends the row to tree and loads the file; a file that does not load as a pixmap
    /// leaves the row without icon and texts.
    cIconItem(QTreeWidget* tree, const QString& filePath, const QString& sizeText);

    [[nodiscard]] const QString& filePath() const noexcept { return mFilePath; }
    /// The last size entry found in the path, or "unknown".
    [[nodiscard]] const QString& sizeText() const noexcept { return mSizeText; }

private:
    QString mFilePath;
    QString mSizeText;
};

/// Owns its controls and timer (Qt children) and the search frames. The search runs exactly
/// while frames are stacked: every 1 ms tick looks at up to 20 entries; each folder is listed
/// once, when it is entered, and a folder already on the current path (a link loop) is not
/// entered again. Main thread only.
class cQIconDialog : public QDialog, public krmi::cConnectable {
    Q_OBJECT

public:
    /// Entries looked at per timer tick.
    static constexpr int cEntriesPerTick = 20;

    /// Builds the dialog for iconRoot and starts a search of the whole root, all sizes.
    cQIconDialog(QWidget* parent, const kucs::cString& iconRoot);
    cQIconDialog(const cQIconDialog&) = delete;
    cQIconDialog& operator=(const cQIconDialog&) = delete;
    ~cQIconDialog() override;

    /// The chosen file's bytes after "Ok" or a double click; empty when "Ok" was pressed
    /// without a current icon.
    [[nodiscard]] const kio::tFileBytes& pixmapData() const noexcept { return mPixmapData; }
    /// Whether a search is running.
    [[nodiscard]] bool isSearching() const noexcept { return !mSearchStack.empty(); }
    /// The controls.
    [[nodiscard]] const uiIconDialogWidgetBase& ui() const noexcept { return mUi; }

private Q_SLOTS:
    /// Reads the current icon's file (if any) and accepts. A file that cannot be read
    /// throws (reported by the exception handler) and the dialog stays open.
    void uiBtOk();
    void uiBtCancel();
    /// Stops a running search and adds a file chosen in a file dialog.
    void uiBtCustom();
    /// Copies the current icon into a folder chosen from a menu; failures in a warning box.
    void uiBtAddTo();
    /// A category searches its folder; "Custom" (index 0) does nothing.
    void uiCategoryChanged(int index);
    /// A double click chooses the icon like "Ok".
    void uiIconSelected(QTreeWidgetItem* item, int column);
    /// A new size searches the whole root.
    void uiIconSizeChange(const QString& size);
    /// "...": searches the current category again (nothing under "Custom").
    void uiSearchIcon();
    /// Return in the search line: "Custom", then a search of the whole root.
    void uiGlobalSearchIcon();
    /// One step of the depth-first walk.
    void uiOneCycle();
    /// cEntriesPerTick steps.
    void uiSltTimer();
    /// Clears the list and searches path with the current size and search text.
    void startSearch(const QString& path);
    /// Drops every frame and stops the timer.
    void stopSearch();

private:
    /// One folder of the walk: its listing and the next entry to look at.
    struct cSearchFrame {
        QString path;
        QString canonicalPath;
        QFileInfoList entries;
        int next = 0;
    };

    void loadCategories();
    void pushDirectory(const QString& path, bool restart);
    void addIconItem(const QString& filePath);
    /// The icon root as a QString.
    [[nodiscard]] QString rootPath() const;
    /// Copies file into folder, after the folder has been made and checked.
    void copyIconTo(const cIconItem& item, const QString& folder);

    uiIconDialogWidgetBase mUi;
    QList<QFileInfo> mCategories;
    kucs::cString mIconRoot;
    QTimer* mpTimer = nullptr;
    std::vector<cSearchFrame> mSearchStack;
    QString mSizeFilter;
    QString mSearchText;
    kio::tFileBytes mPixmapData;
};
