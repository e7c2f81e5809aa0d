// kstd::cTextParseException: a text that cannot be parsed, with the file, the name of the
// text format and the row and column of the fault.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"

namespace kstd {

/// A parse error carrying the given message and where it happened. No source location.
class cTextParseException : public cRuntimeException {
public:
    cTextParseException(const kucs::cLIMessage& message, const cAsciiString& format,
                        const kucs::cString& fileName, unsigned int row, unsigned int column);
    /// The same without a file name.
    cTextParseException(const kucs::cLIMessage& message, const cAsciiString& format,
                        unsigned int row, unsigned int column);
    /// The same taking the message over (message is left empty).
    cTextParseException(kucs::cLIMessage&& message, const cAsciiString& format,
                        const kucs::cString& fileName, unsigned int row, unsigned int column);
    cTextParseException(const cTextParseException& other);
    /// Takes the fields. Throws std::bad_alloc only, leaving other without history.
    cTextParseException(cTextParseException&& other);
    /// Copy and swap.
    cTextParseException& operator=(const cTextParseException& other);
    /// Move and swap.
    cTextParseException& operator=(cTextParseException&& other);
    ~cTextParseException() override;

    /// Exchanges the added fields and the base parts.
    void swap(cTextParseException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cTextParseException".
    [[nodiscard]] cAsciiString typeName() const override;

    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }
    /// Name of the text format being parsed.
    [[nodiscard]] const cAsciiString& format() const noexcept { return mFormat; }
    [[nodiscard]] unsigned int row() const noexcept { return mRow; }
    [[nodiscard]] unsigned int column() const noexcept { return mColumn; }

private:
    kucs::cString mFileName;
    cAsciiString mFormat;
    unsigned int mRow;
    unsigned int mColumn;
};

} // namespace kstd
