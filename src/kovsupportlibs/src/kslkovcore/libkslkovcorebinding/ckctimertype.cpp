// The script type Timer: its objects, methods, constructor and static time functions.
#include "ckctimertype.h"

#include "ckslkovcorebinding.h"
#include "ckslkovcoreexceptions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cdate.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ctime.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/statements/cstatementbase.h"
#include "kov_sl/types/cbituint.h"

#include <ctime>

namespace {

constexpr const char* cKCTimerTypeModule = "kslkovcore/ckctimertype";
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tCalcStack = ksl::cExpressionCompiler::cCalcStack;

/// Microseconds since 1970-01-01 00:00 UTC.
std::uint64_t utcNowUs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

/// Local time in microseconds: UTC corrected by the zone offset in force now.
std::uint64_t localNowUs() {
    const std::uint64_t utc = utcNowUs();
    const std::time_t seconds = static_cast<std::time_t>(utc / 1000000u);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return utc;
    const std::int64_t offsetUs = static_cast<std::int64_t>(local.tm_gmtoff) * 1000000;
    if (offsetUs < 0 && static_cast<std::uint64_t>(-offsetUs) > utc)
        return 0;
    return utc + static_cast<std::uint64_t>(offsetUs);
}

/// The Timer object behind a method's this (assertion "__this"), or null for another type.
cKCTimerObject* timerThis(const tHandle& thisObject) {
    const ksl::cAbstractObject* __this = thisObject.get();
    KSTD_ASSERT(__this != 0, cKCTimerTypeModule);
    return dynamic_cast<cKCTimerObject*>(thisObject.get());
}

/// A method of Timer: pops its arguments and acts on the Timer object, if it is one.
class cTimerMethod : public ksl::cAbstractFunction {
public:
    cTimerMethod(ksl::cTypeManager& typeMgr, const char* name, const char* desc, unsigned int count)
        : ksl::cAbstractFunction(typeMgr.globalScope(), typeMgr, name, desc, count, count) {}
    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&, const tHandle& thisObject,
                                              unsigned int iNumArgs, tCalcStack& stack) override {
        cKCTimerObject* timer = timerThis(thisObject);
        if (timer == nullptr) {
            stack.pop(iNumArgs);
            return kstd::tAutoPtr<ksl::cAbstractObject>();
        }
        tHandle argument;
        if (iNumArgs > 0)
            argument = stack.at(0).mpOperand;
        kstd::tAutoPtr<ksl::cAbstractObject> result = act(*timer, iNumArgs, argument);
        stack.pop(iNumArgs);
        return result;
    }

protected:
    virtual kstd::tAutoPtr<ksl::cAbstractObject> act(cKCTimerObject& timer, unsigned int iNumArgs,
                                                     tHandle& argument) = 0;
};

} // namespace

