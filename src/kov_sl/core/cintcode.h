// ksl::cIntCode: loops and script functions that work on plain 64-bit ints only, compiled
// once into register code; ksl::cIntCodeRunner runs such code to its end in one go when
// nobody can watch the steps in between (an execution without time limit). Whatever the
// code cannot do exactly as the statements would, it leaves to them: a run that meets such
// a case puts back every value it changed and reports that it did nothing.
#pragma once

#include "kov_core/std/tsharedobject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ksl {

class cAbstractObject;
class cFlowControlLoop;
class cNameKey;
class cScope;
class cScriptFunction;
class cTypeManager;

/// The compiled form of one loop statement or one script function body. Owned by the
/// statement or function it was made from; borrows the literals of their sequences.
class cIntCode {
public:
    /// One instruction; registers are frame-relative.
    struct cInstr {
        std::uint16_t miOp = 0;
        std::int32_t miA = 0;
        std::int32_t miB = 0;
        std::int32_t miC = 0;
        std::int64_t miK = 0;
    };

    /// Where the value a function returns comes from: what the object the statements
    /// would hand back copies (its type, name and flags).
    struct cOrigin {
        enum Kind : std::uint8_t { Unknown, Object, Outer, CallResult };
        Kind mKind = Unknown;
        /// A temporary copy of the source (no name, not const).
        bool mbTmp = false;
        /// Object: the source; Outer: the outer name's index; CallResult: the register.
        const cAbstractObject* mpObject = nullptr;
        std::int32_t miIndex = 0;
    };

    /// Whether every return says where its value comes from, so that a call can hand the
    /// statements the object they would get.
    [[nodiscard]] bool returnsKnownOrigins() const noexcept { return mbKnownOrigins; }

    /// The code of a loop statement (a for or while loop), or null when it does more than
    /// plain int code can.
    [[nodiscard]] static std::unique_ptr<cIntCode> compileLoop(cFlowControlLoop& loop);
    /// The code of a script function's body, or null (also when the body does not compile:
    /// the statements raise that error themselves).
    [[nodiscard]] static std::unique_ptr<cIntCode> compileFunction(cScriptFunction& function);

    cIntCode();
    cIntCode(const cIntCode&) = delete;
    cIntCode& operator=(const cIntCode&) = delete;
    ~cIntCode();

private:
    friend class cIntCodeCompiler;
    friend class cIntCodeRunner;

    std::vector<cInstr> mCode;
    std::vector<cOrigin> mOrigins;
    /// Objects made as the declarations make them, whose copies calls hand back.
    std::vector<kstd::tSharedObject<cAbstractObject>> mPrototypes;
    std::uint32_t miNumRegs = 0;
    std::uint32_t miNumParams = 0;
    bool mbKnownOrigins = true;
    cScriptFunction* mpFunction = nullptr;
    /// Names looked up outside the code, with whether the code writes them.
    std::vector<std::unique_ptr<cNameKey>> mOuterNames;
    std::vector<bool> mOuterWritten;
    /// Functions the code calls and integer constructors its declarations use.
    std::vector<std::unique_ptr<cNameKey>> mCallees;
    /// The number of arguments of each call (one call per callee entry).
    std::vector<std::uint32_t> mCallArguments;
    std::vector<std::unique_ptr<cNameKey>> mConstructors;
    /// The bytes the keys view.
    std::vector<std::unique_ptr<std::string>> mNameTexts;

    /// What the names meant in the run with the stamp; valid only during that run.
    std::uint64_t miStamp = 0;
    std::vector<std::int64_t*> mCells;
    std::vector<cAbstractObject*> mCellObjects;
    std::vector<cIntCode*> mCalleeCode;
};

/// Runs int code on a register file it keeps for the next runs. Single-threaded, like the
/// executer that owns it.
class cIntCodeRunner {
public:
    cIntCodeRunner();
    cIntCodeRunner(const cIntCodeRunner&) = delete;
    cIntCodeRunner& operator=(const cIntCodeRunner&) = delete;
    ~cIntCodeRunner();

    /// Runs the loop's code to its end with names looked up from scope; false, with
    /// nothing changed, when the statements must run it.
    bool runLoop(cIntCode& code, cScope& scope);
    /// Calls the function's code with the arguments; true with its value and the object
    /// the statements would return a copy of (tmp: a temporary copy); false, with nothing
    /// changed, when the statements must run it.
    bool runFunction(cIntCode& code, const std::int64_t* arguments, std::int64_t& value,
                     const cAbstractObject*& origin, bool& tmp);
    /// The number of runs that went to their end.
    [[nodiscard]] std::uint64_t numCompleted() const noexcept { return miCompleted; }
    /// The deepest chain of calls a run takes on (at most 10,000); deeper ones give the run
    /// up, leaving them to the statements.
    void setMaxFrames(std::uint32_t maxFrames) noexcept { miMaxFrames = maxFrames; }

private:
    struct cFrame {
        cIntCode* mpCode;
        std::uint32_t miPc;
        std::uint32_t miBase;
        std::int32_t miResult;
    };

    /// Starts a run of code with its names looked up from scope; false, with nothing
    /// changed, when one is not what the code needs.
    bool start(cIntCode& code, cScope& scope);
    /// Looks the code's names up for this run; false when one is not what the code needs.
    bool bind(cIntCode& code, cScope& scope);
    /// Runs the code from the first register on; false when the run must be given up.
    bool execute(cIntCode& code, std::int64_t& value, std::uintptr_t& origin);
    void ensureRegisters(std::size_t size);
    /// Puts back every outer value the run changed.
    void undo() noexcept;

    std::vector<std::int64_t> mRegisters;
    std::vector<std::uintptr_t> mOriginWords;
    std::vector<cFrame> mFrames;
    /// The outer values the run may change, as they were when it bound them.
    std::vector<std::pair<std::int64_t*, std::int64_t>> mSaved;
    std::uint64_t miStamp = 0;
    std::uint64_t miCompleted = 0;
    std::uint32_t miMaxFrames = ~std::uint32_t(0);
};

} // namespace ksl
