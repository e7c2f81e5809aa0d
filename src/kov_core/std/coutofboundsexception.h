// kstd::cOutOfBoundsException: a range given by position and count that leaves the
// container, naming the container and the operation.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"

namespace kstd {

/// A bounds error with the container's class name and the operation; a null name leaves
/// its field empty.
class cOutOfBoundsException : public cBugException {
public:
    /// Source "unknown", line 0. The message names container and operation when both are
    /// given, the container alone when only it is given, else neither.
    cOutOfBoundsException(const char* container = nullptr, const char* operation = nullptr);
    cOutOfBoundsException(const cOutOfBoundsException& other);
    /// Copy and swap.
    cOutOfBoundsException& operator=(const cOutOfBoundsException& other);
    ~cOutOfBoundsException() override;

    /// Exchanges the added fields and the base parts.
    void swap(cOutOfBoundsException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cOutOfBoundsException".
    [[nodiscard]] cAsciiString typeName() const override;

    [[nodiscard]] cAsciiString container() const { return mContainer; }
    [[nodiscard]] cAsciiString operation() const { return mOperation; }

private:
    cAsciiString mContainer;
    cAsciiString mOperation;
};

} // namespace kstd
