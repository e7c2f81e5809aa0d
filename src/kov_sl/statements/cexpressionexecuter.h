// One concept with cstatementbase.cpp: statements step their children back through execChild().
// ksl::cExpressionExecuter: runs statement trees one small step per poll() on a stack of
// statement levels; script function calls, returns and exceptions move between levels
// instead of recursing on the native stack. A step resumes the innermost running statement
// of the top level, so its cost does not grow with the depth of the statement tree.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cdirectrunner.h"
#include "kov_sl/statements/cstatementbase.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kstd {
class cAbstractException;
class cAsciiString;
template <class T> class tVector;
} // namespace kstd

namespace ksl {

class cAbstractFunction;
class cAbstractObject;
class cFlowControlLoop;
class cScope;
class cTypeManager;

/// Runs statements level by level. Owns its levels and its direct runner; borrows the
/// statements and the type manager. Levels live on the heap, so a reference to a level stays valid while others are
/// pushed; popped levels are kept and reused, so entering and leaving script functions
/// allocates nothing once the deepest call depth has been reached.
class cExpressionExecuter {
public:
    /// One statement level: the statement tree it runs, at most one expression job with its
    /// execution record, and the values travelling through it.
    class cStatementLevel {
    public:
        /// The script-defined call the level waits for.
        struct cWaitingCall {
            std::uint32_t miNumArguments = 0;
            cExpressionCompiler::cRPNItem* mpStackFrame = nullptr;
            kstd::tSharedObject<cAbstractFunction> mpFunction;
            cExpressionCompiler::cCalcStack* mpCalcStack = nullptr;
        };

        /// What step() reports.
        enum StepResult : int {
            Nothing = 0,
            Busy = 1,
            EnterCustomFunction = 2,
            StatementFinished = 3,
            BuiltInThrew = 4
        };

        explicit cStatementLevel(cTypeManager& typeMgr) noexcept;
        cStatementLevel(const cStatementLevel&) = delete;
        cStatementLevel& operator=(const cStatementLevel&) = delete;
        /// Clears the injected flag of the statement.
        ~cStatementLevel();

