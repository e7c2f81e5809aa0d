// The unsigned integer types: construction by kind and width, value creation and the
// variable data; widths, operators, conversions and flat forms are in cBITIntegerType.
#include "kov_sl/types/cbituint.h"

#include "kov_sl/types/cbuildinintegerconstructor.h"

namespace ksl {

cBITUInt64::cBITUInt64(cTypeManager&) : cBITIntegerType(cIntegerArithmetic::Kind::Unsigned) {}

cBITUInt64::cBITUInt64(cTypeManager&, std::int64_t width)
    : cBITIntegerType(cIntegerArithmetic::Kind::Unsigned, static_cast<std::uint64_t>(width)) {}

cBITUInt64::~cBITUInt64() = default;

cAbstractObject* cBITUInt64::createUInt(cTypeManager& typeMgr, std::uint64_t value) const {
    return createFitted(typeMgr, static_cast<std::int64_t>(value));
}

kstd::tAutoPtr<cAbstractFunction> cBITUInt64::userConstructor(cTypeManager& typeMgr,
                                                              cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInUIntConstructor(scope, typeMgr, *this));
}

void cBITUInt64::setConstValue(cAbstractObject& object, std::uint64_t value) {
    cAbstractObject::tVarData data;
    data.setUInteger(value);
    object.setVarData(data);
}

} // namespace ksl
