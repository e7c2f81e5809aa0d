// The dynamic array value: indexing, copies, sizing and serialization of its elements.
#include "kov_sl/objects/carrayobject.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbituint.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ksl {

namespace {

kstd::tSharedObject<cAbstractObject> copyOf(const kstd::tSharedObject<cAbstractObject>& object) {
    return kstd::tSharedObject<cAbstractObject>(object->createCopy());
}

bool isPlainInteger(const cAbstractObject& object) noexcept {
    const cAbstractObject::PlainKind kind = object.plainKind();
    return kind == cAbstractObject::PlainKind::Int || kind == cAbstractObject::PlainKind::UInt;
}

/// The payload of a plain int or uint, read without a virtual call.
const cAbstractObject::tVarData& payloadOf(const cAbstractObject& object) noexcept {
    return static_cast<const cGenericObject&>(object).cGenericObject::varData();
}

std::int64_t& integerOf(cAbstractObject& object) noexcept {
    return static_cast<cGenericObject&>(object).cGenericObject::varData().miInteger;
}

const cBITIntegerType& integerTypeOf(const cAbstractObject& object) noexcept {
    if (object.plainKind() == cAbstractObject::PlainKind::Int)
        return static_cast<const tIntObject&>(object).ownType();
    return static_cast<const tUIntObject&>(object).ownType();
}

} // namespace

unsigned int cArrayObject::shiftOf(unsigned int wordBytes) noexcept {
    return wordBytes == 8 ? 3 : wordBytes == 4 ? 2 : wordBytes == 2 ? 1 : 0;
}

unsigned int cArrayObject::wordBytesOf(const cAbstractObject& model) noexcept {
    if (!isPlainInteger(model))
        return 0;
    const std::uint64_t width = integerTypeOf(model).bitWidth();
    return width <= 8 ? 1 : width <= 16 ? 2 : width <= 32 ? 4 : 8;
}

bool cArrayObject::startPacking(const cAbstractObject& model) {
    const unsigned int bytes = wordBytesOf(model);
    if (bytes == 0)
        return false;
    mModel = tHandle(model.createCopy());
    miWordBytes = bytes;
    miWordShift = shiftOf(bytes);
    mbSignedWords = model.plainKind() == cAbstractObject::PlainKind::Int;
    mWords.clear();
    mLive.clear();
    mElements.clear();
    return true;
}

void cArrayObject::clearPacked() const noexcept {
    mModel = tHandle();
    mWords.clear();
    mWords.shrink_to_fit();
    mLive.clear();
    miRecentAt = 0;
}

std::size_t cArrayObject::size() const noexcept {
    return packed() ? mWords.size() >> miWordShift : mElements.size();
}

