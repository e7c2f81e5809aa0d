// tSharedObject: reference-counted handle whose object can be invalidated while handles to
// it still exist. The counts live in a separate control block that outlives the object
// until the last handle is gone, so an invalidated handle turns null instead of dangling.
#pragma once

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>

namespace kstd {

/// Control block of one shared object, on the heap. Invariants: objectRefs <= dataRefs;
/// once objectRefs is 0 it never rises again; the block is freed when dataRefs reaches 0.
/// Counts are plain integers: all handles of one object belong to one thread.
class tSharedObjectData {
public:
    /// Whether the object is deleted when its last reference goes or it is invalidated.
    bool ownsObject;
    /// Handles that refer to the object while it is valid; 0 once released or invalidated.
    std::uint32_t objectRefs;
    /// Handles attached to the block, valid or not.
    std::uint32_t dataRefs;

    /// Raises cBugException "$KTR$Invalid shared object dereference!" (no source, line 0).
    [[noreturn]] static void throwWrongSharedObjectDereference();
};

/// Handle to an object shared by reference count. An owning handle deletes the object when
/// the last valid handle goes or on invalidateObject(); a handle made from a reference
/// never deletes it, and its owner must invalidate it (or drop every handle) before
/// deleting the object elsewhere. A handle is null when it has no block or its block's
/// objectRefs is 0.
template <class T> class tSharedObject {
public:
    /// No block, no object.
    tSharedObject() noexcept = default;
    /// Shares object without owning it.
    explicit tSharedObject(T& object)
        : mData(new tSharedObjectData{false, 1, 1}), mObject(&object) {}
    /// Takes ownership of p (null gives a handle without block). If the block cannot be
    /// allocated, p is deleted and the failure propagates.
    explicit tSharedObject(T* p) {
        if (!p)
            return;
        try {
            mData = new tSharedObjectData{true, 1, 1};
        } catch (...) {
            delete p;
            throw;
        }
        mObject = p;
    }
    /// Takes the object out of p and shares it as the pointer constructor does. An auto
    /// pointer that does not own its object (neither Object nor Array) gives a handle that
    /// does not own it either; one that holds an array fails the assertion, since a shared
    /// object is deleted as a single object.
    explicit tSharedObject(tAutoPtr<T> p) {
        if (!p)
            return;
        KSTD_ASSERT(p.pointerType() != tAutoPtrType::Array, "kov_core/std/tsharedobject");
        if (p.pointerType() == tAutoPtrType::Object) {
            mData = new tSharedObjectData{true, 1, 1}; // on failure p still deletes it
            mObject = p.release();
        } else {
            mData = new tSharedObjectData{false, 1, 1};
            mObject = p.get();
        }
    }
    /// A handle onto an existing block and object, as stored apart by a holder; a null
    /// block or one whose objectRefs is 0 gives a handle without block and object.
    tSharedObject(tSharedObjectData* block, T* p) noexcept {
        if (!block || block->objectRefs == 0)
            return;
        mData = block;
        mObject = p;
        ref();
    }
    /// Shares other's block and object.
    tSharedObject(const tSharedObject& other) noexcept
        : mData(other.mData), mObject(other.mObject) {
        ref();
    }
    /// Drops this handle's reference.
    ~tSharedObject() { unref(); }

    /// Shares other's object; the previous reference is dropped.
    tSharedObject& operator=(const tSharedObject& other) {
        tSharedObject copy(other);
        swap(copy);
        return *this;
    }
    /// Shares object without owning it; the previous reference is dropped.
    tSharedObject& operator=(T& object) {
        tSharedObject handle(object);
        swap(handle);
        return *this;
    }
    /// Takes ownership of p; the previous reference is dropped.
    void reset(T* p) {
        tSharedObject handle(p);
        swap(handle);
    }
    /// Exchanges block and object pointers.
    void swap(tSharedObject& other) noexcept {
        tSharedObjectData* const data = mData;
        T* const object = mObject;
        mData = other.mData;
        mObject = other.mObject;
        other.mData = data;
        other.mObject = object;
    }

    /// The object, or null for a null handle.
    [[nodiscard]] T* get() const noexcept {
        return mData && mData->objectRefs > 0 ? mObject : nullptr;
    }
    /// get(); a null handle gives null without error.
    [[nodiscard]] T* operator->() const noexcept { return get(); }
    /// The object; a null handle raises cBugException (throwWrongSharedObjectDereference).
    [[nodiscard]] T& operator*() const {
        T* const p = get();
        if (!p)
            tSharedObjectData::throwWrongSharedObjectDereference();
        return *p;
    }
    [[nodiscard]] bool null() const noexcept { return !mData || mData->objectRefs == 0; }
    [[nodiscard]] explicit operator bool() const noexcept { return !null(); }
    /// Valid handles of the object; 0 without a block or after invalidation.
    [[nodiscard]] std::uint32_t refCount() const noexcept { return mData ? mData->objectRefs : 0; }
    [[nodiscard]] bool unique() const noexcept { return refCount() == 1; }
    /// The control block (null for a handle that was never bound), for holders that store
    /// it apart and make a handle again with the block constructor.
    [[nodiscard]] tSharedObjectData* sharedData() const noexcept { return mData; }
    /// True when get() of both is equal; every two null handles are equal.
    [[nodiscard]] bool operator==(const tSharedObject& other) const noexcept {
        return get() == other.get();
    }

    /// Makes every handle of the object null at once and deletes an owned object. The
    /// block stays until the last handle goes. Nothing happens on a null handle.
    void invalidateObject() {
        if (!mData || mData->objectRefs == 0)
            return;
        mData->objectRefs = 0;
        if (mData->ownsObject) {
            T* const p = mObject;
            mObject = nullptr;
            delete p;
        }
    }

private:
    void ref() noexcept {
        if (!mData)
            return;
        if (mData->objectRefs > 0)
            ++mData->objectRefs;
        ++mData->dataRefs;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// The block outlives every handle that counts in dataRefs; GCC cannot see that through the
// object's destructor and reports a use after free when two handles of one block go.
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    void unref() noexcept {
        if (!mData)
            return;
        --mData->dataRefs;
        bool deleteObject = false;
        if (mData->objectRefs > 0 && --mData->objectRefs == 0)
            deleteObject = mData->ownsObject;
        // Keep the block alive while the object goes: its destructor may drop handles to it.
        ++mData->dataRefs;
        if (deleteObject) {
            T* const p = mObject;
            mObject = nullptr;
            delete p;
        }
        if (--mData->dataRefs == 0) {
            delete mData;
            mData = nullptr;
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    tSharedObjectData* mData = nullptr;
    T* mObject = nullptr;
};

} // namespace kstd
