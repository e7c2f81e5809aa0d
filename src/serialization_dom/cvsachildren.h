// ksa::cVSAChildren: the children of a value-tree context, one array of owned element
// pointers (a context of a big tree holds many children, so a node per child would cost more
// than most of the elements themselves).
#pragma once

#include "kov_core/std/tautoptr.h"

namespace ksa {

class cVSATreeElement;

/// The children of a cVSAContext in insertion order. Owns them: deletes them with itself and
/// on clear(). The pointers lie in one array that grows by half its size, at least to 4
/// (n appends cost O(n)). A position is an index: it stays valid across appends; a removal
/// moves the later children one place down, clear() leaves no child to point at.
class cVSAChildren {
public:
    /// Position of a child (or end()); reading gives the child's pointer.
    class const_iterator {
    public:
        /// No position; only assignment and comparison may follow.
        const_iterator() noexcept = default;
        [[nodiscard]] cVSATreeElement* const& operator*() const noexcept {
            return mpChildren->mpItems[miIndex];
        }
        const_iterator& operator++() noexcept {
            ++miIndex;
            return *this;
        }
        [[nodiscard]] bool operator==(const const_iterator& other) const noexcept = default;

    private:
        friend class cVSAChildren;
        const_iterator(const cVSAChildren* children, unsigned int index) noexcept
            : mpChildren(children), miIndex(index) {}

        const cVSAChildren* mpChildren = nullptr;
        unsigned int miIndex = 0;
    };

    cVSAChildren() noexcept = default;
    cVSAChildren(const cVSAChildren&) = delete;
    cVSAChildren& operator=(const cVSAChildren&) = delete;
    /// Deletes the children.
    ~cVSAChildren();
    /// Exchanges the children (and their ownership).
    void swap(cVSAChildren& other) noexcept;

    [[nodiscard]] bool empty() const noexcept { return miSize == 0; }
    [[nodiscard]] unsigned int size() const noexcept { return miSize; }
    [[nodiscard]] const_iterator begin() const noexcept { return const_iterator(this, 0); }
    [[nodiscard]] const_iterator end() const noexcept { return const_iterator(this, miSize); }
    /// Position of the last child; there must be one.
    [[nodiscard]] const_iterator last() const noexcept;

    /// Appends element (not null) and takes it over; returns it. When the array cannot grow
    /// the element is deleted and std::bad_alloc thrown, the children unchanged.
    cVSATreeElement* append(kstd::tAutoPtr<cVSATreeElement> element);
    /// Drops every entry holding element without deleting it; returns whether there was one.
    bool drop(const cVSATreeElement* element) noexcept;
    /// Deletes the children, in order, and frees the array.
    void clear() noexcept;

private:
    void grow();

    cVSATreeElement** mpItems = nullptr;
    unsigned int miSize = 0;
    unsigned int miCapacity = 0;
};

} // namespace ksa
