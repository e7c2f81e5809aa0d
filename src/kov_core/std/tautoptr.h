// tAutoPtr: sole owner of one object or array, released as its pointer type says.
// Copying hands ownership over; functions return new objects to their callers in it.
#pragma once

#include <cstdint>

namespace kstd {

/// How a tAutoPtr releases the pointer it holds.
struct tAutoPtrType {
    enum PointerType : std::int32_t {
        Object = 0,  ///< a single object, deleted through its (virtual) destructor
        Array = 1,   ///< an array, deleted as an array
        NotOwned = 2 ///< borrowed, never deleted (every value other than 0 and 1 acts so)
    };
};

/// Holds one pointer together with the way it is released. Copy construction and copy
/// assignment take the pointer away from the source, which is left null (its type stays).
/// Invariant: a non-null pointer of type Object or Array is owned by exactly this holder.
template <class T> class tAutoPtr {
public:
    using PointerType = tAutoPtrType::PointerType;

    /// Transfer record that carries ownership out of temporaries.
    template <class U> struct tAutoPtrRef {
        U* pointer;
        PointerType type;
    };

    /// Holds null with type Object.
    tAutoPtr() noexcept : mPointer(nullptr), mType(tAutoPtrType::Object) {}
    /// Holds p, to be released as t says.
    explicit tAutoPtr(T* p, PointerType t = tAutoPtrType::Object) noexcept
        : mPointer(p), mType(t) {}
    /// Takes other's pointer and type; other is left null.
    tAutoPtr(tAutoPtr& other) noexcept : mPointer(other.release()), mType(other.mType) {}
    /// Holds r's pointer with r's type.
    tAutoPtr(const tAutoPtrRef<T>& r) noexcept : mPointer(r.pointer), mType(r.type) {}
    /// Releases the held object as its type says.
    virtual ~tAutoPtr() { reinit(nullptr, tAutoPtrType::Object); }

    /// Gives up the pointer (as release()) and returns it with its type.
    operator tAutoPtrRef<T>() noexcept {
        const PointerType t = mType;
        return tAutoPtrRef<T>{release(), t};
    }

    /// Takes other's pointer and type; the previously held object is released if it
    /// differs. Assigning an auto pointer to itself keeps its pointer.
    tAutoPtr& operator=(tAutoPtr& other) {
        const PointerType t = other.mType;
        T* const p = other.release();
        reinit(p, t);
        return *this;
    }
    /// Holds r's pointer and type; nothing happens when r carries the held pointer.
    tAutoPtr& operator=(const tAutoPtrRef<T>& r) {
        if (r.pointer != mPointer)
            reinit(r.pointer, r.type);
        return *this;
    }

    /// Releases the held object (unless it is p) and holds p with type t.
    void reset(T* p = nullptr, PointerType t = tAutoPtrType::Object) { reinit(p, t); }
    /// Returns the pointer and holds null from then on; nothing is deleted, the type stays.
    [[nodiscard]] T* release() noexcept {
        T* const p = mPointer;
        mPointer = nullptr;
        return p;
    }
    /// Exchanges pointer and type.
    void swap(tAutoPtr& other) noexcept {
        T* const p = mPointer;
        mPointer = other.mPointer;
        other.mPointer = p;
        const PointerType t = mType;
        mType = other.mType;
        other.mType = t;
    }

    [[nodiscard]] T* get() const noexcept { return mPointer; }
    [[nodiscard]] T* operator->() const noexcept { return mPointer; }
    /// The held object; the pointer must not be null.
    [[nodiscard]] T& operator*() const noexcept { return *mPointer; }
    /// Element i of the held array; no range test.
    [[nodiscard]] T& operator[](unsigned int i) const noexcept { return mPointer[i]; }
    [[nodiscard]] explicit operator bool() const noexcept { return mPointer != nullptr; }
    [[nodiscard]] PointerType pointerType() const noexcept { return mType; }

private:
    virtual void reinit(T* p, PointerType t) {
        if (mPointer && mPointer != p) {
            // Drop the pointer before the object's destructor runs, so a throwing
            // destructor cannot leave it held for a second deletion.
            T* const old = mPointer;
            mPointer = nullptr;
            if (mType == tAutoPtrType::Object)
                delete old;
            else if (mType == tAutoPtrType::Array)
                delete[] old;
        }
        mPointer = p;
        mType = t;
    }

    T* mPointer;
    PointerType mType;
};

} // namespace kstd
