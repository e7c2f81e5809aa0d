// libFuzzer target: arbitrary bytes as script text for the expression compiler. The first
// byte chooses the comma and brace flags, the parenthesis depth the caller has opened and
// the array grade of a declaration; the rest is compiled expression by expression (the
// token that ends one is stepped over, as a statement parser would), and each compiled
// sequence is also rewritten as the declarators of a declaration. A framework exception
// (a syntax error, or the decode error of a string literal) is the expected way to refuse
// text; an assertion failure is a finding, as are crashes, hangs and leaks.
#include "kslfuzztypes.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/ctypespecification.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using kslfuzz::check;
using kslfuzz::types;

/// Compiles one expression and rewrites it as declarators; false when the text has ended
/// or was refused.
bool compileOne(ksl::cLexer& lexer, std::uint8_t flags) {
    static const kstd::cAsciiString typeName("int");
    ksl::cTypeSpecification typeSpec(kstd::tConstArrayRef<char>(typeName, 0, 3));
    typeSpec.setArrayGrade((flags >> 3) & 3);
    unsigned int parenDepth = (flags >> 2) & 1;
    unsigned int bracketDepth = 0;
    ksl::cExpressionCompiler::tSequence sequence;
    const unsigned int start = lexer.pos();
    try {
        ksl::cExpressionCompiler::compile(lexer, types().typeMgr, parenDepth, bracketDepth,
                                          sequence, (flags & 1) != 0, (flags & 2) != 0);
        check(lexer.pos() >= start && lexer.pos() <= lexer.string().length());
        ksl::cExpressionCompiler::fixupDeclaration(lexer.pos(), lexer.string(), sequence, typeSpec,
                                                   types().typeMgr);
    } catch (const kstd::cBugException&) {
        std::abort(); // an assertion of the compiler: a finding
    } catch (const kstd::cAbstractException&) {
        return false; // syntax errors, and the decode error of a literal that is no UTF-8
    }
    // Step over the token that ended the expression.
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    return lexer.getNext(token, id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    kstd::cAsciiString text;
    text.append(reinterpret_cast<const char*>(data) + 1, static_cast<unsigned int>(size - 1));
    ksl::cLexer lexer;
    lexer.set(ksl::cLexer::tText(text, 0, text.length()));
    lexer.setContext(lexer.mCtxExpression);
    // Every round consumes at least the token that ended the expression.
    for (unsigned int rounds = 0; rounds <= text.length(); ++rounds) {
        const unsigned int before = lexer.pos();
        if (!compileOne(lexer, data[0]))
            break;
        check(lexer.pos() > before);
    }
    return 0;
}
