// kcs::cNoPublicInterfaceException: an object that no component offers as an interface.
#pragma once

#include "kov_core/std/cbugexception.h"

namespace kcs {

/// Message "No public interface!"; in an exception chain it travels as a plain bug exception.
class cNoPublicInterfaceException : public kstd::cBugException {
public:
    cNoPublicInterfaceException();
    cNoPublicInterfaceException(const cNoPublicInterfaceException& other);
    /// Copy and swap.
    cNoPublicInterfaceException& operator=(const cNoPublicInterfaceException& other);
    ~cNoPublicInterfaceException() override;

    void swap(cNoPublicInterfaceException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cNoPublicInterfaceException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
};

} // namespace kcs
