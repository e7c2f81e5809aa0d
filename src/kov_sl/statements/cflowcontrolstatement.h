// ksl::cFlowControlStatement: what if, switch, while and for share: an activation holds a
// condition scope and a body scope under the given scope, a numbered state advanced one step
// per exec call, and private copies of the compiled expressions it evaluates.
#pragma once

#include "kov_sl/core/clookupsite.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/cstatementbase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// A compiled expression that flow-control activations evaluate. Owns the sequence (never
/// changed after parsing) and spare copies of it. The evaluation rewrites lookup and call
/// items in place, so an activation evaluates a copy of its own only when the sequence holds
/// such items; copies of ended activations get the compiled items back where evaluations rewrite
/// items and are kept, so a statement run again allocates nothing once its deepest recursion has
/// been reached. Invariant: every spare copy equals the compiled sequence.
class cFlowSequence {
public:
    using tSequence = cExpressionCompiler::tSequence;

    /// The sequence for parsing to fill; call compiled() afterwards.
    [[nodiscard]] tSequence& sequence() noexcept { return mSequence; }
    [[nodiscard]] const tSequence& sequence() const noexcept { return mSequence; }
    [[nodiscard]] bool empty() const noexcept { return mSequence.empty(); }
    /// Records which items of the sequence now filled evaluations rewrite and gives them
    /// their lookup sites.
    void compiled();
    /// The sequence an activation evaluates: the compiled one, or the copy in slot (taken
    /// from the spares or made when the slot is empty).
    [[nodiscard]] tSequence& forActivation(std::unique_ptr<tSequence>& slot) {
        if (mRewritten.empty())
            return mSequence;
        return slot ? *slot : takeCopy(slot);
    }
    /// Resets the copy in slot (if any) and keeps it as a spare; slot becomes empty.
    void release(std::unique_ptr<tSequence>& slot) noexcept;

private:
    /// Puts a spare copy (or a new one) into the empty slot.
    tSequence& takeCopy(std::unique_ptr<tSequence>& slot);

    tSequence mSequence;
    /// The items an evaluation may rewrite; activations need copies when there are any.
    std::vector<std::uint32_t> mRewritten;
    /// The lookup sites of the items (copies never leave the statement).
    cLookupSites mSites;
    std::vector<std::unique_ptr<tSequence>> mSpares;
};

/// The base of the conditional statements and loops. Borrows the scopes given to
/// pushRuntimeData; the derived class owns its contexts.
class cFlowControlStatement : public cStatementBase {
public:
    /// The state text of the conditional statements, by state; "(no context)" for none.
    [[nodiscard]] static const char* conditionalStateText(const std::int32_t* state) noexcept;

protected:
    /// The two scopes of one activation: the condition scope under the given scope and the
    /// body scope under it, admitting the marks bodyAllowed names.
    struct cFlowScopes {
        cFlowScopes(const char* condName, const char* bodyName, cScope& parent,
                    cScope::BreakContinueAllowed bodyAllowed);

        /// Ends an activation that started: destructs both scopes and sets state to
        /// finished; true when state was running (the governed statement must be finished
        /// too). Nothing in state 0 or finished.
        bool leave(std::int32_t& state, std::int32_t running, std::int32_t finished);
        /// Empties both scopes of an ended activation for a later one; false (nothing
        /// changed) when they hold types, which live as long as the scope that declared them.
        bool release();
        /// Puts the emptied scopes under parent for a new activation, marks cleared.
        void rebind(cScope& parent);

        cScope mCondScope;
        cScope mBodyScope;
    };

