// kstd::tValueGuard: puts a variable back to its value at construction unless the guard is
// committed; makes multi-step edits all-or-nothing for a position or a state flag.
#pragma once

#include <type_traits>
#include <utility>

namespace kstd {

/// Guard on a variable it does not own; the variable must outlive the guard. Remembers the
/// value at construction; commit() keeps the current value; the destructor restores the
/// remembered value unless the guard was committed. T's copy and move must not throw.
template <class T> class tValueGuard {
    static_assert(std::is_nothrow_copy_constructible_v<T> && std::is_nothrow_move_assignable_v<T>,
                  "tValueGuard restores in its destructor; guard a value whose copy and "
                  "assignment cannot throw");

public:
    explicit tValueGuard(T& variable) noexcept : mVariable(variable), mSaved(variable) {}
    tValueGuard(const tValueGuard&) = delete;
    tValueGuard& operator=(const tValueGuard&) = delete;
    ~tValueGuard() {
        if (!mCommitted)
            mVariable = std::move(mSaved);
    }

    /// Keeps the current value when the guard goes.
    void commit() noexcept { mCommitted = true; }
    /// The value remembered at construction.
    [[nodiscard]] const T& saved() const noexcept { return mSaved; }

private:
    T& mVariable;
    T mSaved;
    bool mCommitted = false;
};

} // namespace kstd
