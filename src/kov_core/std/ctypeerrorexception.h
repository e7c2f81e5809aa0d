// kstd::cTypeErrorException: an object of a type that cannot be handled while
// deserializing, naming the type.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"

namespace kstd {

/// A type error carrying the type's name. No source location.
class cTypeErrorException : public cBugException {
public:
    /// "Type error while deserializing of <type>!".
    explicit cTypeErrorException(const cAsciiString& type);
    cTypeErrorException(const cTypeErrorException& other);
    /// Copy and swap.
    cTypeErrorException& operator=(const cTypeErrorException& other);
    ~cTypeErrorException() override;

    /// Exchanges the added field and the base parts.
    void swap(cTypeErrorException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cTypeErrorException".
    [[nodiscard]] cAsciiString typeName() const override;

    [[nodiscard]] const cAsciiString& type() const noexcept { return mTypeName; }

private:
    cAsciiString mTypeName;
};

} // namespace kstd