        /// Starts evaluating list in scope for owner, the statement whose text the list was
        /// compiled from (null if none); the internal error "Expression has not been
        /// evaluated completely!" (after a debug record) while a job is still present.
        void startExpression(cExpressionCompiler::tSequence& list, cScope& scope,
                             const cStatementBase* owner) {
            if (hasJob()) [[unlikely]]
                failExpressionNotFinished();
            mExpressionJob.mpList = &list;
            mExpressionJob.mpScope = &scope;
            mExpressionJob.mpOwner = owner;
            mExpressionJob.mExecData.clear();
        }
        /// True without a job or when the job's evaluation has finished.
        [[nodiscard]] bool isExpressionFinished() const noexcept {
            return !hasJob() ||
                   mExpressionJob.mExecData.state() == cExpressionCompiler::cExecData::Finished;
        }
        /// The value of a finished job; empty otherwise.
        [[nodiscard]] kstd::tSharedObject<cAbstractObject> expressionResult() const;
        /// The value of a finished job, borrowed until the job is cleared or another one
        /// starts; null otherwise. Takes no handle.
        [[nodiscard]] const cAbstractObject* finishedResult() const noexcept {
            if (!hasJob() ||
                mExpressionJob.mExecData.state() != cExpressionCompiler::cExecData::Finished)
                return nullptr;
            const cExpressionCompiler::cCalcStack& stack = mExpressionJob.mExecData.stack();
            return stack.empty() ? nullptr : stack.top().mpOperand.get();
        }
        /// Forgets the job.
        void clearExpression() noexcept {
            mExpressionJob.mpList = nullptr;
            mExpressionJob.mpScope = nullptr;
        }
        /// The job's scope; assertion when there is no job.
        [[nodiscard]] cScope& expressionScope() const;
        /// The call the level waits for; the internal error "No current function!" when none.
        [[nodiscard]] cWaitingCall& waitingCall();
        /// Puts result in place of the waited call's frame (converted by the function unless
        /// noConversion) and resumes the evaluation; internal error "No current function!"
        /// without a waited call or job.
        void returnFromCustomFunction(kstd::tSharedObject<cAbstractObject>& result,
                                      bool noConversion);
        /// Evaluates the job up to its next call and performs a built-in call at once.
        /// Returns Nothing, EnterCustomFunction or BuiltInThrew. Runtime errors 1001 to 1003.
        StepResult stepExpression() {
            if (!hasJob())
                return Nothing;
            cExpressionCompiler::cExecData& data = mExpressionJob.mExecData;
            if (data.state() == cExpressionCompiler::cExecData::Running)
                cExpressionCompiler::execute(*mExpressionJob.mpList, data, *mpTypeMgr,
                                             *mExpressionJob.mpScope, mpThis, 0);
            if (data.state() != cExpressionCompiler::cExecData::CallPending)
                return Nothing;
            return stepCall();
        }
        /// One step of the level (see StepResult).
        StepResult step(cExpressionExecuter& executer) {
            if (miBusy != 0)
                return Busy;
            if (hasJob()) {
                const StepResult r = stepExpression();
                if (r != Nothing)
                    return r;
            }
            return runStatements(executer) ? StatementFinished : Nothing;
        }
        /// Runs child one step for the statement that the walk runs now and records it as
        /// the innermost running statement when it stays unfinished. The child that this
        /// step finished is not stepped again: it would only report finished once more.
        bool execChild(cExpressionExecuter& executer, cStatementBase& child) {
            const std::uint32_t at = miDepth;
            if (mpFinishedChild) {
                const bool again = mpFinishedChild == &child;
                mpFinishedChild = nullptr;
                if (again)
                    return true;
            }
            if (at < mChain.size())
                mChain[at] = &child;
            else
                mChain.push_back(&child);
            miDepth = at + 1;
            const bool finished = child.exec(executer);
            miDepth = at;
            if (!finished && !mbInnermostFound) {
                miInnermost = at;
                mbInnermostFound = true;
            }
            return finished;
        }
        /// The next step walks down from the root statement again: the running statements
        /// changed other than by a step of their own (a return, an exception, a mark).
        void restartWalk() noexcept {
            miResume = 0;
            mbChanged = true;
            mpFinishedChild = nullptr;
        }

        [[nodiscard]] cStatementBase& statement() const noexcept { return *mpStatement; }
        [[nodiscard]] const kstd::tSharedObject<cAbstractObject>& thisObject() const noexcept {
            return mpThis;
        }
        void setThisObject(const kstd::tSharedObject<cAbstractObject>& object) { mpThis = object; }
        [[nodiscard]] const kstd::tSharedObject<cAbstractObject>& returnValue() const noexcept {
            return mpReturnValue;
        }
        void setReturnValue(const kstd::tSharedObject<cAbstractObject>& value) {
            mpReturnValue = value;
        }
        [[nodiscard]] const kstd::tSharedObject<cAbstractObject>& exception() const noexcept {
            return mpException;
        }
        void setException(const kstd::tSharedObject<cAbstractObject>& exception) {
            mpException = exception;
        }
        [[nodiscard]] const kstd::tSharedObject<cAbstractObject>&
        builtInException() const noexcept {
            return mpBuiltInException;
        }

    private:
        friend class cExpressionExecuter;

        /// The list and the scope are set together and cleared together.
        struct cExpressionJob {
            cExpressionCompiler::tSequence* mpList = nullptr;
            cScope* mpScope = nullptr;
            const cStatementBase* mpOwner = nullptr;
            cExpressionCompiler::cExecData mExecData;
        };

