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
    cSequenceContext& context = mContexts.emplace_back();
    context.mpScope = &scope;
    mpCurrent = &mContexts.back();
}

void cSequenceStatement::popRuntimeData() {
    if (!mContexts.empty()) {
        std::unique_ptr<tSequence> copy = std::move(mContexts.back().mpCopy);
        mContexts.pop_back();
        if (copy && resetRewrittenItems(*copy, mSequence, mRewritten))
            mSpareCopies.push_back(std::move(copy));
    }
    mpCurrent = mContexts.empty() ? nullptr : &mContexts.back();
}

void cSequenceStatement::execPrepareRestart() { current(__LINE__).miState = 0; }

void cSequenceStatement::execReturn(cExpressionExecuter&) { current(__LINE__).miState = 2; }

cSequenceStatement::tSequence& cSequenceStatement::takeCopy(cSequenceContext& context) {
    if (mbSitesWanted && mbRanBefore) {
        // Runs again: its lookups are worth sites now; older spares have none.
        mSites.attach(mSequence, mRewritten);
        mbSitesWanted = false;
        mSpareCopies.clear();
    }
    if (!mSpareCopies.empty()) {
        context.mpCopy = std::move(mSpareCopies.back());
        mSpareCopies.pop_back();
    } else {
        context.mpCopy = std::make_unique<tSequence>(mSequence);
    }
    return *context.mpCopy;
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
