// ksl::cExpressionCompiler: turns expression text into reverse-Polish sequences of cRPNItem,
// evaluates them on the fixed calculation stack (cCalcStack) held in an execution record
// (cExecData) up to the next function call, and rewrites declarations into constructor
// calls. Call sequences for hosts are in ccallsequence.h.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/objects/cabstractobject.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kstd {
class cAsciiString;
}

namespace ksl {

class cAbstractFunction;
class cLexer;
class cLookupSite;
class cObjectSpecification;
class cScope;
class cTypeManager;
class cTypeSpecification;

/// Home of the compiler, the evaluation and the items they share. All functions are
/// static; the class holds nothing.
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
        /// Constructor tags; their values are not looked at.
        enum NewObjectTag : int { CreateNewObject = 0 };
        enum ObjectScopeTag : int { ASIType1 = 0 };
        enum TypeScopeTag : int { ASIType2 = 0 };
        enum GlobalScopeTag : int { ASIType3 = 0 };
        enum ThisTag : int { ThisOperandType = 0 };
        enum SeparatorTag : int { SeperatorItem = 0 };
        /// Selects itIndexStart (0) or itIndexEnd (1).
        enum IndexedOperation : int { IndexStart = 0, IndexEnd = 1 };

        /// Position 0, an operand item without handles, operator or name.
        cRPNItem() noexcept;
        /// itOperand holding object.
        cRPNItem(std::uint32_t position, const kstd::tSharedObject<cAbstractObject>& object);
        /// itLeftRightOperation with both operands, itLeftOperation with only a left one,
        /// itRightOperation without a left one.
        cRPNItem(std::uint32_t position, const cOperators::cOperatorDesc* op, bool hasLeft,
                 bool hasRight) noexcept;
        /// itCallFrame when frameBegin, else itCall.
        cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& name, bool frameBegin);
        /// itVariable.
        cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& name);
        /// itNewObject.
        cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& name, NewObjectTag);
        /// itScope: the members of object's type, with object as this.
        cRPNItem(std::uint32_t position, const kstd::tSharedObject<cAbstractObject>& object,
                 ObjectScopeTag);
        /// itScope: the members of the type named typeName.
        cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& typeName, TypeScopeTag);
        /// itScope: the global scope.
        cRPNItem(std::uint32_t position, GlobalScopeTag) noexcept;
        /// itThis.
        cRPNItem(std::uint32_t position, ThisTag) noexcept;
        /// itIndexStart or itIndexEnd.
        cRPNItem(std::uint32_t position, IndexedOperation which) noexcept;
        /// itSeparator.
        cRPNItem(std::uint32_t position, SeparatorTag) noexcept;
        cRPNItem(const cRPNItem& other) noexcept;
        /// Takes other's fields; other keeps no handles.
        cRPNItem(cRPNItem&& other) noexcept;
        /// Shares other's handles; a handle already equal to other's is left untouched.
        /// Operand items (no handle but the operand on either side) take an inline path.
        cRPNItem& operator=(const cRPNItem& other) {
            if (this == &other)
                return *this;
            if (hasSideHandles() || other.hasSideHandles()) [[unlikely]] {
                assignAll(other);
                return *this;
            }
            miPosition = other.miPosition;
            miItemType = other.miItemType;
            mpOperator = other.mpOperator;
            mpSite = other.mpSite;
            if (!blankName(mName) || !blankName(other.mName))
                mName = other.mName;
            if (mpOperand.sharedData() != other.mpOperand.sharedData())
                mpOperand = other.mpOperand;
            return *this;
        }
        /// Takes other's fields and releases the replaced handles; other keeps no handles.
        cRPNItem& operator=(cRPNItem&& other) noexcept;
        ~cRPNItem();

        /// Becomes the item cRPNItem(position, object) would make: an operand item holding
        /// object, every other handle released, no operator and no name. The lookup site
        /// stays (only lookup items read it).
        [[gnu::always_inline]] void setOperand(std::uint32_t position,
                                               const kstd::tSharedObject<cAbstractObject>& object) {
            miPosition = position;
            miItemType = itOperand;
            mpOperator = nullptr;
            if (!blankName(mName))
                mName.clear();
            if (mpOperand.sharedData() != object.sharedData())
                mpOperand = object;
            if (hasSideHandles()) [[unlikely]]
                releaseSideHandles();
        }
        /// Releases every handle at once; the other fields stay.
        void releaseHandles() noexcept {
            if (mpOperand.sharedData())
                kstd::tSharedObject<cAbstractObject>().swap(mpOperand);
            if (hasSideHandles() || mpSpareResult.sharedData()) [[unlikely]] {
                releaseSideHandles();
                kstd::tSharedObject<cAbstractObject>().swap(mpSpareResult);
            }
        }

        /// The operand object; the internal error for an unexpected empty result when the
        /// item has none.
        [[nodiscard]] cAbstractObject& object() const;
        /// Replaces the operand (if any) by a clone of it, so the item no longer shares it.
        void makeIndependend();
        /// Exchanges all fields.
        void swap(cRPNItem& other) noexcept;
        /// One line describing the item, for debug output.
        [[nodiscard]] kstd::cAsciiString debugInfo() const;
        /// Whether the item is an operator item (left, right or left-right operation).
        [[nodiscard]] bool isOperation() const noexcept {
            return miItemType >= itLeftOperation && miItemType <= itLeftRightOperation;
        }
        /// Whether the item is an operator item of the operator id.
        [[nodiscard]] bool isOperation(cOperators::KnownOperator id) const noexcept {
            return isOperation() && mpOperator && mpOperator->miOperator == id;
        }

        /// Whether the item holds handles besides its operand (this, function, object kind).
        [[nodiscard]] bool hasSideHandles() const noexcept {
            return mpThis.sharedData() || mpFunction.sharedData() || mpObjectSpec.sharedData();
        }

        /// Byte offset into the script text where the item was made.
        std::uint32_t miPosition = 0;
        std::uint32_t miItemType = itOperand;
        kstd::tSharedObject<cAbstractObject> mpOperand;
        kstd::tSharedObject<cAbstractObject> mpThis;
        const cOperators::cOperatorDesc* mpOperator = nullptr;
        kstd::tConstArrayRef<char> mName;
        /// The lookup site of mName (its key made once) when the statement that compiled the
        /// sequence gave the item one; borrowed, null otherwise. Copies share it.
        cLookupSite* mpSite = nullptr;
        kstd::tSharedObject<cAbstractFunction> mpFunction;
        kstd::tSharedObject<cObjectSpecification> mpObjectSpec;
        /// Scratch of an operator item: the temporary its last result was stored in, which
        /// the operand types may fill again once nobody else holds it. Copies never carry
        /// it and assignment keeps the target's own; only moves and swap pass it on.
        kstd::tSharedObject<cAbstractObject> mpSpareResult;

    private:
        /// Whether name is what clear() leaves: no proxy, offset 0, length 0.
        [[nodiscard]] static bool blankName(const kstd::tConstArrayRef<char>& name) noexcept {
            unsigned int base = 0;
            return name.length() == 0 &&
                   name.kstd::tConstArrayRef<char>::constProxyPhysical(base) == nullptr &&
                   base == 0;
        }
        /// operator= for items with handles besides the operand.
        void assignAll(const cRPNItem& other);
        /// Drops the handles besides the operand (this object, function, object kind).
        void releaseSideHandles() noexcept;
    };

    /// A compiled sequence: items in the order pushed, evaluated from rat(0) on, held in
    /// one block (a push may move every item; references do not survive it). Index errors
    /// are cOutOfRangeException naming "stack", an empty top or pop the assertion "miTopIdx".
    class cSequence {
    public:
        /// Appends a copy of item and returns the new top item.
        cRPNItem& push(const cRPNItem& item) { return mItems.emplace_back(item); }
        cRPNItem& push(cRPNItem&& item) { return mItems.emplace_back(std::move(item)); }
        /// Destroys the top item.
        void pop() {
            checkNotEmpty();
            mItems.pop_back();
        }
        [[nodiscard]] cRPNItem& top() {
            checkNotEmpty();
            return mItems.back();
        }
        [[nodiscard]] const cRPNItem& top() const {
            checkNotEmpty();
            return mItems.back();
        }
        /// The item i places below the top (at(0) is the top).
        [[nodiscard]] cRPNItem& at(unsigned int i) {
            checkIndex("at", i);
            return mItems[mItems.size() - 1 - i];
        }
        [[nodiscard]] const cRPNItem& at(unsigned int i) const {
            checkIndex("at", i);
            return mItems[mItems.size() - 1 - i];
        }
        /// The item i places above the bottom (rat(0) is the first pushed one).
        [[nodiscard]] cRPNItem& rat(unsigned int i) {
            checkIndex("rat", i);
            return mItems[i];
        }
        [[nodiscard]] const cRPNItem& rat(unsigned int i) const {
            checkIndex("rat", i);
            return mItems[i];
        }
        [[nodiscard]] unsigned int size() const noexcept {
            return static_cast<unsigned int>(mItems.size());
        }
        [[nodiscard]] bool empty() const noexcept { return mItems.empty(); }
        void clear() noexcept { mItems.clear(); }
        void swap(cSequence& other) noexcept { mItems.swap(other.mItems); }
        /// Room for n items in all.
        void reserve(unsigned int n) { mItems.reserve(n); }
        /// Gives up the room reserved for further pushes (a sequence done compiling).
        void shrink() { mItems.shrink_to_fit(); }
        /// The bytes of the block that holds the items.
        [[nodiscard]] std::size_t blockBytes() const noexcept {
            return mItems.capacity() * sizeof(cRPNItem);
        }

    private:
        void checkNotEmpty() const {
            if (mItems.empty()) [[unlikely]]
                failEmpty();
        }
        void checkIndex(const char* operation, unsigned int i) const {
            if (i >= mItems.size()) [[unlikely]]
                failIndex(operation, i);
        }
        [[noreturn]] static void failEmpty();
        [[noreturn]] void failIndex(const char* operation, unsigned int i) const;

        std::vector<cRPNItem> mItems;
    };
    using tSequence = cSequence;
    /// What compiling charges one item of a sequence against the memory limit: the item
    /// with its share of lookup sites, tables and the slack of growing blocks.
    static constexpr std::size_t cChargedItemBytes = sizeof(cRPNItem) + 64;

    /// The operand stack of an evaluation: a fixed array of NumPlaces items that never
    /// allocates after construction and holds at most NumPlaces - 1 items. Places at or
    /// above size() may still hold handles of removed items until a push overwrites them.
    /// A push onto a full stack is the script's fault (an expression nested too deeply):
    /// runtime error 1607; every other limit is an assertion failure (kstd::cBugException).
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
        /// Assigns item to the next place; runtime error 1607 when 99 items are held.
        void push(const cRPNItem& item) {
            if (mi >= NumPlaces - 1) [[unlikely]]
                throwFull();
            mPlaces[mi] = item;
            ++mi;
        }
        /// As push(const cRPNItem&), taking item's handles.
        void push(cRPNItem&& item) {
            if (mi >= NumPlaces - 1) [[unlikely]]
                throwFull();
            mPlaces[mi] = std::move(item);
            ++mi;
        }
        /// Pushes the item cRPNItem(position, object) would make.
        void pushOperand(std::uint32_t position,
                         const kstd::tSharedObject<cAbstractObject>& object) {
            if (mi >= NumPlaces - 1) [[unlikely]]
                throwFull();
            mPlaces[mi].setOperand(position, object);
            ++mi;
        }
        /// Pushes the operand of item, an operand or resolved variable item of a sequence,
        /// with its position and kind; the name stays behind (operands on the stack are
        /// known by their object).
        void pushOperandOf(const cRPNItem& item) {
            if (mi >= NumPlaces - 1) [[unlikely]]
                throwFull();
            cRPNItem& place = mPlaces[mi];
            place.setOperand(item.miPosition, item.mpOperand);
            place.miItemType = item.miItemType;
            ++mi;
        }
        /// Removes the top item and releases its handles at once; assertion "mi".
        void pop() {
            if (mi == 0) [[unlikely]]
                throwLimit("mi", __LINE__);
            --mi;
            mPlaces[mi].releaseHandles();
        }
        /// Removes the n top items, releasing the lowest of them at once; assertion
        /// "mi >= iNum".
        void pop(unsigned int n);
        /// The top item; assertion "mi" when empty.
        [[nodiscard]] cRPNItem& top() {
            if (mi == 0) [[unlikely]]
                throwLimit("mi", __LINE__);
            return mPlaces[mi - 1];
        }
        [[nodiscard]] const cRPNItem& top() const {
            if (mi == 0) [[unlikely]]
                throwLimit("mi", __LINE__);
            return mPlaces[mi - 1];
        }
        /// The item i places below the top (at(0) is the top); assertion "i < mi".
        [[nodiscard]] cRPNItem& at(unsigned int i) {
            if (i >= mi) [[unlikely]]
                throwLimit("i < mi", __LINE__);
            return mPlaces[mi - 1 - i];
        }
        [[nodiscard]] const cRPNItem& at(unsigned int i) const {
            if (i >= mi) [[unlikely]]
                throwLimit("i < mi", __LINE__);
            return mPlaces[mi - 1 - i];
        }
        /// The item at place i counted from the bottom; assertion "i < mi".
        [[nodiscard]] cRPNItem& rat(unsigned int i);
        [[nodiscard]] const cRPNItem& rat(unsigned int i) const;
        [[nodiscard]] unsigned int size() const noexcept { return mi; }
        [[nodiscard]] bool empty() const noexcept { return mi == 0; }

    private:
        /// The assertion failure for a broken limit.
        [[noreturn]] static void throwLimit(const char* text, unsigned int line);
        /// Runtime error 1607 for a push onto a full stack.
        [[noreturn]] static void throwFull();

        cRPNItem mPlaces[NumPlaces];
        std::uint32_t mi = 0;
    };

    /// The state of one running evaluation: the state, the calculation stack and the index
    /// of the next sequence item. Copying copies the whole stack.
    class cExecData {
    public:
        /// The evaluation states.
        enum State : std::uint32_t { Running = 0, CallPending = 1, Finished = 2 };

        /// Running, empty stack, index 0.
        cExecData() = default;

        /// Running, empty stack, index 0 (the places keep their items until overwritten).
        void clear() noexcept {
            miState = Running;
            mStack.clear();
            miSequenceIndex = 0;
        }
        [[nodiscard]] cCalcStack& stack() noexcept { return mStack; }
        [[nodiscard]] const cCalcStack& stack() const noexcept { return mStack; }
        [[nodiscard]] unsigned int sequenceIndex() const noexcept { return miSequenceIndex; }
        [[nodiscard]] State state() const noexcept { return static_cast<State>(miState); }

        /// The nearest call frame from the top; depth receives its distance from the top,
        /// the number of arguments pushed after it. Assertion "iSize != 0" on an empty
        /// stack; the internal error "no current function" when there is no frame.
        [[nodiscard]] cRPNItem& currentFunctionStackFrame(unsigned int& depth);
        /// Puts the result of a finished call in place of its frame, which must be the top
        /// item (else the internal error for a corrupt stack), and resumes the evaluation.
        /// Unless noConversion is set, an empty result becomes a void value (the record's
        /// last one again when nothing else holds it and it is as new) and the frame's
        /// function converts it (result may be replaced).
        void continueAfterFunctionCall(cTypeManager& typeMgr,
                                       kstd::tSharedObject<cAbstractObject>& result,
                                       bool noConversion);

    private:
        friend class cExpressionCompiler;

        std::uint32_t miState = Running;
        cCalcStack mStack;
        std::uint32_t miSequenceIndex = 0;
        /// The void value the last call without a result gave.
        kstd::tSharedObject<cAbstractObject> mpVoid;
    };

    class cCallSequence;

    cExpressionCompiler() = delete;

    /// Compiles one expression from the lexer's position in its current context and appends
    /// its items to rpnStack. parenDepth and bracketDepth count the parentheses and brackets
    /// opened (callers pass 0 and may inspect them). comma: a "," continues the expression
    /// (else it ends it); brace: a "}" ends it. Returns with the lexer in front of the token
    /// that ended the expression, or behind a ")" or "]" that closed a level the caller
    /// opened. Syntax errors 100, 102, 106 to 112, 124 with the lexer's position and text.
    /// No recursion; cost linear in the text.
    static void compile(cLexer& lexer, cTypeManager& typeMgr, unsigned int& parenDepth,
                        unsigned int& bracketDepth, tSequence& rpnStack, bool comma, bool brace);
    /// Rewrites the compiled declarators of a declaration of typeSpec into constructor calls
    /// followed by new-object items. pos and text locate syntax errors 125 (a declarator
    /// followed by an operator other than "=") and 126 (an item that starts no declarator
    /// after a declarator). A sequence whose first item starts no declarator stays as it
    /// is. Cost linear in the sequence.
    static void fixupDeclaration(unsigned int pos, const kstd::tConstArrayRef<char>& text,
                                 tSequence& sequence, const cTypeSpecification& typeSpec,
                                 cTypeManager& typeMgr);
    /// Continues the evaluation of sequence recorded in data, looking names up in scope and
    /// resolving "this" to thisObject (empty outside methods). At most stepLimit items are
    /// processed (0: no limit); the evaluation stops behind every call item with a call
    /// pending. Returns true when the whole sequence has been evaluated. Rewrites items of
    /// sequence to cache lookups. Runtime errors 1000, 1004, 1006, 1201 to 1204, 1300, 1301,
    /// 1303, 1408, 1412 and those of the operand types; a failure leaves data as it was at
    /// the failing item.
    static bool execute(tSequence& sequence, cExecData& data, cTypeManager& typeMgr, cScope& scope,
                        const kstd::tSharedObject<cAbstractObject>& thisObject,
                        unsigned int stepLimit);
    /// Gives every operand item of sequence its own clone of the object.
    static void makeIndependend(tSequence& sequence);
    /// Writes the sequence, one item a line, to the system's debug output.
    static void dbgShowSequence(const tSequence& sequence);
    /// Writes the calculation stack from the bottom, one item a line.
    static void dbgShowStack(const cCalcStack& stack);

private:
    struct RecursionData;
};

} // namespace ksl
