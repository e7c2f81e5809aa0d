// kstd::tSharedObjectWatch: a weak reference to a shared object; it keeps the control block
// but not the object, so it turns into an empty handle once the object is gone.
#pragma once

#include "kov_core/std/tsharedobject.h"

namespace kstd {

/// Observes the object of a tSharedObject without keeping it alive. Holds one reference to
/// the control block (dataRefs) and none to the object (objectRefs); the block is freed by
/// whichever of handles and watches goes last. Copies observe the same object.
template <class T> class tSharedObjectWatch {
public:
    /// Observes nothing.
    tSharedObjectWatch() noexcept = default;
    /// Observes handle's object; a null handle gives a watch of nothing.
    explicit tSharedObjectWatch(const tSharedObject<T>& handle) noexcept {
        tSharedObjectData* const block = handle.sharedData();
        if (block == nullptr || block->objectRefs == 0)
            return;
        mData = block;
        mObject = handle.get();
        ++mData->dataRefs;
    }
    tSharedObjectWatch(const tSharedObjectWatch& other) noexcept
        : mData(other.mData), mObject(other.mObject) {
        if (mData != nullptr)
            ++mData->dataRefs;
    }
    tSharedObjectWatch& operator=(const tSharedObjectWatch& other) noexcept {
        tSharedObjectWatch copy(other);
        swap(copy);
        return *this;
    }
    ~tSharedObjectWatch() {
        if (mData != nullptr && --mData->dataRefs == 0)
            delete mData;
    }
    void swap(tSharedObjectWatch& other) noexcept {
        tSharedObjectData* const data = mData;
        T* const object = mObject;
        mData = other.mData;
        mObject = other.mObject;
        other.mData = data;
        other.mObject = object;
    }

    /// A shared handle of the object (adds a reference); empty once the object is gone.
    [[nodiscard]] tSharedObject<T> handle() const noexcept {
        return tSharedObject<T>(mData, mObject);
    }
    /// Whether the object is gone (or nothing is observed).
    [[nodiscard]] bool expired() const noexcept {
        return mData == nullptr || mData->objectRefs == 0;
    }

private:
    tSharedObjectData* mData = nullptr;
    T* mObject = nullptr;
};

} // namespace kstd
