// The try statement with its catch clauses.

#include "kov_sl/statements/ctrycatchstatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/clexercontextguard.h"
#include "kov_sl/statements/cscopedstatement.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

namespace {

constexpr unsigned int cTokenOpenParenthesis = 40;
constexpr unsigned int cTokenCloseParenthesis = 41;
constexpr unsigned int cTokenOpenBrace = 123;

} // namespace

cTryCatchStatement::cTryCatchStatement(cTypeManager& typeMgr, unsigned int depth)
    : cStatementBase(typeMgr, depth) {}

cTryCatchStatement::~cTryCatchStatement() = default;

kstd::cAsciiString cTryCatchStatement::typeName() const {
    return "try { } catch(..) { } - statement";
}

void cTryCatchStatement::parse(cLexer& lexer, unsigned int& depth) {
    const cLexerContextGuard context(lexer, lexer.mCtxStatement);
    const kstd::tConstArrayRef<char>& text = lexer.string();
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    if (!lexer.getNext(token, id) || id != cTokenOpenBrace)
        cKSLExceptions::throwSEMissingStartOfBlock(lexer.pos(), text);
    {
        kstd::tAutoPtr<cStatementBase> block(new cScopedStatement(typeMgr(), depth));
        ++depth;
        block->parse(lexer, depth);
        addChild(block);
    }

    bool catchAllRead = false;
    for (;;) {
        const unsigned int at = lexer.pos();
        if (!lexer.getNext(token, id) || id != 0 || !(token == "catch")) {
            lexer.setPos(at);
            break;
        }
        if (catchAllRead)
            cKSLExceptions::throwSETypedCatchUnexpected(at, text);
        if (!lexer.getNext(token, id) || id != cTokenOpenParenthesis)
            cKSLExceptions::throwSEExpectingBraceOpen(lexer.pos(), text);

        cCatchVariant clause;
        const unsigned int typeAt = lexer.pos();
        if (!lexer.getNext(token, id) || id != 0)
            cKSLExceptions::throwSEExpectingCatchType(typeAt, text);
        if (token == "...") {
            catchAllRead = true;
        } else {
            const cLexerContextGuard expression(lexer, lexer.mCtxExpression);
            lexer.setPos(typeAt);
            clause.mType.parse(lexer);
            const unsigned int nameAt = lexer.pos();
            if (lexer.getNext(token, id) && id == 0)
                clause.mName = token;
            else
                lexer.setPos(nameAt);
        }
        if (!lexer.getNext(token, id) || id != cTokenCloseParenthesis)
            cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), text);
        if (!lexer.getNext(token, id) || id != cTokenOpenBrace)
            cKSLExceptions::throwSEMissingStartOfBlock(lexer.pos(), text);
        ++depth;
        clause.mpBlock = std::make_unique<cScopedStatement>(typeMgr(), depth);
        clause.mpBlock->parse(lexer, depth);
        mClauses.push_back(std::move(clause));
    }
    if (mClauses.empty())
        cKSLExceptions::throwSECatchExpected(lexer.pos(), text);
}

cTryCatchStatement::cContextData& cTryCatchStatement::current(unsigned int line) {
    requireContext(mpCurrent, "mpContext != 0", line);
    return *mpCurrent;
}

void cTryCatchStatement::execPrepareRestart() {
    current(__LINE__).miState = 0;
    cStatementBase::execPrepareRestart();
    for (const cCatchVariant& clause : mClauses)
        clause.mpBlock->execPrepareRestart();
}

bool cTryCatchStatement::pushLeavesRestarted() const {
    for (const cCatchVariant& clause : mClauses) {
        if (!clause.mpBlock->isPushRestarted())
            return false;
    }
    return cStatementBase::pushLeavesRestarted();
}

void cTryCatchStatement::execReturn(cExpressionExecuter& executer) {
    current(__LINE__).miState = 2;
    for (const cCatchVariant& clause : mClauses)
        clause.mpBlock->execReturn(executer);
    cStatementBase::execReturn(executer);
}