        /// Shows the unfinished job and raises the internal error of startExpression.
        [[noreturn]] void failExpressionNotFinished() const;
        /// Takes over statement for a new activation of the level.
        void attach(cStatementBase& statement);
        /// Releases every handle and the statement, clearing its injected flag.
        void detach() noexcept;
        /// Forgets the job and releases the operands on its calculation stack.
        void releaseOperands() noexcept;
        [[nodiscard]] bool hasJob() const noexcept { return mExpressionJob.mpList != nullptr; }
        void callBuiltIn(cExpressionCompiler::cRPNItem& frame, unsigned int n);
        /// The part of stepExpression for a pending call: checks the arguments, then hands
        /// a script function over (EnterCustomFunction) or performs a built-in one.
        StepResult stepCall();
        /// One step of the statements: resumes the innermost running statement and, when it
        /// finishes, its parents in turn; true when the root statement has finished.
        bool runStatements(cExpressionExecuter& executer);

        cTypeManager* mpTypeMgr;
        /// The call-inject statement of a level made by injectFunctionCall; null otherwise.
        kstd::tSharedObject<cStatementBase> mpOwnedStatement;
        cStatementBase* mpStatement = nullptr;
        cWaitingCall mWait4CustomFunction;
        cExpressionJob mExpressionJob;
        std::uint32_t miBusy = 0;
        kstd::tSharedObject<cAbstractObject> mpBuiltInException;
        kstd::tSharedObject<cAbstractObject> mpThis;
        kstd::tSharedObject<cAbstractObject> mpReturnValue;
        kstd::tSharedObject<cAbstractObject> mpException;
        /// The running statements, the root first: [0, miResume] is the path down to the
        /// statement the next step resumes; entries behind it are left over from walks.
        std::vector<cStatementBase*> mChain;
        std::uint32_t miResume = 0;
        /// Where the walk in progress puts the next child.
        std::uint32_t miDepth = 0;
        /// The innermost statement of the walk in progress that stayed unfinished.
        std::uint32_t miInnermost = 0;
        bool mbInnermostFound = false;
        bool mbChanged = false;
        /// The statement that the step in progress finished, while its parent, stepped next,
        /// has not yet asked for it; null otherwise.
        cStatementBase* mpFinishedChild = nullptr;
    };

    /// Empty level stack.
    explicit cExpressionExecuter(cTypeManager& typeMgr);
    cExpressionExecuter(const cExpressionExecuter&) = delete;
    cExpressionExecuter& operator=(const cExpressionExecuter&) = delete;
    ~cExpressionExecuter();

    /// Emitted by poll() entered again while a built-in call of the top level runs.
    krmi::localSignal0<piVoid> sigPollWhileBusy;

    /// One step of the top level; nothing without a level. Errors of the step leave with
    /// the level stack as it was. Runtime errors 1001 to 1003, 1005 and 1502; 1603 for a
    /// call beyond the call depth limit (cTypeManager::limits); native errors of the step
    /// leave as 1605 (out of memory) or 1606 (any other std::exception).
    void poll();
    [[nodiscard]] bool isFinished() const noexcept { return miLevels == 0; }
    /// Destroys all levels without popping their statements' runtime data.
    void clear() noexcept;
    [[nodiscard]] cTypeManager& typeMgr() const noexcept { return mTypeMgr; }
    /// The top level; the internal error "No current statament!" when there is none.
    [[nodiscard]] cStatementLevel& currentStatement() {
        if (miLevels == 0) [[unlikely]]
            failNoCurrentStatement();
        return *mStkStatement[miLevels - 1];
    }
    [[nodiscard]] cStatementLevel* tryGetCurrentStatement() noexcept {
        return miLevels == 0 ? nullptr : mStkStatement[miLevels - 1].get();
    }
    /// Pushes a level for statement and marks the statement injected.
    void injectStatement(cStatementBase& statement);
    /// Creates a call-inject statement calling functionName with arguments (on thisObject
    /// when set), owned by a new level that runs it, set up in the global scope; marks it
    /// injected and returns it. The statement lives until its level is discarded.
    cStatementBase&
    injectFunctionCall(const kstd::cAsciiString& functionName,
                       const kstd::tVector<kstd::tSharedObject<cAbstractObject>>& arguments,
                       kstd::tSharedObject<cAbstractObject> thisObject);
    /// Runs statement to its end (script functions it calls included) with thisObject as
    /// "this". On an error the statement's levels are dropped and the error passes on.
    void executeStatement(cStatementBase& statement,
                          kstd::tSharedObject<cAbstractObject> thisObject);
    void executeStatement(cStatementBase& statement);
    /// Raises e's complete message text as a script string exception in the current level.
    void injectException(const kstd::cAbstractException& e);
    /// Pops levels up to and including the one running statement (or all); the
    /// statements' runtime data stays.
    void dropStatements(cStatementBase& statement) noexcept;
    /// Stores a copy of the top level's expression result as its return value and finishes
    /// its statement tree.
    void handleFunctionReturn();
    /// Returns the top level's this object and finishes its statement tree.
    void handleSequencialConstructorReturn();
    /// Raises exc in the top level: the level's running statements may catch it; an empty
    /// exc rethrows the one being handled (runtime error 1503 when there is none).
    void handleExceptionThrown(kstd::tSharedObject<cAbstractObject>& exc);

