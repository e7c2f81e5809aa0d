// Struct values: a private type copy per value, member-wise copies, and the payload
// accessors that a struct refuses.
#include "kov_sl/objects/cstructobject.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/statements/cstructinitializationstatement.h"
#include "kov_sl/types/cstructtype.h"

namespace ksl {

cStructObject::cStructObject(cTypeManager& typeMgr, cScope& scope,
                             const kstd::tConstArrayRef<char>& typeName)
    : cAbstractObject(typeMgr) {
    const cStructType& declared = scope.findStructType(typeName, cScope::SearchAll);
    mpStructType = std::make_unique<cStructType>(declared);
    mpStructType->scope().clearObjects();
    mpInitialization = std::make_unique<cStructInitializationStatement>(typeMgr, *mpStructType);
}

cStructObject::cStructObject(const cStructObject& other)
    : cAbstractObject(other), mpStructType(std::make_unique<cStructType>(*other.mpStructType)) {
    mpStructType->scope().clearObjects();
    mpInitialization = std::make_unique<cStructInitializationStatement>(typeMgr(), *mpStructType);
}

cStructObject::~cStructObject() = default;

cAbstractObject* cStructObject::createCopy() const {
    std::unique_ptr<cStructObject> copy(new cStructObject(*this));
    KSTD_ASSERT(copy->type().isStructType() != 0, "kov_sl/objects/cstructobject");
    // The copy's members are copies of ours; creating them again would overwrite them.
    copy->mpStructType->declarationSequence().clear();
    copy->mpInitialization->skipAlways();
    mpStructType->scope().copyTo(copy->mpStructType->scope());
    copy->mpStructType->scope().reparent(mpStructType->scope().parentScope());
    return copy.release();
}

cAbstractObject* cStructObject::createTmpCopy() const { return createCopy(); }

void cStructObject::setVarData(const tVarData&) {
    cKSLExceptions::throwIEArrayNotContainsAValue(kstd::cAsciiString(name()));
}

cAbstractObject::tVarData& cStructObject::varData() {
    cKSLExceptions::throwIEArrayNotContainsAValue(kstd::cAsciiString(name()));
}

const cAbstractObject::tVarData& cStructObject::varData() const {
    cKSLExceptions::throwIEArrayNotContainsAValue(kstd::cAsciiString(name()));
}

cAbstractType& cStructObject::type() { return *mpStructType; }

const cAbstractType& cStructObject::type() const { return *mpStructType; }

bool cStructObject::isTrue() const { return false; }

void cStructObject::setStatic(bool isStatic) {
    mpInitialization->setStatic(isStatic);
    cAbstractObject::setStatic(isStatic);
}

kstd::cAsciiString cStructObject::toString() const { return "struct"; }

const cScope& cStructObject::constScope() const { return mpStructType->scope(); }

cStatementBase& cStructObject::declarationSequence() { return *mpInitialization; }

} // namespace ksl
