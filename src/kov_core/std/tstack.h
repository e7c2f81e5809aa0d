// kstd::tStack: a growable stack on a tVector, addressed from the top (at) and from the
// bottom (rat); compiled script sequences and parser context stacks are kept in it.
#pragma once

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tvector.h"

namespace kstd {

/// Stack of copies of T. The elements live in a tVector (one heap copy each, pool growing
/// geometrically, so n pushes cost O(n)); the top index is the element count. A reference
/// to an element stays valid until that element is popped, the stack is cleared or a copy
/// is assigned to the stack. Copying copies every element.
template <class T> class tStack {
public:
    tStack() = default;
    tStack(const tStack& other) = default;
    tStack& operator=(const tStack& other) = default;
    ~tStack() = default;

    /// Appends a copy of e and returns the new top element. Strong guarantee.
    T& push(const T& e) { return mElements.append(e); }
    /// Destroys the top element; assertion "miTopIdx" on an empty stack.
    void pop() {
        if (mElements.empty()) [[unlikely]]
            cSTDExceptions::throwAssertionFailed("miTopIdx", "tstack", __LINE__);
        mElements.remove(mElements.size() - 1, tVector<T>::DontNotify);
    }
    /// The last pushed element; assertion "miTopIdx" on an empty stack.
    [[nodiscard]] T& top() { return mElements[checkedTop()]; }
    [[nodiscard]] const T& top() const { return mElements[checkedTop()]; }
    /// The element i places below the top (at(0) is the top); cOutOfRangeException naming
    /// "stack" when i >= size().
    [[nodiscard]] T& at(unsigned int i) { return mElements[fromTop(i)]; }
    [[nodiscard]] const T& at(unsigned int i) const { return mElements[fromTop(i)]; }
    /// The element i places above the bottom (rat(0) is the first pushed one); the same
    /// range error.
    [[nodiscard]] T& rat(unsigned int i) { return mElements[fromBottom(i)]; }
    [[nodiscard]] const T& rat(unsigned int i) const { return mElements[fromBottom(i)]; }

    [[nodiscard]] unsigned int size() const noexcept { return mElements.size(); }
    [[nodiscard]] bool empty() const noexcept { return mElements.empty(); }
    /// Destroys every element.
    void clear() { mElements.clear(); }
    void swap(tStack& other) noexcept { mElements.swap(other.mElements); }

private:
    [[nodiscard]] unsigned int checkedTop() const {
        if (mElements.empty()) [[unlikely]]
            cSTDExceptions::throwAssertionFailed("miTopIdx", "tstack", __LINE__);
        return mElements.size() - 1;
    }
    [[nodiscard]] unsigned int fromTop(unsigned int i) const {
        checkIndex("at", i);
        return mElements.size() - 1 - i;
    }
    [[nodiscard]] unsigned int fromBottom(unsigned int i) const {
        checkIndex("rat", i);
        return i;
    }
    void checkIndex(const char* operation, unsigned int i) const {
        if (i >= mElements.size()) [[unlikely]]
            cSTDExceptions::throwOutOfRange("stack", operation, cSTDExceptions::Index, i, 0,
                                            static_cast<std::int64_t>(mElements.size()) - 1);
    }

    tVector<T> mElements;
};

} // namespace kstd
