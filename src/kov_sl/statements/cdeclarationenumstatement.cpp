// The enum declaration: parsing and computing the constants, and declaring the type.
#include "kov_sl/statements/cdeclarationenumstatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/statements/clexercontextguard.h"
#include "kov_sl/types/cbitenum.h"

#include <cstdint>
#include <limits>

namespace ksl {

namespace {

constexpr unsigned int cTokenComma = 44;
constexpr unsigned int cTokenSemicolon = 59;
constexpr unsigned int cTokenAssign = 61;
constexpr unsigned int cTokenOpenBrace = 123;
constexpr unsigned int cTokenCloseBrace = 125;

/// Reads the next token behind white space and line comments; syntax error 111 at the end
/// of the text.
void next(cLexer& lexer, kstd::tConstArrayRef<char>& token, unsigned int& id) {
    lexer.skipCPPComment();
    if (!lexer.getNext(token, id))
        cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), lexer.string());
}

/// A number where a name must stand.
bool startsWithDigit(const kstd::tConstArrayRef<char>& token) {
    return !token.empty() && token[0] >= '0' && token[0] <= '9';
}

/// Evaluates sequence at once in scope and returns its value as a uint's word.
std::int64_t evaluate(cExpressionCompiler::tSequence& sequence, cTypeManager& typeMgr,
                      cScope& scope, unsigned int pos, const kstd::tConstArrayRef<char>& text) {
    cExpressionCompiler::cExecData data;
    const bool finished = cExpressionCompiler::execute(sequence, data, typeMgr, scope,
                                                       kstd::tSharedObject<cAbstractObject>(), 0);
    if (!finished || data.stack().empty() || !data.stack().top().mpOperand)
        cKSLExceptions::throwSEUnexpectedEmptyExpression(pos, text);
    kstd::tSharedObject<cAbstractObject> value = data.stack().top().mpOperand;
    typeMgr.convertObject(value, typeMgr.uintType());
    return value->varData().miInteger;
}

} // namespace

cDeclarationEnumStatement::cDeclarationEnumStatement(cTypeManager& typeMgr, unsigned int depth)
    : cStatementBase(typeMgr, depth), mEnumScope("EnumScope", nullptr, cScope::None) {
    setLinearSequence(true);
}

cDeclarationEnumStatement::~cDeclarationEnumStatement() = default;

kstd::cAsciiString cDeclarationEnumStatement::typeName() const {
    return "enum declaration statement";
}

void cDeclarationEnumStatement::parse(cLexer& lexer, unsigned int&) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    kstd::tConstArrayRef<char> name;
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    next(lexer, name, id);
    {
        const cLexerContextGuard context(lexer, lexer.mCtxExpression);
        next(lexer, token, id);
        if (id != cTokenOpenBrace)
            cKSLExceptions::throwSEMissingStartOfBlock(lexer.pos(), text);
        mName = kstd::cAsciiString(name);
        const cBITEnum enumType(typeMgr(), name);
        std::int64_t counter = 0;
        // The constant before had the largest int value: the next one has no value.
        bool pastLargest = false;
        for (;;) {
            next(lexer, token, id);
            if (id == cTokenCloseBrace)
                break;
            if (id != 0 || startsWithDigit(token))
                cKSLExceptions::throwSEUnexpectedKeyword(lexer.pos(), text,
                                                         kstd::cAsciiString(token));
            const kstd::tConstArrayRef<char> constant = token;
            const unsigned int behindConstant = lexer.pos();
            next(lexer, token, id);
            if (id != cTokenAssign && pastLargest)
                cKSLExceptions::throwSEInvalidNumber(behindConstant, text, "9223372036854775808");
            if (id == cTokenAssign) {
                const unsigned int start = lexer.pos();
                cExpressionCompiler::tSequence sequence;
                unsigned int parens = 0;
                unsigned int brackets = 0;
                cExpressionCompiler::compile(lexer, typeMgr(), parens, brackets, sequence, false,
                                             true);
                counter = evaluate(sequence, typeMgr(), mEnumScope, start, text);
                next(lexer, token, id);
            }
            kstd::tSharedObject<cAbstractObject> object(enumType.createEnum(typeMgr(), counter));
            object->setName(constant);
            object->setConst(true);
            object->setStatic(true);
            mEnumScope.addObject(object);
            pastLargest = counter == std::numeric_limits<std::int64_t>::max();
            if (!pastLargest)
                ++counter;
            if (id == cTokenCloseBrace)
                break;
            if (id != cTokenComma)
                cKSLExceptions::throwSEUnexpectedKeyword(lexer.pos(), text,
                                                         kstd::cAsciiString(token));
        }
    }
    lexer.skipCPPComment();
    if (!lexer.getNext(token, id) || id != cTokenSemicolon)
        cKSLExceptions::throwSEExpectingSAfterStatement(lexer.pos(), text);
}

void cDeclarationEnumStatement::pushRuntimeData(cScope& scope, cAbstractType*) {
    for (const kstd::tSharedObject<cAbstractObject>& object : mEnumScope.objects())
        scope.addObject(object);
    kstd::tAutoPtr<cAbstractType> type(
        new cBITEnum(typeMgr(), kstd::tConstArrayRef<char>(mName, 0, mName.length())));
    scope.addFunction(type->userConstructor(typeMgr(), scope));
    scope.addType(std::move(type));
}

} // namespace ksl
