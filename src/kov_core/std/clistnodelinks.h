// Type-independent links of tList nodes: previous and next pointers, the erase-later mark
// and the constant-time relinking steps the list is built from.
#pragma once

namespace kstd {

/// Links of one list node. A list is a chain from a head sentinel (no previous node) to a
/// tail sentinel (no next node); element nodes lie between them. Relinking never allocates
/// and never throws; the callers check that positions are nodes of a list.
class cListNodeLinks {
public:
    cListNodeLinks(const cListNodeLinks&) = delete;
    cListNodeLinks& operator=(const cListNodeLinks&) = delete;

    [[nodiscard]] bool isMarkedEraseLater() const noexcept { return mEraseLater; }
    void markEraseLater() noexcept { mEraseLater = true; }

    /// Links this unlinked node before pos, which must have a previous node.
    void linkBefore(cListNodeLinks& pos) noexcept;
    /// Takes this node out of its chain and clears its links (the mark stays).
    void unlink() noexcept;
    /// Links two unlinked sentinels to an empty chain.
    static void linkSentinels(cListNodeLinks& head, cListNodeLinks& tail) noexcept;
    /// Moves every node between head and tail before pos, in order, and leaves head and
    /// tail linked to each other. pos must have a previous node and lie in another chain.
    static void splice(cListNodeLinks& pos, cListNodeLinks& head, cListNodeLinks& tail) noexcept;
    /// Swaps the places of two nodes of one chain (neighbours included) and their marks, so
    /// each mark stays with its place. Both must have a previous and a next node.
    static void exchange(cListNodeLinks& a, cListNodeLinks& b) noexcept;

protected:
    cListNodeLinks() noexcept = default;
    /// Unlinks the node from its neighbours, where present.
    ~cListNodeLinks() { unlink(); }

    cListNodeLinks* mPrev = nullptr;
    cListNodeLinks* mNext = nullptr;
    bool mEraseLater = false;
};

} // namespace kstd
