// ksl::cIntCodeRunner: runs int code on a register file it keeps for the next runs; the
// executer's direct runner. A run stops at the end of a poll's budget with its registers and
// frames kept and goes on where it stopped. Loops and calls whose code the compiler gives up
// on, and runs that meet what the code cannot do exactly, are left to the statements with
// every value as it was.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kov_sl/engine/cintcode.h"
#include "kov_sl/statements/cdirectrunner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kucs {
class cLIMessage;
}

namespace ksl {

class cArrayObject;

/// Owns its registers, frames and what the run in progress changed; borrows the code it
/// runs. Single-threaded, like the executer that owns it. A run costs time in proportion to
/// the instructions it executes, plus binding the names of each code it enters once per run
/// (once per object for a method); the budget costs a count per loop round and call and a
/// look at the clock every cStepsPerCheck of them.
class cIntCodeRunner final : public cDirectRunner {
public:
    /// The steps between two looks at the clock.
    static constexpr std::int64_t cStepsPerCheck = 256;

    explicit cIntCodeRunner(cTypeManager& typeMgr) : mTypeMgr(typeMgr) {}
    ~cIntCodeRunner() override;

    CallResult runLoop(cFlowControlLoop& loop, cScope& scope, std::uint32_t levelsLeft,
                       const cBudget& budget) override;
    CallResult runCall(cScriptFunction& function, cExpressionCompiler::cCalcStack& stack,
                       unsigned int numArguments, std::uint32_t levelsLeft, const cBudget& budget,
                       kstd::tSharedObject<cAbstractObject>& result) override;
    CallResult resume(const cBudget& budget, kstd::tSharedObject<cAbstractObject>& result) override;
    void abandon() noexcept override;
    [[nodiscard]] bool isSuspended() const noexcept override { return mpRunCode != nullptr; }
    [[nodiscard]] std::uint64_t numCompleted() const noexcept override { return miCompleted; }

private:
    using cBinding = cIntCode::cBinding;

    /// How execute() stopped.
    enum class Outcome { GaveUp, Ended, Yielded };

    struct cFrame {
        cIntCode* mpCode;
        cBinding* mpBinding;
        std::uint32_t miPc;
        std::uint32_t miBase;
        std::int32_t miResult;
    };

    /// One change of the run, to be put back when it gives up.
    struct cUndo {
        enum Kind : std::uint8_t {
            Word,       ///< an int, uint or double payload word
            BoolWord,   ///< a bool's 32-bit word
            TextLength, ///< a string that was only appended to: its length (miOld2: the
                        ///< object, recharged)
            Text,       ///< a string's whole text (miOld: its place in mTexts, miOld2: the
                        ///< object, recharged)
            ArraySize,  ///< an array's size
            Element,    ///< an array element (miOld: the index, miOld2: the value)
            Elements    ///< all values of an array (miOld: their place in mValues)
        };
        Kind mKind;
        void* mpWhere;
        std::int64_t miOld;
        std::int64_t miOld2;
    };

