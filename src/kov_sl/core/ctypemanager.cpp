// The type manager: registered standard types, type-id texts and the conversions that
// bring values to a common or to a given type.
#include "kov_sl/core/ctypemanager.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/core/scriptclock.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <algorithm>
#include <unistd.h>

namespace ksl {

namespace {

bool isInteger(const cAbstractType& type) {
    return type.typeId() == cTypeManager::Int || type.typeId() == cTypeManager::UInt;
}

/// Same id and width.
bool sameIntegerType(const cAbstractType& a, const cAbstractType& b) {
    return a.typeId() == b.typeId() && a.width() == b.width();
}

/// Replaces the handle's object by p (owned).
void replace(kstd::tSharedObject<cAbstractObject>& handle, kstd::tAutoPtr<cAbstractObject> p) {
    handle = kstd::tSharedObject<cAbstractObject>(p);
}

} // namespace

cTypeManager::cTypeManager(cScope& globalScope, kio::cSearchPaths& globalIncludeSearchPaths,
                           kio::cSearchPaths& localIncludeSearchPaths) noexcept
    : mGlobalScope(globalScope), mGlobalIncludeSearchPaths(globalIncludeSearchPaths),
      mLocalIncludeSearchPaths(localIncludeSearchPaths) {}

cTypeManager::~cTypeManager() {
    mLiterals.clear();
    mCompiled.release();
    if (mpValueMeter == nullptr)
        return;
    if (mpValueMeter->miHolders == 0)
        delete mpValueMeter;
    else
        mpValueMeter->mbOrphan = true;
}

cValueMeter& cTypeManager::valueMeter() {
    if (mpValueMeter == nullptr) {
        mpValueMeter = new cValueMeter;
        mpValueMeter->miLimit = mLimits.miMaxValueBytes;
    }
    return *mpValueMeter;
}

std::uint64_t defaultScriptMemoryLimit() noexcept {
    static const std::uint64_t limit = [] {
        constexpr std::uint64_t most = std::uint64_t(1) << 30;
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return most;
        return std::min(most, std::uint64_t(pages) / 4 * std::uint64_t(pageSize));
    }();
    return limit;
}

void cTypeManager::chargeCompiled(std::uint64_t bytes) {
    const std::uint64_t total = mCompiled.bytes() + bytes;
    if (!mCompiled.fits(*this, total)) [[unlikely]]
        cKSLExceptions::throwRESizeLimitExceeded("the compiled script and all values together",
                                                 valueBytes() - mCompiled.bytes() + total,
                                                 mLimits.miMaxValueBytes);
    mCompiled.set(*this, total);
}

void cTypeManager::refundCompiled(std::uint64_t bytes) {
    const std::uint64_t held = mCompiled.bytes();
    mCompiled.set(*this, held - std::min(held, bytes)); // a smaller share never fails
}

void cTypeManager::releaseCompiled() noexcept {
    mCompiled.release();
    mLiterals.clear();
    mpLastText.reset();
}

std::shared_ptr<const kstd::tConstArrayRef<char>>
cTypeManager::sharedText(const kstd::tConstArrayRef<char>& text) {
    unsigned int offset = 0;
    const void* const holder = text.constProxyPhysical(offset);
    if (mpLastText) {
        unsigned int lastOffset = 0;
        if (mpLastText->constProxyPhysical(lastOffset) == holder && lastOffset == offset &&
            mpLastText->length() == text.length())
            return mpLastText;
    }
    mpLastText = std::make_shared<const kstd::tConstArrayRef<char>>(text);
    return mpLastText;
}

kstd::tSharedObject<cAbstractObject> cTypeManager::literal(std::string_view spelling) const {
    const auto found = mLiterals.find(std::string(spelling));
    return found != mLiterals.end() ? found->second : kstd::tSharedObject<cAbstractObject>();
}

void cTypeManager::keepLiteral(std::string_view spelling,
                               const kstd::tSharedObject<cAbstractObject>& constant) {
    mLiterals.emplace(std::string(spelling), constant);
}

void cTypeManager::checkDeadline() const {
    if (miDeadlineMs != 0 && scriptClockMs() > miDeadlineMs)
        cKSLExceptions::throwRETimeoutOnStatement();
}

void cValueCharge::release() noexcept {
    if (mpMeter == nullptr)
        return;
    mpMeter->miBytes -= miBytes;
    if (--mpMeter->miHolders == 0 && mpMeter->mbOrphan)
        delete mpMeter;
    mpMeter = nullptr;
    miBytes = 0;
}

void cTypeManager::notifyType(cAbstractType& type) noexcept {
    switch (type.typeId()) {
    case Bool:
        mpBoolType = &type;
        break;
    case Int:
        mpIntType = &type;
        break;
    case UInt:
        mpUIntType = &type;
        break;
    case Double:
        mpDoubleType = &type;
        break;
    case Bytes:
        mpBytesType = &type;
        break;
    case String:
        mpStringType = &type;
        break;
    case Array:
        mpArrayType = &type;
        break;
    case Message:
        mpMessageType = &type;
        break;
    default:
        break;
    }
}

cAbstractType& cTypeManager::checked(cAbstractType* type, const char* name) {
    if (!type)
        cKSLExceptions::throwREUnknownType(kstd::cAsciiString(name));
    return *type;
}

cAbstractType& cTypeManager::boolType() const { return checked(mpBoolType, "bool"); }
cAbstractType& cTypeManager::intType() const { return checked(mpIntType, "int"); }
cAbstractType& cTypeManager::uintType() const { return checked(mpUIntType, "uint"); }
cAbstractType& cTypeManager::doubleType() const { return checked(mpDoubleType, "double"); }
cAbstractType& cTypeManager::stringType() const { return checked(mpStringType, "string"); }
cAbstractType& cTypeManager::arrayType() const { return checked(mpArrayType, "array<>"); }
cAbstractType& cTypeManager::messageType() const { return checked(mpMessageType, "message"); }
cAbstractType& cTypeManager::bytesType() const { return checked(mpBytesType, "bytes"); }

cAbstractType* cTypeManager::registeredType(Type id) const noexcept {
    switch (id) {
    case Bool:
        return mpBoolType;
    case Int:
        return mpIntType;
    case UInt:
        return mpUIntType;
    case Double:
        return mpDoubleType;
    case Bytes:
        return mpBytesType;
    case String:
        return mpStringType;
    case Array:
        return mpArrayType;
    case Message:
        return mpMessageType;
    default:
        return nullptr;
    }
}

kstd::cAsciiString cTypeManager::typeStr(Type id) { return cAbstractType::standardName(id).text(); }

bool cTypeManager::isVoid(const kstd::tConstArrayRef<char>& name) { return name == "void"; }

void cTypeManager::convertToComplexest(kstd::tSharedObject<cAbstractObject>& first,
                                       kstd::tSharedObject<cAbstractObject>& second) {
    const cAbstractType& firstType = first->type();
    const cAbstractType& secondType = second->type();
    if (isInteger(firstType) && isInteger(secondType)) {
        if (sameIntegerType(firstType, secondType))
            return;
        const std::uint64_t width =
            firstType.width() > secondType.width() ? firstType.width() : secondType.width();
        kstd::tAutoPtr<cAbstractObject> converted =
            firstType.convertToOther(*this, *first, secondType);
        converted->setWidth(width);
        replace(first, converted);
        return;
    }
    if (firstType == secondType)
        return;
    bool converted = false;
    if (first->type() < second->type()) {
        replace(first, second->type().createFromOther(*this, *first));
        converted = true;
    }
    if (first->type() > second->type()) {
        replace(second, first->type().createFromOther(*this, *second));
        converted = true;
    }
    if (!converted)
        cKSLExceptions::throwRETypeConversionError(first->type(), second->type());
}

bool cTypeManager::convertToComplexest(kstd::tSharedObject<cAbstractObject>& object,
                                       const cAbstractType& type) {
    const cAbstractType& objectType = object->type();
    if (isInteger(objectType) && isInteger(type)) {
        if (sameIntegerType(objectType, type))
            return false;
        const std::uint64_t width =
            objectType.width() > type.width() ? objectType.width() : type.width();
        kstd::tAutoPtr<cAbstractObject> converted = objectType.convertToOther(*this, *object, type);
        converted->setWidth(width);
        replace(object, converted);
        return true;
    }
    if (objectType == type)
        return false;
    bool converted = false;
    if (object->type() < type) {
        replace(object, type.createFromOther(*this, *object));
        converted = true;
    }
    if (object->type() > type) {
        replace(object, object->type().convertToOther(*this, *object, type));
        converted = true;
    }
    if (!converted)
        cKSLExceptions::throwRETypeConversionError(object->type(), type);
    return true;
}

bool cTypeManager::convertObject(kstd::tSharedObject<cAbstractObject>& object,
                                 const cAbstractType& type) {
    const cAbstractObject* pToConvert = object.get();
    KSTD_ASSERT(pToConvert != 0, "kov_sl/core/ctypemanager");
    const cAbstractType& objectType = object->type();
    if (isInteger(objectType) && isInteger(type)) {
        if (sameIntegerType(objectType, type))
            return false;
        kstd::tAutoPtr<cAbstractObject> converted = objectType.convertToOther(*this, *object, type);
        converted->setWidth(type.width());
        replace(object, converted);
        return true;
    }
    if (objectType == type)
        return false;
    bool converted = false;
    if (type > object->type()) {
        replace(object, type.createFromOther(*this, *object));
        converted = true;
    }
    if (type < object->type()) {
        replace(object, object->type().convertToOther(*this, *object, type));
        converted = true;
    }
    if (!converted) {
        const Type id = object->typeId();
        if (id != Custom && id != Enum)
            cKSLExceptions::throwRETypeConversionError(object->type(), type);
        replace(object, type.createFromOther(*this, *object));
    }
    return true;
}

bool cTypeManager::convertObject(cScope& scope, kstd::tSharedObject<cAbstractObject>& object,
                                 const cTypeSpecification& typeSpec) {
    const cAbstractObject* pToConvert = object.get();
    KSTD_ASSERT(pToConvert != 0, "kov_sl/core/ctypemanager");
    const cAbstractType& type = scope.findType(typeSpec.name(), 7);
    if (typeSpec.arrayGrade() == 0) {
        const bool replaced = convertObject(object, type);
        if (typeSpec.isConst())
            object->setConst(true);
        return replaced;
    }
    if (object->typeId() != Array)
        cKSLExceptions::throwRETypeConversionError(object->type(), Array);
    unsigned int dimension = 0;
    const cAbstractType& elementType = object->builtInArrayType().arrayInfo(dimension);
    if (dimension != typeSpec.arrayGrade() || elementType != type)
        cKSLExceptions::throwRENoImplicitArrayTypeConversion(*object);
    return false;
}

void cTypeManager::failSize(const char* what, std::uint64_t size, std::uint64_t limit) {
    cKSLExceptions::throwRESizeLimitExceeded(what, size, limit);
}

void cTypeManager::failValueBytes(std::uint64_t size, std::uint64_t limit) {
    cKSLExceptions::throwRESizeLimitExceeded("all values together", size, limit);
}

} // namespace ksl
