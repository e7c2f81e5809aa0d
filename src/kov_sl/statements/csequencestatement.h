// ksl::cSequenceStatement: the common part of the statements that evaluate one compiled
// sequence per activation (expression, return, throw, declaration): the sequence, the stack
// of activation contexts and the start of an evaluation on the executer's current level.
#pragma once

#include "kov_sl/core/clookupsite.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/cstatementbase.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ksl {

/// Owns the compiled sequence (never changed after parsing), the activation contexts and
/// spare copies of the sequence; the scopes in the contexts are borrowed. An expression,
/// return or throw statement keeps its sequence packed (items of a few bytes, names as places
/// in the statement's text, one heap block) until the sequence itself is asked for or the
/// statement runs a second time; its evaluations unpack a copy. The evaluation rewrites
/// variable, member, call and new-object items in place to cache lookups of one scope, so
/// an activation evaluates a copy of its own only when the sequence holds such items, taken
/// when it first evaluates; every other activation evaluates the compiled sequence itself.
/// Once the statement has run, a popped activation's copy is reset item by item to the
/// compiled sequence and kept for the next one, so running a statement again allocates
/// nothing once its deepest recursion has been reached (the first evaluation's copy goes at
/// its end: see evaluationFinished). The last context pushed is the current one (mFirstContext
/// for the first, then the last further one). Invariant: every spare copy equals the
/// compiled sequence.
class cSequenceStatement : public cStatementBase {
public:
    /// The runtime data of one activation.
    struct cSequenceContext {
        /// 0 not started, 1 evaluating, 2 done.
        std::int32_t miState = 0;
        /// The scope given to pushRuntimeData.
        cScope* mpScope = nullptr;
        /// The activation's own copy of the sequence, when it needs one.
        std::unique_ptr<tSequence> mpCopy;
        /// The executer level that evaluates the sequence, null outside the evaluation.
        cExpressionExecuter::cStatementLevel* mpStatement = nullptr;
    };

    cSequenceStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cSequenceStatement() override;

    /// Pushes a context {state 0, scope}; the base list context is not pushed.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    /// Pops the context (its copy becomes a spare once the statement has run); no pop
    /// notification.
    void popRuntimeData() override;
    /// State 0. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// State 2. Assertion "mpContext != 0" without activation.
    void execReturn(cExpressionExecuter& executer) override;

    /// The compiled sequence (unpacked for good when it was packed).
    [[nodiscard]] const tSequence& sequence() const { return unpacked().mSequence; }

protected:
    /// The current context; assertion "mpContext != 0" when none is pushed.
    [[nodiscard]] cSequenceContext& current(unsigned int line) {
        requireContext(miContexts != 0 ? this : nullptr, "mpContext != 0", line);
        return miContexts == 1 ? mFirstContext : mForm.unpacked()->mMoreContexts.back();
    }
    /// Whether an activation is pushed.
    [[nodiscard]] bool hasCurrent() const noexcept { return miContexts != 0; }
    /// Starts the evaluation of the sequence in the context's scope on the executer's
    /// current level and remembers the level; state 1.
    void startEvaluation(cExpressionExecuter& executer, cSequenceContext& context) {
        tSequence& sequence = !mbRewritten     ? unpacked().mSequence
                              : context.mpCopy ? *context.mpCopy
                                               : takeCopy(context);
        cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
        level.startExpression(sequence, *context.mpScope, this);
        context.mpStatement = &level;
        context.miState = 1;
    }
    /// The evaluation of the context has finished (its level's expression is cleared). The
    /// first evaluation of the statement gives its copy up at once: most statements of a
    /// long straight script run once, and their copies would stay until the enclosing
    /// list ends. A statement that runs again keeps its copies from then on.
    void evaluationFinished(cSequenceContext& context) noexcept {
        if (!mbRanBefore) {
            mbRanBefore = true;
            keepFirstCopy(std::move(context.mpCopy));
        }
    }
    /// Reads an optional expression and the ";" behind it into the sequence, packed when
    /// it can be (errors 102, 103, 104).
    void parseExpressionStatement(cLexer& lexer);
    /// The sequence for parsing to fill; call sequenceCompiled() afterwards.
    [[nodiscard]] tSequence& compiledSequence() { return unpacked().mSequence; }
    /// Records which items of the sequence now filled evaluations rewrite.
    void sequenceCompiled();

private:
    class cPacked;
    struct cPackedDeleter {
        void operator()(cPacked* packed) const noexcept;
    };
    struct cUnpacked;
    /// The unpacked sequence and what only a statement that runs again or recursively
    /// needs.
    struct cUnpacked {
        tSequence mSequence;
        /// The items an evaluation may rewrite; activations need copies when there are any.
        std::vector<std::uint32_t> mRewritten;
        /// The lookup sites of an expression, return or throw statement's items (whose
        /// copies never leave the statement), made when it runs a second time; none for
        /// others.
        cLookupSites mSites;
        bool mbSitesMade = false;
        std::vector<std::unique_ptr<tSequence>> mSpareCopies;
        /// The activations after the first.
        std::vector<cSequenceContext> mMoreContexts;
    };

    /// The packed sequence or the unpacked state, never both, or neither: one pointer whose
    /// lowest bit tells which (a packed header lies at an even address).
    class cForm {
    public:
        cForm() noexcept = default;
        cForm(const cForm&) = delete;
        cForm& operator=(const cForm&) = delete;
        ~cForm() { reset(); }

        [[nodiscard]] cPacked* packed() const noexcept {
            return (miBits & cPackedBit) != 0 ? reinterpret_cast<cPacked*>(miBits - cPackedBit)
                                              : nullptr;
        }
        [[nodiscard]] cUnpacked* unpacked() const noexcept {
            return (miBits & cPackedBit) == 0 ? reinterpret_cast<cUnpacked*>(miBits) : nullptr;
        }
        /// Takes packed (not null) in place of what was held.
        void setPacked(cPacked* packed) noexcept;
        /// Takes unpacked (not null) in place of what was held.
        void setUnpacked(std::unique_ptr<cUnpacked> unpacked) noexcept;
        void reset() noexcept;

    private:
        static constexpr std::uintptr_t cPackedBit = 1;
        std::uintptr_t miBits = 0;
    };

    /// The unpacked state, made on first use; the packed sequence is unpacked for good.
    cUnpacked& unpacked() const;
    /// The items of the packed sequence into to.
    void unpackInto(tSequence& to) const;
    /// Gives the context a spare copy of the sequence (or a new one).
    tSequence& takeCopy(cSequenceContext& context);
    /// An empty sequence for a first evaluation: one a first evaluation on this thread gave
    /// up, or a new one.
    [[nodiscard]] static std::unique_ptr<tSequence> takeFirstCopy();
    /// Empties copy, given up by a first evaluation, and keeps it for the next (or frees it
    /// when enough are kept).
    static void keepFirstCopy(std::unique_ptr<tSequence> copy) noexcept;
    /// Takes sequence, just compiled, as the packed sequence when every item is plain (no
    /// handle but a constant, a name from sourceText()) and nothing else is held; false,
    /// with nothing changed, otherwise.
    bool pack(const tSequence& sequence);

    // The small fields first: they fill the gap at the end of the base part.
    /// Whether the sequence holds items that evaluations rewrite.
    bool mbRewritten = false;
    /// Whether an evaluation has finished before: the first one gives its copy up.
    bool mbRanBefore = false;
    /// Whether the items are to get lookup sites when the statement runs again.
    bool mbSitesWanted = false;
    std::uint32_t miContexts = 0;
    mutable cForm mForm;
    cSequenceContext mFirstContext;
};

} // namespace ksl
