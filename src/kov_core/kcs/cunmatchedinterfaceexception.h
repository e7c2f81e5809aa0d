// kcs::cUnmatchedInterfaceException: an interface dependency without a match.
#pragma once

#include "kov_core/std/cruntimeexception.h"

namespace kcs {

/// Message "Unmatched interface!"; in an exception chain it travels as a plain runtime exception.
class cUnmatchedInterfaceException : public kstd::cRuntimeException {
public:
    cUnmatchedInterfaceException();
    cUnmatchedInterfaceException(const cUnmatchedInterfaceException& other);
    /// Copy and swap.
    cUnmatchedInterfaceException& operator=(const cUnmatchedInterfaceException& other);
    ~cUnmatchedInterfaceException() override;

    void swap(cUnmatchedInterfaceException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cUnmatchedInterfaceException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
};

} // namespace kcs
