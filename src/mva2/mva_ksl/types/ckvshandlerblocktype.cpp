// MVAHandlerLock: its type, methods, constructor function and lock object. The constructor
// collects the objects first and locks them only at the end, so a failing argument leaves
// nothing locked.
#include "mva2/mva_ksl/types/ckvshandlerblocktype.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/objects/cstructobject.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/types/ckvshandlerblockexceptions.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"

#include <string_view>
#include <unordered_set>

namespace {

const char* const cKVSHandlerBlockTypeModule = "mva2/mva_ksl/types/ckvshandlerblocktype";

using tObject = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tStack = ksl::cExpressionCompiler::cCalcStack;
using tObjects = cKVSHandlerBlockObject::tObjects;

kstd::cAsciiString nameOf(const ksl::cAbstractObject& object) {
    return kstd::cAsciiString(object.name());
}

/// release, isLocked and retry.
class cMthKVSBlock : public ksl::cAbstractFunction {
public:
    enum Kind { Release, IsLocked, Retry };

    cMthKVSBlock(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type, Kind kind)
        : cAbstractFunction(typeMgr, kind == Release ? "release" : kind == IsLocked ? "isLocked" : "retry",
                            "", 0, 0),
          mKind(kind) {
        setType(&type);
    }

    tResult exec(ksl::cScope&, const tObject& thisObject, unsigned int, tStack&) override {
        KSTD_ASSERT(thisObject, cKVSHandlerBlockTypeModule);
        cKVSHandlerBlockObject& lock = thisObject->kvsObject().blockObject();
        if (mKind == IsLocked)
            return ksl::cValueFactory::newBool(typeMgr(), lock.isBlocking());
        if (mKind == Release)
            lock.release();
        else
            lock.retry();
        return {};
    }

private:
    Kind mKind;
};

class cMthKVSBlockRelease final : public cMthKVSBlock {
public:
    cMthKVSBlockRelease(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type)
        : cMthKVSBlock(typeMgr, type, Release) {}
};

class cMthKVSBlockIsLocked final : public cMthKVSBlock {
public:
    cMthKVSBlockIsLocked(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type)
        : cMthKVSBlock(typeMgr, type, IsLocked) {}
};

class cMthKVSBlockRetry final : public cMthKVSBlock {
public:
    cMthKVSBlockRetry(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type)
        : cMthKVSBlock(typeMgr, type, Retry) {}
};

/// Appends the model-bound objects of scope (and of struct members, recursively) whose
/// node is one of roots.
void collectBound(const ksl::cScope& scope,
                  const std::unordered_set<const kmva::cAbstractNodeUI*>& roots, tObjects& out) {
    for (const tObject& object : scope.objects()) {
        if (!object)
            continue;
        if (cAbstractKVSObject* kvs = object->isKVSObject()) {
            if (kmva::cAbstractNodeUI* node = kvs->hasModel();
                node && roots.count(&node->root()) != 0)
                out.push_back(object);
        } else if (object->isStructType()) {
            collectBound(object->structObjectType().constScope(), roots, out);
        }
    }
}

/// Every model-bound object visible from scope outwards whose node is a direct node of
/// model. Cost: O(nodes + visible objects).
void collectModel(kmva::cDMDataModel& model, ksl::cScope& scope, tObjects& out) {
    std::unordered_set<const kmva::cAbstractNodeUI*> roots;
    for (kmva::cAbstractNodeUI* node : model.lstNodes())
        roots.insert(&node->root());
    for (ksl::cScope* s = &scope; s; s = s->parentScope())
        collectBound(*s, roots, out);
}

/// The object that name leads to: a whole-name lookup first, else a walk over its
/// dot-separated parts through the scopes of the types found.
tObject findNamed(const kstd::cAsciiString& name, ksl::cScope& scope) {
    if (tObject found =
            scope.tryFindObject(kstd::tConstArrayRef<char>(name, 0, name.length()), ksl::cScope::SearchAll))
        return found;
    const std::string_view text(name.c_str(), name.length());
    ksl::cScope* current = &scope;
    tObject last;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        kstd::cAsciiString part;
        part.append(text.data() + start, static_cast<unsigned int>(dot - start));
        start = dot + 1;
        if (part.empty())
            continue;
        last = current->tryFindObject(kstd::tConstArrayRef<char>(part, 0, part.length()),
                                      ksl::cScope::SearchAll);
        if (!last)
            cKVSHandlerBlockExceptions::throwNotFound(part);
        if (ksl::cScope* members = last->type().hasScope())
            current = members;
    }
    if (!last)
        cKVSHandlerBlockExceptions::throwNoObject(name);
    return last;
}

