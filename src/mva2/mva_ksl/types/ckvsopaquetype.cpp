#include "mva2/mva_ksl/types/ckvsopaquetype.h"

using tObject = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;

cKVSOpaqueType::~cKVSOpaqueType() = default;

void cKVSOpaqueType::applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                             tObject& left, tObject&) {
    throwOperatorNotImplemented(op, *left);
}

void cKVSOpaqueType::applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                            tObject& left, tObject&) {
    throwOperatorNotImplemented(op, *left);
}

void cKVSOpaqueType::applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op, tObject&,
                                            tObject& right) {
    throwOperatorNotImplemented(op, *right);
}

tResult cKVSOpaqueType::createFromOther(ksl::cTypeManager&,
                                        const ksl::cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

tResult cKVSOpaqueType::convertToOther(ksl::cTypeManager&, const ksl::cAbstractObject&,
                                       const ksl::cAbstractType& target) const {
    throwTypeConversionError(*this, target.typeId());
}
