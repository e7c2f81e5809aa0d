// kstd::cAbstractExceptionFactory: creates empty exceptions by type name, so that a chain
// read from a stream can be rebuilt element by element.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"

namespace kstd {

class cAsciiString;

/// Creates default-constructed exceptions of the classes it knows. Stateless; the component
/// bridge supplies the implementation that knows the classes exchanged over its connections.
class cAbstractExceptionFactory {
public:
    cAbstractExceptionFactory() = default;
    cAbstractExceptionFactory(const cAbstractExceptionFactory&) = default;
    cAbstractExceptionFactory& operator=(const cAbstractExceptionFactory&) = default;
    virtual ~cAbstractExceptionFactory();

    /// A new, default-constructed exception of the class named typeName (never null); a
    /// name the implementation does not know throws.
    [[nodiscard]] virtual tAutoPtr<cAbstractException>
    create(const cAsciiString& typeName) const = 0;
};

} // namespace kstd
