// The declaration statement: object declarations and function definitions.

#include "kov_sl/statements/cdeclarationstatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cscriptfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/clexercontextguard.h"

namespace ksl {

namespace {

constexpr unsigned int cTokenOpenParenthesis = 40;
constexpr unsigned int cTokenCloseParenthesis = 41;
constexpr unsigned int cTokenComma = 44;
constexpr unsigned int cTokenSemicolon = 59;
constexpr unsigned int cTokenOpenBrace = 123;
constexpr unsigned int cTokenCloseBrace = 125;

} // namespace

cDeclarationStatement::cDeclarationStatement(cTypeManager& typeMgr, unsigned int depth)
    : cSequenceStatement(typeMgr, depth) {
    setLinearSequence(true);
}

cDeclarationStatement::~cDeclarationStatement() = default;

kstd::cAsciiString cDeclarationStatement::typeName() const { return "declaration statement"; }

void cDeclarationStatement::parse(cLexer& lexer, unsigned int&) {
    const cLexerContextGuard context(lexer, lexer.mCtxExpression);
    const kstd::tConstArrayRef<char>& text = lexer.string();
    mTypeSpec.parse(lexer);
    mpFunction = tryParseFunction(lexer);
    if (mpFunction.get() != nullptr)
        return;

    const unsigned int start = lexer.pos();
    kstd::tConstArrayRef<char> name;
    unsigned int id = 0;
    (void)lexer.getNext(name, id);
    lexer.setPos(start);
    unsigned int parens = 0;
    unsigned int brackets = 0;
    cExpressionCompiler::compile(lexer, typeMgr(), parens, brackets, compiledSequence(), true,
                                 false);
    mNameToken = name;
    mName = kstd::cAsciiString(name);
    cExpressionCompiler::fixupDeclaration(lexer.pos(), text, compiledSequence(), mTypeSpec,
                                          typeMgr());
    sequenceCompiled();
    if (parens != 0)
        cKSLExceptions::throwSE401ExpectingBraceClose(lexer.pos(), text);
    if (brackets != 0)
        cKSLExceptions::throwSEExpectingBracketClose(lexer.pos(), text);
    kstd::tConstArrayRef<char> token;
    if (!lexer.getNext(token, id) || id != cTokenSemicolon)
        cKSLExceptions::throwSEExpectingSAfterStatement(lexer.pos(), text);
}

kstd::tAutoPtr<cDeclarationStatement::cFunctionData>
cDeclarationStatement::tryParseFunction(cLexer& lexer) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    const unsigned int start = lexer.pos();
    kstd::tConstArrayRef<char> name;
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    if (!lexer.getNext(name, id))
        cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), text);
    if (!lexer.getNext(token, id) || id != cTokenOpenParenthesis) {
        lexer.setPos(start);
        return kstd::tAutoPtr<cFunctionData>();
    }
    const unsigned int parameterStart = lexer.pos();
    do {
        if (!lexer.getNext(token, id))
            cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), text);
    } while (id != cTokenCloseParenthesis);
    const unsigned int parameterEnd = lexer.pos() - 1; // in front of ")"
    if (!lexer.getNext(token, id))
        cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), text);
    if (id != cTokenOpenBrace) {
        lexer.setPos(start);
        return kstd::tAutoPtr<cFunctionData>();
    }
    const unsigned int bodyStart = lexer.pos();
    unsigned int bodyEnd = bodyStart;
    {
        // Braces in strings and comments of the body count as well.
        const cLexerContextGuard block(lexer, lexer.mCtxBlock);
        unsigned int open = 1;
        while (open != 0) {
            if (!lexer.getNext(token, id))
                cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), text);
            if (id == cTokenOpenBrace)
                ++open;
            else if (id == cTokenCloseBrace)
                --open;
        }
        bodyEnd = lexer.pos();
    }

    kstd::tAutoPtr<cFunctionData> function(new cFunctionData);
    function->miStartPosition = start;
    function->mSource = text;
    function->mName = kstd::cAsciiString(name);
    function->mBody = text.cut(bodyStart, bodyEnd - 1);
    function->mParameterText = text.cut(parameterStart, parameterEnd);
    function->mReturnType = mTypeSpec;
    lexer.setPos(parameterStart);
    parseParameters(lexer, *function);
    lexer.setPos(bodyEnd);
    return function;
}

