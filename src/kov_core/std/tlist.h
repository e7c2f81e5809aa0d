// tList: doubly linked list of values between two sentinel nodes. Besides the usual
// editing, an iterator can mark its node for removal during a walk (eraseLater) and the
// list removes every marked node later in one pass (purge).
#pragma once

#include "kov_core/std/clistnodelinks.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/titerator.h"

#include <memory>

namespace kstd {

template <class T> class tListElementNodeType;

/// A node of a tList<T>: links and erase-later mark. Sentinels are plain base nodes.
/// Destroying a node unlinks it from its neighbours.
template <class T> class tListNodeBaseType : public cListNodeLinks {
public:
    tListNodeBaseType() noexcept = default;
    virtual ~tListNodeBaseType() = default;

    /// The node as an element node; null for a sentinel.
    [[nodiscard]] virtual tListElementNodeType<T>* asElementNode() noexcept { return nullptr; }

    [[nodiscard]] tListNodeBaseType* previous() const noexcept {
        return static_cast<tListNodeBaseType*>(mPrev);
    }
    [[nodiscard]] tListNodeBaseType* next() const noexcept {
        return static_cast<tListNodeBaseType*>(mNext);
    }
};

/// A node that holds a value (a copy of the inserted one).
template <class T> class tListElementNodeType : public tListNodeBaseType<T> {
public:
    explicit tListElementNodeType(const T& value) : mValue(value) {}

    [[nodiscard]] tListElementNodeType* asElementNode() noexcept override { return this; }
    [[nodiscard]] T& value() noexcept { return mValue; }

private:
    T mValue;
};

/// Doubly linked list of T. Owns its two sentinels and every element node. Positions stay
/// valid while other nodes are inserted or erased; erasing a node invalidates only the
/// positions of that node. Positions passed to a list must be positions of that list.
/// Insertion, erasure, take() and exchange() are constant time.
template <class T> class tList {
public:
    using Node = tListNodeBaseType<T>;
    using ElementNode = tListElementNodeType<T>;

    /// Iterator position: one node of the list (null for a default position).
    template <class Container, class Element> class tListItNode {
    public:
        tListItNode() noexcept = default;
        explicit tListItNode(Node* node) noexcept : mNode(node) {}

        /// Steps forward; from the tail or a null position: cOutOfBoundsException ("tList").
        void next() {
            if (!mNode || !mNode->next())
                cSTDExceptions::throwOutOfBounds("tList", "cIteratorBase::operator++()");
            mNode = mNode->next();
        }
        /// Steps back; from the head or a null position: cOutOfBoundsException ("tList").
        void prev() {
            if (!mNode || !mNode->previous())
                cSTDExceptions::throwOutOfBounds("tList", "cIteratorBase::operator--()");
            mNode = mNode->previous();
        }
        /// The value of the element node; a sentinel or a null position raises
        /// cOutOfBoundsException naming operation.
        [[nodiscard]] Element& element(const char* operation) const {
            ElementNode* const e = mNode ? mNode->asElementNode() : nullptr;
            if (!e)
                cSTDExceptions::throwOutOfBounds("tList", operation);
            return e->value();
        }
        /// Marks the node for purge(); a null position raises cOutOfBoundsException.
        void eraseLater(const char* operation) const {
            if (!mNode)
                cSTDExceptions::throwOutOfBounds("tList", operation);
            mNode->markEraseLater();
        }

        [[nodiscard]] Node* node() const noexcept { return mNode; }
        [[nodiscard]] bool operator==(const tListItNode&) const = default;

    private:
        Node* mNode = nullptr;
    };

    using iterator = tIterator<T, tListItNode<tList, T>>;
    using const_iterator = tConstIterator<T, tListItNode<const tList, const T>>;

    /// An empty list: two sentinels linked to each other.
    tList() {
        std::unique_ptr<Node> head(new Node);
        std::unique_ptr<Node> tail(new Node);
        cListNodeLinks::linkSentinels(*head, *tail);
        mHead = head.release();
        mTail = tail.release();
    }
    /// Copies every element of other, in order.
    tList(const tList& other) : tList() { append_net(other); }
    /// Becomes a list of copies of other's elements; the previous elements are destroyed
    /// (through beforeNodeDestroy). Leaves the list unchanged when a copy fails.
    tList& operator=(const tList& other) {
        tList copy;
        copy.append_net(other);
        swap(copy);
        return *this;
    }
    /// Erases every element, then destroys the sentinels.
    virtual ~tList() {
        clear();
        delete mHead;
        delete mTail;
    }

    /// Exchanges the whole node chains.
    void swap(tList& other) noexcept {
        Node* const head = mHead;
        Node* const tail = mTail;
        mHead = other.mHead;
        mTail = other.mTail;
        other.mHead = head;
        other.mTail = tail;
    }

    /// Position before the first element (the head sentinel).
    [[nodiscard]] iterator start() { return iterator(ItNode(mHead)); }
    [[nodiscard]] const_iterator start() const { return const_iterator(ConstItNode(mHead)); }
    /// Position of the first element, end() when empty.
    [[nodiscard]] iterator begin() { return iterator(ItNode(mHead->next())); }
    [[nodiscard]] const_iterator begin() const {
        return const_iterator(ConstItNode(mHead->next()));
    }
    /// Position behind the last element (the tail sentinel).
    [[nodiscard]] iterator end() { return iterator(ItNode(mTail)); }
    [[nodiscard]] const_iterator end() const { return const_iterator(ConstItNode(mTail)); }
    /// Position of the last element, start() when empty.
    [[nodiscard]] iterator last() { return iterator(ItNode(mTail->previous())); }
    [[nodiscard]] const_iterator last() const {
        return const_iterator(ConstItNode(mTail->previous()));
    }
    [[nodiscard]] bool empty() const noexcept { return mHead->next() == mTail; }

    /// Links a copy of v before pos and returns the stored value. pos must not be start()
    /// or a null position (cOutOfBoundsException, "insert(it)").
    T& insert(const iterator& pos, const T& v) {
        Node& at = insertPosition(pos, "insert(it)");
        ElementNode* const n = allocateNode(v);
        n->linkBefore(at);
        return n->value();
    }
    /// Inserts copies of other's elements, in order, before pos (checked as above); other
    /// may be this list. Inserts nothing when a copy fails. Returns other.
    const tList& insert(const iterator& pos, const tList& other) {
        Node& at = insertPosition(pos, "insert(it)");
        tList copies;
        for (Node* n = other.mHead->next(); n != other.mTail; n = n->next())
            copies.allocateNode(n->asElementNode()->value())->linkBefore(*copies.mTail);
        cListNodeLinks::splice(at, *copies.mHead, *copies.mTail);
        return other;
    }
    /// Appends copies of other's elements at the end, in order.
    void append_net(const tList& other) { insert(end(), other); }
    /// Moves every element node of other, in order, before pos without copying; other is
    /// left empty. other must be another list (assertion), pos is checked as for insert.
    void take(iterator pos, tList& other) {
        KSTD_ASSERT(&other != this, "kov_core/std/tlist");
        Node& at = insertPosition(pos, "take(it)");
        cListNodeLinks::splice(at, *other.mHead, *other.mTail);
    }
    /// Inserts a copy of v before the first element greater than v (ascending true) or
    /// less than v (ascending false), else at the end; equal elements keep v after them.
    void insertSorted(const T& v, bool ascending) {
        Node* n = mHead->next();
        for (; n != mTail; n = n->next()) {
            const T& e = n->asElementNode()->value();
            if (ascending ? (e > v) : (e < v))
                break;
        }
        allocateNode(v)->linkBefore(*n);
    }
    /// insertSorted of each of other's elements, in other's order.
    void insertSorted(const tList& other, bool ascending) {
        if (&other == this) {
            const tList copy(other);
            insertSorted(copy, ascending);
            return;
        }
        for (Node* n = other.mHead->next(); n != other.mTail; n = n->next())
            insertSorted(n->asElementNode()->value(), ascending);
    }
    /// Swaps the places of two element nodes and their erase-later marks; a position
    /// without an element raises cOutOfBoundsException ("exchange(..)").
    void exchange(iterator a, iterator b) {
        Node* const na = a.node().node();
        Node* const nb = b.node().node();
        if (!na || !na->asElementNode() || !nb || !nb->asElementNode())
            cSTDExceptions::throwOutOfBounds("tList", "exchange(..)");
        cListNodeLinks::exchange(*na, *nb);
    }
    /// Erases the element node at pos; a position without an element raises
    /// cOutOfBoundsException ("erase(it)"). Invalidates the positions of that node.
    void erase(iterator pos) {
        Node* const n = pos.node().node();
        if (!n || !n->asElementNode())
            cSTDExceptions::throwOutOfBounds("tList", "erase(it)");
        erase(n);
    }
    /// Passes an element node to beforeNodeDestroy and destroys it; null and sentinels are
    /// ignored.
    void erase(Node* node) {
        ElementNode* const e = node ? node->asElementNode() : nullptr;
        if (!e)
            return;
        beforeNodeDestroy(*e);
        delete e;
    }
    /// Erases every element node, from the first to the last.
    void clear() {
        while (mHead->next() != mTail)
            erase(mHead->next());
    }
    /// Erases every node marked with eraseLater(), from the first to the last.
    void purge() {
        Node* n = mHead->next();
        while (n != mTail) {
            Node* const following = n->next();
            if (n->isMarkedEraseLater())
                erase(n);
            n = following;
        }
    }

protected:
    /// A new, unlinked element node holding a copy of v.
    [[nodiscard]] ElementNode* allocateNode(const T& v) const { return new ElementNode(v); }
    /// Called for every element node just before the list destroys it; does nothing here.
    virtual void beforeNodeDestroy(ElementNode&) const {}

private:
    using ItNode = tListItNode<tList, T>;
    using ConstItNode = tListItNode<const tList, const T>;

    /// The node of pos, which must be able to take a node in front of it.
    static Node& insertPosition(const iterator& pos, const char* operation) {
        Node* const n = pos.node().node();
        if (!n || !n->previous())
            cSTDExceptions::throwOutOfBounds("tList", operation);
        return *n;
    }

    Node* mHead;
    Node* mTail;
};

} // namespace kstd
