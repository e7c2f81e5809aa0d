// Read-only list protocol for sources read element by element (a directory listing):
// the node interface a source implements and the handle it hands out.
#pragma once

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tautoptr.h"

namespace kstd {

/// Interface of a source read element by element; holds no data, copies only its type.
template <class T> class tConstListRefNode {
public:
    tConstListRefNode() = default;
    tConstListRefNode(const tConstListRefNode&) = default;
    tConstListRefNode& operator=(const tConstListRefNode&) = default;
    virtual ~tConstListRefNode() = default;

    /// Advances to the next element.
    virtual void setNext() = 0;
    /// The current element; only valid while isEnd() is false.
    [[nodiscard]] virtual const T& element() const = 0;
    /// True when there is no current element.
    [[nodiscard]] virtual bool isEnd() const = 0;
};

/// Handle that a source hands out: owns a heap copy of the node it was made from (the
/// current position) and an end position that holds no node. Walking a position advances
/// that owned node. Copying hands the nodes over, as tAutoPtr does.
template <class Node> class tConstListRef {
public:
    /// A position: at the end when it holds no node or its node's isEnd() is true. Two
    /// positions are equal when both are at the end, or neither is and their nodes compare
    /// equal (operator== of Node).
    class cPosition {
    public:
        cPosition() noexcept = default;
        explicit cPosition(Node* node) noexcept : mNode(node) {}

        [[nodiscard]] bool atEnd() const { return !mNode || mNode->isEnd(); }
        /// Advances the node; at the end: cOutOfBoundsException ("tConstListRef").
        cPosition& operator++() {
            if (atEnd())
                cSTDExceptions::throwOutOfBounds("tConstListRef", "operator++()");
            mNode->setNext();
            return *this;
        }
        /// The current element; at the end: cOutOfBoundsException ("tConstListRef").
        [[nodiscard]] decltype(auto) operator*() const {
            if (atEnd())
                cSTDExceptions::throwOutOfBounds("tConstListRef", "operator*()");
            return mNode->element();
        }
        [[nodiscard]] bool operator==(const cPosition& other) const {
            const bool end = atEnd();
            const bool otherEnd = other.atEnd();
            if (end || otherEnd)
                return end == otherEnd;
            return *mNode == *other.mNode;
        }

    private:
        Node* mNode = nullptr;
    };

    /// Holds a heap copy of node as the current position; the end position is empty.
    explicit tConstListRef(const Node& node) : mCurrent(new Node(node)) {}

    /// The current position (over the owned node).
    [[nodiscard]] cPosition begin() const noexcept { return cPosition(mCurrent.get()); }
    /// The end position.
    [[nodiscard]] cPosition end() const noexcept { return cPosition(mEnd.get()); }

private:
    tAutoPtr<Node> mCurrent;
    tAutoPtr<Node> mEnd;
};

} // namespace kstd
