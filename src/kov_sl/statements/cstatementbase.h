// One concept with cexpressionexecuter.cpp: exec() steps each child back through the executer.
// ksl::cStatementBase: the root of every script statement and itself a plain statement list,
// with the statement parser (parse, parseSingleStatement) and the runtime model all
// statements share: one activation context per push, one step per exec call, and the walk
// over the chain of running statements that delivers a script exception.
#pragma once

#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tstack.h"
#include "kov_sl/core/cexpressioncompiler.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace ksl {

class cAbstractObject;
class cAbstractType;
class cCallInjectStatement;
class cExpressionExecuter;
class cLexer;
class cScope;
class cTypeManager;
class cTypeSpecification;

/// The indexes, ascending, of the items of sequence that evaluating it may rewrite in place
/// (lookups, calls, new objects); empty when activations can share the sequence, else
/// each activation needs a copy of its own.
std::vector<std::uint32_t> rewrittenItems(const cExpressionCompiler::tSequence& sequence);
/// Whether rewrittenItems(sequence) is not empty.
bool hasRewrittenItems(const cExpressionCompiler::tSequence& sequence) noexcept;
/// Makes copy, a copy of sequence that one activation evaluated, equal to sequence again by
/// resetting only the items at the indexes rewrittenItems(sequence) gave; false (copy
/// unchanged) when the sizes differ.
bool resetRewrittenItems(cExpressionCompiler::tSequence& copy,
                         const cExpressionCompiler::tSequence& sequence,
                         const std::vector<std::uint32_t>& rewritten);

/// A statement list: owns its children (parsed once) and the stack of its activation
/// contexts (one per pushRuntimeData; recursion pushes more); the type manager and the scopes
/// handed in are borrowed. Invariant: mpContext is the top of the context stack, or null
/// when the stack is empty. Runs on the main work queue only.
class cStatementBase {
public:
    using tSequence = cExpressionCompiler::tSequence;
    using tPopSignal = krmi::localSignal1<piVoid, const cStatementBase&>;

    /// The runtime data of one activation of a plain statement list.
    struct cContextData {
        /// Index of the child that runs now.
        std::uint32_t miChildIndex = 0;
        /// 0 running the children, 1 finished.
        std::int32_t miState = 0;
    };

    /// No children, no context, flags false, no pop signal.
    cStatementBase(cTypeManager& typeMgr, unsigned int depth);
    cStatementBase(const cStatementBase&) = delete;
    cStatementBase& operator=(const cStatementBase&) = delete;
    virtual ~cStatementBase();
    /// Destroys statement; frees its memory unless it was made in an arena, whose memory
    /// goes with the arena.
    static void operator delete(cStatementBase* statement, std::destroying_delete_t) noexcept;

    /// A fixed text per class; "statement-base" here.
    [[nodiscard]] virtual kstd::cAsciiString typeName() const;
    /// One line describing the running state, for debugging.
    [[nodiscard]] virtual kstd::cAsciiString stateString() const;
    /// The call-injection statement returns itself; null here.
    [[nodiscard]] virtual cCallInjectStatement* isCallInjectStatement();
    /// Reads statements into the children up to the end of the text or the "}" that closes
    /// the enclosing block; depth is the block-depth counter (see parseSingleStatement).
    /// Syntax errors of the statements read.
    virtual void parse(cLexer& lexer, unsigned int& depth);
    /// Makes the current activation start again from its beginning (a loop body).
    /// Assertion "mpContext != 0" without activation.
    virtual void execPrepareRestart();
    /// Finishes the current activation at once (return, exception unwinding).
    /// Assertion "mpContext != 0" without activation.
    virtual void execReturn(cExpressionExecuter& executer);
    /// Runs one step; true when the statement has finished. A list of n children takes at
    /// least n + 1 calls. Children are stepped through cExpressionExecuter::execChild, so
    /// that the next step can resume the innermost running one; a finished statement
    /// stepped again returns true and changes nothing. Assertion "mpContext != 0" without
    /// activation.
    virtual bool exec(cExpressionExecuter& executer);
    /// Appends the member-initialisation code of a struct body; the internal error of
    /// cKSLExceptions::throwIELinearSequenceNotSupported when the statement may not stand
    /// in a struct body.
    virtual void storeLinearSequence(tSequence& sequence);
    /// The child that runs now, or null.
    [[nodiscard]] virtual cStatementBase* currentStatement();
    /// Whether this statement catches exception (a try statement); false here.
    virtual bool catchImpl(cExpressionExecuter& executer,
                           kstd::tSharedObject<cAbstractObject>& exception);
    /// Whether this statement throws its caught exception again; false here.
    virtual bool rethrowImpl(cExpressionExecuter& executer);
    /// Starts a new activation in scope (borrowed; it must outlive the activation); type is
    /// the struct type whose body is being set up, or null.
    virtual void pushRuntimeData(cScope& scope, cAbstractType* type);
    /// Ends the current activation and emits the pop notification.
    virtual void popRuntimeData();
    /// Restricts the coming run to static declarations.
    virtual void initializeStaticOnly();
    /// Whether a new activation is what execPrepareRestart makes of it, here and in every
    /// statement below, so that a restart right after pushRuntimeData changes nothing.
    /// Worked out once (the statements do not change after parsing).
    [[nodiscard]] bool isPushRestarted() const {
        if (miPushRestarted < 0)
            miPushRestarted = pushLeavesRestarted() ? 1 : 0;
        return miPushRestarted != 0;
    }

    /// Reads one statement and returns it parsed, or null at the end of the text or at a
    /// "}" that ends the list (finished is then set). depth is raised for the duration of
    /// the call (a statement made here gets the raised value); "{" raises it once more and
    /// the matching "}" lowers it. Syntax error 105 for a statement beginning with "else",
    /// 104 for a statement whose class is not available, and those of the statement read.
    [[nodiscard]] kstd::tAutoPtr<cStatementBase>
    parseSingleStatement(cLexer& lexer, unsigned int& depth, bool& finished);

