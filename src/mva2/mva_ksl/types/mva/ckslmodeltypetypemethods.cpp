// The Model methods. Each pops its own arguments; those that need the model raise "Model
// %name% does not exists!" while it is missing.
#include "mva2/mva_ksl/types/mva/ckslmodeltypetypemethods.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/types/mva/ckslmodelexceptions.h"
#include "mva2/mva_ksl/types/mva/ckslmodelnodekinds.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypetype.h"
#include "mva2/mva_ksl/types/mva/ckvsgenericobject.h"

#include <memory>
#include <string>
#include <vector>

namespace ksl {
namespace {

const char* const cKSLModelTypeTypeMethodsModule =
    "mva2/mva_ksl/types/mva/ckslmodeltypetypemethods";

using tObject = kstd::tSharedObject<cAbstractObject>;
using tResult = kstd::tAutoPtr<cAbstractObject>;
using tStack = cExpressionCompiler::cCalcStack;

/// Argument k of n converted to string, as 8-bit text with "?" outside ASCII.
kstd::cAsciiString stringArgument(cTypeManager& typeMgr, tStack& stack, unsigned int n,
                                  unsigned int k) {
    tObject arg(stack.at(n - 1 - k).object());
    typeMgr.convertObject(arg, typeMgr.stringType());
    return arg->varData().mText.ascii('?');
}

cKSLModelTypeObject* asModel(const tObject& thisObject) {
    return dynamic_cast<cKSLModelTypeObject*>(thisObject.get());
}

/// The Model object, else kstd::cBugException "Not an cKSLModelTypeObject object!".
cKSLModelTypeObject& modelObject(const tObject& thisObject) {
    cKSLModelTypeObject* const object = asModel(thisObject);
    if (!object)
        cKSLModelExceptions::throwNotModelObject();
    return *object;
}

/// A method of Model: declared in the global scope, of the Model type.
class cModelMethod : public cAbstractFunction {
public:
    cModelMethod(cTypeManager& typeMgr, cKSLModelTypeType& type, const char* name,
                 const char* desc, unsigned int min, unsigned int max)
        : cAbstractFunction(typeMgr, name, desc, min, max) {
        setType(&type);
    }
};

/// createPersistent and create.
class cMthCreate : public cModelMethod {
public:
    cMthCreate(cTypeManager& typeMgr, cKSLModelTypeType& type, const char* name, bool persistent)
        : cModelMethod(typeMgr, type, name, "", 0, 0), mPersistent(persistent) {}

    tResult exec(cScope&, const tObject& thisObject, unsigned int, tStack&) override {
        KSTD_ASSERT(thisObject, cKSLModelTypeTypeMethodsModule);
        if (cKSLModelTypeObject* object = asModel(thisObject)) {
            if (mPersistent)
                object->object().createPersistentModel();
            else
                object->object().createManagedModel();
        }
        return {};
    }

private:
    bool mPersistent;
};

/// newInt ... newPersistentGeneric: a node of one kind, managed (a new node held by the
/// Model value) or persistent (found or added in the model's on-demand store).
class cMthNewNode : public cModelMethod {
public:
    cMthNewNode(cTypeManager& typeMgr, cKSLModelTypeType& type, const std::string& name,
                const cKSLModelNodeKind& kind, bool persistent, cMVA2KSL& core)
        : cModelMethod(typeMgr, type, name.c_str(), "name", generic(kind), generic(kind)),
          mKind(kind), mPersistent(persistent), mpCore(&core) {}

    tResult exec(cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        KSTD_ASSERT(thisObject, cKSLModelTypeTypeMethodsModule);
        cKSLModelTypeObject* const object = asModel(thisObject);
        KSTD_ASSERT(object != nullptr, cKSLModelTypeTypeMethodsModule);
        const kstd::cAsciiString name = stringArgument(typeMgr(), stack, n, 0);
        const tObject held = n > 1 ? tObject(stack.at(0).object()) : tObject();
        stack.pop(n);
        kmva::cDMDataModel& m = object->model();
        tResult result;
        if (mPersistent) {
            result = view(mKind.mpFindOrAdd(m, name), name);
        } else {
            kstd::tSharedObject<kmva::cAbstractNodeUI> node(mKind.mpNewNode(name));
            result = view(*node, name);
            object->object().addManagedNode(node);
            m.addNode(*node);
        }
        // newGeneric and newPersistentGeneric: the second argument is the held object.
        if (held)
            result->kvsObject().genericObject().setObject(held);
        return result;
    }

private:
    static unsigned int generic(const cKSLModelNodeKind& kind) {
        return std::string(kind.mpMethodSuffix) == "Generic" ? 2 : 1;
    }