std::int64_t cArrayObject::wordAt(std::size_t index) const noexcept {
    const std::uint8_t* at = mWords.data() + index * miWordBytes;
    switch (miWordBytes) {
    case 1:
        return mbSignedWords ? static_cast<std::int8_t>(at[0]) : at[0];
    case 2: {
        std::uint16_t word = 0;
        std::memcpy(&word, at, sizeof word);
        return mbSignedWords ? static_cast<std::int16_t>(word) : word;
    }
    case 4: {
        std::uint32_t word = 0;
        std::memcpy(&word, at, sizeof word);
        return mbSignedWords ? static_cast<std::int32_t>(word) : word;
    }
    default: {
        std::int64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    }
}

void cArrayObject::setWordAt(std::size_t index, std::int64_t value) noexcept {
    std::uint8_t* at = mWords.data() + index * miWordBytes;
    switch (miWordBytes) {
    case 1:
        at[0] = static_cast<std::uint8_t>(value);
        break;
    case 2: {
        const auto word = static_cast<std::uint16_t>(value);
        std::memcpy(at, &word, sizeof word);
        break;
    }
    case 4: {
        const auto word = static_cast<std::uint32_t>(value);
        std::memcpy(at, &word, sizeof word);
        break;
    }
    default:
        std::memcpy(at, &value, sizeof value);
        break;
    }
}

bool cArrayObject::packs(const cAbstractObject& element) const noexcept {
    const cAbstractObject& model = *mModel;
    if (element.plainKind() != model.plainKind() || &element.typeMgr() != &model.typeMgr() ||
        element.isConst() != isConst() || element.isStatic() != model.isStatic() ||
        element.cAbstractObject::isReference() != model.cAbstractObject::isReference() ||
        element.isBuiltIn() != model.isBuiltIn() || element.nameView() != model.nameView() ||
        !integerTypeOf(element).sameIdentity(integerTypeOf(model)))
        return false;
    const tVarData& a = payloadOf(element);
    const tVarData& b = payloadOf(model);
    if (std::memcmp(&a.mdReal, &b.mdReal, sizeof a.mdReal) != 0 || a.miBool != b.miBool ||
        a.mBytes.length() != 0 || b.mBytes.length() != 0 || a.mText.length() != 0 ||
        b.mText.length() != 0 || a.mOther.has_value() || b.mOther.has_value())
        return false;
    return fitsWord(a.miInteger);
}

bool cArrayObject::packsCopyOf(const cAbstractObject& source, std::int64_t value) const noexcept {
    // The copy: the source's class, type, static, reference and built-in flags and payload
    // besides the value; no name; the array's const flag (the model has it as well).
    const cAbstractObject& model = *mModel;
    if (!isPlainInteger(source) || source.plainKind() != model.plainKind() ||
        &source.typeMgr() != &model.typeMgr() || source.isStatic() != model.isStatic() ||
        source.cAbstractObject::isReference() != model.cAbstractObject::isReference() ||
        source.isBuiltIn() != model.isBuiltIn() || !model.nameView().empty() ||
        !integerTypeOf(source).sameIdentity(integerTypeOf(model)))
        return false;
    const tVarData& a = payloadOf(source);
    const tVarData& b = payloadOf(model);
    if (std::memcmp(&a.mdReal, &b.mdReal, sizeof a.mdReal) != 0 || a.miBool != b.miBool ||
        a.mBytes.length() != 0 || b.mBytes.length() != 0 || a.mText.length() != 0 ||
        b.mText.length() != 0 || a.mOther.has_value() || b.mOther.has_value())
        return false;
    return fitsWord(value);
}

bool cArrayObject::fitsWord(std::int64_t value) const noexcept {
    // The word keeps the value when it reads back the same.
    switch (miWordBytes) {
    case 1:
        return mbSignedWords ? value == static_cast<std::int8_t>(value)
                             : static_cast<std::uint64_t>(value) <= 0xFFu;
    case 2:
        return mbSignedWords ? value == static_cast<std::int16_t>(value)
                             : static_cast<std::uint64_t>(value) <= 0xFFFFu;
    case 4:
        return mbSignedWords ? value == static_cast<std::int32_t>(value)
                             : static_cast<std::uint64_t>(value) <= 0xFFFFFFFFu;
    default:
        return true;
    }
}

cArrayObject::tHandle cArrayObject::materialize(std::size_t index) const {
    tHandle element(mModel->createCopy());
    integerOf(*element) = wordAt(index);
    element->setConst(isConst());
    return element;
}

void cArrayObject::place(std::size_t index, tHandle& element) {
    if (element.unique() && element.sharedData()->ownsObject && packs(*element)) {
        setWordAt(index, integerOf(*element));
        return;
    }
    mLive[index] = std::move(element);
}

template <class F> void cArrayObject::forEachObject(F f) const {
    if (!packed()) {
        for (const tHandle& element : mElements)
            f(*element);
        return;
    }
    for (const auto& live : mLive)
        f(*live.second);
}

std::uint64_t cArrayObject::heldBytes(std::size_t count) const noexcept {
    // An element object: its handle and the object with its type, about.
    constexpr std::uint64_t cObjectBytes = sizeof(tHandle) + sizeof(cGenericObject) + 64;
    if (!packed())
        return count * cObjectBytes;
    return std::uint64_t(count) * miWordBytes + mLive.size() * cObjectBytes;
}

void cArrayObject::unpack() const {
    if (!packed())
        return;
    const std::size_t n = size();
    mCharge.set(typeMgr(), n * (sizeof(tHandle) + sizeof(cGenericObject) + 64));
    tElements elements;
    elements.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto live = mLive.find(i);
        elements.push_back(live != mLive.end() ? live->second : materialize(i));
    }
    mElements.swap(elements);
    clearPacked();
    recharge();
}

