// Activation contexts and evaluation start shared by the sequence-evaluating statements.

#include "kov_sl/statements/csequencestatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/statements/clexercontextguard.h"

namespace ksl {

namespace {

constexpr unsigned int cTokenSemicolon = 59;

} // namespace

cSequenceStatement::cSequenceStatement(cTypeManager& typeMgr, unsigned int depth)
    : cStatementBase(typeMgr, depth) {}

cSequenceStatement::~cSequenceStatement() = default;

void cSequenceStatement::pushRuntimeData(cScope& scope, cAbstractType*) {
    cSequenceContext& context = miContexts == 0 ? mFirstContext : mMoreContexts.emplace_back();
    context.mpScope = &scope;
    ++miContexts;
    mpCurrent = &context;
}

void cSequenceStatement::popRuntimeData() {
    if (miContexts != 0) {
        std::unique_ptr<tSequence> copy;
        if (miContexts == 1) {
            copy = std::move(mFirstContext.mpCopy);
            mFirstContext = cSequenceContext();
        } else {
            copy = std::move(mMoreContexts.back().mpCopy);
            mMoreContexts.pop_back();
        }
        --miContexts;
        if (copy && mpRepeats && resetRewrittenItems(*copy, mSequence, mRewritten))
            mpRepeats->mSpareCopies.push_back(std::move(copy));
    }
    mpCurrent = miContexts == 0   ? nullptr
                : miContexts == 1 ? &mFirstContext
                                  : &mMoreContexts.back();
}

void cSequenceStatement::execPrepareRestart() { current(__LINE__).miState = 0; }

void cSequenceStatement::execReturn(cExpressionExecuter&) { current(__LINE__).miState = 2; }

cSequenceStatement::tSequence& cSequenceStatement::takeCopy(cSequenceContext& context) {
    if (mbRanBefore && !mpRepeats) {
        // Runs again: its copies are kept from now on and its lookups are worth sites.
        mpRepeats = std::make_unique<cRepeats>();
        if (mbSitesWanted)
            mpRepeats->mSites.attach(unpack(), mRewritten);
    }
    if (mpRepeats && !mpRepeats->mSpareCopies.empty()) {
        context.mpCopy = std::move(mpRepeats->mSpareCopies.back());
        mpRepeats->mSpareCopies.pop_back();
    } else if (!mPacked.empty()) {
        context.mpCopy = std::make_unique<tSequence>();
        unpackInto(*context.mpCopy);
    } else {
        context.mpCopy = std::make_unique<tSequence>(mSequence);
    }
    return *context.mpCopy;
}

namespace {

/// The proxy a view refers to and the view's offset in it; null for a view of nothing.
const void* holderOf(const kstd::tConstArrayRef<char>& view, unsigned int& offset) noexcept {
    return view.kstd::tConstArrayRef<char>::constProxyPhysical(offset);
}

} // namespace

void cSequenceStatement::pack() {
    using cRPNItem = cExpressionCompiler::cRPNItem;
    const kstd::tConstArrayRef<char>& text = sourceText();
    unsigned int textOffset = 0;
    const void* const holder = holderOf(text, textOffset);
    if (mSequence.empty() || holder == nullptr)
        return;
    std::vector<cPackedItem> packed(mSequence.size());
    std::size_t operands = 0;
    for (unsigned int i = 0; i < mSequence.size(); ++i) {
        const cRPNItem& item = mSequence.rat(i);
        if (item.hasSideHandles() || item.mpSpareResult || item.mpSite != nullptr ||
            item.miItemType > 0xFF)
            return;
        cPackedItem& to = packed[i];
        to.mpOperator = item.mpOperator;
        to.miPosition = item.miPosition;
        to.miItemType = static_cast<std::uint8_t>(item.miItemType);
        // Names are views of the statement's text, as the lexer cut them.
        unsigned int nameOffset = 0;
        const void* const nameHolder = holderOf(item.mName, nameOffset);
        if (nameHolder != nullptr) {
            if (nameHolder != holder || nameOffset < textOffset ||
                nameOffset - textOffset + item.mName.length() > text.length())
                return;
            to.mbName = true;
            to.miNameOffset = nameOffset - textOffset;
            to.miNameLength = item.mName.length();
        } else if (item.mName.length() != 0 || nameOffset != 0) {
            return;
        }
        if (item.mpOperand) {
            to.mbOperand = true;
            ++operands;
        }
    }
    if (operands != 0) {
        mpPackedOperands.reset(new kstd::tSharedObject<cAbstractObject>[operands]);
        for (unsigned int i = 0, k = 0; i < mSequence.size(); ++i)
            if (packed[i].mbOperand)
                mpPackedOperands[k++] = mSequence.rat(i).mpOperand;
    }
    mPacked.swap(packed);
    tSequence().swap(mSequence);
}

void cSequenceStatement::unpackInto(tSequence& to) const {
    using cRPNItem = cExpressionCompiler::cRPNItem;
    to.clear();
    to.reserve(static_cast<unsigned int>(mPacked.size()));
    std::size_t operand = 0;
    for (const cPackedItem& from : mPacked) {
        cRPNItem& item = to.push(cRPNItem());
        item.miPosition = from.miPosition;
        item.miItemType = from.miItemType;
        item.mpOperator = from.mpOperator;
        if (from.mbName)
            item.mName = sourceText().cut(from.miNameOffset, from.miNameOffset + from.miNameLength);
        if (from.mbOperand)
            item.mpOperand = mpPackedOperands[operand++];
    }
}

cSequenceStatement::tSequence& cSequenceStatement::unpack() const {
    if (!mPacked.empty()) {
        unpackInto(mSequence);
        std::vector<cPackedItem>().swap(mPacked);
        mpPackedOperands.reset();
    }
    return mSequence;
}

void cSequenceStatement::parseExpressionStatement(cLexer& lexer) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    unsigned int parens = 0;
    unsigned int brackets = 0;
    {
        const cLexerContextGuard context(lexer, lexer.mCtxExpression);
        cExpressionCompiler::compile(lexer, typeMgr(), parens, brackets, mSequence, true, false);
    }
    sequenceCompiled();
    mbSitesWanted = !mRewritten.empty();
    pack();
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
    mSequence.shrink();
    mRewritten = rewrittenItems(mSequence);
}

} // namespace ksl
