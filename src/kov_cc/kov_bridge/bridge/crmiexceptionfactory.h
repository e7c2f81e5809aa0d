// cRMIExceptionFactory: rebuilds the exception classes that a peer's answer may carry.
#pragma once

#include "kov_core/std/cabstractexceptionfactory.h"

/// Knows "cRuntimeException", "cOSErrorException", "cUnconnectedSignalException",
/// "cRMIException", "cBugException" and "cOutOfBoundsException"; any other name throws
/// kstd::cRuntimeException "RMI: Unsupported exception type (<name>)!". Stateless.
class cRMIExceptionFactory : public kstd::cAbstractExceptionFactory {
public:
    [[nodiscard]] kstd::tAutoPtr<kstd::cAbstractException>
    create(const kstd::cAsciiString& typeName) const override;
};