cArrayObject::tElements& cArrayObject::objects() {
    unpack();
    return mElements;
}

const cArrayObject::tElements& cArrayObject::objects() const {
    unpack();
    return mElements;
}

kstd::tSharedObject<cAbstractObject> cArrayObject::peek(std::size_t index) const {
    if (!packed())
        return mElements[index];
    const auto live = mLive.find(index);
    return live != mLive.end() ? live->second : materialize(index);
}

void cArrayObject::append(tElements& added) {
    if (!packed() && mElements.empty() && !added.empty())
        startPacking(*added.front());
    if (!packed()) {
        mElements.insert(mElements.end(), std::make_move_iterator(added.begin()),
                         std::make_move_iterator(added.end()));
        return;
    }
    const std::size_t first = size();
    mWords.resize(mWords.size() + added.size() * miWordBytes);
    for (std::size_t k = 0; k < added.size(); ++k)
        place(first + k, added[k]);
}

void cArrayObject::insert(std::size_t index, tElements& added) {
    if (!packed()) {
        mElements.insert(mElements.begin() + static_cast<std::ptrdiff_t>(index),
                         std::make_move_iterator(added.begin()),
                         std::make_move_iterator(added.end()));
        return;
    }
    const std::size_t count = added.size();
    mWords.insert(mWords.begin() + static_cast<std::ptrdiff_t>(index * miWordBytes),
                  count * miWordBytes, 0);
    if (!mLive.empty()) {
        std::unordered_map<std::size_t, tHandle> moved;
        for (auto& live : mLive)
            moved.emplace(live.first >= index ? live.first + count : live.first,
                          std::move(live.second));
        mLive.swap(moved);
    }
    for (std::size_t k = 0; k < count; ++k)
        place(index + k, added[k]);
}

bool cArrayObject::integerAt(std::size_t index, std::int64_t& value) const noexcept {
    if (index >= size())
        return false;
    const cAbstractObject* element = nullptr;
    if (packed()) {
        if (!mLive.empty()) {
            const auto live = mLive.find(index);
            if (live != mLive.end())
                element = live->second.get();
        }
        if (!element) {
            value = wordAt(index);
            return true;
        }
    } else {
        element = mElements[index].get();
    }
    if (!element || !isPlainInteger(*element))
        return false;
    value = payloadOf(*element).miInteger;
    return true;
}

bool cArrayObject::setIntegerAt(std::size_t index, std::int64_t value, std::int64_t& old) noexcept {
    if (index >= size())
        return false;
    cAbstractObject* element = nullptr;
    if (packed()) {
        if (!mLive.empty()) {
            const auto live = mLive.find(index);
            if (live != mLive.end())
                element = live->second.get();
        }
        if (!element) {
            // A word of a 64-bit element type takes the value as it is.
            if (miWordBytes != 8)
                return false;
            old = wordAt(index);
            setWordAt(index, value);
            return true;
        }
    } else {
        element = mElements[index].get();
    }
    if (!element || !isPlainInteger(*element) || integerTypeOf(*element).bitWidth() != 64)
        return false;
    old = integerOf(*element);
    integerOf(*element) = value;
    return true;
}

bool cArrayObject::appendCopy(const cAbstractObject& source, std::int64_t value) {
    if (packed() && packsCopyOf(source, value)) {
        appendWord(value);
        return true;
    }
    tElements added;
    added.emplace_back(source.createCopy());
    added.back()->setTmp();
    integerOf(*added.back()) = value;
    adopt(*added.back());
    append(added);
    return false;
}

bool cArrayObject::appendPackedWord(std::int64_t value) {
    if (!packed() || !fitsWord(value))
        return false;
    appendWord(value);
    return true;
}

bool cArrayObject::tryRecharge() const {
    return mCharge.trySet(typeMgr(), heldBytes(size()));
}

void cArrayObject::appendWord(std::int64_t value) {
    const std::size_t at = mWords.size();
    mWords.resize(at + miWordBytes);
    setWordAt(at >> miWordShift, value);
}

