// cExtendedDialog: the details window of the error dialog, the call stack of an exception.
#pragma once

#include <QTreeWidgetItem>
#include <QWidget>

class QTreeWidget;

namespace kstd {
class cAbstractException;
}

namespace kq4errorbox {

/// A row that keeps its insertion order when the tree sorts.
class cUnsortedItem : public QTreeWidgetItem {
public:
    explicit cUnsortedItem(int index) : mIndex(index) {}
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    int mIndex;
};

/// A top-level window ("Details...") with the label "Stack:" and a tree "Function" of the
/// return addresses, named where the symbols say. Owned by the error component. Main thread
/// only.
class cExtendedDialog : public QWidget {
public:
    cExtendedDialog();

    /// The tree anew: one row per return address of e (none without a backtrace), the first
    /// a top-level row, the others its children; the first row expanded.
    void showStack(const kstd::cAbstractException& e);
    [[nodiscard]] QTreeWidget& tree() const noexcept { return *mpTree; }

private:
    QTreeWidget* mpTree;
};

} // namespace kq4errorbox