/// MVAHandlerLock(objects...).
class cKVSHandlerBlockConstructor : public ksl::cAbstractFunction {
public:
    cKVSHandlerBlockConstructor(ksl::cTypeManager& typeMgr, cMVA2KSL& core,
                                cKVSHandlerBlockType& type)
        : cAbstractFunction(typeMgr, "MVAHandlerLock", "[node1, node2, .., nodeN]", 1, 200),
          mpCore(&core), mpType(&type) {
        setConstructor();
    }

    tResult exec(ksl::cScope& scope, const tObject& thisObject, unsigned int n,
                 tStack& stack) override {
        tObjects objects;
        for (unsigned int k = 0; k < n; ++k) {
            tObject arg(stack.at(n - 1 - k).object());
            collect(arg, scope, objects);
        }
        stack.pop(n);
        if (thisObject)
            return {};
        auto* const lock = new cKVSHandlerBlockObject(typeMgr(), *mpCore, *mpType);
        tResult result(lock);
        lock->swapObjectListAndLock(objects);
        return result;
    }

private:
    void collect(const tObject& arg, ksl::cScope& scope, tObjects& out) {
        if (arg->isKVSObject()) {
            out.push_back(arg);
            return;
        }
        if (auto* model = dynamic_cast<cKSLModelTypeObject*>(arg.get())) {
            if (model->object().isValid())
                collectModel(model->model(), scope, out);
            return;
        }
        if (arg->isBuiltInArrayType()) {
            unsigned int dimension = 0;
            if (arg->builtInArrayType().arrayInfo(dimension).typeId() == ksl::cTypeManager::String) {
                for (const tObject& element : arg->builtInArrayType().objects()) {
                    const tObject found = findNamed(element->varData().mText.ascii('?'), scope);
                    if (!found->isKVSObject())
                        cKVSHandlerBlockExceptions::throwNotKVS(nameOf(*found));
                    out.push_back(found);
                }
                return;
            }
        }
        cKVSHandlerBlockExceptions::throwUnsupported(arg->type().name(), nameOf(*arg));
    }

    cMVA2KSL* mpCore;
    cKVSHandlerBlockType* mpType;
};

} // namespace

cKVSHandlerBlockType::cKVSHandlerBlockType(ksl::cTypeManager& typeMgr, cMVA2KSL& core)
    : mpCore(&core) {
    setTypeId(ksl::cTypeManager::Custom, kstd::cAsciiString("MVAHandlerLock"));
    kstd::tSharedObject<ksl::cScope> methods(new ksl::cScope("LockerType", nullptr, ksl::cScope::None));
    methods->addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new cMthKVSBlockRelease(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new cMthKVSBlockIsLocked(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new cMthKVSBlockRetry(typeMgr, *this)));
    setMethodScope(methods);
}

cKVSHandlerBlockType::~cKVSHandlerBlockType() = default;

ksl::cAbstractObject* cKVSHandlerBlockType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                         const kstd::tConstArrayRef<char>&) {
    cKVSHandlerBlockExceptions::throwBug(
        "$KTR$Unable to create an object of KVSHandlerLock without constructor!");
}

void cKVSHandlerBlockType::destruct(tObject& object) {
    object->kvsObject().blockObject().destruct();
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSHandlerBlockType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                            ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cKVSHandlerBlockConstructor(typeMgr, *mpCore, *this));
}

cKVSHandlerBlockObject::cKVSHandlerBlockObject(ksl::cTypeManager& typeMgr, cMVA2KSL& core,
                                               cKVSHandlerBlockType& type)
    : cAbstractKVSObject(typeMgr, core), mpType(&type) {}

cKVSHandlerBlockObject::cKVSHandlerBlockObject(const cKVSHandlerBlockObject& other)
    : cAbstractKVSObject(other), cConnectable(), mpType(other.mpType), mReleased(other.mReleased) {}

cKVSHandlerBlockObject::~cKVSHandlerBlockObject() = default;

ksl::cAbstractObject* cKVSHandlerBlockObject::createCopy() const {
    return new cKVSHandlerBlockObject(*this);
}

ksl::cAbstractObject* cKVSHandlerBlockObject::createTmpCopy() const {
    return new cKVSHandlerBlockObject(*this);
}

kmva::cAbstractNodeUI& cKVSHandlerBlockObject::model() {
    cKVSHandlerBlockExceptions::throwBug("$KTR$cKVSHandlerBlockObject::model() called!");
}

void cKVSHandlerBlockObject::swapObjectListAndLock(tObjects& objects) {
    mObjects.swap(objects);
    for (const tObject& object : mObjects)
        object->kvsObject().lockHandler();
}

void cKVSHandlerBlockObject::release() {
    if (mReleased)
        return;
    for (const tObject& object : mObjects)
        object->kvsObject().unlockHandler();
    mReleased = true;
}

void cKVSHandlerBlockObject::retry() {
    for (const tObject& object : mObjects)
        object->kvsObject().retryHandler();
}