    tResult view(kmva::cAbstractNodeUI& node, const kstd::cAsciiString& name) {
        std::unique_ptr<cAbstractKVSObject> made(mKind.mpNewObject(typeMgr(), *mpCore, node));
        made->setName(std::string_view(name.c_str(), name.length()));
        made->setNoKVSNoExactCopy(true);
        return tResult(made.release());
    }

    const cKSLModelNodeKind& mKind;
    bool mPersistent;
    cMVA2KSL* mpCore;
};

/// getModelList and getNodeList: fill a string array with names.
class cMthCreateList : public cModelMethod {
public:
    cMthCreateList(cTypeManager& typeMgr, cKSLModelTypeType& type, const char* name,
                   unsigned int max, bool nodes)
        : cModelMethod(typeMgr, type, name, "", 1, max), mNodes(nodes) {}

    tResult exec(cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        KSTD_ASSERT(thisObject, cKSLModelTypeTypeMethodsModule);
        KSTD_ASSERT(n != 0, cKSLModelTypeTypeMethodsModule);
        const tObject array(stack.at(n - 1).object());
        const bool withType =
            n > 1 && cValueFactory::boolArgument(typeMgr(), tObject(stack.at(n - 2).object()));
        stack.pop(n);
        if (!array->isBuiltInArrayType())
            cKSLModelExceptions::throwNotArray();
        unsigned int dimension = 0;
        const cAbstractType& element = array->builtInArrayType().arrayInfo(dimension);
        if (element.typeId() != cTypeManager::String)
            cKSLModelExceptions::throwNotStringArray(element.name());
        if (dimension != 1)
            cKSLModelExceptions::throwNotOneDimension();
        cKSLModelTypeObject& object = modelObject(thisObject);
        std::vector<kstd::cAsciiString> names;
        if (mNodes)
            object.createNodeList(names, withType);
        else
            object.createModelList(names);
        cArrayObject& target = array->builtInArrayType();
        target.setSize(static_cast<unsigned int>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            target.objects()[static_cast<unsigned int>(i)] = tObject(
                new tStringObject(typeMgr(), kucs::cString(names[i], '?')));
        return {};
    }

private:
    bool mNodes;
};

/// getModel: a copy of the member of that name.
class cMthGetModel : public cModelMethod {
public:
    cMthGetModel(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cModelMethod(typeMgr, type, "getModel", "", 1, 1) {}

    tResult exec(cScope& scope, const tObject& thisObject, unsigned int n,
                 tStack& stack) override {
        KSTD_ASSERT(thisObject, cKSLModelTypeTypeMethodsModule);
        KSTD_ASSERT(n == 1, cKSLModelTypeTypeMethodsModule);
        const kstd::cAsciiString name = stringArgument(typeMgr(), stack, n, 0);
        stack.pop(n);
        const tObject member = modelObject(thisObject).createObjectOnDemand(
            kstd::tConstArrayRef<char>(name, 0, name.length()), scope);
        return tResult(member->createCopy());
    }
};

/// isModel: the model exists, or a node or sub-model exists at the given path.
class cMthIsModel : public cModelMethod {
public:
    cMthIsModel(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cModelMethod(typeMgr, type, "isModel", "", 0, 1) {}

    tResult exec(cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        KSTD_ASSERT(thisObject, cKSLModelTypeTypeMethodsModule);
        cKSLModelTypeObject& object = modelObject(thisObject);
        if (n == 0)
            return cValueFactory::newBool(typeMgr(), object.object().isValid());
        const kstd::cAsciiString name = stringArgument(typeMgr(), stack, n, 0);
        stack.pop(n);
        return cValueFactory::newBool(typeMgr(), object.exists(name));
    }
};

/// getPath, setPath and getModelName.
class cMthPath : public cModelMethod {
public:
    enum Kind { GetPath, SetPath, GetModelName };

