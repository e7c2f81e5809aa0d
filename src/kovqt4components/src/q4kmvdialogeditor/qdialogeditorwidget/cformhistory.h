// cFormHistory: the undo and redo steps of the form designer, as whole snapshots of the
// element tree (its binary element records) with the path of the element chosen then.
#pragma once

#include "kov_core/std/tarray.h"

#include <cstddef>
#include <vector>

/// One state of the form: the element records of the root's children and the chosen
/// element as child indices from the root (empty: the root).
struct cFormState {
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    tBytes records;
    std::vector<unsigned int> chosen;
};

/// Owns the states from the last load (or New) on, oldest first, and the position of the
/// current one; remembers which state was saved last. A new state drops those ahead of the
/// current one. Memory: one snapshot per edit, until the next reset. Main thread only.
class cFormHistory {
public:
    /// No states: call reset before the first record.
    cFormHistory() = default;

    /// Only state, the saved one unless saved is false (a load that left elements out).
    void reset(cFormState state, bool saved);
    /// state becomes the current one, ahead of it nothing.
    void record(cFormState state);
    /// The current state now is the saved one.
    void markSaved() noexcept { mSaved = mCurrent; }

    [[nodiscard]] bool canUndo() const noexcept { return mCurrent > 0; }
    [[nodiscard]] bool canRedo() const noexcept { return mCurrent + 1 < mStates.size(); }
    /// Steps back (canUndo must hold) and returns the state to show; valid until the next
    /// reset or record.
    [[nodiscard]] const cFormState& undo();
    /// Steps forward (canRedo must hold) and returns the state to show.
    [[nodiscard]] const cFormState& redo();
    /// Whether the current state is the saved one.
    [[nodiscard]] bool atSaved() const noexcept { return mCurrent == mSaved; }

private:
    static constexpr std::size_t cNone = static_cast<std::size_t>(-1);

    std::vector<cFormState> mStates;
    std::size_t mCurrent = 0;
    std::size_t mSaved = cNone;
};
