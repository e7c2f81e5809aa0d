// libFuzzer target: arbitrary bytes as script text for the lexer. The first bytes (up to
// 16) steer: each step picks a context change, a token read, a comment skip, a look-ahead,
// a string or number literal, a type reference check and parse, or a jump back to an
// earlier position. Every failure must be a framework exception; tokens must lie inside
// the text and every read that returns a token must move on.
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kslfuzztypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using kslfuzz::check;
using kslfuzz::types;

/// One step chosen by op; returns false when the text is read to its end.
bool step(ksl::cLexer& lexer, std::uint8_t op, std::vector<unsigned int>& seen) {
    const ksl::cLexer::cContext* const contexts[] = {&lexer.mCtxExpression, &lexer.mCtxString,
                                                     &lexer.mCtxBlock,      &lexer.mCtxStatement,
                                                     &lexer.mCtxLineEnd,    &lexer.mCtxInclude};
    const unsigned int length = lexer.string().length();
    ksl::cLexer::tText token;
    unsigned int id = 0;
    switch (op % 10) {
    case 0:
        lexer.setContext(*contexts[(op / 10) % 6]);
        return true;
    case 1:
        if (op & 0x80)
            lexer.pushContext(*contexts[(op / 10) % 6]);
        else
            lexer.popContext();
        return true;
    case 2:
        lexer.skipCPPComment();
        return !lexer.isEmpty();
    case 3: {
        const unsigned int p = lexer.pos();
        (void)lexer.isOpeningBraceAhead();
        check(lexer.pos() == p);
        return true;
    }
    case 4:
        (void)lexer.parseQuotedString(types().typeMgr);
        return !lexer.isEmpty();
    case 5: {
        const unsigned int p = lexer.pos();
        (void)ksl::cTypeSpecification::isTypeSpecification(types().typeMgr, lexer);
        check(lexer.pos() == p);
        ksl::cTypeSpecification typeRef;
        typeRef.parse(lexer);
        return !lexer.isEmpty();
    }
    case 6:
        if (!seen.empty())
            lexer.setPos(seen[op % seen.size()]);
        return true;
    default: {
        const unsigned int p = lexer.pos();
        if (!lexer.getNext(token, id)) {
            check(token.length() == 0 && id == 0 && lexer.isEmpty());
            return false;
        }
        check(lexer.pos() > p && lexer.pos() <= length);
        check(token.length() != 0 && token.offset() + token.length() == lexer.pos());
        if (id == 0 && token[0] >= '0' && token[0] <= '9')
            (void)lexer.parseNumber(types().typeMgr, token);
        if (seen.size() < 64)
            seen.push_back(p);
        return true;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t steer = size < 16 ? size / 2 : 16;
    kstd::cAsciiString text;
    text.append(reinterpret_cast<const char*>(data) + steer,
                static_cast<unsigned int>(size - steer));
    ksl::cLexer lexer;
    lexer.set(ksl::cLexer::tText(text, 0, text.length()));
    lexer.setContext(lexer.mCtxExpression);
    std::vector<unsigned int> seen;
    // Jumps back are bounded by the step budget, so every input ends.
    const std::size_t budget = 4 * std::size_t(text.length()) + 64;
    for (std::size_t i = 0; i < budget; ++i) {
        const auto op = static_cast<std::uint8_t>(steer == 0 ? 9 : data[i % steer] + i / steer);
        try {
            if (!step(lexer, op, seen))
                break;
        } catch (const kstd::cAbstractException&) {
            // Bad script text is reported through the framework's exceptions.
        }
    }
    return 0;
}
