// ksl::cAbstractUndefinedHandler: what a scope asks for names it does not hold; the
// script bindings implement it to create objects and functions on demand.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"

namespace ksl {

class cAbstractFunction;
class cAbstractObject;
class cScope;

/// Creates objects and functions for names found nowhere. scope is the scope that asks.
class cAbstractUndefinedHandler {
public:
    cAbstractUndefinedHandler() = default;
    cAbstractUndefinedHandler(const cAbstractUndefinedHandler&) = default;
    cAbstractUndefinedHandler& operator=(const cAbstractUndefinedHandler&) = default;
    virtual ~cAbstractUndefinedHandler();

    /// The object for name, or a null handle; the scope does not add it to its list.
    virtual kstd::tSharedObject<cAbstractObject>
    createObjectOnDemand(const kstd::tConstArrayRef<char>& name, cScope& scope) = 0;
    /// The function for name, or a null handle.
    virtual kstd::tSharedObject<cAbstractFunction>
    createFunctionOnDemand(const kstd::tConstArrayRef<char>& name, cScope& scope) = 0;
};

} // namespace ksl
