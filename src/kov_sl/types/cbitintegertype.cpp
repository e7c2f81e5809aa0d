// What the signed and unsigned integer types share: width names, the operator frame around
// the shared integer arithmetic and the flat form.
#include "kov_sl/types/cbitintegertype.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

namespace {

using tHandle = kstd::tSharedObject<cAbstractObject>;

} // namespace

cBITIntegerType::cBITIntegerType(cIntegerArithmetic::Kind kind, const cSharedText& defaultName)
    : mWidthName(defaultName), miWidth(64), mKind(kind) {}

cBITIntegerType::~cBITIntegerType() = default;

bool cBITIntegerType::isComplexType() const { return false; }

std::uint64_t cBITIntegerType::width() const { return miWidth; }

void cBITIntegerType::storeWidth(std::uint64_t width, const char* const (&widthNames)[4]) {
    miWidth = width;
    mWidthName = cSharedText();
    switch (width) {
    case 8:
        mWidthName = cSharedText(std::string_view(widthNames[0]));
        break;
    case 16:
        mWidthName = cSharedText(std::string_view(widthNames[1]));
        break;
    case 32:
        mWidthName = cSharedText(std::string_view(widthNames[2]));
        break;
    case 64:
        mWidthName = cSharedText(std::string_view(widthNames[3]));
        break;
    default:
        break;
    }
}

void cBITIntegerType::storeWidthOf(const cBITIntegerType& creator,
                                   const char* const (&widthNames)[4]) {
    if (!creator.mbMadeWidthName || creator.miMadeWidth != creator.miWidth) {
        storeWidth(creator.miWidth, widthNames);
        creator.mMadeWidthName = mWidthName;
        creator.miMadeWidth = creator.miWidth;
        creator.mbMadeWidthName = true;
        return;
    }
    miWidth = creator.miWidth;
    mWidthName = creator.mMadeWidthName;
}

void cBITIntegerType::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                             tHandle& right) {
    const tHandle operand = right;
    const cIntegerArithmetic::Kind kind = mKind; // the operator may free this type
    intApplyRDefinedOperators(op, left, right);
    cIntegerArithmetic::fitObject(*operand, operand->type().width(), kind);
}

void cBITIntegerType::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                              tHandle& right) {
    const cIntegerArithmetic::Kind kind = mKind; // the operator may free this type
    intApplyRLDefinedOperators(op, left, right);
    cIntegerArithmetic::fitObject(*left, left->type().width(), kind);
}

void cBITIntegerType::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                             tHandle&) {
    const tHandle operand = left;
    const cAbstractObject* const pLValue = operand.get();
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cbitintegertype");
    const cIntegerArithmetic::Kind kind = mKind; // the operator may free this type
    intApplyLDefinedOperators(op, left);
    cIntegerArithmetic::fitObject(*operand, left->type().width(), kind);
}

void cBITIntegerType::intApplyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                                tHandle& left, tHandle& right) {
    cIntegerArithmetic::prefix(*this, mKind, op, left, right);
}

void cBITIntegerType::intApplyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                                 tHandle& left, tHandle& right) {
    cIntegerArithmetic::binary(mKind, op, left, right);
}

void cBITIntegerType::intApplyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                                tHandle& left) {
    cIntegerArithmetic::postfix(*this, mKind, op, left);
}

void cBITIntegerType::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                                    int) const {
    cIntegerArithmetic::flatSerialize(object.varData().miInteger, miWidth, mKind, out);
}

bool cBITIntegerType::isTrue(const cAbstractObject& object) {
    return object.varData().miInteger != 0;
}

} // namespace ksl