    /// The activation contexts of a statement, the current one last, and contexts of ended
    /// activations kept for reuse, so that running a statement again allocates no scopes
    /// once its deepest recursion has been reached. Owns them. C derives from cFlowScopes
    /// and has restart(parent), which rebinds the scopes and resets its own fields.
    template <class C> class tFlowContexts {
    public:
        /// A new context (or a kept one, restarted) becomes the current one.
        C& push(const char* condName, const char* bodyName, cScope& parent,
                cScope::BreakContinueAllowed bodyAllowed) {
            if (mSpares.empty()) {
                mContexts.push_back(std::make_unique<C>(condName, bodyName, parent, bodyAllowed));
            } else {
                mContexts.push_back(std::move(mSpares.back()));
                mSpares.pop_back();
                mContexts.back()->restart(parent);
            }
            return *mContexts.back();
        }
        /// Removes the current context (if any) after ended(context) has released its
        /// sequence copies; keeps it for reuse when its scopes allow.
        template <class F> void pop(F&& ended) {
            if (mContexts.empty())
                return;
            std::unique_ptr<C> context = std::move(mContexts.back());
            mContexts.pop_back();
            ended(*context);
            if (context->release())
                mSpares.push_back(std::move(context));
        }
        /// The current context, or null.
        [[nodiscard]] C* top() const noexcept {
            return mContexts.empty() ? nullptr : mContexts.back().get();
        }
        /// The current context; assertion "mpContext != 0" when none is pushed.
        [[nodiscard]] C& current(unsigned int line) const {
            C* const context = top();
            requireContext(context, "mpContext != 0", line);
            return *context;
        }
        [[nodiscard]] unsigned int size() const noexcept {
            return static_cast<unsigned int>(mContexts.size());
        }

    private:
        std::vector<std::unique_ptr<C>> mContexts;
        std::vector<std::unique_ptr<C>> mSpares;
    };

    /// What one step of a loop body led to.
    enum class BodyStep {
        /// The body goes on.
        Running,
        /// The body has finished or was cut short by a continue: restarted for the next run.
        Next,
        /// A break: the body is left.
        Break,
        /// The body's step finished this statement (a return or an exception unwinding).
        Left
    };

    cFlowControlStatement(cTypeManager& typeMgr, unsigned int depth);

    /// One step of the loop body (the only child) in bodyScope, unless a mark set in it
    /// stops the body first; state is the caller's state, watched for a change by the step.
    /// A body stopped by a mark is finished (execReturn), so that its scopes are left; the
    /// body scope is destructed whenever the body ends.
    BodyStep stepBody(cExpressionExecuter& executer, cScope& bodyScope, const std::int32_t& state) {
        cStatementBase* const body = tryGetChild(0);
        requireContext(body, "mpStatement != 0", __LINE__);
        const std::int32_t running = state;
        bool finished = false;
        if (!bodyScope.isBreak() && !bodyScope.isContinue()) {
            finished = executer.execChild(*body);
            if (state != running)
                return BodyStep::Left;
            if (!finished && !bodyScope.isBreak() && !bodyScope.isContinue())
                return BodyStep::Running;
        }
        // A mark rose from inside the body: leave its blocks before they run again.
        if (!finished) {
            executer.statementsChanged();
            body->execReturn(executer);
        }
        bodyScope.destruct();
        if (bodyScope.isBreak())
            return BodyStep::Break;
        // The list state of this statement is never stepped: restarting the body restarts all.
        body->execPrepareRestart();
        return BodyStep::Next;
    }

    /// Starts evaluating sequence, compiled from owner's text, in scope on the executer's
    /// current level.
    static void startCondition(cExpressionExecuter& executer,
                               cExpressionCompiler::tSequence& sequence, cScope& scope,
                               const cStatementBase* owner) {
        executer.currentStatement().startExpression(sequence, scope, owner);
    }
    /// Whether the current level's expression has finished; then its result is taken into
    /// result (the internal error of an empty result when there is none) and the expression
    /// cleared.
    static bool takeResult(cExpressionExecuter& executer,
                           kstd::tSharedObject<cAbstractObject>& result);
    /// Whether the current level's expression has finished; then truth is its result's
    /// truth value (the internal error of an empty result when there is none) and the
    /// expression is cleared. Takes no handle on the result.
    static bool takeTruth(cExpressionExecuter& executer, bool& truth) {
        cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
        if (!level.isExpressionFinished())
            return false;
        const cAbstractObject* const result = level.finishedResult();
        // The calculation stack keeps holding the result after the job is cleared.
        level.clearExpression();
        if (!result)
            failEmptyResult();
        truth = result->isTrue();
        return true;
    }
    [[noreturn]] static void failEmptyResult();
    /// Reads the statement that a condition governs; syntax error 114 when there is none,
    /// 115 when it leaves depth changed.
    [[nodiscard]] kstd::tAutoPtr<cStatementBase> parseGoverned(cLexer& lexer, unsigned int& depth);
    /// Reads "(" condition ")" into condition; a declaration there becomes a declaration
    /// sequence. The errors of compileBracedExpression.
    void parseCondition(cLexer& lexer, cFlowSequence& condition);
    /// The state text, ": ", the type name, " (level n)"; running (may be null) behind " -> ".
    [[nodiscard]] kstd::cAsciiString stateLine(const char* stateText, unsigned int levels,
                                               const cStatementBase* running) const;
};

} // namespace ksl
