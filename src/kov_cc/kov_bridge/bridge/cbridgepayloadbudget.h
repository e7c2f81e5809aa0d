// cBridgePayloadBudget: the memory that the frames being received on all connections of one
// bridge server may take together.
#pragma once

#include <cstddef>

/// Plain counter against a limit, shared by the server and its protocols (each takes and
/// gives back its own share). Single-threaded on the main work queue.
class cBridgePayloadBudget {
public:
    explicit cBridgePayloadBudget(std::size_t limit) noexcept : mLimit(limit) {}

    /// Takes n bytes when they fit under the limit.
    [[nodiscard]] bool take(std::size_t n) noexcept {
        if (mHeld > mLimit || n > mLimit - mHeld)
            return false;
        mHeld += n;
        return true;
    }
    void give(std::size_t n) noexcept { mHeld -= n < mHeld ? n : mHeld; }
    /// A lower limit refuses new shares until enough are given back.
    void setLimit(std::size_t limit) noexcept { mLimit = limit; }
    [[nodiscard]] std::size_t held() const noexcept { return mHeld; }
    [[nodiscard]] std::size_t limit() const noexcept { return mLimit; }

private:
    std::size_t mLimit;
    std::size_t mHeld = 0;
};
