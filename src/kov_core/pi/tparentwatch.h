// kstd::tParentWatch: the record that links an object to its parent and its children, so
// that errors can be handed up a chain of creators. Used by kpi::cWork.
#pragma once

#include "kov_core/std/tlist.h"

#include <memory>

namespace kstd {

/// One object's place in a tree of parents and children. Owns nothing: the watched object,
/// the parent's record and the children's records are borrowed; each record takes itself
/// out of the tree when it is destroyed (detach). Invariant: a record stands exactly once
/// in its parent's children, at the node remembered in mPlace, and the tree has no cycle.
/// Setting a parent and leaving one are constant time; detaching moves the children over
/// in time linear in their number. The children list is allocated with the first child:
/// most records never get one.
template <class T> class tParentWatch {
public:
    /// Watches object, no parent, no children.
    explicit tParentWatch(T* object) noexcept : mWatched(object) {}
    tParentWatch(const tParentWatch&) = delete;
    tParentWatch& operator=(const tParentWatch&) = delete;
    /// Detaches the record (detach()).
    ~tParentWatch() { detach(); }

    /// Makes parent (null: none) the parent of this record and appends this record to
    /// its children, after leaving the previous parent. A parent that is this record or
    /// one of its descendants is ignored, since it would close a cycle.
    void setParent(tParentWatch* parent) {
        for (const tParentWatch* p = parent; p; p = p->mParent) {
            if (p == this)
                return;
        }
        if (parent == mParent)
            return;
        if (parent) {
            // Append first: when that fails the record keeps its old parent.
            tList<tParentWatch*>& siblings = parent->ownChildren();
            siblings.insert(siblings.end(), this);
        }
        leaveParent();
        if (parent) {
            mParent = parent;
            mPlace = parent->mChildren->last().node().node();
        }
    }
    /// The parent's watched object, or null.
    [[nodiscard]] T* parent() const noexcept { return mParent ? mParent->mWatched : nullptr; }
    /// The watched object.
    [[nodiscard]] T* watched() const noexcept { return mWatched; }
    /// The children's records, in the order in which they became children.
    [[nodiscard]] const tList<tParentWatch*>& children() const {
        static const tList<tParentWatch*> none;
        return mChildren ? *mChildren : none;
    }

    /// Leaves the tree. With a parent, the record leaves it and its children become the
    /// parent's children, appended in their order; without one, the children become
    /// parentless. Afterwards the record has neither parent nor children.
    void detach() noexcept {
        tParentWatch* const parent = mParent;
        leaveParent();
        if (!mChildren)
            return;
        using Node = typename tList<tParentWatch*>::Node;
        for (Node* n = mChildren->begin().node().node(); n->next(); n = n->next()) {
            tParentWatch* const child = n->asElementNode()->value();
            child->mParent = parent;
            if (!parent)
                child->mPlace = nullptr;
        }
        if (parent) {
            // The parent had this record as a child, so it has a list. Splicing keeps the
            // nodes, so each child's remembered place stays right.
            parent->mChildren->take(parent->mChildren->end(), *mChildren);
        }
        mChildren.reset();
    }

private:
    /// The children list, created when missing.
    tList<tParentWatch*>& ownChildren() {
        if (!mChildren)
            mChildren = std::make_unique<tList<tParentWatch*>>();
        return *mChildren;
    }
    /// Erases this record's node from its parent's children; no parent afterwards.
    void leaveParent() noexcept {
        if (!mParent)
            return;
        mParent->mChildren->erase(mPlace);
        mParent = nullptr;
        mPlace = nullptr;
    }

    T* mWatched;
    tParentWatch* mParent = nullptr;
    /// The children's records in the order in which they became children; null for none.
    std::unique_ptr<tList<tParentWatch*>> mChildren;
    /// This record's node in the parent's children (null without a parent).
    typename tList<tParentWatch*>::Node* mPlace = nullptr;
};

} // namespace kstd
