// ksl::cKSLScript: a runnable script. Runs its interpreter as works on a work queue, polls
// for up to a time slice per cycle, and follows a stack of states (running, call-backs, pauses) to
// decide whether the step work runs, waits for a timer or waits for a resume.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctime.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tstack.h"
#include "kov_sl/core/ctypemanager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kstd {
class cAbstractException;
}

namespace kpi {
class cWorkQueue;
}

namespace ksl {

class cAbstractBinding;
class cInterpreter;
class cStatementBase;

/// Owns the interpreter of the current run (none before the first reset and after stop),
/// the registered bindings, the script text and two works (step, suspend timer) that the
/// queue holds by reference. Invariant: the step work is started only while the top state
/// is Running, InjectedException or a CallBack with its statement; the timer only while the
/// top is an unexpired SuspendedUntil. Single-threaded, on the thread of its queue.
class cKSLScript : public krmi::cConnectable {
public:
    /// One entry of the state stack.
    struct cScriptState {
        enum Kind : unsigned int {
            Running = 0,
            CallBack = 1,
            InjectedException = 2,
            Suspended = 3,
            Resumed = 4,
            SuspendedUntil = 5,
            SuspendedForever = 6
        };
        unsigned int kind = Running;
        /// The injected statement of a CallBack; null otherwise and once it has finished.
        cStatementBase* statement = nullptr;
        kstd::cTime created;
        /// The wake-up time of a SuspendedUntil entry.
        kstd::cTime until{std::uint64_t{0}};
    };

    /// name may be null; it names the step work "ksl script (<name>)", else "ksl script".
    explicit cKSLScript(const char* name = nullptr);
    cKSLScript(const cKSLScript&) = delete;
    cKSLScript& operator=(const cKSLScript&) = delete;
    /// stop(), then deletes the bindings.
    ~cKSLScript() override;

    /// Emitted when the script stops with an error; the exception is valid only during the
    /// emission.
    krmi::localSignal1<piVoid, const kstd::cAbstractException*> sigError;
    /// Emitted after the script has run to its end and was stopped.
    krmi::localSignal0<piVoid> sigFinished;
    /// Emitted the first time the script pauses after a reset.
    krmi::localSignal0<piVoid> sigPaused;

    /// Takes the binding; it is bound to every new interpreter at reset, in registration
    /// order, and unbound at stop.
    void registerBinding(kstd::tAutoPtr<cAbstractBinding> binding);
    /// Stops the current run and prepares a new one with a fresh interpreter and a copy of
    /// text; the text is parsed at the first step. Called during a poll (by a built-in or
    /// binding of this script), both works stop at once and the rest waits until the poll
    /// has returned, so the running interpreter is never deleted under it.
    void reset(const kstd::tConstArrayRef<char>& text);
    /// Adds the step work and the suspend timer work to queue (once, after the first reset).
    void schedule(kpi::cWorkQueue& queue);
    /// The interpreter of the current run; asserts that there is one.
    [[nodiscard]] cInterpreter& interpreter();
    /// Clears and releases the interpreter (unbinding the bindings first), sets the
    /// finished flag when there was one; stops both works and empties the states. Emits
    /// nothing. Called during a poll, the release waits until the poll has returned (see
    /// reset).
    void stop();

    [[nodiscard]] bool isError() const noexcept { return mbError; }
    [[nodiscard]] bool isFinished() const noexcept { return mbFinished; }
    [[nodiscard]] bool hasPaused() const noexcept { return mbPaused; }
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// Renames the script, not its step work.
    void setName(const kstd::cAsciiString& name) { mName = name; }
    /// The maximum number of polls per step (cDefaultAtomicity by default).
    void setAtomicity(unsigned int polls) noexcept { miAtomicity = polls; }
    /// The longest a step runs: it polls no more once the slice has passed, and a loop or
    /// call running as int code hands back at its end (cDefaultSliceUs by default).
    void setSlice(unsigned int microseconds) noexcept { miSliceUs = microseconds; }
    static constexpr unsigned int cDefaultAtomicity = 1000000;
    static constexpr unsigned int cDefaultSliceUs = 2000;
    /// The limits of the interpreter of every later reset (the defaults of cScriptLimits
    /// until set).
    void setLimits(const cScriptLimits& limits) noexcept { mLimits = limits; }
    [[nodiscard]] const cScriptLimits& limits() const noexcept { return mLimits; }

