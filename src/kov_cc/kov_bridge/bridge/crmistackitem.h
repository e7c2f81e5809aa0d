// cRMIStackItem: one transaction answer received while a transaction waits, kept in the
// protocol's answer list until its transaction takes it.
#pragma once

#include "kov_core/std/tarray.h"

/// Owns a copy of the answer's whole payload (from its packet type on). Copyable.
class cRMIStackItem {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Copies data.
    cRMIStackItem(unsigned int transactionId, const tByteArray& data)
        : mTransactionId(transactionId), mData(data) {}

    [[nodiscard]] unsigned int transactionId() const noexcept { return mTransactionId; }
    /// The payload; the taker swaps it out.
    [[nodiscard]] tByteArray& data() noexcept { return mData; }

    /// True when other exists and carries the same transaction id.
    [[nodiscard]] bool operator==(const cRMIStackItem* other) const noexcept {
        return other != nullptr && other->mTransactionId == mTransactionId;
    }

private:
    unsigned int mTransactionId;
    tByteArray mData;
};
