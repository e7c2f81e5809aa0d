// Test support for reading script text: a lexer over its own copy of a text, and tokens as
// standard strings.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/core/clexer.h"

#include <string>

namespace ksltest {

/// The bytes of a view (empty for a view without text).
inline std::string str(const ksl::cLexer::tText& view) {
    std::string out;
    for (unsigned int i = 0; i < view.length(); ++i)
        out += view[i];
    return out;
}

/// A lexer reading its own copy of a text.
struct cLexerReader {
    /// Sets a copy of text (which may hold 0 bytes) and selects context.
    void read(const std::string& text, const ksl::cLexer::cContext& context) {
        mText = kstd::cAsciiString();
        mText.append(text.data(), static_cast<unsigned int>(text.size()));
        lexer.set(ksl::cLexer::tText(mText, 0, mText.length()));
        lexer.setContext(context);
    }
    /// The next token as "text|id".
    std::string next() {
        ksl::cLexer::tText token;
        unsigned int id = 0;
        (void)lexer.getNext(token, id);
        return str(token) + "|" + std::to_string(id);
    }

    ksl::cLexer lexer;
    kstd::cAsciiString mText;
};

} // namespace ksltest
