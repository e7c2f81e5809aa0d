// tModelEntries: the entries a model menu keeps for the sub-models of one model, in the
// order they were made, found by their model in constant time.
#pragma once

#include <cassert>
#include <list>
#include <memory>
#include <unordered_map>

namespace kmva {
class cDMDataModel;
}

/// Owns its entries (E has model()), at most one per model. Removing one entry costs O(1)
/// (a hash lookup), so following n registrations and removals costs O(n). An entry is taken
/// out of the list before it is deleted: its destruction may reach the list again.
template <class E> class tModelEntries {
public:
    tModelEntries() = default;
    tModelEntries(const tModelEntries&) = delete;
    tModelEntries& operator=(const tModelEntries&) = delete;
    ~tModelEntries() { clear(); }

    [[nodiscard]] bool empty() const noexcept { return mEntries.empty(); }
    [[nodiscard]] bool contains(const kmva::cDMDataModel& model) const {
        return mIndex.find(&model) != mIndex.end();
    }
    /// Appends entry; its model must have no entry yet.
    void append(std::unique_ptr<E> entry) {
        const kmva::cDMDataModel* const model = &entry->model();
        assert(!contains(*model) && "One entry per model!");
        mEntries.push_back(std::move(entry));
        mIndex.emplace(model, std::prev(mEntries.end()));
    }
    /// Deletes the entry of model; nothing when it has none.
    void remove(const kmva::cDMDataModel& model) {
        const auto found = mIndex.find(&model);
        if (found == mIndex.end())
            return;
        const auto at = found->second;
        mIndex.erase(found);
        std::unique_ptr<E> entry = std::move(*at);
        mEntries.erase(at);
        entry.reset();
    }
    /// Deletes every entry, the last made first.
    void clear() noexcept {
        mIndex.clear();
        while (!mEntries.empty()) {
            std::unique_ptr<E> entry = std::move(mEntries.back());
            mEntries.pop_back();
            entry.reset();
        }
    }

private:
    using tList = std::list<std::unique_ptr<E>>;
    tList mEntries;
    std::unordered_map<const kmva::cDMDataModel*, typename tList::iterator> mIndex;
};
