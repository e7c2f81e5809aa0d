// cTreeViewJournal: the latest row changes of one tree-table value, numbered in order, so that
// a view can refresh the rows changed since it last looked instead of comparing every row.
// Tuned for many small changes between two looks (one cell, one appended row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A bounded record of row changes: each entry names the row a change was made on (by id) and
/// what it did. Readers keep the mark of the last change they saw and ask for the later ones.
/// Holds at least the last cCapacity changes and at most twice as many: older ones are
/// dropped. Invariant: every change numbered from mComplete up to mNext - 1 is held. A reader
/// whose changes were dropped or reset gets no answer and compares the whole tree instead.
/// Main work queue only.
class cTreeViewJournal {
public:
    /// What a change did to its row.
    enum class Change : std::uint8_t {
        Cells,       ///< a cell added or set, or the row's changed() called
        Appended,    ///< a child row added at the end
        Restructured ///< child rows removed or cleared: later children moved
    };
    /// One change: the id of the row it was made on and what it did.
    struct cEntry {
        std::uint32_t id;
        Change change;
    };
    /// Changes held at least before the oldest ones are dropped.
    static constexpr std::size_t cCapacity = 1024;

    /// The mark after the last recorded change (never 0; a reader that saw nothing keeps 0).
    [[nodiscard]] std::uint64_t mark() const noexcept { return mNext; }
    /// Records a change of the row id. Amortized O(1); storage grows with use up to twice
    /// cCapacity entries. Without memory the journal resets instead, so it never misleads.
    void record(std::uint32_t id, Change change) noexcept;
    /// Forgets every change: no reader of an earlier mark gets an answer.
    void reset() noexcept;
    /// Appends the changes after mark to out, oldest first, repeats included, and returns
    /// true; returns false and leaves out alone when the journal no longer holds all of them
    /// (mark 0, dropped, reset since) or mark is none of its marks. Cost O(changes after mark).
    bool since(std::uint64_t mark, std::vector<cEntry>& out) const;

private:
    /// The held changes, mFirst first.
    std::vector<cEntry> mEntries;
    /// The number of mEntries[0].
    std::uint64_t mFirst = 1;
    /// The number the next change takes.
    std::uint64_t mNext = 1;
    /// The oldest number from which on every change is held.
    std::uint64_t mComplete = 1;
};
