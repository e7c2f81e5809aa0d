// The void type and its constructor function: every value, operation and construction is
// refused.
#include "kov_sl/types/cbitvoid.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

cBITVoid::cBITVoid() { setTypeId(cTypeManager::Void); }

cBITVoid::cBITVoid(cTypeManager&) : cBITVoid() {}

cBITVoid::~cBITVoid() = default;

bool cBITVoid::isComplexType() const { return false; }

void cBITVoid::applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                       kstd::tSharedObject<cAbstractObject>&,
                                       kstd::tSharedObject<cAbstractObject>&) {
    throwInvalidOperator(op);
}

void cBITVoid::applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                      kstd::tSharedObject<cAbstractObject>& left,
                                      kstd::tSharedObject<cAbstractObject>& right) {
    cKSLExceptions::throwREVoidArithmetic(op, left.get(), right.get());
}

void cBITVoid::applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                      kstd::tSharedObject<cAbstractObject>&,
                                      kstd::tSharedObject<cAbstractObject>&) {
    throwInvalidOperator(op);
}

cAbstractObject* cBITVoid::createObject(cTypeManager&, cScope&,
                                        const kstd::tConstArrayRef<char>& name) {
    cKSLExceptions::throwREUnableToCreateVoidObject(name);
}

void cBITVoid::flatSerialize(const cAbstractObject&, ksa::cAbstractSerializer&, int) const {}

void cBITVoid::flatDeserialize(cAbstractObject&, ksa::cAbstractDeserializer&, int) {}

kstd::tAutoPtr<cAbstractFunction> cBITVoid::userConstructor(cTypeManager& typeMgr, cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInVoidConstructor(scope, typeMgr, *this));
}

bool cBITVoid::isTrue(const cAbstractObject&) { return false; }

void cBITVoid::setConstValue(cAbstractObject&, const piVoid&) {}

void cBITVoid::setConstValue(cAbstractObject&, int) {}

cBuildInVoidConstructor::cBuildInVoidConstructor(cScope& scope, cTypeManager& typeMgr,
                                                 const cBITVoid& type)
    : cAbstractFunction(scope, typeMgr, "void", "", 0, 0), mType(type) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject>
cBuildInVoidConstructor::exec(cScope&, const kstd::tSharedObject<cAbstractObject>&, unsigned int,
                              cExpressionCompiler::cCalcStack&) {
    cKSLExceptions::throwREUnableToCreateVoidObject(kstd::tConstArrayRef<char>());
}

} // namespace ksl
