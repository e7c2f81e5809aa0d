// cRMIExceptionFactory: the exception classes a bridge answer may carry, by type name.
#include "kov_cc/kov_bridge/bridge/crmiexceptionfactory.h"

#include "kov_cc/kov_bridge/bridge/cbridgeprotocolexceptions.h"
#include "kov_core/kcs/crmiexception.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/coutofboundsexception.h"
#include "kov_core/std/cruntimeexception.h"

namespace {

using tMaker = kstd::cAbstractException* (*)();

struct cKnownType {
    const char* name;
    tMaker make;
};

/// In the order the names are tested.
const cKnownType cKnownTypes[] = {
    {"cRuntimeException",
     []() -> kstd::cAbstractException* { return new kstd::cRuntimeException; }},
    {"cOSErrorException",
     []() -> kstd::cAbstractException* { return new kstd::cOSErrorException; }},
    {"cUnconnectedSignalException",
     []() -> kstd::cAbstractException* { return new krmi::cUnconnectedSignalException; }},
    {"cRMIException", []() -> kstd::cAbstractException* { return new kcs::cRMIException; }},
    {"cBugException", []() -> kstd::cAbstractException* { return new kstd::cBugException; }},
    {"cOutOfBoundsException",
     []() -> kstd::cAbstractException* {
         return new kstd::cOutOfBoundsException(nullptr, nullptr);
     }},
};

const cKnownType* find(const kstd::cAsciiString& typeName) {
    for (const cKnownType& known : cKnownTypes) {
        if (typeName == known.name)
            return &known;
    }
    return nullptr;
}

} // namespace

bool cRMIExceptionFactory::knows(const kstd::cAsciiString& typeName) {
    return find(typeName) != nullptr;
}

kstd::tAutoPtr<kstd::cAbstractException>
cRMIExceptionFactory::create(const kstd::cAsciiString& typeName) const {
    const cKnownType* known = find(typeName);
    if (known == nullptr)
        cBridgeProtocolExceptions::throwUnsupportedExceptionType(typeName);
    return kstd::tAutoPtr<kstd::cAbstractException>(known->make());
}