    /// Runs the script synchronously with the interpreter's time limit (0: none); states,
    /// works and signals are not involved, exceptions reach the caller.
    void runFor(unsigned int ms);
    /// Runs steps synchronously until the script has paused (true) or more than ms have
    /// passed (false). Exceptions of the steps reach the caller.
    bool tryRunUntilPausedFirst(unsigned int ms);

    /// Suspends until resumed, unless a pending resume cancels it.
    void suspendInfinite();
    /// Suspends for ms milliseconds; a wake-up time beyond the clock's range is clamped to
    /// its end.
    void suspend(std::uint64_t ms);
    /// Stops the script for good (until reset or stop).
    void suspendForever();
    /// Resumes every suspension until resume; counts a pending resume when the top is no
    /// such suspension.
    void resumeAllInfiniteSuspends();

    /// The step and suspend timer works (for hosts and tests that look at the plan).
    [[nodiscard]] const kpi::cWork& stepWork() const noexcept { return mStepWork; }
    [[nodiscard]] const kpi::cWork& suspendTimerWork() const noexcept { return mSuspendTimer; }

private:
    /// Runs up to the atomicity polls within the slice; the action of the step work.
    piVoid sltStep();
    piVoid sltInterpreterError(const kstd::cAbstractException& e, bool fromChild);
    piVoid sltScheduleCallBack(cStatementBase& statement);
    piVoid sltScheduleInjectedException();
    piVoid sltNotfiyStatementPop(const cStatementBase& statement);
    piVoid sltSuspend();
    /// A poll came from a nested loop while a built-in runs: the script waits (suspended)
    /// until the outermost poll has returned.
    piVoid sltPollWhileBusy();
    piVoid sltResumeAll();
    piVoid sltSuspendTimerElapsed();
    /// Applies the top of the state stack to the two works, popping finished entries.
    void updateScriptScheduling();
    /// Pushes a state of kind.
    cScriptState& pushState(unsigned int kind, cStatementBase* statement = nullptr);
    /// Sets the paused flag and emits sigPaused when it was clear.
    void notePaused();
    /// Parses the text into the interpreter once per run, within limitMs (0: no limit).
    void parseOnce(unsigned int limitMs = 0);
    /// Stops both works and empties the states.
    void stopWorks();
    /// After the outermost poll: carries out a stop or reset asked for during it; true when
    /// there was one.
    bool runPendingStop();
    /// Polls the interpreter once, counted in miPollDepth. The outermost poll resumes the
    /// script that a poll while busy suspended below it.
    bool pollCounted();

    kpi::cWork mStepWork;
    kstd::cAsciiString mText;
    std::unique_ptr<cInterpreter> mpInterpreter;
    std::vector<std::unique_ptr<cAbstractBinding>> mBindings;
    bool mbParsed = false;
    bool mbError = false;
    bool mbFinished = false;
    bool mbPaused = false;
    kstd::cAsciiString mName;
    unsigned int miAtomicity = cDefaultAtomicity;
    unsigned int miSliceUs = cDefaultSliceUs;
    cScriptLimits mLimits;
    /// Resumes that arrived while the top was no Suspended entry; each cancels one later
    /// suspendInfinite().
    unsigned int miPendingResumes = 0;
    kpi::cWork mSuspendTimer;
    kstd::tStack<cScriptState> mStates;
    /// Polls running (nested through runFor as well).
    unsigned int miPollDepth = 0;
    /// A poll while busy suspended the script during the running outermost poll.
    bool mbHeldWhileBusy = false;
    /// What a stop or reset during a poll left to do after it.
    enum class Pending { None, Stop, Reset } mPending = Pending::None;
    /// The text of a reset during a poll.
    kstd::cAsciiString mPendingText;
};

} // namespace ksl