    /// The number of levels.
    [[nodiscard]] unsigned int numLevels() const noexcept { return miLevels; }
    /// Where the last step of the top level failed: the statement parsed from text and the
    /// position in that text (the item of its expression being evaluated, else the start of
    /// the innermost statement the step ran). False when no such statement is known.
    /// After the program has ended by an exception no statement caught: the place where
    /// it was thrown.
    bool failurePlace(const cStatementBase*& statement, unsigned int& position) const noexcept;

    /// Whether polls run one after another until the end with nothing in between that
    /// could look at the script (an execution without time limit); then a loop or call on
    /// the direct runner runs in one poll to its end.
    void setRunToEnd(bool runToEnd) noexcept { mbRunToEnd = runToEnd; }
    [[nodiscard]] bool isRunToEnd() const noexcept { return mbRunToEnd; }
    /// Takes runner as the one loops and calls run on in large strides (the interpreter's
    /// int code runner); none by default.
    void setDirectRunner(std::unique_ptr<cDirectRunner> runner) noexcept {
        abandonDirectRun();
        mpDirectRunner = std::move(runner);
    }
    /// The number of loops and calls that ran on the direct runner to their end.
    [[nodiscard]] std::uint64_t intCodeRuns() const noexcept {
        return mpDirectRunner ? mpDirectRunner->numCompleted() : 0;
    }

    /// The budget of a poll that runs a loop or call on the direct runner: it hands back
    /// once the clock reaches the deadline (microseconds of kstd::cTime; 0: none), or, when
    /// steps is not 0, after that many loop rounds and calls. Without either a poll that
    /// does not run to the end takes cDefaultPollSteps. The host that polls sets the
    /// deadline of its slice or time limit.
    void setPollDeadline(std::uint64_t deadline) noexcept { miPollDeadline = deadline; }
    [[nodiscard]] std::uint64_t pollDeadline() const noexcept { return miPollDeadline; }
    void setPollSteps(std::uint64_t steps) noexcept { miPollSteps = steps; }
    static constexpr std::uint64_t cDefaultPollSteps = 256;
    /// Whether a loop or call waits on the direct runner for the next poll.
    [[nodiscard]] bool isDirectRunWaiting() const noexcept {
        return mWaitingRun.mpWhat != nullptr && !mWaitingRun.mbAbandoned;
    }

    /// How a loop went on the direct runner.
    enum class DirectRun {
        NotRun, ///< nothing happened: its statements must run it
        Done,   ///< it ran to its end
        Running ///< it ran up to the poll's budget: the next step goes on with it
    };
    /// Runs loop on the direct runner in its condition scope, or, with resume, goes on with
    /// the part that ran up to the last poll's budget. A loop whose run was abandoned in
    /// between (see abandonDirectRun) is NotRun, with every value as before it started.
    DirectRun runLoopDirectly(cFlowControlLoop& loop, cScope& condScope, bool resume);