void cDeclarationStatement::parseParameters(cLexer& lexer, cFunctionData& function) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    const unsigned int first = lexer.pos();
    (void)lexer.getNext(token, id);
    if (id == cTokenCloseParenthesis)
        return;
    lexer.setPos(first);
    for (;;) {
        const unsigned int parameterStart = lexer.pos();
        kstd::tConstArrayRef<char> typeToken;
        (void)lexer.getNext(typeToken, id);
        lexer.setPos(parameterStart);
        kstd::tAutoPtr<kstd::tPair<cTypeSpecification, kstd::cAsciiString>> parameter(
            new kstd::tPair<cTypeSpecification, kstd::cAsciiString>);
        parameter->first.parse(lexer);
        kstd::tConstArrayRef<char> name;
        if (!lexer.getNext(name, id) || id != 0 || name.empty())
            cKSLExceptions::throwSEExpectObjectName(lexer.pos(), text,
                                                    kstd::cAsciiString(typeToken));
        parameter->second = kstd::cAsciiString(name);
        function.mParameters.append(parameter.release());
        if (!lexer.getNext(token, id))
            cKSLExceptions::throwSEExpectingSepOrClosingBrace(lexer.pos(), text);
        if (id == cTokenCloseParenthesis)
            return;
        if (id != cTokenComma)
            cKSLExceptions::throwSEExpectingSepOrClosingBrace(lexer.pos(), text);
    }
}

void cDeclarationStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    cSequenceStatement::pushRuntimeData(scope, type);
    if (mpFunction.get() != nullptr) {
        registerFunction(scope, type);
        return;
    }
    if (scope.tryFindType(mTypeSpec.name(), cScope::SearchAll) == nullptr)
        cKSLExceptions::throwREUnknownType(mTypeSpec.name(), mNameToken);
}

void cDeclarationStatement::registerFunction(cScope& scope, cAbstractType* type) {
    const cFunctionData& data = *mpFunction;
    kstd::tAutoPtr<cScriptFunction> function(
        new cScriptFunction(scope, typeMgr(), data.miStartPosition, data.mSource, data.mName,
                            data.mReturnType, data.mBody, data.mParameterText, nullptr));
    if (data.mReturnType.isStatic())
        function->setStatic(true);
    function->setType(type);
    for (unsigned int i = 0; i < data.mParameters.size(); ++i) {
        const kstd::tPair<cTypeSpecification, kstd::cAsciiString>& parameter = *data.mParameters[i];
        function->addParameter(parameter.first.createObject(
            typeMgr(), scope,
            kstd::tConstArrayRef<char>(parameter.second, 0, parameter.second.length())));
    }
    scope.addFunction(kstd::tAutoPtr<cAbstractFunction>(function.release()));
}

bool cDeclarationStatement::exec(cExpressionExecuter& executer) {
    cSequenceContext& context = current(__LINE__);
    if (context.miState == 0) {
        if (sequence().empty())
            context.miState = 2; // a function definition has nothing to evaluate
        else
            startEvaluation(executer, context);
    }
    if (context.miState == 1) {
        // The level that evaluates the initializer: a call injected meanwhile (a handler
        // run by a method of the initializer) sits above it as the current level.
        requireContext(context.mpStatement, "mpContext->mpStatement != 0", __LINE__);
        if (context.mpStatement->isExpressionFinished()) {
            context.mpStatement->clearExpression();
            context.miState = 2;
            context.mpStatement = nullptr;
        }
    }
    return context.miState == 2;
}

void cDeclarationStatement::storeLinearSequence(tSequence& sequence) {
    const tSequence& own = this->sequence();
    for (unsigned int i = 0; i < own.size(); ++i)
        sequence.push(own.rat(i));
}

void cDeclarationStatement::initializeStaticOnly() {
    cSequenceContext& context = current(__LINE__);
    if (!mTypeSpec.isStatic())
        context.miState = 2;
    cStatementBase::initializeStaticOnly();
}

} // namespace ksl
