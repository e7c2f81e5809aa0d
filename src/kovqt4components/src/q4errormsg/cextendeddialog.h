// cExtendedDialog: the details window of the error dialog, the call stack of an exception.
#pragma once

#include <QTreeWidgetItem>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QTreeWidget;

namespace kstd {
class cAbstractException;
}
namespace kucs {
class cLILocale;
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

/// A window ("Details...") with the list "Error" / "Source" of the exception's chain, the
/// label "Stack:" and a tree "Function" of the return addresses, named where the symbols say.
/// A window of its own beside dialog (its Qt parent, which may be null): it closes with it.
/// Escape closes it. Owned by the error component. Main thread only.
class cExtendedDialog : public QWidget {
public:
    explicit cExtendedDialog(QWidget* dialog = nullptr);

    /// The chain and the tree anew: one chain row per element of e's chain ("Error" or
    /// "Cause <n>" with its type name in parentheses, its message as tool tip, translated
    /// with locale when given and the element has one, else its what text: the error window
    /// shows the texts already; the source file's name and line, its path as tool tip, else
    /// "line <n>" of the file the text names, else "not recorded"); the source column keeps
    /// the width of its texts, the window widens for both columns where the screen has room; one
    /// tree row per return address of e (none without a backtrace), the first a top-level row, the
    /// others its children; the first row expanded. Without a backtrace the label "Stack:" and the
    /// tree are hidden.
    void showStack(const kstd::cAbstractException& e, kucs::cLILocale* locale = nullptr);
    /// Moves the window beside its dialog (right of it, else left of it), within the
    /// dialog's screen.
    void placeBesideDialog();
    [[nodiscard]] QTreeWidget& tree() const noexcept { return *mpTree; }
    [[nodiscard]] QTreeWidget& chain() const noexcept { return *mpChain; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidget* mpChain;
    QLabel* mpStackLabel;
    QTreeWidget* mpTree;
};

} // namespace kq4errorbox
