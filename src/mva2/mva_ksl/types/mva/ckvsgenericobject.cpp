// GenericModel: type, object, constructor function and the method setObject.
#include "mva2/mva_ksl/types/mva/ckvsgenericobject.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"

#include <cassert>
#include <cstdint>
#include <memory>

namespace {

/// GenericModel(...): a copy of a GenericModel argument, or a new node for a declared
/// variable with one attached object (not a model object) or none.
class cBuildInKVSGenericModelConstructor : public ksl::cAbstractFunction {
public:
    cBuildInKVSGenericModelConstructor(ksl::cTypeManager& typeMgr, cKVSGenericType& type,
                                       cMVA2KSL& binding)
        : cAbstractFunction(typeMgr, type.name(), kstd::cAsciiString(""), 0, 2), mpType(&type),
          mpBinding(&binding) {
        setConstructor();
    }

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>&, unsigned int n,
         ksl::cExpressionCompiler::cCalcStack& stack) override {
        const ksl::cExpressionCompiler::cRPNItem& frame = stack.at(n);
        kstd::cAsciiString variable;
        if (frame.mpObjectSpec) {
            const kstd::tArray<char>& name = frame.mpObjectSpec->name();
            variable = kstd::cAsciiString(kstd::tConstArrayRef<char>(name, 0, name.length()));
        }
        kstd::tSharedObject<ksl::cAbstractObject> first;
        if (n > 0)
            first = stack.at(n - 1).mpOperand;
        cAbstractKVSObject* const kvs = first ? first->isKVSObject() : nullptr;

        kstd::tAutoPtr<ksl::cAbstractObject> result;
        if (n == 1 && kvs && kvs->isGenericObject()) {
            result = kstd::tAutoPtr<ksl::cAbstractObject>(first->createCopy());
            if (result->isIndexName() && !variable.empty())
                result->kvsObject().model().setName(variable);
        } else if (n <= 1 && !kvs && !variable.empty()) {
            result = kstd::tAutoPtr<ksl::cAbstractObject>(
                new cKVSGenericObject(typeMgr(), *mpBinding, variable, first));
            mpBinding->currentScriptModel().addNode(result->kvsObject().model());
        }
        if (!result)
            cMVAKSLExceptions::throwInvalidConstructorParameters(mpType->name());
        stack.pop(n);
        return result;
    }

private:
    cKVSGenericType* mpType;
    cMVA2KSL* mpBinding;
};

/// Counts a running serializing submit for as long as it lives.
class cSubmitNesting {
public:
    explicit cSubmitNesting(unsigned int& counter) noexcept : mCounter(counter) { ++mCounter; }
    cSubmitNesting(const cSubmitNesting&) = delete;
    cSubmitNesting& operator=(const cSubmitNesting&) = delete;
    ~cSubmitNesting() { --mCounter; }

private:
    unsigned int& mCounter;
};

} // namespace

cKVSGenericType::cKVSGenericType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : tKVSVoidLikeType(typeMgr, binding, "GenericModel") {
    if (hasMethods())
        return;
    ksl::cScope& methods = newMethodScope("cGenericModelScope");
    addVoidModelMethods(methods, typeMgr);
    methods.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(new cMthKVSGOSetObject(typeMgr)));
}

cKVSGenericType::~cKVSGenericType() = default;

ksl::cAbstractObject* cKVSGenericType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                    const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create an object of cGenericModel without constructor!");
}

void cKVSGenericType::flatSerialize(const ksl::cAbstractObject& object,
                                    ksa::cAbstractSerializer& out, int) const {
    const cKVSGenericObject& generic = object.kvsObject().genericObject();
    const std::uint64_t index = generic.sharedModel()->properties().currentIndex();
    out.store(static_cast<unsigned int>(index & 0xFFFFFFFFu));
}

void cKVSGenericType::flatDeserialize(ksl::cAbstractObject& object, ksa::cAbstractDeserializer& in,
                                      int) {
    unsigned int index = 0;
    in.load(index);
    getGenericObject(object).specificModel().properties().setCurrentIndex(index);
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSGenericType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                        ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSGenericModelConstructor(typeMgr, *this, binding()));
}

cKVSGenericObject& cKVSGenericType::getGenericObject(ksl::cAbstractObject& object) {
    return object.kvsObject().genericObject();
}

cMthKVSGOSetObject::cMthKVSGOSetObject(ksl::cTypeManager& typeMgr)
    : cAbstractFunction(typeMgr, kstd::cAsciiString("setObject"), kstd::cAsciiString(""), 1, 1) {}

