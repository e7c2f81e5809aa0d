// The script object: reset and stop of a run, the step work, the state stack with its
// pauses, resumes and call-backs, and the error path from the work queue.
#include "kov_sl/core/ckslscript.h"

#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cabstractbinding.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/engine/cscriptbuiltins.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/cstatementbase.h"

#include <limits>

namespace ksl {

namespace {

constexpr std::uint64_t kMaxTime = std::numeric_limits<std::uint64_t>::max();
/// The polls of a step between two looks at the clock.
constexpr unsigned int cStepPollsPerClockCheck = 8;

/// Counts one running poll for its scope.
class cDepthGuard {
public:
    explicit cDepthGuard(unsigned int& depth) noexcept : mDepth(depth) { ++mDepth; }
    cDepthGuard(const cDepthGuard&) = delete;
    cDepthGuard& operator=(const cDepthGuard&) = delete;
    ~cDepthGuard() { --mDepth; }

private:
    unsigned int& mDepth;
};

/// The step work's name for a script constructed with name (may be null).
kstd::cAsciiString stepWorkName(const char* name) {
    kstd::cAsciiString text("ksl script");
    if (name != nullptr) {
        text.append(" (");
        text.append(name);
        text.append(")");
    }
    return text;
}

} // namespace

cKSLScript::cKSLScript(const char* name) {
    sigError.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigPaused.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    if (name != nullptr)
        mName = kstd::cAsciiString(name);
    mStepWork.setName(stepWorkName(name));
    mStepWork.connectAction(krmi::slotCall(*this, &cKSLScript::sltStep));
    mStepWork.sigActionError().connect(krmi::slotCall(*this, &cKSLScript::sltInterpreterError), 1);
    mSuspendTimer.connectAction(krmi::slotCall(*this, &cKSLScript::sltSuspendTimerElapsed));
}

cKSLScript::~cKSLScript() { stop(); }

void cKSLScript::registerBinding(kstd::tAutoPtr<cAbstractBinding> binding) {
    KSTD_ASSERT(binding.get() != nullptr, "kov_sl/core/ckslscript");
    mBindings.emplace_back(binding.release());
}

void cKSLScript::reset(const kstd::tConstArrayRef<char>& text) {
    if (miPollDepth != 0) {
        mPendingText = kstd::cAsciiString();
        mPendingText.appendProxy(text);
        mPending = Pending::Reset;
        stopWorks();
        return;
    }
    stop();
    mbFinished = false;
    mbPaused = false;
    mbError = false;
    miPendingResumes = 0;
    mText = kstd::cAsciiString();
    mText.appendProxy(text);

    mpInterpreter = std::make_unique<cInterpreter>();
    cInterpreter& interp = *mpInterpreter;
    interp.setLimits(mLimits);
    interp.sigStatementInjected.connect(krmi::slotCall(*this, &cKSLScript::sltScheduleCallBack), 1);
    interp.sigExceptionInjected.connect(
        krmi::slotCall(*this, &cKSLScript::sltScheduleInjectedException), 1);
    interp.sigSuspend.connect(krmi::slotCall(*this, &cKSLScript::sltSuspend), 1);
    interp.sigResumeAll.connect(krmi::slotCall(*this, &cKSLScript::sltResumeAll), 1);

    cTypeManager& typeMgr = interp.typeMgr();
    interp.addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionSuspend(typeMgr, *this)));
    interp.addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionResume(typeMgr, *this)));
    interp.addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionSetScriptName(typeMgr, *this)));

    // A poll entered again from a nested loop while a built-in runs suspends the script.
    interp.evaluator().sigPollWhileBusy.connect(
        krmi::slotCall(*this, &cKSLScript::sltPollWhileBusy), 1);

    for (const std::unique_ptr<cAbstractBinding>& binding : mBindings)
        binding->bind(interp);

    mbParsed = false;
    pushState(cScriptState::Running);
    updateScriptScheduling();
}

void cKSLScript::schedule(kpi::cWorkQueue& queue) {
    queue.addJob(mStepWork);
    queue.addJob(mSuspendTimer);
}

