// Activation contexts and evaluation start shared by the sequence-evaluating statements, and
// the packed form of their sequences.

#include "kov_sl/statements/csequencestatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cstatementarena.h"
#include "kov_sl/statements/clexercontextguard.h"

#include <functional>
#include <new>

namespace ksl {

namespace {

constexpr unsigned int cTokenSemicolon = 59;
/// What the heap adds to a block.
constexpr std::uint64_t cHeapBlockBytes = 16;
/// Room for the items of a typical statement while it is compiled.
constexpr unsigned int cCompileReserve = 8;
/// The most copies kept for first evaluations on a thread, and the most items of one.
constexpr std::size_t cMostFirstCopies = 8;
constexpr std::size_t cMostFirstCopyItems = 64;

/// Copies given up by first evaluations on this thread, empty: the statements of a long
/// straight script run once each, and a block of their own each would be two allocations
/// per statement.
thread_local std::vector<std::unique_ptr<cExpressionCompiler::tSequence>> tFirstCopies;

using tHandle = kstd::tSharedObject<cAbstractObject>;

/// The proxy a view refers to and the view's offset in it; null for a view of nothing.
const void* holderOf(const kstd::tConstArrayRef<char>& view, unsigned int& offset) noexcept {
    return view.kstd::tConstArrayRef<char>::constProxyPhysical(offset);
}

/// Whether op is a row of the operator table.
bool isTableRow(const cOperators::cOperatorDesc* op) noexcept {
    const std::less<const cOperators::cOperatorDesc*> before;
    return !before(op, cOperators::gOperators) &&
           before(op, cOperators::gOperators + cOperators::cNumOperators + 1);
}

} // namespace

/// A packed sequence in one block: the constants of the operand items in their order, this
/// header, then the items, each of a few bytes without gaps.
class cSequenceStatement::cPacked {
public:
    /// One item: a name is the place of its bytes in the statement's text, an operator its
    /// row in the operator table.
    /// Places count from the statement's start (sourcePosition()).
    struct [[gnu::packed]] cItem {
        std::uint16_t miPosition = 0;
        std::uint16_t miNameOffset = 0;
        std::uint8_t miNameLength = 0;
        /// The item type and the flags below.
        std::uint8_t miKind = 0;
        std::uint8_t miOperator = cNoOperator;
    };
    /// The largest place and name length an item holds, the most items and constants.
    static constexpr std::uint32_t cMostPlace = 0xFFFF;
    static constexpr std::uint32_t cMostNameLength = 0xFF;
    static constexpr std::uint32_t cMostItems = 0xFFFF;
    static constexpr std::uint32_t cMostOperands = 0x7FFF;
    static constexpr std::uint8_t cNoOperator = 0xFF;
    static constexpr std::uint8_t cTypeBits = 0x0F;
    static constexpr std::uint8_t cName = 0x40;
    static constexpr std::uint8_t cOperand = 0x80;

    /// A block for items items and operands constants (at most cMostItems and
    /// cMostOperands), all default; in arena unless it is null.
    static cPacked* make(std::uint32_t items, std::uint32_t operands, cStatementArena* arena) {
        void* const memory = arena != nullptr
                                 ? arena->allocate(bytes(items, operands), alignof(tHandle))
                                 : ::operator new(bytes(items, operands));
        auto* const first = static_cast<tHandle*>(memory);
        for (std::uint32_t i = 0; i < operands; ++i)
            ::new (first + i) tHandle();
        auto* const packed = ::new (first + operands) cPacked(items, operands, arena != nullptr);
        for (std::uint32_t i = 0; i < items; ++i)
            ::new (packed->items() + i) cItem();
        return packed;
    }
    static void destroy(cPacked* packed) noexcept {
        tHandle* const first = packed->operands();
        for (std::uint32_t i = 0; i < packed->miOperands; ++i)
            first[i].~tHandle();
        const bool inArena = packed->mbInArena;
        packed->~cPacked();
        if (!inArena)
            ::operator delete(first);
    }

