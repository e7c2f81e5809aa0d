// cRMIExceptionFactory: rebuilds the exception classes that a peer's answer may carry.
#pragma once

#include "kov_core/std/cabstractexceptionfactory.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

/// Knows "cRuntimeException", "cOSErrorException", "cUnconnectedSignalException",
/// "cRMIException", "cBugException" and "cOutOfBoundsException"; any other name throws
/// kstd::cRuntimeException "RMI: Unsupported exception type (<name>)!". Stateless.
class cRMIExceptionFactory : public kstd::cAbstractExceptionFactory {
public:
    /// Whether create knows typeName.
    [[nodiscard]] static bool knows(const kstd::cAsciiString& typeName);
    [[nodiscard]] kstd::tAutoPtr<kstd::cAbstractException>
    create(const kstd::cAsciiString& typeName) const override;
};
