// The base of script types: identity, order, scope access, the default conversions and
// the serialization of script objects (labels, contexts, flat forms).
#include "kov_sl/types/cabstracttype.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"

#include <string>

namespace ksl {

namespace {

/// Whether serialize() and deserialize() open a context, by the first rule that applies.
bool needsContext(const cAbstractType& type, const cAbstractObject& object, int flags) {
    if (flags & sfNoContext)
        return false;
    if (flags & sfForceContext)
        return true;
    if ((flags & sfContextForArrays) && object.isBuiltInArrayType())
        return true;
    if (flags & sfContext)
        return true;
    return (flags & sfContextIfComplex) && type.isComplexType();
}

} // namespace

const cSharedText& cAbstractType::standardName(cTypeManager::Type id) {
    switch (id) {
    case cTypeManager::Undefined:
        return cSharedText::standardTypeName(0);
    case cTypeManager::Void:
        return cSharedText::standardTypeName(1);
    case cTypeManager::Bool:
    case cTypeManager::Enum:
    case cTypeManager::Int:
    case cTypeManager::UInt:
    case cTypeManager::Double:
    case cTypeManager::Bytes:
    case cTypeManager::String:
    case cTypeManager::Array:
    case cTypeManager::Struct:
    case cTypeManager::Message:
    case cTypeManager::Custom:
        return cSharedText::standardTypeName(static_cast<unsigned int>(id) / 10);
    }
    return cSharedText::standardTypeName(13);
}

cAbstractType::cAbstractType() noexcept : mName(standardName(cTypeManager::Undefined)) {}

cAbstractType::cAbstractType(const cAbstractType& other) noexcept = default;

cAbstractType::~cAbstractType() = default;

cAbstractType& cAbstractType::operator=(const cAbstractType& other) noexcept {
    miTypeId = other.miTypeId;
    miCustomTypeId = other.miCustomTypeId;
    mName = other.mName;
    mDeprecated = other.mDeprecated;
    mMethodScope = other.mMethodScope;
    return *this;
}

void cAbstractType::setMethodScope(const kstd::tSharedObject<cScope>& scope) {
    mMethodScope = scope;
}

void cAbstractType::setTypeId(cTypeManager::Type id) {
    miTypeId = id;
    mName = standardName(id);
}

void cAbstractType::setTypeId(cTypeManager::Type id, const kstd::tConstArrayRef<char>& name) {
    std::string storage;
    mName = cSharedText(cNameKey::bytesOf(name, storage));
    miTypeId = id;
}

void cAbstractType::setTypeId(cTypeManager::Type id, const kstd::cAsciiString& name) {
    mName = cSharedText(name);
    miTypeId = id;
}

void cAbstractType::setTypeId(cTypeManager::Type id, const cSharedText& name) noexcept {
    mName = name;
    miTypeId = id;
}

bool cAbstractType::operator==(const cAbstractType& other) const {
    return miTypeId == other.miTypeId && miCustomTypeId == other.miCustomTypeId &&
           width() == other.width() && mName == other.mName;
}

bool cAbstractType::operator<(const cAbstractType& other) const {
    if (miTypeId != other.miTypeId)
        return miTypeId < other.miTypeId;
    return width() < other.width();
}

bool cAbstractType::operator>(const cAbstractType& other) const {
    if (miTypeId != other.miTypeId)
        return miTypeId > other.miTypeId;
    return width() > other.width();
}

cScope& cAbstractType::scope() const {
    cScope* const p = hasScope();
    if (!p)
        cKSLExceptions::throwRENoScopeForElementaryType(name());
    return *p;
}

cAbstractObject& cAbstractType::addAttribute(kstd::tSharedObject<cAbstractObject> object) {
    return *scope().addObject(object);
}

void cAbstractType::setDeprecated(const kstd::cAsciiString& message) {
    mDeprecated = cSharedText(message);
}

bool cAbstractType::isComplexType() const { return true; }

bool cAbstractType::isRepeatedConstructionSupported() const { return true; }

void cAbstractType::setWidth(std::uint64_t) {}

std::uint64_t cAbstractType::width() const { return 0; }

unsigned int cAbstractType::operationFlags(const cOperators::cOperatorDesc& op) const {
    return op.miFlags;
}

kstd::tAutoPtr<cAbstractObject> cAbstractType::createFromOther(cTypeManager&,
                                                               const cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

kstd::tAutoPtr<cAbstractObject> cAbstractType::convertToOther(cTypeManager&, const cAbstractObject&,
                                                              const cAbstractType& target) const {
    throwTypeConversionError(*this, target.typeId());
}

void cAbstractType::serialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                              int flags, unsigned int index) const {
    if (flags & sfLabel) {
        kstd::cAsciiString label;
        if (object.isIndexName())
            label.addUNum32(index);
        else
            label = kstd::cAsciiString(object.name());
        out.newLabel(label);
    }
    if (!needsContext(*this, object, flags)) {
        flatSerialize(object, out, flags);
        return;
    }
    ksa::cContext context(out.newContext((flags & sfTypeNameContext) ? name().c_str() : nullptr));
    flatSerialize(object, out, flags);
    context.release();
}

void cAbstractType::deserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                                int flags) {
    if ((flags & sfLabel) && !object.isIndexName()) {
        const kstd::cAsciiString label(object.name());
        if (!in.tryFindLabel(label)) {
            if (flags & sfSkipMissing)
                return;
            cKSLExceptions::throwUnableToRestore(label);
        }
    }
    if (!needsContext(*this, object, flags)) {
        flatDeserialize(object, in, flags);
        return;
    }
    ksa::cContext context(in.getContext((flags & sfTypeNameContext) ? name().c_str() : nullptr));
    flatDeserialize(object, in, flags);
    context.release();
}

void cAbstractType::flatSerialize(const cAbstractObject&, ksa::cAbstractSerializer&, int) const {
    kucs::cLIMessage message;
    message << "$KTR$Not implemented: Serialization of %type%!" << name();
    throw kstd::cBugException(message, nullptr, 0);
}

void cAbstractType::flatDeserialize(cAbstractObject&, ksa::cAbstractDeserializer&, int) {
    kucs::cLIMessage message;
    message << "$KTR$Not implemented: Deserialization of %type%!" << name();
    throw kstd::cBugException(message, nullptr, 0);
}

void cAbstractType::destruct(kstd::tSharedObject<cAbstractObject>&) {}

kstd::tAutoPtr<cAbstractFunction> cAbstractType::userConstructor(cTypeManager&, cScope&) {
    return kstd::tAutoPtr<cAbstractFunction>();
}

cScope* cAbstractType::hasScope() const { return mMethodScope.get(); }

cStructType* cAbstractType::isStructType() { return nullptr; }

const cStructType* cAbstractType::isStructType() const { return nullptr; }

void cAbstractType::throwDivisionByZero() {
    cKSLExceptions::throwREDivisionByZero();
}

void cAbstractType::throwInvalidOperator(const cOperators::cOperatorDesc& op) {
    cKSLExceptions::throwIEInvalidOperator(op);
}

void cAbstractType::throwOperatorNotImplemented(const cOperators::cOperatorDesc& op,
                                                const cAbstractObject& object) {
    cKSLExceptions::throwREOperatorNotImplemented(op, object);
}

void cAbstractType::throwTypeConversionError(const cAbstractType& from, cTypeManager::Type to) {
    cKSLExceptions::throwRETypeConversionError(from, to);
}

void cAbstractType::throwCreateFromOtherError(const cAbstractObject& other) const {
    cKSLExceptions::throwRECreateFromOtherError(other, *this);
}

} // namespace ksl