    cMthPath(cTypeManager& typeMgr, cKSLModelTypeType& type, Kind kind)
        : cModelMethod(typeMgr, type, name(kind), kind == SetPath ? "Path:string" : "",
                       kind == SetPath ? 1 : 0, kind == SetPath ? 1 : 0),
          mKind(kind) {
        setByPassExceptions(true);
    }

    tResult exec(cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        KSTD_ASSERT(thisObject, cKSLModelTypeTypeMethodsModule);
        cKSLModelTypeObject* const object = asModel(thisObject);
        if (mKind == SetPath) {
            const kstd::cAsciiString path = stringArgument(typeMgr(), stack, n, 0);
            stack.pop(n);
            if (object)
                object->object().setPath(path);
            return {};
        }
        if (!object)
            return {};
        const kstd::cAsciiString text =
            mKind == GetPath ? object->object().path().ascii('?') : object->model().name();
        return tResult(new tStringObject(typeMgr(), kucs::cString(text, '?')));
    }

private:
    static const char* name(Kind kind) {
        return kind == GetPath ? "getPath" : kind == SetPath ? "setPath" : "getModelName";
    }

    Kind mKind;
};

class cMthCreatePersistent final : public cMthCreate {
public:
    cMthCreatePersistent(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cMthCreate(typeMgr, type, "createPersistent", true) {}
};

class cMthCreateManaged final : public cMthCreate {
public:
    cMthCreateManaged(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cMthCreate(typeMgr, type, "create", false) {}
};

class cMthCreateModelList final : public cMthCreateList {
public:
    cMthCreateModelList(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cMthCreateList(typeMgr, type, "getModelList", 1, false) {}
};

class cMthCreateNodeList final : public cMthCreateList {
public:
    cMthCreateNodeList(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cMthCreateList(typeMgr, type, "getNodeList", 2, true) {}
};

class cMthGetPath final : public cMthPath {
public:
    cMthGetPath(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cMthPath(typeMgr, type, GetPath) {}
};

class cMthSetPath final : public cMthPath {
public:
    cMthSetPath(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cMthPath(typeMgr, type, SetPath) {}
};

class cMthGetModelName final : public cMthPath {
public:
    cMthGetModelName(cTypeManager& typeMgr, cKSLModelTypeType& type)
        : cMthPath(typeMgr, type, GetModelName) {}
};

void addMethod(cScope& scope, cAbstractFunction* function) {
    scope.addFunction(kstd::tAutoPtr<cAbstractFunction>(function));
}

} // namespace

void addKSLModelMethods(cScope& scope, cTypeManager& typeMgr, cKSLModelTypeType& type,
                        cMVA2KSL& core) {
    addMethod(scope, new cMthCreatePersistent(typeMgr, type));
    addMethod(scope, new cMthCreateManaged(typeMgr, type));
    // The node functions in the order Int, Bool, String, Void, Double, Message, Generic:
    // the managed ones first, then the persistent ones.
    static const char* const cOrder[] = {"Int",    "Bool",    "String", "Void",
                                         "Double", "Message", "Generic"};
    for (const bool persistent : {false, true}) {
        for (const char* suffix : cOrder) {
            for (const cKSLModelNodeKind& kind : kslModelNodeKinds()) {
                if (std::string(kind.mpMethodSuffix) != suffix)
                    continue;
                addMethod(scope,
                          new cMthNewNode(typeMgr, type,
                                          std::string(persistent ? "newPersistent" : "new") +
                                              suffix,
                                          kind, persistent, core));
            }
        }
    }
    addMethod(scope, new cMthCreateModelList(typeMgr, type));
    addMethod(scope, new cMthCreateNodeList(typeMgr, type));
    addMethod(scope, new cMthGetModel(typeMgr, type));
    addMethod(scope, new cMthIsModel(typeMgr, type));
    addMethod(scope, new cMthGetPath(typeMgr, type));
    addMethod(scope, new cMthSetPath(typeMgr, type));
    addMethod(scope, new cMthGetModelName(typeMgr, type));
}

} // namespace ksl
