// The model-bound object base: the on-change handler that calls a script function as an
// injected call, the handler lock with its retry, and the checked casts.
#include "mva2/mva_ksl/cabstractkvsobject.h"

#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/statements/cstatementbase.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"

namespace {

/// The reference form of a query's result, or the bug exception with key.
template <class T> T& checked(T* p, const char* key) {
    if (!p)
        cMVAKSLExceptions::throwWrongKind(key);
    return *p;
}

} // namespace

cAbstractKVSObject::cOnChangeHandler::cOnChangeHandler(
    cAbstractKVSObject& owner, const kucs::cString& functionName,
    const kstd::tSharedObject<ksl::cAbstractObject>& thisObject)
    : mpOwner(&owner), mpBinding(&owner.binding()), mFunctionName(functionName),
      mThisObject(thisObject), mHasThisObject(!mThisObject.expired()) {
    kstd::cAsciiString name("Delayed KSL method invocation ");
    if (mHasThisObject) {
        name += thisObject->type().name();
        name += "::";
    }
    name += mFunctionName.ascii('?');
    mDeferredWork.setName(name);
    mDeferredWork.connectAction(krmi::slotCall(*this, &cOnChangeHandler::sltDeferred));
    kpi::schedule(mDeferredWork);
}

cAbstractKVSObject::cOnChangeHandler::~cOnChangeHandler() { kpi::unschedule(mDeferredWork); }

void cAbstractKVSObject::cOnChangeHandler::change() {
    mChangedWhileBusy = false;
    if (mFunctionName.empty())
        return;
    if (mpOwner->isHandlerLocked()) {
        mChangedWhileLocked = true;
        return;
    }
    if (!mIdle) {
        mChangedWhileBusy = true;
        return;
    }
    if (mHasThisObject && mThisObject.expired())
        return;
    const kstd::tSharedObject<ksl::cAbstractObject> thisObject = mThisObject.handle();
    mIdle = false;
    ksl::cStatementBase& statement = mpBinding->interpreter().injectFunctionCall(
        mFunctionName.ascii('?'), kstd::tVector<kstd::tSharedObject<ksl::cAbstractObject>>(),
        thisObject);
    statement.sigNotifyPop().connect(krmi::slotCall(*this, &cOnChangeHandler::sltCallFinished), 1);
}

void cAbstractKVSObject::cOnChangeHandler::retry() { mDeferredWork.start(0, kpi::cWork::Periodic); }

piVoid cAbstractKVSObject::cOnChangeHandler::sltCallFinished(const ksl::cStatementBase&) {
    mIdle = true;
    if (mChangedWhileBusy) {
        // Any number of changes during the call give exactly one more call.
        (void)kpi::schedule(krmi::slotCall(*this, &cOnChangeHandler::sltRestart), 0,
                            "Delayed handler restart.");
    }
    return {};
}

piVoid cAbstractKVSObject::cOnChangeHandler::sltRestart() {
    change();
    return {};
}

piVoid cAbstractKVSObject::cOnChangeHandler::sltDeferred() {
    if (mpOwner->isHandlerLocked())
        return {};
    mDeferredWork.stop();
    if (mChangedWhileLocked) {
        mChangedWhileLocked = false;
        change();
    }
    return {};
}

cAbstractKVSObject::cAbstractKVSObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : cGenericObject(typeMgr), mpBinding(&binding) {}

cAbstractKVSObject::cAbstractKVSObject(const cAbstractKVSObject& other)
    : cGenericObject(other), mpBinding(other.mpBinding), mNoKVSExactCopy(other.mNoKVSExactCopy),
      mNodePath(other.mNodePath) {
    if (other.mpOnChangeHandler)
        mpOnChangeHandler = std::make_unique<cOnChangeHandler>(
            *this, other.mpOnChangeHandler->functionName(), other.mpOnChangeHandler->thisObject());
}

cAbstractKVSObject::~cAbstractKVSObject() = default;

kstd::cAsciiString cAbstractKVSObject::toString() const {
    const kmva::cAbstractNodeUI* const node = hasModel();
    if (node == nullptr)
        return type().name();
    kstd::cAsciiString text(mNodePath.empty() ? node->name() : mNodePath);
    kstd::cAsciiString value;
    if (appendValueText(value)) {
        text += " = ";
        text += value;
    }
    return text;
}

bool cAbstractKVSObject::appendValueText(kstd::cAsciiString&) const { return false; }

