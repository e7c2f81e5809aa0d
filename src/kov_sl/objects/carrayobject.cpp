// The dynamic array value: indexing, copies, sizing and serialization of its elements.
#include "kov_sl/objects/carrayobject.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"

namespace ksl {

namespace {

kstd::tSharedObject<cAbstractObject> copyOf(const kstd::tSharedObject<cAbstractObject>& object) {
    return kstd::tSharedObject<cAbstractObject>(object->createCopy());
}

} // namespace

cArrayObject::cArrayObject(cTypeManager& typeMgr,
                           const kstd::tSharedObject<cAbstractObject>& templateObject,
                           const cAbstractType& elementType, unsigned int dimension)
    : cAbstractObject(typeMgr), mType(typeMgr), mpElementType(&elementType), miDimension(dimension),
      mTemplate(templateObject) {
    setName(templateObject->nameView());
    mTemplate->setTmp();
}

cArrayObject::cArrayObject(const cArrayObject& other)
    : cAbstractObject(other), mType(other.mType), mpElementType(other.mpElementType),
      miDimension(other.miDimension), mTemplate(other.mTemplate) {
    mElements.reserve(other.mElements.size());
    for (const kstd::tSharedObject<cAbstractObject>& element : other.mElements)
        mElements.push_back(copyOf(element));
}

cArrayObject::~cArrayObject() = default;

cAbstractObject* cArrayObject::createCopy() const { return new cArrayObject(*this); }

cAbstractObject* cArrayObject::createTmpCopy() const {
    auto* copy = new cArrayObject(*this);
    copy->setConst(false);
    for (const kstd::tSharedObject<cAbstractObject>& element : copy->mElements)
        copy->adopt(*element);
    return copy;
}

void cArrayObject::adopt(cAbstractObject& element) const {
    element.setConst(isConst());
    if (element.isBuiltInArrayType()) {
        const cArrayObject& array = element.builtInArrayType();
        for (const kstd::tSharedObject<cAbstractObject>& inner : array.mElements)
            array.adopt(*inner);
    }
}

void cArrayObject::checkGrowth(std::size_t n) const {
    typeMgr().checkArraySize(std::uint64_t(mElements.size()) + n);
}

kstd::tSharedObject<cAbstractObject>
cArrayObject::getIndexed(kstd::tSharedObject<cAbstractObject>& index) {
    const cTypeManager::Type id = index->typeId();
    if (id != cTypeManager::Int && id != cTypeManager::UInt)
        cKSLExceptions::throwREInvalidArrayIndex(*index);
    const std::int64_t i = index->varData().miInteger;
    if (static_cast<std::uint64_t>(i) >= mElements.size())
        cKSLExceptions::throwREArrayIndexOutOfRange(*this, i,
                                                    static_cast<unsigned int>(mElements.size()));
    const kstd::tSharedObject<cAbstractObject>& element = mElements[static_cast<std::size_t>(i)];
    // The flag of a const array may have come after its elements.
    if (isConst() && !element->isConst())
        adopt(*element);
    return element;
}

void cArrayObject::setVarData(const tVarData&) {
    cKSLExceptions::throwIEArrayNotContainsAValue(kstd::cAsciiString(name()));
}

cAbstractObject::tVarData& cArrayObject::varData() {
    cKSLExceptions::throwIEArrayNotContainsAValue(kstd::cAsciiString(name()));
}

const cAbstractObject::tVarData& cArrayObject::varData() const {
    cKSLExceptions::throwIEArrayNotContainsAValue(kstd::cAsciiString(name()));
}

bool cArrayObject::isTrue() const { return false; }

kstd::cAsciiString cArrayObject::toString() const { return kstd::cAsciiString("Array"); }

const cAbstractType& cArrayObject::arrayInfo(unsigned int& dimension) const {
    dimension = miDimension;
    return *mpElementType;
}

void cArrayObject::setSize(unsigned int n) {
    typeMgr().checkArraySize(n);
    tElements elements;
    elements.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        elements.push_back(copyOf(mTemplate));
        adopt(*elements.back());
    }
    mElements.swap(elements);
}

void cArrayObject::remove(unsigned int index) {
    if (index >= mElements.size())
        kstd::cSTDExceptions::throwOutOfRange("tArray", "remove", kstd::cSTDExceptions::Index,
                                              index, 0,
                                              static_cast<std::int64_t>(mElements.size()) - 1);
    mElements.erase(mElements.begin() + index);
}

void cArrayObject::copyTo(cArrayObject& target) const {
    if (&target == this)
        return;
    tElements elements;
    elements.reserve(mElements.size());
    for (const kstd::tSharedObject<cAbstractObject>& element : mElements) {
        elements.push_back(copyOf(element));
        target.adopt(*elements.back());
    }
    target.mElements.swap(elements);
}

bool cArrayObject::convertToManaged(kstd::tSharedObject<cAbstractObject>& object) const {
    return typeMgr().convertObject(object, mTemplate->type());
}

void cArrayObject::flatSerialize(ksa::cAbstractSerializer& out, int flags) const {
    for (std::size_t i = 0; i < mElements.size(); ++i)
        mElements[i]->serialize(out, flags, static_cast<unsigned int>(i));
}

void cArrayObject::flatDeserialize(ksa::cAbstractDeserializer& in, int flags) {
    tElements elements;
    while (!in.eoc()) {
        typeMgr().checkArraySize(elements.size() + 1);
        elements.push_back(copyOf(mTemplate));
        adopt(*elements.back());
        elements.back()->deserialize(in, flags);
    }
    mElements.swap(elements);
}

} // namespace ksl
