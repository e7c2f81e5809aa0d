// ksl::cIntCodeCompiler: compiles loop statements and script function bodies with their
// compiled sequences into int code (cIntCode), once per loop or function; the code is kept
// in the statement's or function's compiled slot. Whatever plain int code cannot do exactly
// as the statements would makes the whole compilation give up.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/engine/cintcode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ksl {

class cFlowControlIfStatement;
class cFlowControlLoop;
class cObjectSpecification;
class cScriptFunction;
class cStatementBase;

/// Compiles statements into one cIntCode. Every step returns false for what the code cannot
/// do exactly; the code is then dropped and the statements run as they always do.
/// Compilation costs time linear in the statements and their sequences, names included.
class cIntCodeCompiler {
public:
    /// The code of a loop statement (a for or while loop), compiled on first use; null when
    /// the loop does more than plain int code can.
    [[nodiscard]] static cIntCode* loopCode(cFlowControlLoop& loop);
    /// The code of a script function's body, compiled on first use; null when it is not
    /// plain int code, also when the body does not compile (the statements raise that error
    /// themselves at the call).
    [[nodiscard]] static cIntCode* functionCode(cScriptFunction& function);

    cIntCodeCompiler(const cIntCodeCompiler&) = delete;
    cIntCodeCompiler& operator=(const cIntCodeCompiler&) = delete;

private:
    using cRPNItem = cExpressionCompiler::cRPNItem;
    using tSequence = cExpressionCompiler::tSequence;
    using cInstr = cIntCode::cInstr;
    using cOrigin = cIntCode::cOrigin;

    /// A value on the compile-time stack of an expression.
    struct cValue {
        enum Kind : std::uint8_t { Const, Local, Outer, Temp, Frame, ConstructorFrame };
        Kind mKind = Const;
        std::int64_t miK = 0;
        /// Local and Temp: the register; Outer: the outer name; frames: the callee.
        std::int32_t miIndex = 0;
        cOrigin mOrigin;
        /// A constructor frame and its value: what the declaration declares.
        const cObjectSpecification* mpDeclared = nullptr;
    };

    /// The break and continue jumps of a loop being compiled, to be aimed at its end.
    struct cLoopJumps {
        std::vector<std::size_t> mBreaks;
        std::vector<std::size_t> mContinues;
    };

    explicit cIntCodeCompiler(cIntCode& code) : mCode(code) {}

    [[nodiscard]] static std::unique_ptr<cIntCode> compileLoop(cFlowControlLoop& loop);
    [[nodiscard]] static std::unique_ptr<cIntCode> compileFunction(cScriptFunction& function);

    bool loop(cFlowControlLoop& loop);
    bool function(cScriptFunction& function);

    [[nodiscard]] static std::int32_t temp(std::size_t depth);
    std::size_t emit(std::uint16_t op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
                     std::int64_t k = 0);
    /// The instruction of operator op in family, emitted.
    std::size_t emitOperator(cIntCode::Op family, cOperators::KnownOperator op, std::int32_t a,
                             std::int32_t b, std::int32_t c, std::int64_t k = 0) {
        return emit(cIntCode::opOf(family, op), a, b, c, k);
    }
    [[nodiscard]] std::int32_t here() const {
        return static_cast<std::int32_t>(mCode.mCode.size());
    }

    void pushScope() { mScopeMarks.push_back(mNames.size()); }
    void popScope();
    /// A new local in the innermost scope; -1 when the scope has one of that name.
    std::int32_t declare(const std::string& name);
    [[nodiscard]] cValue lookup(const std::string& name);
    static std::int32_t index(std::vector<std::string>& names, const std::string& name);

    bool statement(cStatementBase& statement);
    bool expressionStatement(const tSequence& sequence, bool declarations);
    bool returnStatement(const tSequence& sequence);
    /// Emits a jump taken when the condition is false; its index for patching, or -1.
    std::int64_t condition(const tSequence& sequence);
    void patch(std::size_t jump, std::int32_t target);
    bool ifStatement(cFlowControlIfStatement& statement);
    bool loopStatement(cFlowControlLoop& loop, bool isFor);

    /// The register holding value; constants and outer values are put into reg.
    std::int32_t materialize(const cValue& value, std::int32_t reg);
    [[nodiscard]] static bool isLvalue(const cValue& value) {
        return value.mKind == cValue::Local || value.mKind == cValue::Outer;
    }
    void markWritten(const cValue& value);

    /// Compiles the items [from, to) of sequence onto mStack (entry i lives in temp(i)).
    bool expression(const tSequence& sequence, unsigned int from, unsigned int to,
                    bool declarations);
    bool postfix(const cRPNItem& item);
    bool prefix(const cRPNItem& item);
    bool binary(const cRPNItem& item);
    bool call(const tSequence& sequence, unsigned int at, unsigned int to);
    bool newObject(const cRPNItem& item);
    /// Where a returned local comes from: an object made as its declaration makes it (a
    /// function's plain int locals only).
    cOrigin declaredOrigin(const cObjectSpecification& declared,
                           const kstd::tConstArrayRef<char>& name);

    /// Places the temporaries above the locals and fills the code's tables.
    bool finish();
    /// Keeps the bytes of name for a key that views them.
    std::string_view keep(const std::string& name);

    cIntCode& mCode;
    bool mbFunction = false;
    std::vector<cLoopJumps> mLoops;
    std::vector<cValue> mStack;
    /// The locals by name, innermost last, and where each scope's names begin.
    std::vector<std::pair<std::string, std::int32_t>> mNames;
    std::vector<cOrigin> mLocalOrigins;
    std::vector<std::size_t> mScopeMarks;
    std::size_t miLocals = 0;
    std::size_t miMaxDepth = 0;
    std::vector<std::string> mOuter;
    std::vector<bool> mOuterWritten;
    std::vector<std::string> mCallees;
    std::vector<std::uint32_t> mCallArguments;
    std::vector<std::string> mConstructors;
};

} // namespace ksl
