// What the signed and unsigned integer types share: widths and names, the operator frame
// around the shared integer arithmetic, conversions, object creation and the flat form.
#include "kov_sl/types/cbitintegertype.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"

#include <memory>

namespace ksl {

namespace {

using tHandle = kstd::tSharedObject<cAbstractObject>;
using Kind = cIntegerArithmetic::Kind;

/// The names of the widths 8, 16, 32 and 64.
constexpr const char* cIntWidthNames[4] = {"piInt8", "piInt16", "piInt32", "piInt64"};
constexpr const char* cUIntWidthNames[4] = {"piUInt8", "piUInt16", "piUInt32", "piUInt64"};

const char* const (&widthNamesOf(Kind kind))[4] {
    return kind == Kind::Signed ? cIntWidthNames : cUIntWidthNames;
}

cTypeManager::Type typeIdOf(Kind kind) {
    return kind == Kind::Signed ? cTypeManager::Int : cTypeManager::UInt;
}

} // namespace

cBITIntegerType::cBITIntegerType(Kind kind)
    : mWidthName(standardName(typeIdOf(kind))), miWidth(64), mKind(kind) {
    setTypeId(typeIdOf(kind));
}

cBITIntegerType::cBITIntegerType(Kind kind, std::uint64_t width)
    : mWidthName(standardName(typeIdOf(kind))), miWidth(64), mKind(kind) {
    setWidth(width);
}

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

void cBITIntegerType::setWidth(std::uint64_t width) {
    storeWidth(width, widthNamesOf(mKind));
    setTypeId(typeIdOf(mKind), mWidthName.text());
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

kstd::tAutoPtr<cAbstractObject> cBITIntegerType::createFromOther(cTypeManager& typeMgr,
                                                                 const cAbstractObject& other) const {
    switch (other.typeId()) {
    case cTypeManager::Bool:
        return kstd::tAutoPtr<cAbstractObject>(createFitted(typeMgr, other.varData().miBool));
    case cTypeManager::Enum:
    case cTypeManager::Int:
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(createFitted(typeMgr, other.varData().miInteger));
    default:
        throwCreateFromOtherError(other);
    }
}

kstd::tAutoPtr<cAbstractObject> cBITIntegerType::convertToOther(cTypeManager& typeMgr,
                                                                const cAbstractObject& object,
                                                                const cAbstractType& target) const {
    const std::int64_t word = object.varData().miInteger;
    switch (target.typeId()) {
    case cTypeManager::Bool:
        return kstd::tAutoPtr<cAbstractObject>(new tBoolObject(typeMgr, word != 0));
    case cTypeManager::Int:
        return kstd::tAutoPtr<cAbstractObject>(new tIntObject(typeMgr, word));
    case cTypeManager::UInt:
        return kstd::tAutoPtr<cAbstractObject>(
            new tUIntObject(typeMgr, static_cast<std::uint64_t>(word)));
    case cTypeManager::Void:
    case cTypeManager::Double:
    case cTypeManager::Bytes:
    case cTypeManager::String:
    case cTypeManager::Array:
        return kstd::tAutoPtr<cAbstractObject>(new tDoubleObject(
            typeMgr, mKind == Kind::Signed ? static_cast<double>(word)
                                           : static_cast<double>(static_cast<std::uint64_t>(word))));
    default:
        throwTypeConversionError(*this, target.typeId());
    }
}

cAbstractObject* cBITIntegerType::createObject(cTypeManager& typeMgr, cScope&,
                                               const kstd::tConstArrayRef<char>& name) {
    std::unique_ptr<cAbstractObject> object(createFitted(typeMgr, 0));
    object->setName(name);
    return object.release();
}

void cBITIntegerType::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                                      int) {
    cAbstractObject::tVarData data;
    data.miInteger = cIntegerArithmetic::flatDeserialize(miWidth, mKind, in);
    object.setVarData(data);
}

cAbstractObject* cBITIntegerType::createFitted(cTypeManager& typeMgr, std::int64_t word) const {
    const std::int64_t fitted = cIntegerArithmetic::fitToWidth(word, miWidth, mKind);
    if (mKind == Kind::Signed) {
        std::unique_ptr<tIntObject> object(new tIntObject(typeMgr, fitted));
        object->ownType().takeIdentityOf(*this);
        return object.release();
    }
    std::unique_ptr<tUIntObject> object(
        new tUIntObject(typeMgr, static_cast<std::uint64_t>(fitted)));
    object->ownType().takeIdentityOf(*this);
    return object.release();
}

void cBITIntegerType::takeIdentityOf(const cBITIntegerType& creator) {
    // As setWidth(creator's width), then creator's name, without making texts.
    storeWidthOf(creator, widthNamesOf(mKind));
    setTypeId(typeIdOf(mKind), creator.sharedName());
}

bool cBITIntegerType::isTrue(const cAbstractObject& object) {
    return object.varData().miInteger != 0;
}

} // namespace ksl