cInterpreter& cKSLScript::interpreter() {
    KSTD_ASSERT(mpInterpreter != nullptr, "kov_sl/core/ckslscript");
    return *mpInterpreter;
}

void cKSLScript::stop() {
    if (miPollDepth != 0) {
        // The interpreter runs below this call: release it once the poll has returned.
        if (mPending == Pending::None)
            mPending = Pending::Stop;
        stopWorks();
        return;
    }
    if (mpInterpreter) {
        mpInterpreter->clear();
        for (const std::unique_ptr<cAbstractBinding>& binding : mBindings)
            binding->unbind();
        mpInterpreter.reset();
        mText = kstd::cAsciiString();
        mbParsed = false;
        mbFinished = true;
    }
    stopWorks();
}

void cKSLScript::stopWorks() {
    mStepWork.stop();
    mSuspendTimer.stop();
    mStates.clear();
}

bool cKSLScript::pollCounted() {
    bool finished = false;
    {
        const cDepthGuard guard(miPollDepth);
        finished = mpInterpreter->poll();
    }
    // The built-in whose nested loop held the script has returned: it goes on, unless
    // something else resumed it already.
    if (miPollDepth == 0 && mbHeldWhileBusy) {
        mbHeldWhileBusy = false;
        if (!mStates.empty() && mStates.top().kind == cScriptState::Suspended) {
            mStates.top().kind = cScriptState::Resumed;
            updateScriptScheduling();
        }
    }
    return finished;
}

bool cKSLScript::runPendingStop() {
    if (miPollDepth != 0 || mPending == Pending::None)
        return false;
    const Pending pending = mPending;
    mPending = Pending::None;
    if (pending == Pending::Reset) {
        const kstd::cAsciiString text = mPendingText;
        mPendingText = kstd::cAsciiString();
        reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
    } else {
        stop();
    }
    return true;
}

void cKSLScript::parseOnce(unsigned int limitMs) {
    if (mbParsed)
        return;
    // Errors of the text name the script.
    mpInterpreter->setSourceName(mName);
    mpInterpreter->reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()), limitMs);
    mbParsed = true;
}

piVoid cKSLScript::sltStep() {
    if (!mpInterpreter) {
        stop();
        return {};
    }
    parseOnce();
    const std::uint64_t deadline = kstd::cTime().get() + miSliceUs;
    cExpressionExecuter& executer = mpInterpreter->evaluator();
    executer.setPollDeadline(deadline);
    for (unsigned int i = 0; i < miAtomicity; ++i) {
        // A pause during the last poll stopped the step work.
        if (!mStepWork.isStarted() || mbError)
            break;
        const bool finished = pollCounted();
        if (runPendingStop())
            return {};
        if (finished) {
            stop();
            sigFinished();
            return {};
        }
        if (i % cStepPollsPerClockCheck == cStepPollsPerClockCheck - 1 &&
            kstd::cTime().get() >= deadline)
            break;
    }
    executer.setPollDeadline(0);
    return {};
}

piVoid cKSLScript::sltInterpreterError(const kstd::cAbstractException& e, bool fromChild) {
    // A poll that asked for a stop or reset and then failed: the run it failed in is over.
    if (runPendingStop())
        return {};
    if (fromChild && mpInterpreter) {
        // Errors of works the script planned are the script's to catch.
        mpInterpreter->injectException(e);
        return {};
    }
    mbError = true;
    suspendForever();
    sigError(&e);
    return {};
}

piVoid cKSLScript::sltScheduleCallBack(cStatementBase& statement) {
    statement.sigNotifyPop().connect(krmi::slotCall(*this, &cKSLScript::sltNotfiyStatementPop), 1);
    pushState(cScriptState::CallBack, &statement);
    updateScriptScheduling();
    return {};
}

piVoid cKSLScript::sltScheduleInjectedException() {
    mStates.clear();
    pushState(cScriptState::InjectedException);
    updateScriptScheduling();
    return {};
}

piVoid cKSLScript::sltNotfiyStatementPop(const cStatementBase& statement) {
    for (unsigned int i = 0; i < mStates.size(); ++i) {
        cScriptState& state = mStates.at(i);
        if (state.statement == &statement)
            state.statement = nullptr;
    }
    // The top is the finished call-back here, so this also counts a pending resume, which
    // cancels the script's next pause().
    resumeAllInfiniteSuspends();
    updateScriptScheduling();
    return {};
}

