// New values of the registered numeric types and argument reading for built-in methods.
#include "kov_sl/types/cvaluefactory.h"

#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <bit>

namespace ksl {

namespace {

kstd::tAutoPtr<cAbstractObject> newValue(cTypeManager& typeMgr, cAbstractType& type) {
    return kstd::tAutoPtr<cAbstractObject>(
        type.createObject(typeMgr, typeMgr.globalScope(), kstd::tConstArrayRef<char>()));
}

} // namespace

kstd::tAutoPtr<cAbstractObject> cValueFactory::newInt(cTypeManager& typeMgr, std::int64_t value) {
    kstd::tAutoPtr<cAbstractObject> object = newValue(typeMgr, typeMgr.intType());
    object->varData().miInteger = value;
    return object;
}

kstd::tAutoPtr<cAbstractObject> cValueFactory::newUInt(cTypeManager& typeMgr, std::uint64_t value) {
    kstd::tAutoPtr<cAbstractObject> object = newValue(typeMgr, typeMgr.uintType());
    object->varData().setUInteger(value);
    return object;
}

kstd::tAutoPtr<cAbstractObject> cValueFactory::newBool(cTypeManager& typeMgr, bool value) {
    kstd::tAutoPtr<cAbstractObject> object = newValue(typeMgr, typeMgr.boolType());
    object->varData().miBool = value ? 1u : 0u;
    return object;
}

kstd::tAutoPtr<cAbstractObject> cValueFactory::newDouble(cTypeManager& typeMgr, double value) {
    kstd::tAutoPtr<cAbstractObject> object = newValue(typeMgr, typeMgr.doubleType());
    object->varData().mdReal = value;
    return object;
}

std::int64_t cValueFactory::intArgument(cTypeManager& typeMgr,
                                        const kstd::tSharedObject<cAbstractObject>& arg) {
    kstd::tSharedObject<cAbstractObject> converted(arg);
    typeMgr.convertObject(converted, typeMgr.intType());
    return converted->varData().miInteger;
}

bool cValueFactory::boolArgument(cTypeManager& typeMgr,
                                 const kstd::tSharedObject<cAbstractObject>& arg) {
    kstd::tSharedObject<cAbstractObject> converted(arg);
    typeMgr.convertObject(converted, typeMgr.boolType());
    return converted->varData().miBool != 0;
}

unsigned int cValueFactory::geometricGrowStep(unsigned int current, std::uint64_t n) noexcept {
    // A sector of the highest power of two not above n: each reallocation adds at least n/2.
    if (n < 64)
        return current;
    const unsigned int step = static_cast<unsigned int>(std::bit_width(n)) - 1u;
    return step > current ? (step > 31u ? 31u : step) : current;
}

void cValueFactory::appendGeometric(kstd::tArray<char>& a, const char* p, unsigned int n) {
    if (n == 0)
        return;
    const unsigned int step =
        geometricGrowStep(a.growStep(), static_cast<std::uint64_t>(a.length()) + n);
    if (step != a.growStep())
        a.setGrowStep(step);
    a.append(p, n); // the array itself refuses a length beyond its range
}

} // namespace ksl
