// kstd::cTypeMissmatchException: an object of one type where another was expected,
// naming both types.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctypeerrorexception.h"

namespace kstd {

/// A type mismatch. The type field of the base holds the assigned type. No source location.
class cTypeMissmatchException : public cTypeErrorException {
public:
    /// "Type mismatch: Expecting type "<expected>" but got object of type "<assigned>"!".
    cTypeMissmatchException(const cAsciiString& assignedType, const cAsciiString& expectedType);
    cTypeMissmatchException(const cTypeMissmatchException& other);
    /// Copy and swap.
    cTypeMissmatchException& operator=(const cTypeMissmatchException& other);
    ~cTypeMissmatchException() override;

    /// Exchanges the added fields and the base parts.
    void swap(cTypeMissmatchException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cTypeMissmatchException".
    [[nodiscard]] cAsciiString typeName() const override;

    [[nodiscard]] const cAsciiString& assignedType() const noexcept { return mAssignedType; }
    [[nodiscard]] const cAsciiString& expectedType() const noexcept { return mExpectedType; }

private:
    cAsciiString mAssignedType;
    cAsciiString mExpectedType;
};

} // namespace kstd
