// kstd::cOutOfRangeException: an index, value, size or end value outside [min, max], with
// the values, the container and the operation.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cstdexceptions.h"

#include <cstdint>
#include <string>

namespace kstd {

/// A range error. The out-of-range type selects the message; the message is filled with
/// container, operation, minimum, maximum and value, in this order.
class cOutOfRangeException : public cBugException {
public:
    /// Source "unknown", line 0; a null container or operation is stored as "unknown".
    cOutOfRangeException(const char* container, const char* operation,
                         cSTDExceptions::OutOfRangeType type, std::int64_t value, std::int64_t min,
                         std::int64_t max);
    cOutOfRangeException(const cOutOfRangeException& other);
    /// Takes the fields; a message still to be built stays so. Throws std::bad_alloc only
    /// (the message record is allocated), leaving other without its history.
    cOutOfRangeException(cOutOfRangeException&& other);
    /// Copy and swap.
    cOutOfRangeException& operator=(const cOutOfRangeException& other);
    /// Move and swap.
    cOutOfRangeException& operator=(cOutOfRangeException&& other);
    ~cOutOfRangeException() override;

    /// Exchanges the added fields and the base parts.
    void swap(cOutOfRangeException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cOutOfRangeException".
    [[nodiscard]] cAsciiString typeName() const override;

    [[nodiscard]] cSTDExceptions::OutOfRangeType outOfRangeType() const noexcept {
        return mRangeType;
    }
    [[nodiscard]] std::int64_t errornousValue() const noexcept { return mValue; }
    [[nodiscard]] std::int64_t minValue() const noexcept { return mMin; }
    [[nodiscard]] std::int64_t maxValue() const noexcept { return mMax; }
    [[nodiscard]] cAsciiString container() const { return mContainer.c_str(); }
    [[nodiscard]] cAsciiString operation() const { return mOperation.c_str(); }

protected:
    /// The message of the range type with the values.
    void fillMessage(kucs::cLIMessage& message) const override;

private:
    cSTDExceptions::OutOfRangeType mRangeType;
    std::int64_t mValue;
    std::int64_t mMin;
    std::int64_t mMax;
    // Plain strings: the short names of the common range errors take no allocation.
    std::string mContainer;
    std::string mOperation;
};

} // namespace kstd
