// cHexEditHistory: the undo and redo steps of a hex view's typed edits. A step keeps the bytes
// of one cell before and after the edit, never a copy of the buffer: a 64 MiB buffer costs
// what its edits cost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

class cAbstractVM;

/// The bytes of a cell (at most cMaxBytes) and whether each is mapped.
struct cHexCellBytes {
    static constexpr std::uint32_t cMaxBytes = 4;
    std::uint32_t address = 0;
    std::uint32_t count = 0;
    std::array<char, cMaxBytes> bytes{};
    /// Bit i: byte i is mapped.
    std::uint32_t mapped = 0;

    /// The count (at most cMaxBytes) bytes of buffer from address.
    [[nodiscard]] static cHexCellBytes of(cAbstractVM& buffer, std::uint32_t address,
                                          std::uint32_t count);
    /// Writes (or unmaps) the bytes into buffer.
    void writeTo(cAbstractVM& buffer) const;
    friend bool operator==(const cHexCellBytes&, const cHexCellBytes&) = default;
};

/// The steps in edit order, the undone ones after the done ones; at most cMaxSteps (the
/// oldest go first). A new step drops the undone ones. Undo and redo act only while the
/// buffer still holds what the step left (else the history was overtaken by a change from
/// elsewhere, and is cleared). Constant cost per step. Main thread only.
class cHexEditHistory {
public:
    static constexpr std::size_t cMaxSteps = 1u << 16;

    /// Records an edit of one cell; nothing when before equals after. An edit that starts
    /// where the last step left its cell (the next digit typed there) extends that step.
    void record(const cHexCellBytes& before, const cHexCellBytes& after);
    /// Puts the last done step's bytes back into buffer; false (nothing done) when there is
    /// none or the buffer no longer holds its result. address gets the step's cell.
    bool undo(cAbstractVM& buffer, std::uint32_t& address);
    /// Does the last undone step again, under the same conditions.
    bool redo(cAbstractVM& buffer, std::uint32_t& address);
    void clear() noexcept;
    /// Notes that the buffer now equals its file: the next edit starts a step of its own, and
    /// isClean() tells when undo or redo has brought the buffer back here.
    void markClean() noexcept;
    [[nodiscard]] bool isClean() const noexcept { return mClean == mDone; }

    [[nodiscard]] std::size_t doneSteps() const noexcept { return mDone; }
    [[nodiscard]] std::size_t undoneSteps() const noexcept { return mSteps.size() - mDone; }

private:
    struct cStep {
        cHexCellBytes before;
        cHexCellBytes after;
    };
    static constexpr std::size_t cNoClean = static_cast<std::size_t>(-1);
    std::deque<cStep> mSteps;
    std::size_t mDone = 0;
    /// The done steps at which the buffer equaled its file; cNoClean for none kept.
    std::size_t mClean = cNoClean;
    /// Whether the last step is closed to the next digit (markClean came after it).
    bool mLastClosed = false;
};
