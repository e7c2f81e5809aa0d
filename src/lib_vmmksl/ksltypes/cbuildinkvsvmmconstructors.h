// The built-in constructors of the buffer script types.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

class cMVA2KSL;

/// The common part of both constructors: a constructor function named after its type, 0
/// to 3 arguments. Borrows the type, the binding core and the type manager.
class cBuildInKVSVMMConstructor : public ksl::cAbstractFunction {
public:
    ~cBuildInKVSVMMConstructor() override;

protected:
    cBuildInKVSVMMConstructor(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type,
                              cMVA2KSL& binding, const char* paramDesc);

    ksl::cAbstractType* mpType;
    cMVA2KSL* mpBinding;
    ksl::cTypeManager* mpTypeMgr;
};

/// "cVMMPhysModel(...)": one physical-buffer object gives its copy; a string with a second
/// argument binds to the node that view parameter and element name; otherwise (nothing,
/// an int as uninitialised value, a single string) the node of the declared name in the
/// current script model, else a new empty buffer in a new node of that name ("tmp"
/// without one) added to that model. A first argument of another type raises
/// "Unsupported type of parameter of type %type% for VMMPhysical!".
class cBuildInKVSVMMPhysicalConstructor : public cBuildInKVSVMMConstructor {
public:
    cBuildInKVSVMMPhysicalConstructor(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type,
                                      cMVA2KSL& binding);

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;
};

/// "cVMMLogicalModel(refered, start, size)": one window object gives its copy; three
/// arguments a new window (start and size as their low 32 bits) onto the buffer of a
/// buffer object, in a new node of the declared name ("tmp") added to the current script
/// model; two with a string first the node that view parameter and element name. Anything
/// else raises "Invalid constructor parameters for creating an object of %name%!".
class cBuildInKVSVMMLogicalConstructor : public cBuildInKVSVMMConstructor {
public:
    cBuildInKVSVMMLogicalConstructor(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type,
                                     cMVA2KSL& binding);

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;
};
