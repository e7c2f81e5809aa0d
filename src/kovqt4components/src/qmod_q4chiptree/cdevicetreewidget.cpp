// The Qt device tree: reloading and the scan work, the paths of rows, group loading on
// expansion, the two filters and the choice of a chip.
#include "kovqt4components/src/qmod_q4chiptree/cdevicetreewidget.h"


#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/qmod_q4chiptree/cchiptreeviewexceptions.h"

#include <QIcon>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>
#include <vector>

namespace kq4chiptree {

namespace {

/// The reload interval while the source is loading, in milliseconds.
constexpr unsigned int cReloadMs = 500;
/// Rows added by one expansion before the wait cursor shows.
constexpr unsigned int cWaitCursorRows = 10;

QString textOf(const cDTUIDeviceDesc& row, unsigned int level) {
    return QString::fromLatin1(row.getString(level));
}

} // namespace

cDeviceTreeWidget::cDeviceTreeWidget(QWidget* parent, kcs::cModuleMgr& mgr,
                                     const kucs::cString& iconFolder)
    : QTreeWidget(parent) {
    (void)mgr;
    QObject::connect(this, &QTreeWidget::itemDoubleClicked, this,
                     &cDeviceTreeWidget::uiItemDoubleClicked);
    QObject::connect(this, &QTreeWidget::itemClicked, this,
                     &cDeviceTreeWidget::uiItemSingleClicked);
    QObject::connect(this, &QTreeWidget::itemExpanded, this, &cDeviceTreeWidget::uiItemExpanded);
    QObject::connect(this, &QTreeWidget::itemCollapsed, this, &cDeviceTreeWidget::uiItemCollapsed);
    QObject::connect(this, &QTreeWidget::itemActivated, this, &cDeviceTreeWidget::uiItemActivated);
    mIcons.LoadIcons(iconFolder);
    mScan.setName("device tree (ui) scan");
    mScan.setDelegateExceptions(false);
    mScan.connectAction(krmi::slotCall(*this, &cDeviceTreeWidget::scanStep));
    mReload.setName("device tree (ui) defered reload");
    mReload.setDelegateExceptions(false);
    mReload.connectAction(krmi::slotCall(*this, &cDeviceTreeWidget::reload));
    kpi::schedule(mScan);
    kpi::schedule(mReload);
    setHeaderHidden(true);
    dtUiDeviceTreeChanged();
}

cDeviceTreeWidget::~cDeviceTreeWidget() {
    clearItems();
    kpi::unschedule(mScan);
    kpi::unschedule(mReload);
}

bool cDeviceTreeWidget::setSortOrder(unsigned int order) {
    if (mScan.isStarted() || !sigDTUiGetLoadingState())
        return false;
    mSortOrder = order;
    reload();
    return true;
}

bool cDeviceTreeWidget::setViewFilter(const kucs::cString& name) {
    const kstd::cAsciiString text = name.ascii('?');
    if (text == mViewFilter)
        return true;
    stopWorks();
    mViewFilter = text;
    reload();
    return true;
}

bool cDeviceTreeWidget::setCurrentFilter(const kucs::cString& name) {
    const kstd::cAsciiString text = name.ascii('?');
    if (text == mCurrentFilter)
        return true;
    mCurrentFilter = text;
    if (mScan.isStarted() || !mViewFilter.empty())
        reload();
    else
        update_items_states();
    return true;
}

void cDeviceTreeWidget::dtUiDeviceTreeChanged() {
    kpi::debugLine(__FILE_NAME__, __LINE__, "q4ChipTree cDeviceTreeWidget: dtUiDeviceTreeChanged()");
    stopWorks();
    reload();
}

void cDeviceTreeWidget::dtUiNewDevice(unsigned int, const cDTUIDeviceDesc& row) {
    kpi::debugLine(__FILE_NAME__, __LINE__, "q4ChipTree cDeviceTreeWidget: dtUiNewDevice");
    if (passesViewFilter(static_cast<int>(row.getDevId())))
        addRow(row);
}

void cDeviceTreeWidget::stopWorks() {
    mScan.stop();
    mReload.stop();
}

bool cDeviceTreeWidget::passesViewFilter(int row) {
    return mViewFilter.empty() || sigDTUiIsProgUnitSuitably(row, mViewFilter) > 0;
}

bool cDeviceTreeWidget::suitsCurrent(int row) {
    return mCurrentFilter.empty() || sigDTUiIsProgUnitSuitably(row, mCurrentFilter) > 0;
}

piVoid cDeviceTreeWidget::reload() {
    if (!sigDTUiGetLoadingState()) {
        mReload.start(cReloadMs, kpi::cWork::SingleTask);
        return {};
    }
    miCurrent = -1;
    noteOpened();
    clearItems();
    setColumnCount(1);
    if (!mScan.isStarted())
        mScan.start(0, kpi::cWork::Periodic);
    return {};
}

piVoid cDeviceTreeWidget::scanStep() {
    if (!mScan.isStarted())
        return {};
    try {
        cDTUIDeviceDesc row;
        row.setLevelCount(cDTUIDeviceDesc::cMaxLevels);
        int next = -1;
        bool more = true;
        for (unsigned int i = 0; i < cRequestsPerStep && mScan.isStarted(); ++i) {
            if (!sigDTUiRequestDevice(miCurrent, mSortOrder, row, next, more))
                break;
            if (passesViewFilter(static_cast<int>(row.getDevId()))) {
                if (row.levelCount() > 0) {
                    // The rest of this top-level group is loaded when it is expanded.
                    miCurrent = row.levelNext()[0];
                    if (miCurrent < 0) {
                        more = false;
                        next = -1;
                    }
                } else {
                    miCurrent = next;
                }
                addRow(row);
            } else {
                miCurrent = next;
            }
            if (next == -1)
                break;
        }
        if (!more) {
            stopWorks();
            restoreOpened();
        }
    } catch (const kstd::cAbstractException& e) {
        stopWorks();
        cChipTreeViewExceptions::throwIncompleteTree(e);
    } catch (...) {
        stopWorks();
        throw;
    }
    return {};
}

QTreeWidgetItem* cDeviceTreeWidget::makeItem(QTreeWidgetItem* parent, const QString& text,
                                             unsigned int level, const cDTUIDeviceDesc& row) {
    auto* const item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    QIcon icon;
    if (mIcons.icon(row.text(level), icon, nullptr))
        item->setIcon(0, icon);
    if (level < row.levelCount()) {
        item->setData(0, RoleNext, row.levelNext()[level]);
        item->setData(0, RoleLevel, static_cast<int>(level));
    } else {
        item->setData(0, RoleNext, -1);
    }
    if (parent)
        mChildIndex[parent].emplace(text.toCaseFolded(), item);
    else
        mTopIndex.emplace(text, item);
    return item;
}

void cDeviceTreeWidget::addRow(const cDTUIDeviceDesc& row) {
    setIconSize(QSize(32, 22));
    const unsigned int n = row.getNum();
    if (n == 0)
        return;
    const unsigned int last = n - 1;
    QTreeWidgetItem* item = nullptr;
    QString text = textOf(row, 0);
    if (last > 0) {
        const auto found = mTopIndex.find(text);
        if (found != mTopIndex.end())
            item = found->second;
    }
    if (!item)
        item = makeItem(nullptr, text, 0, row);
    for (unsigned int i = 1; i <= last; ++i) {
        QTreeWidgetItem* const parent = item;
        item = nullptr;
        text = textOf(row, i);
        if (i < last) {
            const auto siblings = mChildIndex.find(parent);
            if (siblings != mChildIndex.end()) {
                const auto found = siblings->second.find(text.toCaseFolded());
                if (found != siblings->second.end())
                    item = found->second;
            }
        }
        if (!item)
            item = makeItem(parent, text, i, row);
    }
    QIcon icon;
    const bool hasIcon = (row.getEvMask() & 0xFFFFU) != 0
                             ? mIcons.iconForMask(row.getEvMask(), icon, "DevDefault")
                             : mIcons.icon(row.iconName(), icon, "DevDefault");
    if (hasIcon)
        item->setIcon(0, icon);
    const int devId = static_cast<int>(row.getDevId());
    if (!suitsCurrent(devId))
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    item->setData(0, RoleDevId, devId);
    item->setData(0, RoleMask, row.getEvMask());
}

void cDeviceTreeWidget::update_items_states() {
    kpi::debugLine(__FILE_NAME__, __LINE__, "cDeviceTreeWidget::update_items_states ()");
    std::vector<QTreeWidgetItem*> pending;
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        pending.push_back(topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* const item = pending.back();
        pending.pop_back();
        if (item->childCount() == 0) {
            const bool suits = suitsCurrent(item->data(0, RoleDevId).toInt());
            item->setFlags(suits ? item->flags() | Qt::ItemIsEnabled
                                 : item->flags() & ~Qt::ItemIsEnabled);
            continue;
        }
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending.push_back(item->child(i));
    }
}

void cDeviceTreeWidget::clearItems() {
    mTopIndex.clear();
    mChildIndex.clear();
    QTreeWidget::clear();
}

QStringList cDeviceTreeWidget::pathOf(const QTreeWidgetItem* item) {
    QStringList path;
    for (; item != nullptr; item = item->parent())
        path.prepend(item->text(0));
    return path;
}

QTreeWidgetItem* cDeviceTreeWidget::itemOf(const QStringList& path) {
    QTreeWidgetItem* item = nullptr;
    for (const QString& text : path) {
        const tTextIndex* siblings = &mTopIndex;
        QString key = text;
        if (item != nullptr) {
            const auto children = mChildIndex.find(item);
            if (children == mChildIndex.end())
                return nullptr;
            siblings = &children->second;
            key = text.toCaseFolded();
        }
        const auto found = siblings->find(key);
        if (found == siblings->end())
            return nullptr;
        item = found->second;
    }
    return item;
}

void cDeviceTreeWidget::noteOpened() {
    if (topLevelItemCount() == 0)
        return;
    mOpened.clear();
    // Pre-order: a parent comes before its children.
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        if ((*it)->isExpanded())
            mOpened.push_back(pathOf(*it));
    }
    mCurrentPath = pathOf(currentItem());
}

