// tPtrVector: vector of pointers that owns the pointed-to objects only when its guard mode
// says so, so one type serves as an owning collection and as an index of foreign objects.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tvector.h"

#include <cstdint>

namespace kstd {

/// Vector of T*. Guard mode DeleteObject (0) deletes an object that leaves the vector
/// through removal with notification, clear() or destruction; DeleteArray (1) deletes it
/// as an array; NotOwned (2, the default) deletes nothing. Null elements are valid in
/// every mode. Note the numbering differs from tPtrList, where 0 means not owned.
/// A copy never owns (mode 2). Callers keep an object in at most one owning container.
template <class T> class tPtrVector : public tVector<T*> {
    using Base = tVector<T*>;

public:
    enum GuardMode : std::int32_t { DeleteObject = 0, DeleteArray = 1, NotOwned = 2 };

    /// Empty, guard mode NotOwned.
    tPtrVector() noexcept = default;
    /// Copies the pointers; the copy does not own them (mode NotOwned).
    tPtrVector(const tPtrVector& other) : Base(other) {}
    /// Holds other's pointers in mode NotOwned; the objects held before are released
    /// under the previous mode. Assigning a vector to itself changes nothing.
    tPtrVector& operator=(const tPtrVector& other) {
        if (&other != this) {
            tPtrVector copy(other);
            swapWithOwnership(copy);
        }
        return *this;
    }
    /// Releases every object under the guard mode, in index order.
    ~tPtrVector() override {
        // clear() without its final pool shrink, which would allocate during destruction.
        this->destroyArray(true);
        this->setNumElements(0);
    }

    /// Sets the mode; the elements already held fall under it.
    void setGuardMode(GuardMode mode) noexcept { mGuardMode = mode; }
    [[nodiscard]] GuardMode guardMode() const noexcept { return mGuardMode; }

    /// Exchanges contents and guard modes.
    void swapWithOwnership(tPtrVector& other) noexcept {
        this->swap(other);
        const GuardMode mode = mGuardMode;
        mGuardMode = other.mGuardMode;
        other.mGuardMode = mode;
    }
    /// Takes over other's pointers with other's guard mode; other keeps listing them in
    /// mode NotOwned. The objects held before are released under the previous mode.
    void moveFrom(tPtrVector& other) {
        if (&other == this)
            return;
        tPtrVector copy(other);
        copy.mGuardMode = other.mGuardMode;
        other.mGuardMode = NotOwned;
        swapWithOwnership(copy);
    }
    /// In mode DeleteObject: removes element i without deleting it and returns it in an
    /// owning auto pointer (type Object); i >= size() raises cOutOfRangeException ("at").
    /// In the other modes: an empty auto pointer, the vector unchanged.
    [[nodiscard]] tAutoPtr<T> take(unsigned int i) {
        if (mGuardMode != DeleteObject)
            return tAutoPtr<T>();
        T* const p = this->at(i);
        this->remove(i, Base::DontNotify);
        return tAutoPtr<T>(p, tAutoPtrType::Object);
    }
    /// The same as resize(n), so a size change never bypasses the guard mode.
    void setSize(unsigned int n) { resize(n); }
    /// Sets the size to n: new elements are null, dropped elements are removed with
    /// notification (released under the guard mode); kept objects are untouched.
    virtual void resize(unsigned int n) {
        while (this->size() > n)
            this->remove(this->size() - 1, Base::Notify);
        const unsigned int old = this->size();
        try {
            while (this->size() < n)
                this->append(nullptr);
        } catch (...) {
            while (this->size() > old)
                this->remove(this->size() - 1, Base::DontNotify);
            throw;
        }
    }

protected:
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// Only the branch of the current guard mode runs; GCC does not follow the mode and reports
// the other deletes for objects it sees made otherwise (on the stack, or by plain new).
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif
    /// Releases the object under the guard mode and nulls p (mode NotOwned: nothing).
    void notifyElementRemoved(T*& p) override {
        if (mGuardMode == DeleteObject) {
            if (p)
                delete p;
            p = nullptr;
        } else if (mGuardMode == DeleteArray) {
            if (p)
                delete[] p;
            p = nullptr;
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

private:
    GuardMode mGuardMode = NotOwned;
};

} // namespace kstd
