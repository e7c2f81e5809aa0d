// ksl::cLexerContextGuard: pushes a lexer context for the statement parsers and pops it
// again however the parse is left.
#pragma once

#include "kov_sl/core/clexer.h"

namespace ksl {

/// Pushes context at construction and pops it at destruction; borrows the lexer.
class cLexerContextGuard {
public:
    cLexerContextGuard(cLexer& lexer, const cLexer::cContext& context) : mLexer(lexer) {
        mLexer.pushContext(context);
    }
    cLexerContextGuard(const cLexerContextGuard&) = delete;
    cLexerContextGuard& operator=(const cLexerContextGuard&) = delete;
    ~cLexerContextGuard() { mLexer.popContext(); }

private:
    cLexer& mLexer;
};

} // namespace ksl