void cAbstractKVSObject::deserialize(ksa::cAbstractDeserializer& in, int flags) {
    cGenericObject::deserialize(in, flags);
    applyVarData();
}

cKVSIntObject* cAbstractKVSObject::isIntObject() { return nullptr; }
cKVSBoolObject* cAbstractKVSObject::isBoolObject() { return nullptr; }
cKVSStringObject* cAbstractKVSObject::isStringObject() { return nullptr; }
cKVSVoidObject* cAbstractKVSObject::isVoidObject() { return nullptr; }
const cKVSMessageObject* cAbstractKVSObject::isMessageObject() const { return nullptr; }
cKVSMessageObject* cAbstractKVSObject::isMessageObject() { return nullptr; }
cKVSDoubleObject* cAbstractKVSObject::isDoubleObject() { return nullptr; }
const cKVSGenericObject* cAbstractKVSObject::isGenericObject() const { return nullptr; }
cKVSGenericObject* cAbstractKVSObject::isGenericObject() { return nullptr; }
cKVSVMMPhysicalObject* cAbstractKVSObject::isVMMPhysicalObject() { return nullptr; }
cKVSVMMLogicalObject* cAbstractKVSObject::isVMMLogicalObject() { return nullptr; }
cKVSFormObject* cAbstractKVSObject::isKVSFormObject() { return nullptr; }
const cKVSHandlerBlockObject* cAbstractKVSObject::isKVSBlockObject() const { return nullptr; }
cKVSHandlerBlockObject* cAbstractKVSObject::isKVSBlockObject() { return nullptr; }

void cAbstractKVSObject::submit() {
    if (hasModel())
        model().submit();
}

void cAbstractKVSObject::setOnChangeCallBack(
    const kucs::cString& functionName, kstd::tSharedObject<ksl::cAbstractObject>& thisObject) {
    mpOnChangeHandler.reset();
    mpOnChangeHandler = std::make_unique<cOnChangeHandler>(*this, functionName, thisObject);
}

void cAbstractKVSObject::fireHandler() {
    if (mpOnChangeHandler)
        mpOnChangeHandler->change();
}

void cAbstractKVSObject::retryHandler() {
    if (mpOnChangeHandler)
        mpOnChangeHandler->retry();
}

cKVSIntObject& cAbstractKVSObject::intObject() {
    return checked(isIntObject(), "$KTR$Not an cKVSIntType!");
}
cKVSBoolObject& cAbstractKVSObject::boolObject() {
    return checked(isBoolObject(), "$KTR$Not an cKVSBoolType!");
}
cKVSStringObject& cAbstractKVSObject::stringObject() {
    return checked(isStringObject(), "$KTR$Not an cKVSStringType!");
}
cKVSGenericObject& cAbstractKVSObject::genericObject() {
    return checked(isGenericObject(), "$KTR$Not an cKVSGenericObject!");
}
const cKVSGenericObject& cAbstractKVSObject::genericObject() const {
    return checked(isGenericObject(), "$KTR$Not an cKVSGenericObject!");
}
cKVSVoidObject& cAbstractKVSObject::voidObject() {
    return checked(isVoidObject(), "$KTR$Not an cKVSVoidType!");
}
cKVSMessageObject& cAbstractKVSObject::messageObject() {
    return checked(isMessageObject(), "$KTR$Not an cKVSMessageType!");
}
const cKVSMessageObject& cAbstractKVSObject::messageObject() const {
    return checked(isMessageObject(), "$KTR$Not an cKVSMessageType!");
}
cKVSDoubleObject& cAbstractKVSObject::doubleObject() {
    return checked(isDoubleObject(), "$KTR$Not an cKVSDoubleObject type!");
}
cKVSVMMPhysicalObject& cAbstractKVSObject::vmmPhysicalObject() {
    return checked(isVMMPhysicalObject(), "$KTR$Not an physical VMM object!");
}
cKVSVMMLogicalObject& cAbstractKVSObject::vmmLogicalObject() {
    return checked(isVMMLogicalObject(), "$KTR$Not an logical VMM object!");
}
cKVSFormObject& cAbstractKVSObject::formObject() {
    return checked(isKVSFormObject(), "$KTR$Not an cKVSFormObject type!");
}
cKVSHandlerBlockObject& cAbstractKVSObject::blockObject() {
    return checked(isKVSBlockObject(), "$KTR$Not an KVSLockObject type!");
}
const cKVSHandlerBlockObject& cAbstractKVSObject::blockObject() const {
    return checked(isKVSBlockObject(), "$KTR$Not an KVSLockObject type!");
}
