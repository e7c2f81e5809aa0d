// Relinking of list nodes, shared by every tList instance: all steps are constant time
// and rewrite pointers only.
#include "kov_core/std/clistnodelinks.h"

#include <utility>

namespace kstd {

void cListNodeLinks::linkBefore(cListNodeLinks& pos) noexcept {
    mPrev = pos.mPrev;
    mNext = &pos;
    pos.mPrev->mNext = this;
    pos.mPrev = this;
}

void cListNodeLinks::unlink() noexcept {
    if (mPrev)
        mPrev->mNext = mNext;
    if (mNext)
        mNext->mPrev = mPrev;
    mPrev = nullptr;
    mNext = nullptr;
}

void cListNodeLinks::linkSentinels(cListNodeLinks& head, cListNodeLinks& tail) noexcept {
    head.mPrev = nullptr;
    head.mNext = &tail;
    tail.mPrev = &head;
    tail.mNext = nullptr;
}

void cListNodeLinks::splice(cListNodeLinks& pos, cListNodeLinks& head,
                            cListNodeLinks& tail) noexcept {
    if (head.mNext == &tail)
        return;
    cListNodeLinks* const first = head.mNext;
    cListNodeLinks* const last = tail.mPrev;
    first->mPrev = pos.mPrev;
    pos.mPrev->mNext = first;
    last->mNext = &pos;
    pos.mPrev = last;
    linkSentinels(head, tail);
}

void cListNodeLinks::exchange(cListNodeLinks& a, cListNodeLinks& b) noexcept {
    if (&a == &b)
        return;
    if (a.mNext == &b) {
        cListNodeLinks& after = *b.mNext;
        a.unlink();
        a.linkBefore(after);
    } else if (b.mNext == &a) {
        cListNodeLinks& after = *a.mNext;
        b.unlink();
        b.linkBefore(after);
    } else {
        cListNodeLinks& afterB = *b.mNext;
        b.unlink();
        b.linkBefore(a);
        a.unlink();
        a.linkBefore(afterB);
    }
    std::swap(a.mEraseLater, b.mEraseLater);
}

} // namespace kstd
