// Test support for compiled expressions: the built-in value types with string and array, a
// lexer over its own text, compiling in the expression context, and sequences written as
// short words so that tests compare whole sequences in one line.
#pragma once

#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitarray.h"
#include "kov_sl/types/cbitstring.h"
#include "kslvaluetypes.h"
#include "lexertestsupport.h"

#include <functional>
#include <list>
#include <string>

namespace ksltest {

using tSequence = ksl::cExpressionCompiler::tSequence;
using cRPNItem = ksl::cExpressionCompiler::cRPNItem;

/// One item as a word: operands by value, names as they stand, frames "f(frame)", calls
/// "f(call)", new objects "a(new)", "sep", "[" and "]", operators by symbol with
/// "(prefix)" or "(postfix)", the typed scope as "::(T)" and the global one "::(global)".
inline std::string word(const cRPNItem& item) {
    const std::string name = str(item.mName);
    switch (item.miItemType) {
    case cRPNItem::itOperand: {
        if (!item.mpOperand)
            return "(none)";
        const kstd::cAsciiString value = item.mpOperand->toString();
        return std::string(value.c_str(), value.length());
    }
    case cRPNItem::itResolvedMember:
    case cRPNItem::itResolvedVariable:
    case cRPNItem::itVariable:
        return name;
    case cRPNItem::itNewObject:
        return name + "(new)";
    case cRPNItem::itIndexStart:
        return "[";
    case cRPNItem::itIndexEnd:
        return "]";
    case cRPNItem::itCallFrame:
        return name + "(frame)";
    case cRPNItem::itCall:
        return name + "(call)";
    case cRPNItem::itLeftOperation:
        return std::string(item.mpOperator->mpSymbol) + "(postfix)";
    case cRPNItem::itRightOperation:
        if (item.mpOperator->miOperator == ksl::cOperators::opGlobalScope)
            return "::(global)";
        return std::string(item.mpOperator->mpSymbol) + "(prefix)";
    case cRPNItem::itLeftRightOperation:
        if (item.mpOperator->miOperator == ksl::cOperators::opTypedScope)
            return "::(" + name + ")";
        return item.mpOperator->mpSymbol;
    case cRPNItem::itSeparator:
        return "sep";
    case cRPNItem::itThis:
        return "this";
    case cRPNItem::itNop:
        return "nop";
    default:
        return "?";
    }
}

/// The words of a sequence separated by blanks.
inline std::string render(const tSequence& sequence) {
    std::string out;
    for (unsigned int i = 0; i < sequence.size(); ++i) {
        if (i != 0)
            out += ' ';
        out += word(sequence.rat(i));
    }
    return out;
}

/// The code of the syntax error that fn raises; 0 when it raises none.
inline int syntaxCodeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ksl::cSyntaxErrorException& e) {
        return e.errorCode();
    }
    return 0;
}

/// The built-in value types, string and array registered, and a lexer.
class cCompilerTest : public cValueTypesTest, public cLexerReader {
protected:
    cCompilerTest() {
        typeMgr.notifyType(stringType);
        typeMgr.notifyType(arrayType);
    }

    /// Compiles text (in the expression context) into a new sequence; the depths start at
    /// parens and 0 and are left in the members. The text is kept for the fixture's life,
    /// as the names of the sequence view it.
    tSequence compile(const std::string& text, bool comma = true, bool brace = false,
                      unsigned int parens = 0) {
        kstd::cAsciiString& kept = mTexts.emplace_back();
        kept.append(text.data(), static_cast<unsigned int>(text.size()));
        lexer.set(ksl::cLexer::tText(kept, 0, kept.length()));
        lexer.setContext(lexer.mCtxExpression);
        parenDepth = parens;
        bracketDepth = 0;
        tSequence sequence;
        ksl::cExpressionCompiler::compile(lexer, typeMgr, parenDepth, bracketDepth, sequence, comma,
                                          brace);
        return sequence;
    }
    /// The text behind the lexer's position without leading blanks.
    std::string rest() const {
        const std::string text(mTexts.back().c_str(), mTexts.back().length());
        const std::string::size_type from = text.find_first_not_of(' ', lexer.pos());
        return from == std::string::npos ? std::string() : text.substr(from);
    }

    ksl::cBITString stringType{typeMgr};
    ksl::cBITArray arrayType{typeMgr};
    unsigned int parenDepth = 0;
    unsigned int bracketDepth = 0;
    std::list<kstd::cAsciiString> mTexts;
};

} // namespace ksltest