namespace ksl {

class cMthTimerTime : public cTimerMethod {
public:
    explicit cMthTimerTime(cTypeManager& typeMgr) : cTimerMethod(typeMgr, "time", "", 0) {}

protected:
    kstd::tAutoPtr<cAbstractObject> act(cKCTimerObject& timer, unsigned int, tHandle&) override {
        return kstd::tAutoPtr<cAbstractObject>(new tUIntObject(typeMgr(), timer.elapsedMs()));
    }
};

class cMthTimerStart : public cTimerMethod {
public:
    explicit cMthTimerStart(cTypeManager& typeMgr) : cTimerMethod(typeMgr, "start", "int", 1) {}

protected:
    kstd::tAutoPtr<cAbstractObject> act(cKCTimerObject& timer, unsigned int iNumArgs,
                                        tHandle& argument) override {
        KSTD_ASSERT(iNumArgs > 0, cKCTimerTypeModule);
        typeMgr().convertObject(argument, typeMgr().intType());
        timer.start(static_cast<unsigned int>(argument->varData().uinteger() & 0xFFFFFFFFu));
        return kstd::tAutoPtr<cAbstractObject>();
    }
};

class cMthTimerStop : public cTimerMethod {
public:
    explicit cMthTimerStop(cTypeManager& typeMgr) : cTimerMethod(typeMgr, "stop", "", 0) {}

protected:
    kstd::tAutoPtr<cAbstractObject> act(cKCTimerObject& timer, unsigned int, tHandle&) override {
        timer.stop();
        return kstd::tAutoPtr<cAbstractObject>();
    }
};

class cMthTimerLock : public cTimerMethod {
public:
    explicit cMthTimerLock(cTypeManager& typeMgr) : cTimerMethod(typeMgr, "lock", "", 0) {}

protected:
    kstd::tAutoPtr<cAbstractObject> act(cKCTimerObject& timer, unsigned int, tHandle&) override {
        timer.lock();
        return kstd::tAutoPtr<cAbstractObject>();
    }
};

class cMthTimerUnlock : public cTimerMethod {
public:
    explicit cMthTimerUnlock(cTypeManager& typeMgr) : cTimerMethod(typeMgr, "unlock", "", 0) {}

protected:
    kstd::tAutoPtr<cAbstractObject> act(cKCTimerObject& timer, unsigned int, tHandle&) override {
        timer.unlock();
        return kstd::tAutoPtr<cAbstractObject>();
    }
};

class cMthSetOnTimeOut : public cTimerMethod {
public:
    explicit cMthSetOnTimeOut(cTypeManager& typeMgr)
        : cTimerMethod(typeMgr, "setOnTimeOut", "string", 1) {}

protected:
    kstd::tAutoPtr<cAbstractObject> act(cKCTimerObject& timer, unsigned int iNumArgs,
                                        tHandle& argument) override {
        KSTD_ASSERT(iNumArgs > 0, cKCTimerTypeModule);
        typeMgr().convertObject(argument, typeMgr().stringType());
        timer.setOnTimeOut(argument->varData().mText.ascii('?'));
        return kstd::tAutoPtr<cAbstractObject>();
    }
};

class cMthTimerClear : public cTimerMethod {
public:
    explicit cMthTimerClear(cTypeManager& typeMgr) : cTimerMethod(typeMgr, "clear", "", 0) {}

protected:
    kstd::tAutoPtr<cAbstractObject> act(cKCTimerObject& timer, unsigned int, tHandle&) override {
        timer.clear();
        return kstd::tAutoPtr<cAbstractObject>();
    }
};

cKCTimerConstructor::cKCTimerConstructor(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
    : cAbstractFunction(typeMgr.globalScope(), typeMgr, "Timer", "", 0, 0), mpBinding(&binding) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject> cKCTimerConstructor::exec(cScope&, const tHandle& thisObject,
                                                          unsigned int n, tCalcStack& stack) {
    stack.pop(n);
    if (thisObject) {
        if (auto* timer = dynamic_cast<cKCTimerObject*>(thisObject.get()))
            timer->clear();
        return kstd::tAutoPtr<cAbstractObject>();
    }
    return kstd::tAutoPtr<cAbstractObject>(new cKCTimerObject(typeMgr(), *mpBinding));
}

} // namespace ksl

// cKCTimerType::cTimerFunctions

void cKCTimerType::cTimerFunctions::addTo(ksl::cScope& scope) {
    using tSlot = tResult (cTimerFunctions::*)(const tHandle&, unsigned int, tCalcStack&);
    struct cRow {
        const char* name;
        unsigned int count;
        tSlot slot;
    };
    const cRow rows[] = {
        {"utcTime", 0, &cTimerFunctions::sltUtcTime},
        {"localTime", 0, &cTimerFunctions::sltLocalTime},
        {"hour", 1, &cTimerFunctions::sltHour},
        {"minute", 1, &cTimerFunctions::sltMinute},
        {"second", 1, &cTimerFunctions::sltSecond},
        {"day", 1, &cTimerFunctions::sltDay},
        {"month", 1, &cTimerFunctions::sltMonth},
        {"year", 1, &cTimerFunctions::sltYear},
    };
    for (const cRow& row : rows) {
        scope
            .addStaticFunction(*mpTypeMgr, kstd::cAsciiString(row.name), kstd::cAsciiString(),
                               row.count, row.count)
            .connect(krmi::cDirectLocalSlotCall3<cTimerFunctions, tResult, const tHandle&,
                                                 unsigned int, tCalcStack&>(*this, row.slot),
                     1);
    }
}

std::uint64_t cKCTimerType::cTimerFunctions::argument(unsigned int iNumArgs,
                                                      tCalcStack& stack) const {
    KSTD_ASSERT(iNumArgs == 1, cKCTimerTypeModule);
    tHandle value = stack.at(0).mpOperand;
    mpTypeMgr->convertObject(value, mpTypeMgr->intType());
    return value->varData().uinteger();
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::uint(std::uint64_t value) const {
    return tResult(new ksl::tUIntObject(*mpTypeMgr, value));
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltUtcTime(const tHandle&, unsigned int iNumArgs, tCalcStack&) {
    KSTD_ASSERT(iNumArgs == 0, cKCTimerTypeModule);
    return uint(utcNowUs());
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltLocalTime(const tHandle&, unsigned int iNumArgs, tCalcStack&) {
    KSTD_ASSERT(iNumArgs == 0, cKCTimerTypeModule);
    return uint(localNowUs());
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltHour(const tHandle&, unsigned int n, tCalcStack& stack) {
    return uint(kstd::cTime(argument(n, stack)).hour());
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltMinute(const tHandle&, unsigned int n, tCalcStack& stack) {
    return uint(kstd::cTime(argument(n, stack)).minutes());
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltSecond(const tHandle&, unsigned int n, tCalcStack& stack) {
    return uint(kstd::cTime(argument(n, stack)).sec());
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltDay(const tHandle&, unsigned int n, tCalcStack& stack) {
    return uint(kstd::cDate(kstd::cTime(argument(n, stack))).day());
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltMonth(const tHandle&, unsigned int n, tCalcStack& stack) {
    return uint(kstd::cDate(kstd::cTime(argument(n, stack))).month());
}

cKCTimerType::cTimerFunctions::tResult
cKCTimerType::cTimerFunctions::sltYear(const tHandle&, unsigned int n, tCalcStack& stack) {
    return uint(kstd::cDate(kstd::cTime(argument(n, stack))).year());
}

// cKCTimerType

cKCTimerType::cKCTimerType(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
    : cKCScriptType("Timer"), mpTypeMgr(&typeMgr), mpBinding(&binding) {
    buildScope();
}

cKCTimerType::cKCTimerType(const cKCTimerType& other)
    : cKCScriptType(other), mpTypeMgr(other.mpTypeMgr), mpBinding(other.mpBinding) {
    buildScope();
}

cKCTimerType::~cKCTimerType() = default;

void cKCTimerType::buildScope() {
    kstd::tSharedObject<ksl::cScope> scope(
        new ksl::cScope(kstd::cAsciiString("KCTimerScope"), nullptr, ksl::cScope::None));
    ksl::cTypeManager& typeMgr = *mpTypeMgr;
    ksl::cAbstractFunction* const methods[] = {
        new ksl::cMthTimerTime(typeMgr),   new ksl::cMthTimerStart(typeMgr),
        new ksl::cMthTimerStop(typeMgr),   new ksl::cMthTimerLock(typeMgr),
        new ksl::cMthTimerUnlock(typeMgr), new ksl::cMthSetOnTimeOut(typeMgr),
        new ksl::cMthTimerClear(typeMgr),
    };
    for (ksl::cAbstractFunction* method : methods) {
        method->setType(this);
        scope->addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(method));
    }
    setMethodScope(scope);
    mpFunctions = std::make_unique<cTimerFunctions>(typeMgr);
    mpFunctions->addTo(*scope);
}

ksl::cAbstractObject* cKCTimerType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                 const kstd::tConstArrayRef<char>&) {
    cKSLKovCoreExceptions::throwCreateCalled("$KTR$cKCTimerType::create called!");
}

void cKCTimerType::destruct(kstd::tSharedObject<ksl::cAbstractObject>& object) {
    if (auto* timer = dynamic_cast<cKCTimerObject*>(object.get())) {
        timer->stop();
        timer->clear();
    }
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKCTimerType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                     ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new ksl::cKCTimerConstructor(typeMgr, *mpBinding));
}

// cKCTimerObject

cKCTimerObject::cKCTimerObject(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
    : ksl::cGenericObject(typeMgr), mType(typeMgr, binding),
      mOrigin(std::chrono::steady_clock::now()) {
    mTimer.sigElapsed.connect(krmi::slotCall(*this, &cKCTimerObject::sltTimeOut), 1);
}

cKCTimerObject::cKCTimerObject(const cKCTimerObject& other)
    : ksl::cGenericObject(other), krmi::cConnectable(), mType(other.mType),
      mOrigin(std::chrono::steady_clock::now()) {
    mTimer.sigElapsed.connect(krmi::slotCall(*this, &cKCTimerObject::sltTimeOut), 1);
}

cKCTimerObject::~cKCTimerObject() = default;

void cKCTimerObject::start(unsigned int ms) {
    mTimer.setInterval(ms);
    mbRunning = true;
    clear();
}

void cKCTimerObject::stop() {
    mTimer.reset();
    mbRunning = false;
}

void cKCTimerObject::setOnTimeOut(const kstd::cAsciiString& name) {
    mFunctionName = name;
    miLock = 0;
}

void cKCTimerObject::clear() noexcept { mOrigin = std::chrono::steady_clock::now(); }

std::uint64_t cKCTimerObject::elapsedMs() const {
    const auto elapsed = std::chrono::steady_clock::now() - mOrigin;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

ksl::cAbstractObject* cKCTimerObject::createCopy() const { return new cKCTimerObject(*this); }

ksl::cAbstractObject* cKCTimerObject::createTmpCopy() const {
    auto* copy = new cKCTimerObject(*this);
    copy->setConst(false);
    copy->setTmp();
    return copy;
}

bool cKCTimerObject::isTrue() const { return false; }

piVoid cKCTimerObject::sltTimeOut() {
    // Expiries while locked or while the last call is pending are dropped, not queued.
    if (miLock != 0 || mbBusy || mFunctionName.empty())
        return {};
    ksl::cStatementBase& statement = mType.binding().interpreter().injectFunctionCall(
        mFunctionName, kstd::tVector<tHandle>(), tHandle());
    mbBusy = true;
    statement.sigNotifyPop().connect(krmi::slotCall(*this, &cKCTimerObject::sltCallBackFinished),
                                     1);
    return {};
}

piVoid cKCTimerObject::sltCallBackFinished(const ksl::cStatementBase&) {
    mbBusy = false;
    return {};
}