void cArrayObject::truncate(std::size_t n) noexcept {
    if (n >= size())
        return;
    if (!packed()) {
        mElements.erase(mElements.begin() + static_cast<std::ptrdiff_t>(n), mElements.end());
        recharge(); // less: never fails
        return;
    }
    if (n == 0) {
        clearPacked();
        recharge();
        return;
    }
    mWords.resize(n * miWordBytes);
    for (auto live = mLive.begin(); live != mLive.end();) {
        if (live->first >= n)
            live = mLive.erase(live);
        else
            ++live;
    }
    recharge();
}

void cArrayObject::assignPacked(const kstd::tSharedObject<cAbstractObject>& model,
                                std::vector<std::uint8_t> words) {
    startPacking(*model);
    mWords.swap(words);
    recharge();
}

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
      miDimension(other.miDimension), mTemplate(other.mTemplate),
      mCharge(other.typeMgr(), other.mCharge.bytes()), mModel(other.mModel),
      mWords(other.mWords), miWordBytes(other.miWordBytes), miWordShift(other.miWordShift),
      mbSignedWords(other.mbSignedWords) {
    mElements.reserve(other.mElements.size());
    for (const kstd::tSharedObject<cAbstractObject>& element : other.mElements)
        mElements.push_back(copyOf(element));
    for (const auto& live : other.mLive)
        mLive.emplace(live.first, copyOf(live.second));
}

cArrayObject::~cArrayObject() = default;

cAbstractObject* cArrayObject::createCopy() const { return new cArrayObject(*this); }

cAbstractObject* cArrayObject::createTmpCopy() const {
    auto* copy = new cArrayObject(*this);
    copy->setConst(false);
    copy->forEachObject([copy](cAbstractObject& element) { copy->adopt(element); });
    return copy;
}

void cArrayObject::adopt(cAbstractObject& element) const {
    element.setConst(isConst());
    if (element.isBuiltInArrayType()) {
        const cArrayObject& array = element.builtInArrayType();
        array.forEachObject([&array](cAbstractObject& inner) { array.adopt(inner); });
    }
}

void cArrayObject::checkGrowth(std::size_t n) const {
    typeMgr().checkArraySize(std::uint64_t(size()) + n);
    mCharge.set(typeMgr(), heldBytes(size() + n));
}

kstd::tSharedObject<cAbstractObject>
cArrayObject::getIndexed(kstd::tSharedObject<cAbstractObject>& index) {
    const cTypeManager::Type id = index->typeId();
    if (id != cTypeManager::Int && id != cTypeManager::UInt)
        cKSLExceptions::throwREInvalidArrayIndex(*index);
    const std::int64_t i = index->varData().miInteger;
    if (static_cast<std::uint64_t>(i) >= size())
        cKSLExceptions::throwREArrayIndexOutOfRange(*this, i, static_cast<unsigned int>(size()));
    if (packed())
        return packedElement(static_cast<std::size_t>(i));
    const kstd::tSharedObject<cAbstractObject>& element = mElements[static_cast<std::size_t>(i)];
    // The flag of a const array may have come after its elements.
    if (isConst() && !element->isConst())
        adopt(*element);
    return element;
}

