// cTreeView: the tree-table value of the model nodes that feed tree and table views (a header
// row, a tree of rows of cells, a current row), and tTreeViewNode, the node type that holds it.
// Rows carry running ids and version counters so that a view refreshes only what changed.
#pragma once

#include "kov_core/sa/typename.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tarraytraits.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/ctreeviewjournal.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <any>
#include <cstdint>
#include <memory>

namespace kmva {
class cDVForm;
} // namespace kmva

/// Image bytes (the same alias the device libraries use).
using cByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
namespace kucs {
class cString;
} // namespace kucs

/// A header row of column titles, a tree of rows below an invisible root and a current row.
/// Owns every row (a row owns its children) and the id counter the rows draw from. Invariants:
/// ids are unique within the tree (header 1, root 2, then in order of creation); a row's
/// version grows with every change to it, to one of its cells or to any row below it; the
/// current row is the root or a row of the tree, never a removed one (when it was set with
/// setCurrent to a row of this tree). A copy holds its own rows with the same ids, versions,
/// cells and current row. Every change made on a row (not the header) is also recorded in the
/// tree's journal, which tells a view what changed since it last looked. Never serialized.
/// Main work queue only.
class cTreeView {
public:
    class cSingleRow;
    class cRow;

    /// One cell: a message text, optional image bytes, a version, the row holding it, a value
    /// of the builder's own and an optional form that a view embeds in place of text and icon.
    /// A copy copies text, image, version, owner and the data value and shares the form.
    class cItem {
    public:
        /// No text, no image.
        cItem();
        /// The text as the one value of the message "$KTR$%s%".
        explicit cItem(const char* text);
        cItem(const char* text, const cByteArray& pixmap);
        explicit cItem(const kucs::cLIMessage& text);
        cItem(const kucs::cLIMessage& text, const cByteArray& pixmap);
        // Out of line: the form handle needs the complete form type to let go of it.
        cItem(const cItem& other);
        cItem& operator=(const cItem& other);
        ~cItem();

        /// The text becomes the message key itself. Version + 1, then the owner row changes.
        void setText(const char* text);
        /// Version + 1, then the owner row changes.
        void setText(const kucs::cLIMessage& text);
        /// Replaces the image bytes. Version + 1, then the owner row changes.
        void setPixmap(const cByteArray& pixmap);
        /// Replaces the form (null: none). The version is not touched.
        void setForm(const kstd::tSharedObject<kmva::cDVForm>& form);

        [[nodiscard]] const kucs::cLIMessage& text() const noexcept { return mText; }
        [[nodiscard]] const cByteArray& pixmap() const noexcept { return mPixmap; }
        [[nodiscard]] std::uint32_t version() const noexcept { return mVersion; }
        /// The row holding the cell; null for a cell in no row.
        [[nodiscard]] cSingleRow* owner() const noexcept { return mpOwner; }
        /// The builder's own value; empty by default.
        [[nodiscard]] std::any& data() noexcept { return mData; }
        [[nodiscard]] const std::any& data() const noexcept { return mData; }
        [[nodiscard]] const kstd::tSharedObject<kmva::cDVForm>& form() const noexcept {
            return mForm;
        }

    private:
        friend class cSingleRow;
        void changed();

        kucs::cLIMessage mText;
        cByteArray mPixmap;
        std::uint32_t mVersion = 1;
        cSingleRow* mpOwner = nullptr;
        std::any mData;
        kstd::tSharedObject<kmva::cDVForm> mForm;
    };

    /// A row of cells with an id drawn from its tree's counter and a version. Owns its cells
    /// (its own copies); borrows the counter. Not copyable: a row is one place in one tree.
    class cSingleRow {
    public:
        /// No cells, version 1, id = the counter's next value.
        explicit cSingleRow(std::uint32_t& counter);
        cSingleRow(const cSingleRow&) = delete;
        cSingleRow& operator=(const cSingleRow&) = delete;
        virtual ~cSingleRow();

        /// Version + 1.
        virtual void changed();
        /// Appends a copy of item owned by this row, then changed().
        void addItem(const cItem& item);
        /// Cell index; index >= itemCount() raises the vector's out-of-range error.
        [[nodiscard]] cItem& item(unsigned int index) { return mCells.at(index); }
        [[nodiscard]] const cItem& item(unsigned int index) const { return mCells.at(index); }
        [[nodiscard]] unsigned int itemCount() const noexcept { return mCells.size(); }
        [[nodiscard]] std::uint32_t version() const noexcept { return mVersion; }
        [[nodiscard]] std::uint32_t id() const noexcept { return mId; }

    protected:
        /// A copy of other's cells (owned by this row), version and id on counter.
        cSingleRow(const cSingleRow& other, std::uint32_t& counter);
        /// Exchanges cells (re-owned), version, id and counter with other.
        void swapContent(cSingleRow& other) noexcept;

    private:
        friend class cTreeView;

        kstd::tVector<cItem> mCells;
        std::uint32_t mVersion = 1;
        std::uint32_t* mpCounter;
        std::uint32_t mId;
    };

    /// A row of the tree: owns its child rows, knows its parent (borrowed; null for the root)
    /// and its position among the parent's children. Every change reaches the root.
    class cRow : public cSingleRow {
    public:
        /// As cSingleRow; no children, no parent, index 0.
        explicit cRow(std::uint32_t& counter);
        /// Deletes every child row (and everything below it).
        ~cRow() override;

