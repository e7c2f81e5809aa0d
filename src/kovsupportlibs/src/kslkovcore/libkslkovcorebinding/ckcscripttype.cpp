// The common part of the binding's script types: no operators, no conversions.
#include "ckcscripttype.h"

#include "kov_core/std/casciistring.h"

namespace {
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
} // namespace

cKCScriptType::cKCScriptType(const char* name) {
    setTypeId(ksl::cTypeManager::Custom, kstd::cAsciiString(name));
}

cKCScriptType::~cKCScriptType() = default;

void cKCScriptType::applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op, tHandle& left,
                                            tHandle&) {
    throwOperatorNotImplemented(op, *left);
}

void cKCScriptType::applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op, tHandle& left,
                                           tHandle&) {
    throwOperatorNotImplemented(op, *left);
}

void cKCScriptType::applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op, tHandle&,
                                           tHandle& right) {
    throwOperatorNotImplemented(op, *right);
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKCScriptType::createFromOther(ksl::cTypeManager&, const ksl::cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKCScriptType::convertToOther(ksl::cTypeManager&, const ksl::cAbstractObject&,
                              const ksl::cAbstractType& target) const {
    throwTypeConversionError(*this, target.typeId());
}
