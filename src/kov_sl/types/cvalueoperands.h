// Helpers shared by the operator operations of the elementary value types (bool, the
// integer kinds, double, enum): handle checks and the ways a result is handed back.
#pragma once

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl::valueops {

using tHandle = kstd::tSharedObject<cAbstractObject>;

/// The operand of a prefix operator: set and of the type id of the operation's type.
inline cAbstractObject& prefixOperand(const tHandle& right, cTypeManager::Type typeId) {
    cAbstractObject* const pRValue = right.get();
    KSTD_ASSERT(pRValue != 0, "kov_sl/types/cvalueoperands");
    KSTD_ASSERT(pRValue->type().typeId() == typeId, "kov_sl/types/cvalueoperands");
    return *pRValue;
}

/// The operand of a postfix operator: set and of the type id of the operation's type.
inline cAbstractObject& postfixOperand(const tHandle& left, cTypeManager::Type typeId) {
    cAbstractObject* const pLValue = left.get();
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cvalueoperands");
    KSTD_ASSERT(pLValue->type().typeId() == typeId, "kov_sl/types/cvalueoperands");
    return *pLValue;
}

/// Both operands of a binary operator are set.
inline void checkBinary(const tHandle& left, const tHandle& right) {
    const cAbstractObject* const pRValue = right.get();
    const cAbstractObject* const pLValue = left.get();
    KSTD_ASSERT(pRValue != 0, "kov_sl/types/cvalueoperands");
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cvalueoperands");
}

/// result becomes a temporary copy of source whose variable data is data.
inline void setTmpResult(tHandle& result, const cAbstractObject& source,
                         const cAbstractObject::tVarData& data) {
    tHandle tmp(source.createTmpCopy());
    tmp->setVarData(data);
    result = tmp;
}

} // namespace ksl::valueops