void cDeviceTreeWidget::restoreOpened() {
    // Expanding loads a group's rows, so the children are found after their parent opened.
    for (const QStringList& path : mOpened) {
        if (QTreeWidgetItem* const item = itemOf(path))
            item->setExpanded(true);
    }
    if (QTreeWidgetItem* const item = mCurrentPath.isEmpty() ? nullptr : itemOf(mCurrentPath))
        setCurrentItem(item);
    mOpened.clear();
    mCurrentPath.clear();
}

void cDeviceTreeWidget::uiItemDoubleClicked(QTreeWidgetItem* item, int) {
    if (!item || item->childCount() > 0)
        return;
    const int devId = item->data(0, RoleDevId).toInt();
    kpi::debugLine(__FILE_NAME__, __LINE__,
                   "cDeviceTreeWidget::uiItemDoubleClicked: ", item->text(0).toLatin1().constData(),
                   " iIdx ", devId);
    sigDtUiSelectDeviceIdx(devId);
}

void cDeviceTreeWidget::uiItemSingleClicked(QTreeWidgetItem* item, int) {
    if (!item)
        return;
    kpi::debugLine(__FILE_NAME__, __LINE__, ".");
    kpi::debugLine(__FILE_NAME__, __LINE__, "cDeviceTreeWidget::uiItemSingleClicked: ",
                   item->text(0).toLatin1().constData());
    if (item->childCount() == 0)
        kpi::debugLine(__FILE_NAME__, __LINE__, "single click:  Id=", item->data(0, RoleDevId).toInt(),
                       " dev mask=", item->data(0, RoleMask).toUInt());
}

