// The signed integer types: construction by kind and width, value creation and the
// variable data; widths, operators, conversions and flat forms are in cBITIntegerType.
#include "kov_sl/types/cbitint.h"

#include "kov_sl/types/cbuildinintegerconstructor.h"

namespace ksl {

cBITInt64::cBITInt64(cTypeManager&) : cBITIntegerType(cIntegerArithmetic::Kind::Signed) {}

cBITInt64::cBITInt64(cTypeManager&, std::int64_t width)
    : cBITIntegerType(cIntegerArithmetic::Kind::Signed, static_cast<std::uint64_t>(width)) {}

cBITInt64::~cBITInt64() = default;

cAbstractObject* cBITInt64::createInt(cTypeManager& typeMgr, std::int64_t value) const {
    return createFitted(typeMgr, static_cast<std::int64_t>(value));
}

kstd::tAutoPtr<cAbstractFunction> cBITInt64::userConstructor(cTypeManager& typeMgr,
                                                             cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInIntConstructor(scope, typeMgr, *this));
}

void cBITInt64::setConstValue(cAbstractObject& object, std::int64_t value) {
    cAbstractObject::tVarData data;
    data.miInteger = value;
    object.setVarData(data);
}

} // namespace ksl
