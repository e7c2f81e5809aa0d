// cBuildInKVSTVConstructor: the constructor function "cZUVudeView(...)" of the tree-view
// script type.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

class cMVA2KSL;

/// 0 to 2 arguments. One tree-view object gives a second object on its node; none binds to
/// the node of the declared name in the current script model, else makes a new node of that
/// name ("tmp" without one) and adds it there; a string with a second argument binds to the
/// node that view parameter and element name. Anything else raises "Invalid constructor
/// parameters for creating an object of cZUVudeView!". Borrows the type, the binding core
/// and the type manager.
class cBuildInKVSTVConstructor : public ksl::cAbstractFunction {
public:
    cBuildInKVSTVConstructor(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type,
                             cMVA2KSL& binding);
    ~cBuildInKVSTVConstructor() override;

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;

private:
    ksl::cAbstractType* mpType;
    cMVA2KSL* mpBinding;
    ksl::cTypeManager* mpTypeMgr;
};
