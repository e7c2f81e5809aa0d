// tVector: indexed sequence whose elements are separate heap copies. The vector keeps a
// pool of pointers to them that grows geometrically in whole steps, so inserting and removing
// move pointers only, and a reference to an element stays valid until that element goes.
#pragma once

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/cvectorcore.h"
#include "kov_core/std/titerator.h"

#include <cstdint>
#include <memory>

namespace kstd {

/// Vector of heap copies of T. Owns its pool and every element copy; elements of pointer
/// type are copies of the pointer values, the pointed-to objects are not owned.
/// References to elements stay valid while other elements are added or removed; they are
/// invalidated by removing that element, by the rebuilding operations (operator=,
/// append(const tVector&), resize, setSize) and by destruction. The pool is a whole number
/// of steps (numElementsAhead slots, default 10); when full it grows by half its capacity,
/// at least one step, so n appends cost O(n). Copies and resize size it exactly.
/// Guarantees: the rebuilding operations and every adding operation leave the vector
/// unchanged when a copy or an allocation fails.
template <class T> class tVector : public cVectorCore {
public:
    /// Whether remove() passes the element to notifyElementRemoved before destroying it.
    enum RemoveNotification : std::int32_t { Notify = 0, DontNotify = 1 };

    /// Iterator position: container, index and a before-start flag.
    template <class Container, class Element> class tVectorNode {
    public:
        tVectorNode() noexcept = default;
        tVectorNode(Container* container, unsigned int index, bool beforeStart) noexcept
            : mContainer(container), mIndex(index), mBeforeStart(beforeStart) {}

        /// Steps forward; past the end: cOutOfBoundsException ("tVector").
        void next() {
            if (!mContainer || (!mBeforeStart && mIndex >= mContainer->size()))
                cSTDExceptions::throwOutOfBounds("tVector", "cIteratorBase::operator++()");
            if (mBeforeStart)
                mBeforeStart = false;
            else
                ++mIndex;
        }
        /// Steps back; from the before-start position: cOutOfBoundsException ("tVector").
        void prev() {
            if (!mContainer || mBeforeStart)
                cSTDExceptions::throwOutOfBounds("tVector", "cIteratorBase::operator--()");
            if (mIndex == 0)
                mBeforeStart = true;
            else
                --mIndex;
        }
        /// The element at the position; without one: cOutOfBoundsException naming operation.
        [[nodiscard]] Element& element(const char* operation) const {
            if (!mContainer || mBeforeStart || mIndex >= mContainer->size())
                cSTDExceptions::throwOutOfBounds("tVector", operation);
            return (*mContainer)[mIndex];
        }

        [[nodiscard]] Container* container() const noexcept { return mContainer; }
        [[nodiscard]] unsigned int index() const noexcept { return mIndex; }
        [[nodiscard]] bool beforeStart() const noexcept { return mBeforeStart; }
        [[nodiscard]] bool operator==(const tVectorNode&) const = default;

    private:
        Container* mContainer = nullptr;
        unsigned int mIndex = 0;
        bool mBeforeStart = false;
    };

    using iterator = tIterator<T, tVectorNode<tVector, T>>;
    using const_iterator = tConstIterator<T, tVectorNode<const tVector, const T>>;

    /// No pool, capacity 0, size 0, step 10.
    tVector() noexcept = default;
    /// Copies every element of other into a pool sized for them; takes other's step.
    tVector(const tVector& other) : tVector() {
        mNumElementsAhead = other.mNumElementsAhead;
        resizePool(other.mSize, false);
        for (unsigned int i = 0; i < other.mSize; ++i)
            appendCopy(other[i]);
    }
    /// Becomes a copy of other (elements and step); the previous elements are destroyed.
    tVector& operator=(const tVector& other) {
        tVector copy(other);
        swap(copy);
        return *this;
    }
    /// Destroys every element (with notification) and frees the pool.
    virtual ~tVector() { destroyArray(true); }

    /// Exchanges pool, capacity, size and step.
    void swap(tVector& other) noexcept { swapCore(other); }

    [[nodiscard]] unsigned int size() const noexcept { return mSize; }
    [[nodiscard]] bool empty() const noexcept { return mSize == 0; }
    /// Element i; i >= size() raises cOutOfRangeException (operation "at").
    [[nodiscard]] T& at(unsigned int i) {
        if (i >= mSize)
            throwIndexError("at", i, mSize);
        return *slot(i);
    }
    [[nodiscard]] const T& at(unsigned int i) const {
        if (i >= mSize)
            throwIndexError("at", i, mSize);
        return *slot(i);
    }
    /// Element i without a range test.
    [[nodiscard]] T& operator[](unsigned int i) noexcept { return *slot(i); }
    [[nodiscard]] const T& operator[](unsigned int i) const noexcept { return *slot(i); }

    /// Equal sizes and no element unequal (operator!= of T) to the other's at its index.
    [[nodiscard]] bool operator==(const tVector& other) const {
        if (mSize != other.mSize)
            return false;
        for (unsigned int i = 0; i < mSize; ++i)
            if ((*this)[i] != other[i])
                return false;
        return true;
    }

    /// Stores a copy of e at the end; returns the stored element.
    T& append(const T& e) {
        if (mSize == mCapacity)
            resizePool(mSize + 1, false);
        return appendCopy(e);
    }
    T& push_back(const T& e) { return append(e); }
    /// Stores a copy of e in front of every element; returns the stored element.
    T& push_front(const T& e) { return insertCopy(0, e); }
    /// Stores a copy of e at index i (i <= size(), else cOutOfRangeException, "insert").
    T& insert(unsigned int i, const T& e) {
        if (i > mSize)
            throwIndexError("insert", i, mSize + 1);
        return insertCopy(i, e);
    }
    /// Stores copies of other's elements at i .. i + other.size() - 1 (i <= size(), else
    /// cOutOfRangeException, "insert"). Own elements are not copied; other may be this vector.
    void insert(unsigned int i, const tVector& other) {
        if (i > mSize)
            throwIndexError("insert", i, mSize + 1);
        const unsigned int m = other.mSize;
        if (m == 0)
            return;
        KSTD_ASSERT(m <= 0xFFFFFFFFu - mSize, "kov_core/std/tvector");
        resizePool(mSize + m, false);
        // The copies go to the free slots behind the size first, so a failed copy leaves the
        // elements as they were (and other intact when it is this vector).
        unsigned int done = 0;
        try {
            for (; done < m; ++done)
                slot(mSize + done) = new T(other[done]);
        } catch (...) {
            while (done)
                delete slot(mSize + --done);
            throw;
        }
        adoptSlotsAt(i, m);
    }
    /// Destroys the last element (with notification), moves i .. size() - 2 up and stores a
    /// copy of e at i; the size stays. i >= size() raises cOutOfRangeException
    /// ("insertSameSize").
    T& insertRemoveLast(unsigned int i, const T& e) {
        if (i >= mSize)
            throwIndexError("insertSameSize", i, mSize);
        // Copy first: e may be the last element itself.
        std::unique_ptr<T> copy(new T(e));
        destroyElementNode(slot(mSize - 1), Notify);
        shiftUpDroppingLast(i);
        slot(i) = copy.release();
        return *slot(i);
    }
    /// Rebuilds the vector as copies of its elements followed by copies of other's.
    /// Invalidates references to elements; appending a vector to itself doubles it.
    void append(const tVector& other) {
        KSTD_ASSERT(other.mSize <= 0xFFFFFFFFu - mSize, "kov_core/std/tvector");
        tVector combined;
        combined.mNumElementsAhead = mNumElementsAhead;
        combined.resizePool(mSize + other.mSize, false);
        for (unsigned int i = 0; i < mSize; ++i)
            combined.appendCopy((*this)[i]);
        for (unsigned int i = 0; i < other.mSize; ++i)
            combined.appendCopy(other[i]);
        swap(combined);
    }

    /// Destroys element i (notified unless n is DontNotify) and closes the gap; the pool
    /// is not shrunk. i >= size() raises cOutOfRangeException ("remove").
    void remove(unsigned int i, RemoveNotification n) {
        if (i >= mSize)
            throwIndexError("remove", i, mSize);
        destroyElementNode(slot(i), n);
        closeSlot(i);
    }
    /// Destroys every element in index order (with notification), then shrinks the pool
    /// to one step.
    void clear() {
        unsigned int i = 0;
        try {
            for (; i < mSize; ++i)
                destroyElementNode(slot(i), Notify);
        } catch (...) {
            keepSlots(i, mSize - i); // element i and later survived the failed notification
            throw;
        }
        setNumElements(0);
        optimizeMemory();
    }

    /// Rebuilds the vector with n elements: the first min(size(), n) keep their values (as
    /// new copies), further ones are T(). Invalidates references to elements.
    void resize(unsigned int n) {
        tVector copy;
        copy.mNumElementsAhead = mNumElementsAhead;
        copy.resizePool(n, false);
        const unsigned int kept = mSize < n ? mSize : n;
        for (unsigned int i = 0; i < kept; ++i)
            copy.appendCopy((*this)[i]);
        while (copy.mSize < n) {
            copy.slot(copy.mSize) = new T();
            copy.setNumElements(copy.mSize + 1);
        }
        swap(copy);
    }
    void setSize(unsigned int n) { resize(n); }
    /// Sizes the pool exactly for the elements (rounded to the step).
    void optimizeMemory() { resizePool(mSize, true); }
    /// Sets the step of later pool sizing (> 0, else cOutOfRangeException): the pool is a
    /// whole number of steps and grows by at least one; the current pool stays.
    void setNumElementsAhead(unsigned int step) { setStep(step); }

    /// Position before the first element.
    [[nodiscard]] iterator start() { return iterator(tVectorNode<tVector, T>(this, 0, true)); }
    [[nodiscard]] const_iterator start() const {
        return const_iterator(tVectorNode<const tVector, const T>(this, 0, true));
    }
    /// Position of the first element (end() when empty).
    [[nodiscard]] iterator begin() { return iterator(tVectorNode<tVector, T>(this, 0, false)); }
    [[nodiscard]] const_iterator begin() const {
        return const_iterator(tVectorNode<const tVector, const T>(this, 0, false));
    }
    /// Position behind the last element.
    [[nodiscard]] iterator end() { return iterator(tVectorNode<tVector, T>(this, mSize, false)); }
    [[nodiscard]] const_iterator end() const {
        return const_iterator(tVectorNode<const tVector, const T>(this, mSize, false));
    }

protected:
    /// The pool of element pointers (null while none is allocated).
    [[nodiscard]] T** getVector() const noexcept { return static_cast<T**>(mPool); }

    /// Destroys the elements when destroyElements is true (with notification), frees the
    /// pool; capacity 0, the size member stays.
    void destroyArray(bool destroyElements) {
        if (mPool) {
            if (destroyElements)
                for (unsigned int i = 0; i < mSize; ++i)
                    destroyElementNode(slot(i), Notify);
            freePool();
        }
        mCapacity = 0;
    }
    /// Passes the element to notifyElementRemoved unless n is DontNotify, then destroys
    /// its heap copy and nulls the slot.
    void destroyElementNode(T*& element, RemoveNotification n) {
        if (n != DontNotify)
            notifyElementRemoved(*element);
        delete element;
        element = nullptr;
    }
    /// Called with an element just before its copy is destroyed; does nothing here.
    virtual void notifyElementRemoved(T&) {}

private:
    [[nodiscard]] T*& slot(unsigned int i) const noexcept { return getVector()[i]; }
    /// Appends a copy of e; the pool must have a free slot.
    T& appendCopy(const T& e) {
        T* const p = new T(e);
        slot(mSize) = p;
        setNumElements(mSize + 1);
        return *p;
    }
    T& insertCopy(unsigned int i, const T& e) {
        if (mSize == mCapacity)
            resizePool(mSize + 1, false);
        T* const p = new T(e);
        openSlot(i);
        slot(i) = p;
        return *p;
    }
};

} // namespace kstd
