// kq4chiptree::cDeviceTreeWidget: the Qt tree of the chip database. As the view side of
// "DeviceTreeUI-Interface" it pulls rows from the source one request at a time, builds one
// tree level per text of a row, loads a group's further rows when the group is expanded,
// hides rows through the view filter, greys them through the current filter and sends the
// chosen chip's row index back to the source.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4components/src/qmod_q4chiptree/cqtreeicons.h"
#include "lib_chiptree/ifchiptree/cdtuimanagerinterface.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <unordered_map>
#include <vector>

namespace kcs {
class cModuleMgr;
}
namespace kucs {
class cString;
}

Q_DECLARE_INTERFACE(cDTUIManagerInterface, "cDTUIManagerInterface")

namespace kq4chiptree {

/// Owns its items (through QTreeWidget), the icon table, the scan work "device tree (ui)
/// scan" (periodic, 0 ms while started) and the reload work "device tree (ui) defered
/// reload" (single task after 500 ms), both planned on the main work queue for its whole
/// life. Borrows the module manager. Items keep the row index (role 32), the family mask
/// (33), the start of the next group on their level (34; -1 once loaded or when there is
/// none) and their level (35). Invariant: the hashes list exactly the items of the tree,
/// each text mapped to the first item with it among its siblings (exact at the top level,
/// case-folded below), so finding an item of a path costs O(levels). Main thread only.
class cDeviceTreeWidget : public QTreeWidget, public cDTUIManagerInterface {
    Q_OBJECT
    Q_INTERFACES(cDTUIManagerInterface)

public:
    /// The sort order of rows in list order.
    static constexpr unsigned int cUnsorted = 0x7FFFFFFF;
    /// Requests per scan step at most.
    static constexpr unsigned int cRequestsPerStep = 100;
    /// The item data roles.
    enum eRole : int {
        RoleDevId = Qt::UserRole,
        RoleMask = Qt::UserRole + 1,
        RoleNext = Qt::UserRole + 2,
        RoleLevel = Qt::UserRole + 3
    };

    /// A tree of one column without header, its icons loaded from iconFolder, the works
    /// planned; then it starts reloading (dtUiDeviceTreeChanged), asking the source every
    /// 500 ms until the source's list is complete.
    cDeviceTreeWidget(QWidget* parent, kcs::cModuleMgr& mgr, const kucs::cString& iconFolder);
    cDeviceTreeWidget(const cDeviceTreeWidget&) = delete;
    cDeviceTreeWidget& operator=(const cDeviceTreeWidget&) = delete;
    /// Deletes every item, then takes both works off the queue.
    ~cDeviceTreeWidget() override;

    /// False, changing nothing, while the scan runs or the source's list is incomplete;
    /// else order (0 to 4, or cUnsorted) becomes the sort order and the tree reloads.
    bool setSortOrder(unsigned int order);
    /// name in 8 bits ('?' above 0x7F); a new one stops both works, becomes the view
    /// filter and reloads the tree. Always true.
    bool setViewFilter(const kucs::cString& name);
    /// name in 8 bits; a new one becomes the current filter, then the tree reloads while
    /// the scan runs or a view filter is set, else only the leaves are enabled anew.
    /// Always true.
    bool setCurrentFilter(const kucs::cString& name);

    /// Stops both works and reloads.
    void dtUiDeviceTreeChanged() override;
    /// Adds row when it passes the view filter.
    void dtUiNewDevice(unsigned int number, const cDTUIDeviceDesc& row) override;

    /// Asks the source whether its list is complete: if not, starts the reload work; else
    /// empties the tree and starts the scan work.
    piVoid reload();
    /// One step of the scan work: at most cRequestsPerStep requests. Framework exceptions
    /// stop both works and come out as "Unable to display device tree completely!" with
    /// the cause linked; others stop both works and pass on.
    piVoid scanStep();
    /// Adds the path of row: the upper levels found again by text or made, the leaf always
    /// made, with its icon, enabled state, row index and family mask. O(levels).
    void addRow(const cDTUIDeviceDesc& row);
    /// Enables every leaf whose row suits the current filter and greys the others.
    void update_items_states();

    [[nodiscard]] unsigned int sortOrder() const noexcept { return mSortOrder; }
    [[nodiscard]] int requestIndex() const noexcept { return miCurrent; }
    [[nodiscard]] const kstd::cAsciiString& viewFilter() const noexcept { return mViewFilter; }
    [[nodiscard]] const kstd::cAsciiString& currentFilter() const noexcept {
        return mCurrentFilter;
    }
    [[nodiscard]] const kpi::cWork& scanWork() const noexcept { return mScan; }
    [[nodiscard]] const kpi::cWork& reloadWork() const noexcept { return mReload; }
    [[nodiscard]] cQTreeIcons& icons() noexcept { return mIcons; }

public Q_SLOTS:
    /// A leaf sends its row index to the source (sigDtUiSelectDeviceIdx); other items
    /// nothing.
    void uiItemDoubleClicked(QTreeWidgetItem* item, int column);
    /// Debug lines only.
    void uiItemSingleClicked(QTreeWidgetItem* item, int column);
    /// Loads the group of the item's first child unless it is loaded.
    void uiItemExpanded(QTreeWidgetItem* item);
    /// Nothing.
    void uiItemCollapsed(QTreeWidgetItem* item);

protected:
    /// Return and Enter activate the current item, which opens a leaf as a double click.
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Activation by the keyboard opens a leaf; a double click has its own signal.
    void uiItemActivated(QTreeWidgetItem* item, int column);
    void stopWorks();
    /// The row passes the view filter.
    bool passesViewFilter(int row);
    /// The row suits the current filter.
    bool suitsCurrent(int row);
    /// A new item with text below parent (null: top level), with its icon named by the text
    /// and its roles 34 and 35 for level; entered into its siblings' hash.
    QTreeWidgetItem* makeItem(QTreeWidgetItem* parent, const QString& text, unsigned int level,
                              const cDTUIDeviceDesc& row);
    /// Empties the tree and the hashes.
    void clearItems();
    /// Notes the paths of the expanded items and of the current one, so that a reload shows
    /// them as the user left them (nothing while the tree is empty: a reload is pending).
    void noteOpened();
    /// Expands the noted paths that the new tree holds, parents first, and makes the noted
    /// current item current again; forgets them.
    void restoreOpened();
    /// The texts from the top level down to item.
    static QStringList pathOf(const QTreeWidgetItem* item);
    /// The item of path, or null. O(levels).
    QTreeWidgetItem* itemOf(const QStringList& path);

    using tTextIndex = std::unordered_map<QString, QTreeWidgetItem*>;

    int miCurrent = -1;
    unsigned int mSortOrder = 0;
    kstd::cAsciiString mViewFilter;
    kstd::cAsciiString mCurrentFilter;
    cQTreeIcons mIcons;
    kpi::cWork mScan;
    kpi::cWork mReload;
    tTextIndex mTopIndex;                                         ///< exact texts
    std::unordered_map<QTreeWidgetItem*, tTextIndex> mChildIndex; ///< case-folded texts
    bool mbKeyActivation = false;
    /// What the user had opened before the last reload; parents before children.
    std::vector<QStringList> mOpened;
    QStringList mCurrentPath;
};

} // namespace kq4chiptree