kstd::tSharedObject<cAbstractObject> cArrayObject::packedElement(std::size_t index) {
    const auto live = mLive.find(index);
    if (live != mLive.end()) {
        if (isConst() && !live->second->isConst())
            adopt(*live->second);
        return live->second;
    }
    // The least recent element made goes back into its word when nothing else holds it; its
    // object then serves the new one.
    tHandle element;
    const std::size_t recent = mRecent[miRecentAt];
    const auto old = recent != index ? mLive.find(recent) : mLive.end();
    if (old != mLive.end() && old->second.unique() && old->second.sharedData()->ownsObject &&
        packs(*old->second)) {
        setWordAt(recent, integerOf(*old->second));
        element = std::move(old->second);
        mLive.erase(old);
        integerOf(*element) = wordAt(index);
    } else {
        element = materialize(index);
    }
    mRecent[miRecentAt] = index;
    miRecentAt = (miRecentAt + 1) % cRecent;
    return mLive.emplace(index, std::move(element)).first->second;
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
    // Charged as objects first: fewer when they pack.
    if (n > size())
        mCharge.set(typeMgr(), std::uint64_t(n) * (sizeof(tHandle) + sizeof(cGenericObject) + 64));
    if (wordBytesOf(*mTemplate) != 0) {
        // n copies of the template: n words of its value.
        const std::int64_t value = payloadOf(*mTemplate).miInteger;
        clearPacked();
        startPacking(*mTemplate);
        tHandle element(mTemplate->createCopy());
        element->setConst(isConst());
        if (packs(*element)) {
            mWords.resize(std::size_t(n) * miWordBytes);
            for (std::size_t i = 0; i < n; ++i)
                setWordAt(i, value);
            recharge();
            return;
        }
        clearPacked();
    }
    tElements elements;
    elements.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        elements.push_back(copyOf(mTemplate));
        adopt(*elements.back());
    }
    clearPacked();
    mElements.swap(elements);
    recharge();
}

void cArrayObject::remove(unsigned int index) {
    if (index >= size())
        kstd::cSTDExceptions::throwOutOfRange("tArray", "remove", kstd::cSTDExceptions::Index,
                                              index, 0, static_cast<std::int64_t>(size()) - 1);
    if (!packed()) {
        mElements.erase(mElements.begin() + index);
        return;
    }
    const auto at = mWords.begin() + static_cast<std::ptrdiff_t>(std::size_t(index) * miWordBytes);
    mWords.erase(at, at + miWordBytes);
    if (!mLive.empty()) {
        std::unordered_map<std::size_t, tHandle> moved;
        for (auto& live : mLive) {
            if (live.first != index)
                moved.emplace(live.first > index ? live.first - 1 : live.first,
                              std::move(live.second));
        }
        mLive.swap(moved);
    }
    recharge();
}

void cArrayObject::copyTo(cArrayObject& target) const {
    if (&target == this)
        return;
    target.mCharge.set(target.typeMgr(), std::max(target.mCharge.bytes(), mCharge.bytes()));
    if (packed()) {
        // The words as they are; the element objects copied, taking the target's const.
        std::unordered_map<std::size_t, tHandle> live;
        for (const auto& element : mLive) {
            tHandle copy = copyOf(element.second);
            target.adopt(*copy);
            live.emplace(element.first, std::move(copy));
        }
        std::vector<std::uint8_t> words(mWords);
        target.mElements.clear();
        target.mModel = mModel;
        target.miWordBytes = miWordBytes;
        target.miWordShift = miWordShift;
        target.mbSignedWords = mbSignedWords;
        target.mWords.swap(words);
        target.mLive.swap(live);
        target.miRecentAt = 0;
        target.recharge();
        return;
    }
    tElements elements;
    elements.reserve(mElements.size());
    for (const kstd::tSharedObject<cAbstractObject>& element : mElements) {
        elements.push_back(copyOf(element));
        target.adopt(*elements.back());
    }
    target.clearPacked();
    target.mElements.swap(elements);
    target.recharge();
}

bool cArrayObject::convertToManaged(kstd::tSharedObject<cAbstractObject>& object) const {
    return typeMgr().convertObject(object, mTemplate->type());
}

void cArrayObject::flatSerialize(ksa::cAbstractSerializer& out, int flags) const {
    const std::size_t n = size();
    for (std::size_t i = 0; i < n; ++i)
        peek(i)->serialize(out, flags, static_cast<unsigned int>(i));
}

void cArrayObject::flatDeserialize(ksa::cAbstractDeserializer& in, int flags) {
    tElements elements;
    while (!in.eoc()) {
        typeMgr().checkArraySize(elements.size() + 1);
        mCharge.set(typeMgr(), std::max(mCharge.bytes(),
                                        (elements.size() + 1) *
                                            (sizeof(tHandle) + sizeof(cGenericObject) + 64)));
        elements.push_back(copyOf(mTemplate));
        adopt(*elements.back());
        elements.back()->deserialize(in, flags);
    }
    clearPacked();
    mElements.swap(elements);
    recharge();
}

} // namespace ksl
