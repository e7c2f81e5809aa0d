// kstd::cAbstractTokenSpec: the type-independent part of a tokenizer special (separator or
// key): its kind and how often tokenizers met it, which callers read as statistics.
#pragma once

#include <cstdint>

namespace kstd {

/// Kind and hint count of one tokenizer special. Owns nothing; the optional external
/// counter is borrowed and must outlive the special (or be reset with leaveCount(nullptr)).
class cAbstractTokenSpec {
public:
    enum Type : std::int32_t { Separator = 0, Key = 1 };

    /// Hint count 0, no external counter.
    explicit cAbstractTokenSpec(Type type) noexcept : mType(type) {}
    cAbstractTokenSpec(const cAbstractTokenSpec&) = default;
    cAbstractTokenSpec& operator=(const cAbstractTokenSpec&) = default;
    virtual ~cAbstractTokenSpec();

    [[nodiscard]] Type type() const noexcept { return mType; }
    /// How often the special was met.
    [[nodiscard]] unsigned int numHints() const noexcept { return miHints; }
    /// Sets the hint count (the external counter is not touched).
    void setHints(unsigned int hints) noexcept { miHints = hints; }
    /// Counts every later hint into *counter as well; null stops that.
    void leaveCount(unsigned int* counter) noexcept { mpExternalCount = counter; }
    /// Adds 1 to the hint count and to the external counter, when one is set.
    void hint() noexcept {
        ++miHints;
        if (mpExternalCount != nullptr)
            ++*mpExternalCount;
    }

private:
    Type mType;
    unsigned int miHints = 0;
    unsigned int* mpExternalCount = nullptr;
};

} // namespace kstd
