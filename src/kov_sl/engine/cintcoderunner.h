// ksl::cIntCodeRunner: runs int code to its end in one go on a register file it keeps for
// the next runs; the executer's direct runner in an execution without time limit. Loops
// and calls whose code the compiler gives up on, and runs that meet what the code cannot do
// exactly, are left to the statements with every value as it was.
#pragma once

#include "kov_sl/statements/cdirectrunner.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ksl {

class cIntCode;

/// Owns its registers, frames and the saved outer values of the run in progress; borrows
/// the code it runs. Single-threaded, like the executer that owns it. A run costs time in
/// proportion to the instructions it executes, plus binding the names of each code it
/// enters once per run.
class cIntCodeRunner final : public cDirectRunner {
public:
    cIntCodeRunner();
    ~cIntCodeRunner() override;

    bool runLoop(cFlowControlLoop& loop, cScope& scope, std::uint32_t levelsLeft) override;
    CallResult runCall(cScriptFunction& function, cExpressionCompiler::cCalcStack& stack,
                       unsigned int numArguments, std::uint32_t levelsLeft,
                       kstd::tSharedObject<cAbstractObject>& result) override;
    [[nodiscard]] std::uint64_t numCompleted() const noexcept override { return miCompleted; }

private:
    struct cFrame {
        cIntCode* mpCode;
        std::uint32_t miPc;
        std::uint32_t miBase;
        std::int32_t miResult;
    };

    /// Runs the loop's code to its end with names looked up from scope; false, with
    /// nothing changed, when the statements must run it.
    bool runLoopCode(cIntCode& code, cScope& scope);
    /// Calls the function's code with the arguments; true with its value and the object
    /// the statements would return a copy of (tmp: a temporary copy); false, with nothing
    /// changed, when the statements must run it.
    bool runFunctionCode(cIntCode& code, const std::int64_t* arguments, std::int64_t& value,
                         const cAbstractObject*& origin, bool& tmp);
    /// The deepest chain of calls a run takes on (at most 10,000); deeper ones give the run
    /// up, leaving them to the statements.
    void setMaxFrames(std::uint32_t maxFrames) noexcept { miMaxFrames = maxFrames; }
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
