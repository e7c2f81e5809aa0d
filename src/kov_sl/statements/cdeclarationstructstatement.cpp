// The struct declaration: parsing the body and creating the struct type per activation.
#include "kov_sl/statements/cdeclarationstructstatement.h"

#include "kov_sl/core/ccallsequence.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/types/cstructtype.h"

namespace ksl {

namespace {
constexpr unsigned int cTokenSemicolon = 59;
constexpr unsigned int cTokenOpenBrace = 123;
} // namespace

cDeclarationStructStatement::cDeclarationStructStatement(cTypeManager& typeMgr,
                                                         unsigned int depth)
    : cStatementBase(typeMgr, depth) {
    setLinearSequence(true);
}

cDeclarationStructStatement::~cDeclarationStructStatement() = default;

kstd::cAsciiString cDeclarationStructStatement::typeName() const {
    return "struct declaration statement";
}

void cDeclarationStructStatement::parse(cLexer& lexer, unsigned int& depth) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    kstd::tConstArrayRef<char> name;
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    if (!lexer.getNext(name, id))
        cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), text);
    if (!lexer.getNext(token, id) || id != cTokenOpenBrace)
        cKSLExceptions::throwSEMissingStartOfBlock(lexer.pos(), text);
    ++depth;
    cStatementBase::parse(lexer, depth); // up to the matching "}", which lowers depth again
    if (!lexer.getNext(token, id) || id != cTokenSemicolon)
        cKSLExceptions::throwSEExpectingSAfterStatement(lexer.pos(), text);
    mName = name;
}

void cDeclarationStructStatement::pushRuntimeData(cScope& scope, cAbstractType*) {
    kstd::tAutoPtr<cStructType> type(new cStructType(typeMgr(), mName));
    type->scope().reparent(&scope);
    cStatementBase::pushRuntimeData(type->scope(), type.get());

    const kstd::cAsciiString structName(mName);
    cExpressionCompiler::tSequence sequence;
    for (unsigned int i = 0; i < numChildren(); ++i) {
        cStatementBase& member = *child(i);
        if (!member.isLinearSequenceSupported())
            cKSLExceptions::throwRENotSupportedInStructBody(member.typeName(), structName);
        member.storeLinearSequence(sequence);
    }
    if (type->scope().tryFindFunction(mName, 0)) {
        // A member function named like the struct runs as constructor after the members.
        cExpressionCompiler::cCallSequence call(mName, cExpressionCompiler::cCallSequence::FixThisLater);
        const cExpressionCompiler::tSequence& items = call.compileAndRequrnSequence();
        for (unsigned int i = 0; i < items.size(); ++i)
            sequence.push(items.rat(i));
    }
    type->setDeclarationSequence(sequence);

    scope.addFunction(type->userConstructor(typeMgr(), scope));
    mpStructType = type.get();
    scope.addType(kstd::tAutoPtr<cAbstractType>(type.release()));
    initializeStaticOnly();
}

} // namespace ksl