void cDeviceTreeWidget::uiItemExpanded(QTreeWidgetItem* item) {
    if (!item || item->childCount() == 0)
        return;
    QTreeWidgetItem* const first = item->child(0);
    if (first->data(0, RoleNext).toInt() < 0)
        return;
    miCurrent = first->data(0, RoleNext).toInt();
    const unsigned int level = first->data(0, RoleLevel).toUInt();
    cDTUIDeviceDesc row;
    row.setLevelCount(cDTUIDeviceDesc::cMaxLevels);
    int next = -1;
    bool more = true;
    unsigned int added = 0;
    while (miCurrent >= 0) {
        if (!sigDTUiRequestDevice(miCurrent, mSortOrder, row, next, more))
            break;
        if (passesViewFilter(static_cast<int>(row.getDevId()))) {
            // A row without an index for this level cannot say where the group goes on.
            if (row.levelCount() <= level)
                break;
            addRow(row);
            if (++added == cWaitCursorRows + 1)
                setCursor(Qt::WaitCursor);
            miCurrent = row.levelNext()[level];
        } else {
            miCurrent = next;
        }
        if (!more)
            break;
    }
    first->setData(0, RoleNext, -1);
    if (added > cWaitCursorRows)
        setCursor(Qt::ArrowCursor);
}

void cDeviceTreeWidget::uiItemCollapsed(QTreeWidgetItem*) {}

void cDeviceTreeWidget::uiItemActivated(QTreeWidgetItem* item, int column) {
    if (mbKeyActivation)
        uiItemDoubleClicked(item, column);
}

void cDeviceTreeWidget::keyPressEvent(QKeyEvent* event) {
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    mbKeyActivation = activates;
    try {
        QTreeWidget::keyPressEvent(event);
    } catch (...) {
        mbKeyActivation = false;
        throw;
    }
    mbKeyActivation = false;
}

} // namespace kq4chiptree