    /// Offers a thrown script value to the chain of running statements below this one,
    /// innermost first; each statement that does not catch is finished (execReturn). True
    /// when one caught it.
    bool catchException(cExpressionExecuter& executer,
                        kstd::tSharedObject<cAbstractObject>& exception);
    /// Asks the chain of running statements, innermost first, for a caught exception to
    /// throw again; true when one did.
    bool rethrowException(cExpressionExecuter& executer);

    /// Writes typeName() indented by indent blanks, then the children's lines, to the debug
    /// output.
    void debugPrint(unsigned int indent) const;
    /// The signal emitted with this statement when an activation is popped; created on first
    /// call, emitting it unconnected is no error.
    tPopSignal& sigNotifyPop();

    [[nodiscard]] unsigned int depth() const noexcept { return miDepth; }
    [[nodiscard]] unsigned int numChildren() const noexcept {
        return mpList ? static_cast<unsigned int>(mpList->mChildren.size()) : 0;
    }
    /// The child at index, or null past the end.
    [[nodiscard]] cStatementBase* child(unsigned int index) const noexcept {
        return tryGetChild(index);
    }
    void setInjected(bool injected) noexcept { mbInjected = injected; }
    [[nodiscard]] bool isInjected() const noexcept { return mbInjected; }
    void setLinearSequence(bool supported) noexcept { mbLinearSequence = supported; }
    [[nodiscard]] bool isLinearSequenceSupported() const noexcept { return mbLinearSequence; }
    /// Whether the statement was made in the arena of its compiled unit (see
    /// cStatementArena): then what it makes while it is compiled goes there as well.
    [[nodiscard]] bool isInArena() const noexcept { return mbInArena; }
    /// The text the statement was parsed from and the position where it starts in it (for
    /// the place of its errors); an empty text for statements not parsed from text.
    /// Statements parsed from one text share one copy of its view.
    void setSource(const kstd::tConstArrayRef<char>& text, unsigned int position);
    [[nodiscard]] const kstd::tConstArrayRef<char>& sourceText() const noexcept {
        return mpSourceText != nullptr ? *mpSourceText : noText();
    }
    [[nodiscard]] unsigned int sourcePosition() const noexcept { return miSourcePosition; }
    /// The number of activations pushed.
    [[nodiscard]] unsigned int numContexts() const noexcept {
        return mpList ? static_cast<unsigned int>(mpList->mContexts.size()) : 0;
    }

protected:
    /// Appends child and takes ownership.
    void addChild(kstd::tAutoPtr<cStatementBase> child);
    /// The child at index, or null when index is not below the number of children.
    [[nodiscard]] cStatementBase* tryGetChild(unsigned int index) const noexcept {
        return index < numChildren() ? mpList->mChildren[index].get() : nullptr;
    }
    [[nodiscard]] cTypeManager& typeMgr() const noexcept { return mTypeMgr; }
    /// Emits the pop signal with *this when it has been created.
    void notifyPop();

    /// Reads "(" expression ")" into rpn; a leading type reference goes into typeSpec.
    /// Syntax errors 100 (no "("), 101 (unclosed "("), 103 (unclosed "["), 113 (empty),
    /// 102 (no ")").
    void compileBracedExpression(cLexer& lexer, tSequence& rpn, cTypeSpecification& typeSpec);
    /// Reads an expression that may be empty and the token that ends it, whose id goes to id.
    /// Syntax errors 101, 103, and 111 when the text ends.
    void compileMaybeEmptyExpression(cLexer& lexer, tSequence& rpn, cTypeSpecification& typeSpec,
                                     unsigned int& id);

    /// Fails the assertion condition (cSTDExceptions::throwAssertionFailed) when context is
    /// null.
    static void requireContext(const void* context, const char* condition, unsigned int line) {
        if (context == nullptr) [[unlikely]]
            failContext(condition, line);
    }
    [[noreturn]] static void failContext(const char* condition, unsigned int line);
    /// See isPushRestarted; here: whether that holds for every child.
    [[nodiscard]] virtual bool pushLeavesRestarted() const;

    /// The current activation of the list, or null.
    cContextData* mpContext = nullptr;

private:
    cTypeManager& mTypeMgr;
    /// The children, the activations and the pop signal of a list; made with the first of
    /// them (most statements have none).
    struct cList {
        std::vector<std::unique_ptr<cStatementBase>> mChildren;
        /// Activations, the top one last; mpContext points at it.
        std::vector<cContextData> mContexts;
        std::unique_ptr<tPopSignal> mpPopSignal;
    };
    [[nodiscard]] cList& list();
    [[nodiscard]] static const kstd::tConstArrayRef<char>& noText() noexcept;
    /// A new statement of class T, in the compile's arena when there is one; bytes receives
    /// what it costs.
    template <class T> static T* made(cTypeManager& typeMgr, unsigned int depth, std::size_t& bytes);

    std::unique_ptr<cList> mpList;
    /// The view of the text: kept by the arena for a statement made in one, else a copy
    /// this statement owns (mbTextOwned).
    const kstd::tConstArrayRef<char>* mpSourceText = nullptr;
    std::uint32_t miDepth;
    std::uint32_t miSourcePosition = 0;
    bool mbInjected = false;
    bool mbLinearSequence = false;
    bool mbInArena = false;
    /// Whether mpSourceText is this statement's own copy.
    bool mbTextOwned = false;
    /// isPushRestarted: -1 not worked out yet, else 0 or 1.
    mutable std::int8_t miPushRestarted = -1;
};

} // namespace ksl