        /// Version + 1, then the parent's changed(); the tree's journal records a cell change
        /// of this row.
        void changed() override;
        /// A new child row at the end (id from the same counter); this row changes (recorded
        /// as an appended child).
        cRow& addRow();
        /// Child index; index >= childCount() raises the vector's out-of-range error.
        [[nodiscard]] cRow& child(unsigned int index) { return *mChildren.at(index); }
        [[nodiscard]] const cRow& child(unsigned int index) const { return *mChildren.at(index); }
        [[nodiscard]] unsigned int childCount() const noexcept { return mChildren.size(); }
        /// Deletes child index with its rows, renumbers the later children, then changed()
        /// (recorded as restructured children). A bad index raises the vector's out-of-range
        /// error and changes nothing.
        void removeChild(unsigned int index);
        /// Deletes every child row, then changed() (recorded as restructured children).
        void clearChildren();
        [[nodiscard]] cRow* parent() const noexcept { return mpParent; }
        [[nodiscard]] std::uint32_t index() const noexcept { return mIndex; }
        /// The sibling before this row; null without a parent, when the parent does not list
        /// this row at its index, or for the first child. index (when given) receives the
        /// sibling's index, and is left alone when there is none.
        [[nodiscard]] cRow* previousSibling(std::uint32_t* index = nullptr) const;
        /// The sibling after this row, the same way.
        [[nodiscard]] cRow* nextSibling(std::uint32_t* index = nullptr) const;

    private:
        friend class cTreeView;
        /// A copy of other's cells, version, id and index on counter; no children, no parent.
        cRow(const cRow& other, std::uint32_t& counter);
        /// Whether ancestor is this row or lies above it.
        [[nodiscard]] bool isWithin(const cRow& ancestor) const noexcept;
        /// Version + 1 up to the root, whose journal (if any) records change of this row.
        void changedAs(cTreeViewJournal::Change change);

        kstd::tPtrVector<cRow> mChildren;
        cRow* mpParent = nullptr;
        std::uint32_t mIndex = 0;
        /// The tree's journal; set on the tree's root only.
        cTreeViewJournal* mpJournal = nullptr;
    };

    /// Counter 0, then the header (id 1) and the root (id 2); the root is current.
    cTreeView();
    /// A tree of its own with other's counter, rows, ids, versions, cells and current row,
    /// and an empty journal of its own. Cost O(rows + cells).
    cTreeView(const cTreeView& other);
    /// Becomes such a copy of other and resets its journal (readers compare every row once);
    /// when a copy fails the tree is unchanged.
    cTreeView& operator=(const cTreeView& other);
    /// The root with every row, then the header.
    ~cTreeView();

    [[nodiscard]] cSingleRow& header() noexcept { return mHeader; }
    [[nodiscard]] const cSingleRow& header() const noexcept { return mHeader; }
    [[nodiscard]] cRow& root() noexcept { return mRoot; }
    [[nodiscard]] const cRow& root() const noexcept { return mRoot; }
    [[nodiscard]] cRow& current() const noexcept { return *mpCurrent; }
    /// row must belong to this tree; not checked.
    void setCurrent(cRow& row) noexcept { mpCurrent = &row; }
    /// The latest changes made on the rows (header excluded), for views that refresh only
    /// the rows changed since their last look.
    [[nodiscard]] const cTreeViewJournal& journal() const noexcept { return mJournal; }

    /// Deletes child index of parent with its rows. When it is the current row, its previous
    /// sibling becomes current, else its next sibling, else parent; when the current row lies
    /// below it, parent becomes current. A bad index raises the vector's out-of-range error
    /// and changes nothing. Cost O(depth + parent's children).
    void removeRow(cRow& parent, unsigned int index);
    /// Deletes the children of row. When row is current, its parent (the root for the root)
    /// becomes current; when the current row lies below row, row becomes current.
    void clearRow(cRow& row);

private:
    void swap(cTreeView& other) noexcept;

    // On the heap so that a swap leaves every row's counter reference valid.
    std::unique_ptr<std::uint32_t> mpCounter;
    // Before the rows: they record into it until they are gone.
    cTreeViewJournal mJournal;
    cSingleRow mHeader;
    cRow mRoot;
    cRow* mpCurrent;
};

/// Reads a row path ("1/2/3": the row's index, then its parent's, up to the top-level row):
/// every "/" counts as a blank, tokens are separated by runs of blanks, tabs, line feeds and
/// carriage returns; each is converted as an unsigned decimal and appended to out in text
/// order. Cost O(length).
/// A token that is no number raises the number conversion's error; a number above 32 bits
/// raises the out-of-range error of "cTreeView", "parsePath"; out keeps what it held.
void parsePath(const kucs::cString& path, kstd::tVector<std::uint32_t>& out);

/// A tree cannot be stored: cSAExceptions::throwUnserializable("cTreeView").
ksa::cAbstractSerializer& operator>>(const cTreeView&, ksa::cAbstractSerializer&);
/// A tree cannot be loaded: cSAExceptions::throwUnserializable("cTreeView").
ksa::cAbstractDeserializer& operator<<(cTreeView&, ksa::cAbstractDeserializer&);

namespace ksa {
KSA_TYPE_NAME("cTreeView", cTreeView);
KSA_TYPE_NAME("const cTreeView", const cTreeView);
} // namespace ksa

namespace kmva {
extern template class tDMTypedUI<cTreeView, cIndexModelProperties>;
extern template class tGenericNode<cTreeView, cIndexModelProperties>;
} // namespace kmva

/// The tree-view node: instantiated once, in this library, for every user.
using tTreeViewNode = kmva::tGenericNode<cTreeView, kmva::cIndexModelProperties>;