    [[nodiscard]] std::uint32_t size() const noexcept { return miItems; }
    [[nodiscard]] cItem* items() noexcept { return reinterpret_cast<cItem*>(this + 1); }
    [[nodiscard]] const cItem* items() const noexcept {
        return reinterpret_cast<const cItem*>(this + 1);
    }
    [[nodiscard]] tHandle* operands() noexcept {
        return reinterpret_cast<tHandle*>(this) - miOperands;
    }
    [[nodiscard]] const tHandle* operands() const noexcept {
        return reinterpret_cast<const tHandle*>(this) - miOperands;
    }

    /// The size of the block for items items and operands constants.
    [[nodiscard]] static std::size_t bytes(std::uint32_t items, std::uint32_t operands) noexcept {
        return operands * sizeof(tHandle) + sizeof(cPacked) + items * sizeof(cItem);
    }

private:
    cPacked(std::uint32_t items, std::uint32_t operands, bool inArena) noexcept
        : miItems(static_cast<std::uint16_t>(items)),
          miOperands(static_cast<std::uint16_t>(operands)), mbInArena(inArena ? 1 : 0) {}

    std::uint16_t miItems;
    std::uint16_t miOperands : 15;
    /// Whether the block is in an arena, which frees it.
    std::uint16_t mbInArena : 1;
};
void cSequenceStatement::cPackedDeleter::operator()(cPacked* packed) const noexcept {
    cPacked::destroy(packed);
}

void cSequenceStatement::cForm::setPacked(cPacked* packed) noexcept {
    reset();
    miBits = reinterpret_cast<std::uintptr_t>(packed) | cPackedBit;
}

void cSequenceStatement::cForm::setUnpacked(std::unique_ptr<cUnpacked> unpacked) noexcept {
    reset();
    miBits = reinterpret_cast<std::uintptr_t>(unpacked.release());
}

void cSequenceStatement::cForm::reset() noexcept {
    if (cPacked* const held = packed())
        cPacked::destroy(held);
    else
        delete unpacked();
    miBits = 0;
}

cSequenceStatement::cSequenceStatement(cTypeManager& typeMgr, unsigned int depth)
    : cStatementBase(typeMgr, depth) {}

cSequenceStatement::~cSequenceStatement() = default;

void cSequenceStatement::unpackInto(tSequence& to) const {
    using cRPNItem = cExpressionCompiler::cRPNItem;
    const cPacked& packed = *mForm.packed();
    to.clear();
    to.reserve(packed.size());
    const tHandle* operand = packed.operands();
    for (std::uint32_t i = 0; i < packed.size(); ++i) {
        const cPacked::cItem& from = packed.items()[i];
        cRPNItem& item = to.push(cRPNItem());
        const unsigned int start = sourcePosition();
        item.miPosition = start + from.miPosition;
        item.miItemType = from.miKind & cPacked::cTypeBits;
        if (from.miOperator != cPacked::cNoOperator)
            item.mpOperator = &cOperators::gOperators[from.miOperator];
        if ((from.miKind & cPacked::cName) != 0)
            item.mName = sourceText().cut(start + from.miNameOffset,
                                          start + from.miNameOffset + from.miNameLength);
        if ((from.miKind & cPacked::cOperand) != 0)
            item.mpOperand = *operand++;
    }
}

cSequenceStatement::cUnpacked& cSequenceStatement::unpacked() const {
    if (cUnpacked* const state = mForm.unpacked())
        return *state;
    auto state = std::make_unique<cUnpacked>();
    if (mForm.packed() != nullptr) {
        unpackInto(state->mSequence);
        state->mRewritten = rewrittenItems(state->mSequence);
    }
    mForm.setUnpacked(std::move(state));
    return *mForm.unpacked();
}

void cSequenceStatement::pushRuntimeData(cScope& scope, cAbstractType*) {
    // Further activations (a recursion) live in the unpacked state.
    cSequenceContext& context =
        miContexts == 0 ? mFirstContext : unpacked().mMoreContexts.emplace_back();
    context.mpScope = &scope;
    ++miContexts;
}

void cSequenceStatement::popRuntimeData() {
    if (miContexts != 0) {
        std::unique_ptr<tSequence> copy;
        if (miContexts == 1) {
            copy = std::move(mFirstContext.mpCopy);
            mFirstContext = cSequenceContext();
        } else {
            copy = std::move(mForm.unpacked()->mMoreContexts.back().mpCopy);
            mForm.unpacked()->mMoreContexts.pop_back();
        }
        --miContexts;
        // Spares are kept once the statement has run (and is unpacked for good).
        cUnpacked* const state = mForm.unpacked();
        if (copy && mbRanBefore && state != nullptr &&
            resetRewrittenItems(*copy, state->mSequence, state->mRewritten))
            state->mSpareCopies.push_back(std::move(copy));
    }
}

void cSequenceStatement::execPrepareRestart() { current(__LINE__).miState = 0; }

void cSequenceStatement::execReturn(cExpressionExecuter&) { current(__LINE__).miState = 2; }

cSequenceStatement::tSequence& cSequenceStatement::takeCopy(cSequenceContext& context) {
    if (!mbRanBefore && mForm.packed() != nullptr) {
        // The first run evaluates a copy unpacked for it; the statement stays packed.
        context.mpCopy = takeFirstCopy();
        unpackInto(*context.mpCopy);
        return *context.mpCopy;
    }
    cUnpacked& state = unpacked();
    if (mbRanBefore && mbSitesWanted && !state.mbSitesMade) {
        // Runs again: its lookups are worth sites now; older spares have none.
        state.mSites.attach(state.mSequence, state.mRewritten);
        state.mbSitesMade = true;
        state.mSpareCopies.clear();
    }
    if (!state.mSpareCopies.empty()) {
        context.mpCopy = std::move(state.mSpareCopies.back());
        state.mSpareCopies.pop_back();
    } else {
        context.mpCopy = std::make_unique<tSequence>(state.mSequence);
    }
    return *context.mpCopy;
}

std::unique_ptr<cSequenceStatement::tSequence> cSequenceStatement::takeFirstCopy() {
    if (tFirstCopies.empty()) {
        // Room for the copies to come, so that keeping one never allocates.
        tFirstCopies.reserve(cMostFirstCopies);
        return std::make_unique<tSequence>();
    }
    std::unique_ptr<tSequence> copy = std::move(tFirstCopies.back());
    tFirstCopies.pop_back();
    return copy;
}

void cSequenceStatement::keepFirstCopy(std::unique_ptr<tSequence> copy) noexcept {
    if (copy == nullptr || tFirstCopies.size() >= tFirstCopies.capacity() ||
        copy->blockBytes() > cMostFirstCopyItems * sizeof(cExpressionCompiler::cRPNItem))
        return;
    copy->clear();
    tFirstCopies.push_back(std::move(copy));
}

bool cSequenceStatement::pack(const tSequence& sequence) {
    using cRPNItem = cExpressionCompiler::cRPNItem;
    if (mForm.packed() != nullptr || miContexts != 0 ||
        (mForm.unpacked() != nullptr && !mForm.unpacked()->mSequence.empty()))
        return false;
    const kstd::tConstArrayRef<char>& text = sourceText();
    unsigned int textOffset = 0;
    const void* const holder = holderOf(text, textOffset);
    // Items place themselves and their names behind the statement's start.
    const unsigned int start = sourcePosition();
    const unsigned int first = textOffset + start;
    if (sequence.empty() || sequence.size() > cPacked::cMostItems || holder == nullptr ||
        start > text.length())
        return false;
    std::uint32_t operands = 0;
    for (unsigned int i = 0; i < sequence.size(); ++i) {
        const cRPNItem& item = sequence.rat(i);
        if (item.hasSideHandles() || item.mpSpareResult || item.mpSite != nullptr ||
            item.miItemType > cPacked::cTypeBits || item.miPosition < start ||
            item.miPosition - start > cPacked::cMostPlace)
            return false;
        if (item.mpOperator != nullptr && !isTableRow(item.mpOperator))
            return false;
        // Names are views of the statement's text, as the lexer cut them.
        unsigned int nameOffset = 0;
        const void* const nameHolder = holderOf(item.mName, nameOffset);
        if (nameHolder != nullptr) {
            if (nameHolder != holder || nameOffset < first ||
                nameOffset - first > cPacked::cMostPlace ||
                item.mName.length() > cPacked::cMostNameLength ||
                nameOffset - textOffset + item.mName.length() > text.length())
                return false;
        } else if (item.mName.length() != 0 || nameOffset != 0) {
            return false;
        }
        if (item.mpOperand)
            ++operands;
    }
    if (operands > cPacked::cMostOperands)
        return false;
    cStatementArena* const arena = isInArena() ? typeMgr().compileArena() : nullptr;
    std::unique_ptr<cPacked, cPackedDeleter> packed(
        cPacked::make(sequence.size(), operands, arena));
    tHandle* operand = packed->operands();
    for (unsigned int i = 0; i < sequence.size(); ++i) {
        const cRPNItem& item = sequence.rat(i);
        cPacked::cItem& to = packed->items()[i];
        to.miPosition = static_cast<std::uint16_t>(item.miPosition - start);
        to.miKind = static_cast<std::uint8_t>(item.miItemType);
        if (item.mpOperator != nullptr)
            to.miOperator = static_cast<std::uint8_t>(item.mpOperator - cOperators::gOperators);
        unsigned int nameOffset = 0;
        if (holderOf(item.mName, nameOffset) != nullptr) {
            to.miKind |= cPacked::cName;
            to.miNameOffset = static_cast<std::uint16_t>(nameOffset - first);
            to.miNameLength = static_cast<std::uint8_t>(item.mName.length());
        }
        if (item.mpOperand) {
            to.miKind |= cPacked::cOperand;
            *operand++ = item.mpOperand;
        }
    }
    // The compile charged the items unpacked.
    const std::uint64_t charged =
        std::uint64_t(sequence.size()) * cExpressionCompiler::cChargedItemBytes;
    const std::uint64_t held =
        cPacked::bytes(sequence.size(), operands) + (arena != nullptr ? 0 : cHeapBlockBytes);
    if (charged > held)
        typeMgr().refundCompiled(charged - held);
    mForm.setPacked(packed.release());
    return true;
}

void cSequenceStatement::parseExpressionStatement(cLexer& lexer) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    unsigned int parens = 0;
    unsigned int brackets = 0;
    {
        // Compiled in a block this thread keeps for the purpose (a nested parse finds it
        // taken and uses one of its own): a block of its own each would be a large
        // allocation per statement.
        static thread_local tSequence spare;
        tSequence scratch;
        scratch.swap(spare);
        const cLexerContextGuard context(lexer, lexer.mCtxExpression);
        struct cGiveBack {
            tSequence& mScratch;
            ~cGiveBack() {
                mScratch.clear();
                mScratch.swap(spare);
            }
        } giveBack{scratch};
        scratch.reserve(cCompileReserve);
        cExpressionCompiler::compile(lexer, typeMgr(), parens, brackets, scratch, true, false);
        mbRewritten = hasRewrittenItems(scratch);
        if (!pack(scratch)) {
            tSequence& sequence = compiledSequence();
            sequence.reserve(scratch.size());
            for (unsigned int i = 0; i < scratch.size(); ++i)
                sequence.push(std::move(scratch.rat(i)));
            sequenceCompiled();
        }
    }
    mbSitesWanted = mbRewritten;
    if (parens != 0)
        cKSLExceptions::throwSE401ExpectingBraceClose(lexer.pos(), text);
    if (brackets != 0)
        cKSLExceptions::throwSEExpectingBracketClose(lexer.pos(), text);
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    if (!lexer.getNext(token, id) || id != cTokenSemicolon)
        cKSLExceptions::throwSEExpectingSAfterStatement(lexer.pos(), text);
}

void cSequenceStatement::sequenceCompiled() {
    cUnpacked& state = unpacked();
    state.mSequence.shrink();
    state.mRewritten = rewrittenItems(state.mSequence);
    mbRewritten = !state.mRewritten.empty();
}

} // namespace ksl