piVoid cKSLScript::sltSuspend() {
    suspendInfinite();
    return {};
}

piVoid cKSLScript::sltPollWhileBusy() {
    mbHeldWhileBusy = true;
    suspendInfinite();
    return {};
}

piVoid cKSLScript::sltResumeAll() {
    resumeAllInfiniteSuspends();
    return {};
}

piVoid cKSLScript::sltSuspendTimerElapsed() {
    updateScriptScheduling();
    return {};
}

cKSLScript::cScriptState& cKSLScript::pushState(unsigned int kind, cStatementBase* statement) {
    cScriptState state;
    state.kind = kind;
    state.statement = statement;
    return mStates.push(state);
}

void cKSLScript::notePaused() {
    if (mbPaused)
        return;
    mbPaused = true;
    sigPaused();
}

void cKSLScript::suspendInfinite() {
    if (miPendingResumes > 0) {
        --miPendingResumes;
        return;
    }
    pushState(cScriptState::Suspended);
    notePaused();
    updateScriptScheduling();
}

void cKSLScript::suspend(std::uint64_t ms) {
    cScriptState& state = pushState(cScriptState::SuspendedUntil);
    // Saturate: a duration past the clock's range waits until its end instead of wrapping
    // into the past.
    const std::uint64_t us = ms > kMaxTime / 1000u ? kMaxTime : ms * 1000u;
    const std::uint64_t created = state.created.get();
    state.until = kstd::cTime(us > kMaxTime - created ? kMaxTime : created + us);
    notePaused();
    updateScriptScheduling();
}

void cKSLScript::suspendForever() {
    pushState(cScriptState::SuspendedForever);
    updateScriptScheduling();
}

void cKSLScript::resumeAllInfiniteSuspends() {
    if (!mStates.empty() && mStates.top().kind != cScriptState::Suspended)
        ++miPendingResumes;
    for (unsigned int i = 0; i < mStates.size(); ++i) {
        cScriptState& state = mStates.at(i);
        if (state.kind == cScriptState::Suspended)
            state.kind = cScriptState::Resumed;
    }
    updateScriptScheduling();
}

void cKSLScript::updateScriptScheduling() {
    while (!mStates.empty()) {
        const cScriptState& top = mStates.top();
        switch (top.kind) {
        case cScriptState::Running:
        case cScriptState::InjectedException:
            mStepWork.start(0, kpi::cWork::Periodic);
            mSuspendTimer.stop();
            return;
        case cScriptState::CallBack:
            if (top.statement == nullptr)
                break;
            mStepWork.start(0, kpi::cWork::Periodic);
            mSuspendTimer.stop();
            return;
        case cScriptState::Resumed:
            break;
        case cScriptState::SuspendedUntil: {
            const kstd::cTime now;
            if (top.until.get() < now.get())
                break;
            // Round up, so that the timer never fires before the wake-up time.
            const std::uint64_t ms = (top.until.get() - now.get() + 999u) / 1000u;
            constexpr std::uint64_t kMaxMs = std::numeric_limits<unsigned int>::max();
            mStepWork.stop();
            mSuspendTimer.start(static_cast<unsigned int>(ms > kMaxMs ? kMaxMs : ms),
                                kpi::cWork::SingleTask);
            return;
        }
        default: // Suspended, SuspendedForever
            mStepWork.stop();
            mSuspendTimer.stop();
            return;
        }
        mStates.pop();
    }
}

void cKSLScript::runFor(unsigned int ms) {
    if (!mpInterpreter)
        return;
    parseOnce(ms);
    {
        const cDepthGuard guard(miPollDepth);
        mpInterpreter->execute(ms);
    }
    (void)runPendingStop();
}

bool cKSLScript::tryRunUntilPausedFirst(unsigned int ms) {
    const kstd::cTime start;
    for (;;) {
        sltStep();
        if (mbPaused)
            return true;
        if ((kstd::cTime() - start).toMSec() > ms)
            return false;
    }
}

} // namespace ksl
