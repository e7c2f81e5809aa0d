// Scopes: the three shared lists, lookups along the parent chain with hashed names,
// clearing and destruction, break/continue marks, debug dump and serialization.
#include "kov_sl/core/cscope.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebuglevel.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cabstractundefinedhandler.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/functions/ccustomfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <algorithm>
#include <atomic>

namespace ksl {

namespace {

constexpr const char* cScopeModule = "kov_sl/core/cscope";

/// The last list stamp (types and functions) handed out; shared by the scopes of every thread.
std::atomic<std::uint64_t> gLastTypesStamp{0};

/// One record of the debug output under its lock.
void writeRecord(unsigned int line, const kstd::cAsciiString& text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cScopeModule, line) << text << "\n" << kpi::cAbstractOut::clearDebugMessage();
}

/// The name of a key as the undefined handler takes it.
kstd::cAsciiString handlerName(const cNameKey& name) {
    const std::string_view text = name.text();
    kstd::cAsciiString bytes;
    bytes.append(text.data(), static_cast<unsigned int>(text.size()));
    return bytes;
}

} // namespace

cScope::cScope(const kstd::cAsciiString& name, cScope* parent, BreakContinueAllowed allowed)
    : mName(name), miAllowed(allowed) {
    reparent(parent);
    typesChanged();
    functionsChanged();
}

cScope::cScope(const cScope& other, Restriction)
    : mName(other.mName), miAllowed(other.miAllowed), miMarks(other.miMarks),
      mObjects(other.mObjects), mAliases(other.mAliases), mFunctions(other.mFunctions),
      mTypes(other.mTypes), mpUndefinedHandler(other.mpUndefinedHandler) {
    typesChanged();
    functionsChanged();
}

cScope::cScope(const cScope& other, Restriction2)
    : mName(other.mName), miAllowed(other.miAllowed), miMarks(other.miMarks),
      mObjects(other.mObjects), mAliases(other.mAliases), mTypes(other.mTypes),
      mpUndefinedHandler(other.mpUndefinedHandler) {
    typesChanged();
    functionsChanged();
}

cScope& cScope::operator=(const cScope& other) {
    if (this == &other)
        return *this;
    mName = other.mName;
    mpParent = other.mpParent;
    mpRoot = other.mpRoot == &other ? this : other.mpRoot;
    miAllowed = other.miAllowed;
    miMarks = other.miMarks;
    tFunctions functions = other.mFunctions;
    tObjects objects = other.mObjects;
    std::vector<cAlias> aliases = other.mAliases;
    tTypes types = other.mTypes;
    mFunctions.swap(functions);
    mObjects.swap(objects);
    mAliases.swap(aliases);
    mTypes.swap(types);
    typesChanged();
    functionsChanged();
    mpUndefinedHandler = other.mpUndefinedHandler;
    return *this;
}

cScope::~cScope() { releaseLists(); }

void cScope::releaseLists() noexcept {
    // Functions first, then objects, then the types they may refer to.
    if (!mFunctions.empty()) {
        mFunctions.clear();
        functionsChanged();
    }
    mAliases.clear();
    mObjects.clear();
    if (!mTypes.empty()) {
        mTypes.clear();
        typesChanged();
    }
}