kstd::tAutoPtr<ksl::cAbstractObject>
cMthKVSGOSetObject::exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
                         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) {
    cKVSGenericObject& object = cKVSGenericType::getGenericObject(*thisObject);
    object.setObject(stack.at(0).mpOperand);
    stack.pop(n);
    return kstd::tAutoPtr<ksl::cAbstractObject>();
}

cKVSGenericObject::cKVSGenericObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                     const kstd::cAsciiString& name,
                                     const kstd::tSharedObject<ksl::cAbstractObject>& attached)
    : cAbstractKVSObject(typeMgr, binding), mType(typeMgr, binding), mAttached(attached) {
    setKVSUserInterface(kstd::tSharedObject<tKVSGenericNode>(new tKVSGenericNode(name)));
    submit();
}

cKVSGenericObject::cKVSGenericObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                     kmva::cAbstractNodeUI& node)
    : cAbstractKVSObject(typeMgr, binding), mType(typeMgr, binding) {
    setKVSUserInterface(kstd::tSharedObject<tKVSGenericNode>(new tKVSGenericNode(node)));
}

cKVSGenericObject::cKVSGenericObject(const cKVSGenericObject& other)
    : cAbstractKVSObject(other), krmi::cConnectable(), mType(other.mType),
      mAttached(other.mAttached) {
    setKVSUserInterface(other.mpModel);
    setNodePath(other.nodePath());
}

cKVSGenericObject::~cKVSGenericObject() {
    if (mpModel) {
        static_cast<void>(mpModel->sigChanged().disconnect(*this));
        static_cast<void>(mpModel->sigPropertiesChanged().disconnect(*this));
    }
}

ksl::cAbstractObject* cKVSGenericObject::createCopy() const { return new cKVSGenericObject(*this); }

ksl::cAbstractObject* cKVSGenericObject::createTmpCopy() const {
    ksl::cAbstractObject* const copy = createCopy();
    copy->setConst(false);
    copy->setTmp();
    return copy;
}

kmva::cAbstractNodeUI* cKVSGenericObject::hasModel() const { return mpModel.get(); }

kmva::cAbstractNodeUI& cKVSGenericObject::model() {
    assert(mpModel.get() && "mpModel != 0");
    return *mpModel;
}

void cKVSGenericObject::setKVSUserInterface(kstd::tSharedObject<tKVSGenericNode> node) {
    if (mpModel) {
        static_cast<void>(mpModel->sigChanged().disconnect(*this));
        static_cast<void>(mpModel->sigPropertiesChanged().disconnect(*this));
    }
    setNodePath(kstd::cAsciiString());
    mpModel = std::move(node);
    if (!mpModel)
        return;
    mpModel->sigChanged().connect(krmi::slotCall(*this, &cKVSGenericObject::sltNodeChanged), 1);
    mpModel->sigPropertiesChanged().connect(
        krmi::slotCall(*this, &cKVSGenericObject::sltNodeChanged), 1);
}

void cKVSGenericObject::setObject(const kstd::tSharedObject<ksl::cAbstractObject>& object) {
    mAttached = object;
}

void cKVSGenericObject::submit() {
    if (!mpModel)
        return;
    if (mAttached) {
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "Submitting generic model: " << kstd::cAsciiString(mAttached->name())
            << " / submitting model name: " << mpModel->name() << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
        if (mAttached->typeId() == ksl::cTypeManager::Bytes) {
            mpModel->object() = mAttached->varData().mBytes;
        } else {
            ksa::cSerializeBinary out;
            mAttached->serialize(out, 1, 0);
            const cSubmitNesting nesting(miSubmitNesting);
            out.swapData(mpModel->object());
            mpModel->submit();
            return;
        }
    }
    mpModel->submit();
}

void cKVSGenericObject::applyVarData() { submit(); }

void cKVSGenericObject::nodeChanged() {
    if (miSubmitNesting != 0)
        return;
    if (mpModel && mAttached) {
        kstd::tArray<char> bytes = mpModel->value();
        if (mAttached->typeId() == ksl::cTypeManager::Bytes) {
            ksl::cAbstractObject::tVarData data = mAttached->varData();
            data.mBytes.swap(bytes);
            mAttached->setVarData(data);
        } else {
            ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
            if (!in.eoc())
                mAttached->deserialize(in, 0);
        }
    }
    fireHandler();
}

piVoid cKVSGenericObject::sltNodeChanged() {
    nodeChanged();
    return {};
}
