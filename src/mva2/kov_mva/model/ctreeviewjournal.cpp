// The bounded journal of row changes that tree views read to refresh only what changed.
#include "mva2/kov_mva/model/ctreeviewjournal.h"

#include <new>

void cTreeViewJournal::record(std::uint32_t id, Change change) noexcept {
    try {
        if (mEntries.size() == 2 * cCapacity) {
            // Drop the older half at once: each entry is moved at most once, O(1) amortized.
            mEntries.erase(mEntries.begin(),
                           mEntries.begin() + static_cast<std::ptrdiff_t>(cCapacity));
            mFirst += cCapacity;
            if (mComplete < mFirst)
                mComplete = mFirst;
        }
        mEntries.push_back({id, change});
        ++mNext;
    } catch (const std::bad_alloc&) {
        // A change no reader could learn of: every reader compares the whole tree instead.
        reset();
    }
}

void cTreeViewJournal::reset() noexcept {
    mEntries.clear();
    // The reset takes a number of its own, so even a reader that was up to date is behind.
    ++mNext;
    mFirst = mNext;
    mComplete = mNext;
}

bool cTreeViewJournal::since(std::uint64_t mark, std::vector<cEntry>& out) const {
    if (mark < mComplete || mark > mNext)
        return false;
    const auto from = mEntries.begin() + static_cast<std::ptrdiff_t>(mark - mFirst);
    out.insert(out.end(), from, mEntries.end());
    return true;
}