    /// Runs child one step on behalf of its parent statement, which the current poll runs.
    bool execChild(cStatementBase& child) {
        return mpWalking ? mpWalking->execChild(*this, child) : execUnwalked(child);
    }
    /// The running statements changed other than by their own steps (a break or continue
    /// mark, a return, an exception): the levels concerned walk down from their roots again.
    void statementsChanged() noexcept;

private:
    [[noreturn]] static void failNoCurrentStatement();
    void pollTop();
    /// Runtime error 1603 when one more level would exceed the call depth limit.
    void checkCallDepth() const;
    /// How many more levels the call depth limit allows.
    [[nodiscard]] std::uint32_t levelsLeft() const noexcept {
        const std::uint32_t limit = mTypeMgr.limits().miMaxCallDepth;
        if (limit == 0)
            return ~std::uint32_t(0);
        return limit > miLevels ? limit - miLevels : 0;
    }
    [[nodiscard]] bool placeOfThrow(const cStatementBase*& statement,
                                    unsigned int& position) const noexcept;
    /// Remembers where the exception being raised now was thrown.
    void noteThrowPlace() noexcept;
    /// A step of child outside a poll (a statement run by hand).
    bool execUnwalked(cStatementBase& child);
    cStatementLevel& pushLevel(cStatementBase& statement);
    /// A new activation of a function body in scope and the level that runs it; on an error
    /// neither stays.
    cStatementLevel& pushBody(cStatementBase& body, cScope& scope);
    void popLevel() noexcept;
    void enterCustomFunction(cStatementLevel& caller);
    /// A copy of value for level's return: made by the script function level runs, if any.
    kstd::tSharedObject<cAbstractObject> returnedCopy(cStatementLevel& level,
                                                      const cAbstractObject& value);
    void finishLevel();
    /// Runs the call the top level waits for on the direct runner when it takes it, or goes
    /// on with it; false when the level must enter it.
    bool callDirectly(cStatementLevel& caller);
    /// The budget of the poll running now.
    [[nodiscard]] cDirectRunner::cBudget pollBudget() const noexcept;
    /// Gives up the loop or call that waits on the direct runner for the next poll of its
    /// level, putting back every value it changed; its statements run it when its level
    /// goes on. Before anything else may run or look at the script: another level, an
    /// exception, the end of its level.
    void abandonDirectRun() noexcept;

    cTypeManager& mTypeMgr;
    /// The level whose statements the current poll runs, or null.
    cStatementLevel* mpWalking = nullptr;
    /// Levels [0, miLevels) are in use; the rest are kept for reuse.
    std::vector<std::unique_ptr<cStatementLevel>> mStkStatement;
    unsigned int miLevels = 0;
    bool mbRunToEnd = false;
    /// After a call that the direct runner gave up, the calls the statements then make from
    /// deeper levels are not tried again (each would give up as well).
    unsigned int miIntCallsUpTo = ~0u;
    std::unique_ptr<cDirectRunner> mpDirectRunner;
    /// The loop (its statement) or call (its frame) that waits on the direct runner, and the
    /// number of levels when it began (its level is the top one then); mbAbandoned: given
    /// up meanwhile, to be run by the statements.
    struct cWaitingRun {
        const void* mpWhat = nullptr;
        unsigned int miLevels = 0;
        bool mbAbandoned = false;
    } mWaitingRun;
    std::uint64_t miPollDeadline = 0;
    std::uint64_t miPollSteps = 0;
    /// Where the last script exception was thrown (a statement of the running program).
    const cStatementBase* mpThrowStatement = nullptr;
    unsigned int miThrowPosition = 0;
};

} // namespace ksl
