// The script type cSignal: its objects, its operators and the method "connect".
#include "ckcsignaltype.h"

#include "ckslfunctioninvocation.h"
#include "ckslkovcorebinding.h"
#include "ckslkovcoreexceptions.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cscope.h"

namespace {

constexpr const char* cKCSignalTypeModule = "kslkovcore/ckcsignaltype";
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

} // namespace

cKCSignalType::cKCSignalType(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
    : cKCScriptType("cSignal"), mpTypeMgr(&typeMgr), mpBinding(&binding) {
    buildScope();
}

cKCSignalType::cKCSignalType(const cKCSignalType& other)
    : cKCScriptType(other), mpTypeMgr(other.mpTypeMgr), mpBinding(other.mpBinding) {
    buildScope();
}

cKCSignalType::~cKCSignalType() = default;

void cKCSignalType::buildScope() {
    kstd::tSharedObject<ksl::cScope> scope(
        new ksl::cScope(kstd::cAsciiString("KCSignalScope"), nullptr, ksl::cScope::None));
    auto* connect = new ksl::cMthKovSignalConnect(*mpTypeMgr);
    connect->setType(this);
    scope->addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(connect));
    setMethodScope(scope);
}

ksl::cAbstractObject* cKCSignalType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                  const kstd::tConstArrayRef<char>&) {
    cKSLKovCoreExceptions::throwCreateCalled(
        "$KTR$cKCSignalType::create called! Signals not suppoorted in function arguments.");
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKCSignalType::userConstructor(ksl::cTypeManager&,
                                                                      ksl::cScope&) {
    cKSLKovCoreExceptions::throwSignalByUser();
}

cKCSignalObject::cKCSignalObject(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding,
                                 krmi::cConnectable& owner)
    : ksl::cGenericObject(typeMgr), mType(typeMgr, binding), mpOwner(&owner) {
    connectRemoval();
}

cKCSignalObject::cKCSignalObject(const cKCSignalObject& other)
    : ksl::cGenericObject(other), krmi::cConnectable(), mType(other.mType), mpOwner(other.mpOwner),
      mpComponent(other.mpComponent), mpSignal(other.mpSignal), mSignalName(other.mSignalName) {
    connectRemoval();
}

cKCSignalObject::~cKCSignalObject() = default;

void cKCSignalObject::connectRemoval() {
    sigRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    binding().component().moduleMgr().sigComponentRemoved.connect(
        krmi::slotCall(*this, &cKCSignalObject::sltComponentRemoved), 1);
}

void cKCSignalObject::bindSignal(kcs::cAbstractComponent& component, krmi::cPublicSignal& signal) {
    mpComponent = &component;
    mpSignal = &signal;
    mSignalName = component.info().context();
    mSignalName.append("::");
    mSignalName.append(signal.name().c_str());
}

krmi::cPublicSignal& cKCSignalObject::publicSignal() const {
    if (mpSignal == nullptr)
        cKSLKovCoreExceptions::throwSignalInvalid(mSignalName);
    return *mpSignal;
}

ksl::cAbstractObject* cKCSignalObject::createCopy() const { return new cKCSignalObject(*this); }

ksl::cAbstractObject* cKCSignalObject::createTmpCopy() const {
    auto* copy = new cKCSignalObject(*this);
    copy->setConst(false);
    copy->setTmp();
    return copy;
}

bool cKCSignalObject::isTrue() const { return false; }

piVoid cKCSignalObject::sltComponentRemoved(kcs::cAbstractComponent& component) {
    if (&component != mpComponent)
        return {};
    mpComponent = nullptr;
    mpSignal = nullptr;
    sigRemoved();
    return {};
}

namespace ksl {

cMthKovSignalConnect::cMthKovSignalConnect(cTypeManager& typeMgr)
    : cAbstractFunction(typeMgr.globalScope(), typeMgr, "connect", "string", 1, 1) {
    setByPassExceptions(true);
}

kstd::tAutoPtr<cAbstractObject> cMthKovSignalConnect::exec(cScope&, const tHandle& thisObject,
                                                           unsigned int iNumArgs,
                                                           cExpressionCompiler::cCalcStack& stack) {
    KSTD_ASSERT(iNumArgs > 0, cKCSignalTypeModule);
    const cAbstractObject* __this = thisObject.get();
    KSTD_ASSERT(__this != 0, cKCSignalTypeModule);
    auto* pSignalThis = dynamic_cast<cKCSignalObject*>(thisObject.get());
    KSTD_ASSERT(pSignalThis != 0, cKCSignalTypeModule);
    const kucs::cString functionName = stack.at(0).mpOperand->varData().mText;
    kstd::cAsciiString slotName("KSL::");
    slotName.append(functionName.ascii('?').c_str());
    krmi::cPublicSignal& signal = pSignalThis->publicSignal();
    cKSLKovCoreBinding& binding = pSignalThis->binding();
    krmi::cConnectable& target = binding.signalTarget();
    kstd::tAutoPtr<krmi::cAbstractSlotCall> invocation(
        new cKSLFunctionInvocation(target, &binding, functionName, &signal));
    target.registerRemoteSlot(slotName, std::move(invocation));
    signal.signal().connect(target, slotName, krmi::cAbstractSignal::Resolving);
    stack.pop(iNumArgs);
    return kstd::tAutoPtr<cAbstractObject>();
}

} // namespace ksl
