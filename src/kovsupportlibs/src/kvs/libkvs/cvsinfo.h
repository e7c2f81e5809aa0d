// cVSInfo: the counters a history calculation gathers about its items, with their record.
#pragma once

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Seven unsigned 32-bit counters, all zero when made. Only a history makes one (the
/// constructor is private); copies carry all seven. "New" means the item's new flag is set.
class cVSInfo {
public:
    cVSInfo(const cVSInfo& other) = default;
    cVSInfo& operator=(const cVSInfo& other) = default;

    /// "NNB": new B items (bugs detected).
    [[nodiscard]] unsigned int newBugs() const noexcept { return mNewBugs; }
    /// "NNF": new F items.
    [[nodiscard]] unsigned int newFeatures() const noexcept { return mNewFeatures; }
    /// "NCB": new S items (bugs closed).
    [[nodiscard]] unsigned int newBugFixes() const noexcept { return mNewBugFixes; }
    /// "NNC": new items of any type.
    [[nodiscard]] unsigned int newItems() const noexcept { return mNewItems; }
    /// "NC": all items.
    [[nodiscard]] unsigned int items() const noexcept { return mItems; }
    /// "NF": all F items.
    [[nodiscard]] unsigned int features() const noexcept { return mFeatures; }
    /// "NOB": B items that are not closed.
    [[nodiscard]] unsigned int openBugs() const noexcept { return mOpenBugs; }

    /// Writes each counter as its label followed by an unsigned 32-bit value, in the order
    /// above.
    void store(ksa::cAbstractSerializer& s) const;
    /// Reads the seven counters by their labels; deserializer failures pass through and
    /// leave the counters unchanged.
    void load(ksa::cAbstractDeserializer& d);

private:
    friend class cVSHistory;

    cVSInfo() = default;
    /// All counters back to zero.
    void reset() noexcept { *this = cVSInfo(); }

    unsigned int mNewBugs = 0;
    unsigned int mNewFeatures = 0;
    unsigned int mNewBugFixes = 0;
    unsigned int mNewItems = 0;
    unsigned int mItems = 0;
    unsigned int mFeatures = 0;
    unsigned int mOpenBugs = 0;
};
