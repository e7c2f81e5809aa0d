// Iterator templates shared by tVector and tList. An iterator holds one position of a
// container-specific position type; the position steps, compares and reaches the element.
#pragma once

namespace kstd {

/// Holds one position of type Node. Node offers next(), prev(), element(operation) and
/// operator==; next() and prev() throw cOutOfBoundsException past either end, element()
/// throws it with the given operation name when the position holds no element.
template <class T, class Node> class tIteratorBase {
public:
    tIteratorBase() = default;
    explicit tIteratorBase(const Node& node) : mNode(node) {}
    tIteratorBase(const tIteratorBase&) = default;
    tIteratorBase& operator=(const tIteratorBase&) = default;
    virtual ~tIteratorBase() = default;

    /// The position held.
    [[nodiscard]] const Node& node() const noexcept { return mNode; }

protected:
    Node mNode;
};

/// The mutable iterator: reaches the element as T&.
template <class T, class Node> class tIterator : public tIteratorBase<T, Node> {
public:
    using tIteratorBase<T, Node>::tIteratorBase;

    /// Moves to the next position; throws cOutOfBoundsException at the end.
    tIterator& operator++() {
        this->mNode.next();
        return *this;
    }
    /// Moves to the previous position; throws cOutOfBoundsException before the start.
    tIterator& operator--() {
        this->mNode.prev();
        return *this;
    }
    /// The element; throws cOutOfBoundsException where the position holds none.
    [[nodiscard]] T& operator*() const { return this->mNode.element("tIterator::operator*()"); }
    /// Marks the element for removal by the container's purge() (lists only); throws
    /// cOutOfBoundsException on a null position.
    void eraseLater() const { this->mNode.eraseLater("iterator::eraseLater()"); }

    /// True when both refer to the same position.
    [[nodiscard]] bool operator==(const tIterator& other) const {
        return this->mNode == other.mNode;
    }
};

/// The read-only iterator over the const position type: reaches the element as const T&.
template <class T, class Node> class tConstIterator : public tIteratorBase<T, Node> {
public:
    using tIteratorBase<T, Node>::tIteratorBase;

    /// Moves to the next position; throws cOutOfBoundsException at the end.
    tConstIterator& operator++() {
        this->mNode.next();
        return *this;
    }
    /// Moves to the previous position; throws cOutOfBoundsException before the start.
    tConstIterator& operator--() {
        this->mNode.prev();
        return *this;
    }
    /// The element; throws cOutOfBoundsException where the position holds none.
    [[nodiscard]] const T& operator*() const {
        return this->mNode.element("iterator::operator*()");
    }

    /// True when both refer to the same position.
    [[nodiscard]] bool operator==(const tConstIterator& other) const {
        return this->mNode == other.mNode;
    }
};

} // namespace kstd
