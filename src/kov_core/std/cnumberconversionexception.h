// Error offered to callers of the number conversion that want to report a text with
// invalid characters together with the position of the first one.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"

namespace kstd {

/// A run-time error naming the erroneous text and the index of its first invalid character.
/// The conversion functions themselves do not throw it.
class cNumberConversionException : public cRuntimeException {
public:
    /// Message "Number conversion error ..." with the text and the index, in that order.
    cNumberConversionException(const cAsciiString& text, unsigned int index);
    cNumberConversionException(const cNumberConversionException& other) = default;
    cNumberConversionException& operator=(const cNumberConversionException& other);
    ~cNumberConversionException() override;

    /// Exchanges both fields and the base parts.
    void swap(cNumberConversionException& other);

    [[nodiscard]] const cAsciiString& errornousNumber() const noexcept { return mText; }
    [[nodiscard]] unsigned int errornousIndex() const noexcept { return mIndex; }

    [[nodiscard]] cAbstractException* createObject() const override;
    [[nodiscard]] cAsciiString typeName() const override;

private:
    cAsciiString mText;
    unsigned int mIndex;
};

} // namespace kstd