    /// Starts a run; a loop's names are looked up from scope.
    void start();
    /// The binding of code for self (null unless a method) in this run, bound now when it
    /// has none yet; null when a name is not what the code needs. root: the scope of a
    /// loop's names (functions and methods have their own).
    cBinding* bindingFor(cIntCode& code, cAbstractObject* self, cScope* root);
    /// Looks the code's names up for this run; false when one is not what the code needs.
    bool bind(cIntCode& code, cBinding& binding, cScope& root);
    /// Runs from mAt within the budget set by takeBudget; Ended: the value and origin the
    /// code returned are in miValue and miOrigin.
    Outcome execute();
    /// execute(), abandoning the run when it throws (out of memory).
    Outcome executeOrPutBack();
    /// The budget of the poll that starts or resumes the run.
    void takeBudget(const cBudget& budget) noexcept;
    /// The steps execute() may take before it next looks at the budget.
    [[nodiscard]] std::int64_t refill() noexcept;
    /// Whether the budget is used up (the count of steps, or the clock past the deadline).
    [[nodiscard]] bool budgetUsed() const noexcept;
    /// What outcome means for the run of mpRunCode: the result of a call, the end of the
    /// run or its wait to go on.
    CallResult settle(Outcome outcome, kstd::tSharedObject<cAbstractObject>& result);
    void ensureRegisters(std::size_t size);
    /// Saves the element of array at index before the run writes it (all elements at once
    /// when it saved as many one by one as the array has).
    void saveElement(cBinding& binding, std::int32_t cell, std::size_t index, std::int64_t old);
    /// Saves the whole text before the run gives the string a new one.
    void saveText(cBinding& binding, std::int32_t cell);
    /// Puts back every value the run changed.
    void undo() noexcept;
    /// Charges a string (an undo record's object word) as its text is now.
    static void rechargeText(std::int64_t objectWord) noexcept;
    /// Charges outer string cell for a text of length characters; false, with nothing
    /// changed, beyond the limit of the values' memory.
    bool chargeText(cBinding& binding, std::int32_t cell, std::uint64_t length);
    /// Whether more bytes, besides the run's messages, stay within the limit of the values'
    /// memory.
    [[nodiscard]] bool fitsValueBytes(std::uint64_t more) const noexcept;
    /// The message kept for the register slot (absolute), made empty.
    kucs::cLIMessage& newMessage(std::size_t slot);
    /// The text kept for the register slot (absolute): the value of a local string or of a
    /// "+" the register holds.
    kucs::cString& slotText(std::size_t slot);
    /// Counts the slot's text, now of length characters, as growing to grown: false, with
    /// nothing changed, when the statements could meet a limit (length, values' memory, a
    /// look at the clock) before they hold it.
    bool growsText(const kucs::cString& slot, std::uint64_t grown) noexcept;
    /// The text of register reg (the register of slot) as the slot's own, counted as growing
    /// to grown; reg then points to it. Null, with nothing changed, where growsText fails.
    kucs::cString* ownText(std::size_t slot, std::int64_t& reg, std::uint64_t grown);
    /// The elements kept for the register slot (absolute): the value of a local int array
    /// or of an array a call returned, which never leaves the code.
    std::vector<std::int64_t>& slotArray(std::size_t slot);
    /// Whether more elements in the arrays of the slots stay clear of the values' memory
    /// limit and of a look at the clock, however the statements would hold them.
    [[nodiscard]] bool fitsElements(std::uint64_t more) const noexcept;
    /// Empties the texts and arrays of the slots (their memory no longer counts).
    void releaseSlots() noexcept;
    /// The deepest chain of calls a run takes on (at most 10,000); deeper ones give the run
    /// up, leaving them to the statements.
    void setMaxFrames(std::uint32_t maxFrames) noexcept { miMaxFrames = maxFrames; }

    cTypeManager& mTypeMgr;
    /// The code the run started with while it runs or waits to go on; null otherwise.
    cIntCode* mpRunCode = nullptr;
    bool mbRunIsCall = false;
    /// Where execute() starts: the code, its binding, the instruction and the frame's first
    /// register.
    struct cPlace {
        cIntCode* mpCode = nullptr;
        cBinding* mpBinding = nullptr;
        std::uint32_t miPc = 0;
        std::uint32_t miBase = 0;
    } mAt;
    std::int64_t miValue = 0;
    std::uintptr_t miOrigin = 0;
    /// The steps the poll's budget still allows beyond those handed to execute(); all when
    /// it counts none.
    std::uint64_t miStepsLeft = 0;
    bool mbCountsSteps = false;
    std::uint64_t miDeadline = 0;
    std::vector<std::int64_t> mRegisters;
    std::vector<std::uintptr_t> mOriginWords;
    std::vector<cFrame> mFrames;
    std::vector<cUndo> mUndo;
    std::vector<kucs::cString> mTexts;
    /// The messages of the message registers, by absolute register; kept for reuse.
    std::vector<std::unique_ptr<kucs::cLIMessage>> mMessages;
    /// What the messages of the run hold, charged as the statements charge message values.
    std::uint64_t miMessageBytes = 0;
    /// The texts and arrays of the register slots, by absolute register; kept for reuse.
    std::vector<std::unique_ptr<kucs::cString>> mSlotTexts;
    std::vector<std::unique_ptr<std::vector<std::int64_t>>> mSlotArrays;
    /// The bytes the slots' texts hold (four per character) and the elements of their
    /// arrays.
    std::uint64_t miTextBytes = 0;
    std::uint64_t miElements = 0;
    /// The array and source of the run's last append that packed.
    struct cPackedAppend {
        const cArrayObject* mpArray = nullptr;
        std::uintptr_t miSource = 0;
        std::uint64_t miStamp = 0;
    } mPackedAppend;
    std::vector<std::vector<std::int64_t>> mValues;
    std::uint64_t miStamp = 0;
    std::uint64_t miCompleted = 0;
    std::uint32_t miMaxFrames = ~std::uint32_t(0);
};

} // namespace ksl