void cScope::typesChanged() noexcept {
    miTypesStamp = gLastTypesStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

void cScope::functionsChanged() noexcept {
    mFunctionIndex.invalidate();
    miFunctionsStamp = gLastTypesStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

void cScope::reparent(cScope* parent) noexcept {
    mpParent = parent;
    mpRoot = parent ? parent->mpRoot : this;
}

void cScope::recycle(cScope* parent) noexcept {
    releaseLists();
    miMarks = 0;
    mpUndefinedHandler = nullptr;
    reparent(parent);
}

void cScope::recycle(cScope* parent, tObjects& kept,
                     bool (*keep)(const kstd::tSharedObject<cAbstractObject>&)) {
    kept.reserve(kept.size() + mObjects.size());
    if (!mFunctions.empty()) {
        mFunctions.clear();
        functionsChanged();
    }
    mAliases.clear();
    for (auto& object : mObjects) {
        if (keep(object))
            kept.emplace_back().swap(object);
        else
            object = kstd::tSharedObject<cAbstractObject>();
    }
    recycle(parent);
}

void cScope::copyTo(cScope& target) const {
    for (const auto& object : mObjects)
        target.addObject(kstd::tSharedObject<cAbstractObject>(object->createCopy()));
    for (const auto& function : mFunctions)
        target.mFunctions.push_back(function);
    for (const auto& type : mTypes)
        target.mTypes.push_back(type);
    target.functionsChanged();
    target.typesChanged();
}

kstd::tSharedObject<cAbstractObject>
cScope::addObject(kstd::tSharedObject<cAbstractObject> object) {
    mObjects.push_back(std::move(object));
    return mObjects.back();
}

void cScope::appendObject(kstd::tSharedObject<cAbstractObject>&& object) {
    // Handles copy on a move: a swap takes the reference without counting.
    mObjects.emplace_back().swap(object);
}

void cScope::addFunction(kstd::tAutoPtr<cAbstractFunction> function) {
    mFunctions.push_back(kstd::tSharedObject<cAbstractFunction>(function));
    functionsChanged();
}

cBuiltInSlotCallFunction::tSignal& cScope::addFunction(cTypeManager& typeMgr,
                                                       const kstd::cAsciiString& name,
                                                       const kstd::cAsciiString& paramDesc,
                                                       unsigned int minParameters,
                                                       unsigned int maxParameters) {
    auto* function =
        new cBuiltInSlotCallFunction(*this, typeMgr, name, paramDesc, minParameters, maxParameters);
    addFunction(kstd::tAutoPtr<cAbstractFunction>(function));
    return function->signal();
}

cBuiltInSlotCallFunction::tSignal& cScope::addStaticFunction(cTypeManager& typeMgr,
                                                             const kstd::cAsciiString& name,
                                                             const kstd::cAsciiString& paramDesc,
                                                             unsigned int minParameters,
                                                             unsigned int maxParameters) {
    auto* function =
        new cBuiltInSlotCallFunction(*this, typeMgr, name, paramDesc, minParameters, maxParameters);
    function->setStatic(true);
    addFunction(kstd::tAutoPtr<cAbstractFunction>(function));
    return function->signal();
}

void cScope::addType(kstd::tAutoPtr<cAbstractType> newType) {
    KSTD_ASSERT(newType.get(), cScopeModule);
    const kstd::cAsciiString& name = newType->name();
    if (tryFindType(cNameKey(name), SearchAll))
        cKSLExceptions::throwREDuplicatedTypeName(name, newType.get());
    mTypes.push_back(kstd::tSharedObject<cAbstractType>(newType));
    typesChanged();
}

void cScope::cNameIndex::reset(std::size_t n) {
    std::size_t size = 16;
    while (size < 2 * n)
        size *= 2;
    mSlots.assign(size, 0);
    mMask = size - 1;
    mbBuilt = true;
}

void cScope::cNameIndex::add(std::uint32_t hash, std::uint32_t position) noexcept {
    std::size_t slot = hash & mMask;
    while (mSlots[slot] != 0)
        slot = (slot + 1) & mMask;
    mSlots[slot] = (static_cast<std::uint64_t>(hash) << 32) | (position + 1u);
}

const kstd::tSharedObject<cAbstractFunction>* cScope::findOwnFunction(const cNameKey& name) const {
    const std::size_t n = mFunctions.size();
    if (n < cNameIndex::MinEntries) {
        for (const auto& function : mFunctions) {
            const cAbstractFunction* p = function.get();
            if (p && p->nameHash() == name.hash() && p->matchName(name.text()))
                return &function;
        }
        return nullptr;
    }
    if (!mFunctionIndex.built()) {
        mFunctionIndex.reset(n);
        for (std::size_t i = 0; i < n; ++i)
            if (const cAbstractFunction* p = mFunctions[i].get())
                mFunctionIndex.add(p->nameHash(), static_cast<std::uint32_t>(i));
    }
    const std::int64_t at = mFunctionIndex.find(name.hash(), [&](std::uint32_t i) {
        return mFunctions[i]->matchName(name.text());
    });
    return at < 0 ? nullptr : &mFunctions[static_cast<std::size_t>(at)];
}

cAbstractType* cScope::findOwnType(const cNameKey& name) const {
    for (const auto& type : mTypes) {
        cAbstractType* p = type.get();
        if (p && name.matches(p->sharedName().hash(), p->sharedName().view()))
            return p;
    }
    return nullptr;
}

kstd::tSharedObject<cAbstractObject> cScope::tryFindObject(const kstd::tConstArrayRef<char>& name,
                                                           unsigned int flags) {
    return tryFindObject(cNameKey(name), flags);
}

kstd::tSharedObject<cAbstractObject> cScope::tryFindObject(const cNameKey& name,
                                                           unsigned int flags) {
    for (cScope* scope = this;; scope = scope->mpParent) {
        for (const auto& object : scope->mObjects) {
            const cAbstractObject* p = object.get();
            if (p && name.matches(p->nameHash(), p->nameView()))
                return object;
        }
        for (const cAlias& alias : scope->mAliases)
            if (name.matches(alias.miHash, alias.mName))
                return alias.mpObject;
        if (scope->continuesToParent(flags))
            continue;
        if ((flags & SearchUndefinedHandler) && scope->mpUndefinedHandler) {
            const kstd::cAsciiString bytes = handlerName(name);
            return scope->mpUndefinedHandler->createObjectOnDemand(
                kstd::tConstArrayRef<char>(bytes, 0, bytes.length()), *scope);
        }
        return {};
    }
}

kstd::tSharedObject<cAbstractFunction>
cScope::tryFindFunction(const kstd::tConstArrayRef<char>& name, unsigned int flags) {
    return tryFindFunction(cNameKey(name), flags);
}

kstd::tSharedObject<cAbstractFunction> cScope::tryFindFunction(const cNameKey& name,
                                                               unsigned int flags) {
    for (cScope* scope = this;; scope = scope->mpParent) {
        if (const kstd::tSharedObject<cAbstractFunction>* found = scope->findOwnFunction(name))
            return *found;
        if (scope->continuesToParent(flags))
            continue;
        if ((flags & SearchUndefinedHandler) && scope->mpUndefinedHandler) {
            const kstd::cAsciiString bytes = handlerName(name);
            return scope->mpUndefinedHandler->createFunctionOnDemand(
                kstd::tConstArrayRef<char>(bytes, 0, bytes.length()), *scope);
        }
        return {};
    }
}

kstd::tSharedObject<cAbstractFunction> cScope::tryFindFunction(const cNameKey& name,
                                                               cFunctionMemo& memo) {
    if (memo.mpHome) {
        cScope* scope = this;
        while (scope && scope != memo.mpHome && scope->mFunctions.empty())
            scope = scope->continuesToParent(SearchAll) ? scope->mpParent : nullptr;
        // Reached along the live chain, so the home scope exists; an unchanged stamp says
        // its list, and so the first function of that name in it, is the same.
        if (scope && scope == memo.mpHome && scope->miFunctionsStamp == memo.miStamp)
            return scope->mFunctions[memo.miIndex];
    }
    for (cScope* scope = this;; scope = scope->mpParent) {
        if (const kstd::tSharedObject<cAbstractFunction>* found = scope->findOwnFunction(name)) {
            memo = cFunctionMemo{scope, scope->miFunctionsStamp,
                                 static_cast<std::uint32_t>(found - scope->mFunctions.data())};
            return *found;
        }
        if (scope->continuesToParent(SearchAll))
            continue;
        memo = cFunctionMemo();
        if (scope->mpUndefinedHandler) {
            const kstd::cAsciiString bytes = handlerName(name);
            return scope->mpUndefinedHandler->createFunctionOnDemand(
                kstd::tConstArrayRef<char>(bytes, 0, bytes.length()), *scope);
        }
        return {};
    }
}

cAbstractType* cScope::tryFindType(const kstd::tConstArrayRef<char>& name,
                                   unsigned int flags) const {
    return tryFindType(cNameKey(name), flags);
}

cAbstractType* cScope::tryFindType(const cNameKey& name, unsigned int flags) const {
    for (const cScope* scope = this;; scope = scope->mpParent) {
        if (cAbstractType* found = scope->findOwnType(name))
            return found;
        if (!scope->continuesToParent(flags))
            return nullptr;
    }
}

cAbstractType* cScope::tryFindType(const cNameKey& name, cTypeMemo& memo) const {
    if (memo.mpType) {
        const cScope* scope = this;
        while (scope && scope != memo.mpHome && scope->mTypes.empty())
            scope = scope->continuesToParent(SearchAll) ? scope->mpParent : nullptr;
        // Reached along the live chain, so the home scope exists; an unchanged stamp says
        // its list still holds the type.
        if (scope && scope == memo.mpHome && scope->miTypesStamp == memo.miStamp) {
            const cSharedText& text = memo.mpType->sharedName();
            if (name.matches(text.hash(), text.view()))
                return memo.mpType;
        }
    }
    for (const cScope* scope = this;; scope = scope->mpParent) {
        if (cAbstractType* found = scope->findOwnType(name)) {
            memo = cTypeMemo{scope, scope->miTypesStamp, found};
            return found;
        }
        if (!scope->continuesToParent(SearchAll)) {
            memo = cTypeMemo();
            return nullptr;
        }
    }
}

cAbstractType& cScope::findType(const kstd::tConstArrayRef<char>& name, unsigned int flags) const {
    cAbstractType* type = tryFindType(name, flags);
    if (!type)
        cKSLExceptions::throwREUnknownType(name);
    return *type;
}

cStructType& cScope::findStructType(const kstd::tConstArrayRef<char>& name,
                                    unsigned int flags) const {
    cStructType* structType = findType(name, flags).isStructType();
    if (!structType)
        cKSLExceptions::throwRENoStructType(name);
    return *structType;
}

cAbstractObject* cScope::tryCreateObject(cTypeManager& typeMgr, cScope& scope,
                                         const kstd::tConstArrayRef<char>& typeName,
                                         const kstd::tConstArrayRef<char>& objectName) {
    cAbstractType* type = tryFindType(typeName, SearchAll);
    return type ? type->createObject(typeMgr, scope, objectName) : nullptr;
}

void cScope::clear() {
    mAliases.clear();
    mObjects.clear();
    mFunctions.clear();
    functionsChanged();
}

void cScope::clearObjects() {
    mAliases.clear();
    mObjects.clear();
}

void cScope::addAlias(std::string_view name, kstd::tSharedObject<cAbstractObject> object) {
    mAliases.push_back(cAlias{std::string(name), cNameKey::hashOf(name), std::move(object)});
}

void cScope::clearUserObjects() {
    std::erase_if(mObjects, [](const kstd::tSharedObject<cAbstractObject>& object) {
        return !object || !object->isBuiltIn();
    });
}

void cScope::clearUserFunctions() {
    std::erase_if(mFunctions, [](const kstd::tSharedObject<cAbstractFunction>& function) {
        return function && function->isCustomFunction() != nullptr;
    });
    functionsChanged();
}

void cScope::truncateFunctions(unsigned int n) {
    while (mFunctions.size() > n)
        mFunctions.pop_back();
    functionsChanged();
}

void cScope::truncateTypes(unsigned int n) {
    while (mTypes.size() > n)
        mTypes.pop_back();
    typesChanged();
}

void cScope::destruct() {
    bool released = false;
    for (std::size_t i = mObjects.size(); i-- > 0;) {
        kstd::tSharedObject<cAbstractObject> object = mObjects[i];
        if (object && object->type().isRepeatedConstructionSupported()) {
            object->type().destruct(object);
        } else {
            mObjects[i] = kstd::tSharedObject<cAbstractObject>();
            released = true;
        }
    }
    if (released)
        std::erase_if(mObjects,
                      [](const kstd::tSharedObject<cAbstractObject>& object) { return !object; });
}

void cScope::setBreak() {
    for (cScope* scope = this; scope; scope = scope->mpParent) {
        scope->miMarks |= 1u;
        if (scope->miAllowed & Break)
            return;
    }
    cKSLExceptions::throwREUnexpectedBreak();
}

void cScope::setContinue() {
    for (cScope* scope = this; scope; scope = scope->mpParent) {
        scope->miMarks |= 2u;
        if (scope->miAllowed & Continue)
            return;
    }
    cKSLExceptions::throwREUnexpectedContinue();
}

void cScope::debugPrint() const {
    writeRecord(__LINE__, kstd::cAsciiString("\n-- scope ") + mName + " --");
    writeRecord(__LINE__, "Objects");
    {
        const cDebugLevel level;
        for (const auto& object : mObjects) {
            if (!object)
                continue;
            kstd::cAsciiString line(" * \"");
            line += kstd::cAsciiString(object->name());
            line += ':';
            line += object->type().name();
            line += "\" Value: ";
            line += object->toString();
            writeRecord(__LINE__, line);
        }
    }
    writeRecord(__LINE__, "\nTypes");
    {
        const cDebugLevel level;
        for (const auto& type : mTypes)
            writeRecord(__LINE__, kstd::cAsciiString("Scope: Type\"") + type->name() + "\"");
    }
    writeRecord(__LINE__, "\nFunctions");
    {
        const cDebugLevel level;
        for (const auto& function : mFunctions)
            writeRecord(__LINE__,
                        kstd::cAsciiString("Scope: Function \"") + function->fullName() + "\"");
    }
    if (mpParent) {
        const cDebugLevel level;
        mpParent->debugPrint();
    }
}

void cScope::serialize(ksa::cAbstractSerializer& out, int flags) const {
    for (const auto& object : mObjects)
        object->serialize(out, flags, 0);
}

void cScope::deserialize(ksa::cAbstractDeserializer& in, int flags) {
    for (const auto& object : mObjects)
        object->deserialize(in, flags);
}

} // namespace ksl
