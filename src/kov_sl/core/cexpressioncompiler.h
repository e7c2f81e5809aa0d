// ksl::cExpressionCompiler: the items of compiled expression sequences (cRPNItem) and the
// fixed calculation stack (cCalcStack) on which sequences are evaluated and built-in
// functions find their arguments.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/coperators.h"

#include <cstdint>

namespace ksl {

class cAbstractFunction;
class cAbstractObject;
class cObjectSpecification;

/// Home of the compiled-sequence items and of the calculation stack.
class cExpressionCompiler {
public:
    /// One item of a compiled sequence and of the calculation stack. Copying shares the
    /// handles; the name is a view into text someone else owns (the script text must
    /// outlive the sequence).
    class cRPNItem {
    public:
        /// What an item stands for (miItemType).
        enum ItemType : std::uint32_t {
            itOperand = 0,
            itResolvedMember = 1,
            itResolvedVariable = 2,
            itVariable = 3,
            itNewObject = 4,
            itIndexStart = 5,
            itIndexEnd = 6,
            itCallFrame = 7,
            itLeftOperation = 8,
            itRightOperation = 9,
            itLeftRightOperation = 10,
            itCall = 11,
            itSeparator = 12,
            itNop = 13,
            itScope = 14,
            itThis = 15
        };

        /// Position 0, an operand item without handles, operator or name.
        cRPNItem() noexcept;
        cRPNItem(const cRPNItem& other) noexcept;
        cRPNItem& operator=(const cRPNItem& other);
        ~cRPNItem();

        /// The operand object (null handle when the item has none).
        [[nodiscard]] const kstd::tSharedObject<cAbstractObject>& object() const noexcept {
            return mpOperand;
        }

        /// Byte offset into the script text where the item was made.
        std::uint32_t miPosition = 0;
        std::uint32_t miItemType = itOperand;
        kstd::tSharedObject<cAbstractObject> mpOperand;
        kstd::tSharedObject<cAbstractObject> mpThis;
        const cOperators::cOperatorDesc* mpOperator = nullptr;
        kstd::tConstArrayRef<char> mName;
        kstd::tSharedObject<cAbstractFunction> mpFunction;
        kstd::tSharedObject<cObjectSpecification> mpObjectSpec;
    };

    /// The operand stack of an evaluation: a fixed array of NumPlaces items that never
    /// allocates after construction and holds at most NumPlaces - 1 items. Places at or
    /// above size() may still hold handles of removed items until a push overwrites them.
    /// Every limit is an assertion failure (kstd::cBugException).
    class cCalcStack {
    public:
        static constexpr unsigned int NumPlaces = 100;

        /// NumPlaces default items, empty.
        cCalcStack();
        /// Copies all places and the count.
        cCalcStack(const cCalcStack& other);
        cCalcStack& operator=(const cCalcStack& other);
        ~cCalcStack();

        /// Sets the count to 0; the places keep their items until overwritten.
        void clear() noexcept { mi = 0; }
        /// Assigns item to the next place; assertion "mi < (NumPlaces-1)" when 99 items are
        /// held.
        void push(const cRPNItem& item);
        /// Removes the top item and releases its handles at once; assertion "mi".
        void pop();
        /// Removes the n top items, releasing the lowest of them at once; assertion
        /// "mi >= iNum".
        void pop(unsigned int n);
        /// The top item; assertion "mi" when empty.
        [[nodiscard]] cRPNItem& top();
        [[nodiscard]] const cRPNItem& top() const;
        /// The item i places below the top (at(0) is the top); assertion "i < mi".
        [[nodiscard]] cRPNItem& at(unsigned int i);
        [[nodiscard]] const cRPNItem& at(unsigned int i) const;
        /// The item at place i counted from the bottom; assertion "i < mi".
        [[nodiscard]] cRPNItem& rat(unsigned int i);
        [[nodiscard]] const cRPNItem& rat(unsigned int i) const;
        [[nodiscard]] unsigned int size() const noexcept { return mi; }
        [[nodiscard]] bool empty() const noexcept { return mi == 0; }

    private:
        cRPNItem mPlaces[NumPlaces];
        std::uint32_t mi = 0;
    };
};

} // namespace ksl