bool cTryCatchStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    switch (context.miState) {
    case 0: {
        const bool finished = executer.execChild(*tryGetChild(0));
        // A clause may have caught during the step: it runs next.
        return finished && context.miState == 0;
    }
    case 1:
        if (executer.execChild(*mClauses[context.miClause].mpBlock))
            context.miState = 2;
        return context.miState == 2;
    default:
        return true;
    }
}

cStatementBase* cTryCatchStatement::currentStatement() {
    if (mpCurrent == nullptr)
        return nullptr;
    if (mpCurrent->miState == 1)
        return mClauses[mpCurrent->miClause].mpBlock.get();
    return cStatementBase::currentStatement();
}

bool cTryCatchStatement::matches(const cCatchVariant& clause,
                                 const kstd::tSharedObject<cAbstractObject>& value) {
    if (clause.mType.isEmpty())
        return true;
    if (!value)
        return false;
    const cAbstractType& type = value->type();
    const kstd::cAsciiString& name = type.name();
    if (clause.mType.name() == kstd::tConstArrayRef<char>(name, 0, name.length()))
        return true;
    // A built-in value type is also caught by its word: "int" catches a piInt64 value.
    switch (type.typeId()) {
    case cTypeManager::Enum:
    case cTypeManager::Struct:
    case cTypeManager::Custom:
        return false;
    default: {
        const kstd::cAsciiString word = cTypeManager::typeStr(type.typeId());
        return clause.mType.name() == kstd::tConstArrayRef<char>(word, 0, word.length());
    }
    }
}

bool cTryCatchStatement::catchImpl(cExpressionExecuter&,
                                   kstd::tSharedObject<cAbstractObject>& exception) {
    cContextData& context = current(__LINE__);
    if (context.miState != 0)
        return false;
    for (unsigned int i = 0; i < mClauses.size(); ++i) {
        const cCatchVariant& clause = mClauses[i];
        if (!matches(clause, exception))
            continue;
        context.miState = 1;
        context.miClause = i;
        context.mpCaught = exception;
        if (!clause.mName.empty()) {
            cScope& scope = *context.mCatchScopes[i];
            kstd::tSharedObject<cAbstractObject> variable = scope.tryFindObject(clause.mName, 0);
            if (!variable)
                variable = scope.addObject(kstd::tSharedObject<cAbstractObject>(
                    clause.mType.createObject(typeMgr(), scope, clause.mName)));
            kstd::tSharedObject<cAbstractObject> left = variable;
            kstd::tSharedObject<cAbstractObject> right = exception;
            variable->type().applyRLDefinedOperators(cOperators::assignmentOperator(), left, right);
        }
        return true;
    }
    return false;
}

bool cTryCatchStatement::rethrowImpl(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    // Only a throw inside the running clause throws the caught value again.
    if (context.miState != 1 || !context.mpCaught)
        return false;
    kstd::tSharedObject<cAbstractObject> caught = context.mpCaught;
    executer.handleExceptionThrown(caught);
    return true;
}

void cTryCatchStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    auto context = std::make_unique<cContextData>();
    context->mCatchScopes.reserve(mClauses.size());
    for (unsigned int i = 0; i < mClauses.size(); ++i)
        context->mCatchScopes.push_back(std::make_unique<cScope>("Catch", &scope, cScope::None));
    mContexts.push_back(std::move(context));
    mpCurrent = mContexts.back().get();
    cStatementBase::pushRuntimeData(scope, type);
    for (unsigned int i = 0; i < mClauses.size(); ++i)
        mClauses[i].mpBlock->pushRuntimeData(*mpCurrent->mCatchScopes[i], type);
}

void cTryCatchStatement::popRuntimeData() {
    // The clause blocks' activations refer to the "Catch" scopes: end them first.
    for (const cCatchVariant& clause : mClauses)
        clause.mpBlock->popRuntimeData();
    if (!mContexts.empty())
        mContexts.pop_back();
    mpCurrent = mContexts.empty() ? nullptr : mContexts.back().get();
    cStatementBase::popRuntimeData();
}

} // namespace ksl
