// tPtrList: list of pointers that owns the pointed-to objects only when its guard mode says
// so. Its numbering differs from tPtrVector's: here 0 is the default and owns nothing.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"

#include <cstdint>

namespace kstd {

/// List of T*. Guard mode NotOwned (0, the default) deletes nothing; DeleteObject (1)
/// deletes the object of every node the list destroys (erase, purge, clear, destruction);
/// DeleteArray (2) deletes it as an array. Null elements are skipped. A copy never owns
/// (mode 0). Callers keep an object in at most one owning container; append() and
/// moveFrom() do not check this.
template <class T> class tPtrList : public tList<T*> {
    using Base = tList<T*>;

public:
    enum GuardMode : std::int32_t { NotOwned = 0, DeleteObject = 1, DeleteArray = 2 };
    using typename Base::iterator;

    /// Empty, guard mode NotOwned.
    tPtrList() = default;
    /// Copies the pointers; the copy does not own them (mode NotOwned).
    tPtrList(const tPtrList& other) : Base(other) {}
    /// Holds other's pointers in mode NotOwned; the objects held before are released under
    /// the previous mode. Assigning a list to itself changes nothing.
    tPtrList& operator=(const tPtrList& other) {
        if (&other != this) {
            tPtrList copy(other);
            swapWithOwnership(copy);
        }
        return *this;
    }
    /// Releases every object under the guard mode, front to back.
    ~tPtrList() override { this->clear(); }

    /// Sets the mode; the elements already held fall under it.
    void setGuardMode(GuardMode mode) noexcept { mGuardMode = mode; }
    [[nodiscard]] GuardMode guardMode() const noexcept { return mGuardMode; }

    /// Appends other's pointers after this list's own, under this list's guard mode.
    void append(const tPtrList& other) { this->insert(this->end(), other); }
    /// Exchanges node chains and guard modes.
    void swapWithOwnership(tPtrList& other) noexcept {
        this->swap(other);
        const GuardMode mode = mGuardMode;
        mGuardMode = other.mGuardMode;
        other.mGuardMode = mode;
    }
    /// Takes over other's pointers with other's guard mode; other keeps listing them in mode
    /// NotOwned. The objects held before are released under the previous mode.
    void moveFrom(tPtrList& other) {
        if (&other == this)
            return;
        tPtrList copy(other);
        copy.mGuardMode = other.mGuardMode;
        other.mGuardMode = NotOwned;
        swapWithOwnership(copy);
    }
    /// Inserts p's pointer before pos and returns it; on success p gives it up, on failure
    /// p deletes the object.
    T* guardedInsert(const iterator& pos, tAutoPtr<T> p) {
        this->insert(pos, p.get());
        return p.release();
    }
    using Base::take;
    /// Removes the node at pos and returns its object in an auto pointer that owns it (type
    /// Array in mode DeleteArray, Object in mode DeleteObject). Mode NotOwned raises
    /// cOutOfBoundsException ("take()"); a position without an element raises it as
    /// operator* does. pos is a null position afterwards.
    [[nodiscard]] tAutoPtr<T> take(iterator& pos) {
        if (mGuardMode == NotOwned)
            cSTDExceptions::throwOutOfBounds("tList", "take()");
        T* const p = *pos;
        const GuardMode mode = mGuardMode;
        {
            // The node goes without its object; the mode comes back also on failure.
            struct cRestore {
                GuardMode& target;
                GuardMode value;
                ~cRestore() { target = value; }
            } restore{mGuardMode, mode};
            mGuardMode = NotOwned;
            this->erase(pos);
        }
        pos = iterator(); // its node is gone
        return tAutoPtr<T>(p, mode == DeleteArray ? tAutoPtrType::Array : tAutoPtrType::Object);
    }

protected:
    /// Releases the node's object under the guard mode.
    void beforeNodeDestroy(typename Base::ElementNode& node) const override {
        T* const p = node.value();
        if (!p)
            return;
        if (mGuardMode == DeleteObject)
            delete p;
        else if (mGuardMode == DeleteArray)
            delete[] p;
    }

private:
    GuardMode mGuardMode = NotOwned;
};

} // namespace kstd
