// ksl::cLexer: splits script text into tokens in six fixed token contexts (expression,
// string literal, block, statement, line end, include) and turns string and number
// literals into constant script objects.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/ttokenizercontext.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ksl {

class cAbstractObject;
class cTypeManager;

/// Reads one script text (a view it does not own: the caller keeps the text alive and
/// unchanged while the lexer reads it and while tokens of it are used). Tokens are views
/// into that text. Owns its six contexts, built by the constructor and never changed, and
/// the stack of saved contexts.
///
/// Reading a token: separators standing at the position are skipped; then the nearest
/// special (key or separator) of the current context is found by one forward scan that
/// looks each byte up in the context's first-character table; at one position the special
/// registered first wins, and an occurrence directly behind the context's escape text does
/// not count. A key at the position is the token (with its id); otherwise the token is the
/// plain text up to the special or the end (id 0). Cost of a read: O(length of the token
/// and of the separators before it), so reading a whole text is linear in its length.
class cLexer {
public:
    using tText = kstd::tConstArrayRef<char>;

    /// One token context: the specials of one syntactic situation in registration order
    /// (all with priority 0), an optional escape text, and the index by first byte that the
    /// scan uses. Invariant: the escape text is only set on contexts whose specials are one
    /// character long, so an escaped occurrence is one byte that does not count.
    class cContext {
    public:
        using tSpecials = kstd::tTokenizerContext<kstd::cAsciiString>;

        cContext(const cContext&) = delete;
        cContext& operator=(const cContext&) = delete;

        /// The specials as a tokenizer context (keys with ids, separators, escape text).
        [[nodiscard]] const tSpecials& specials() const noexcept { return mSpecials; }

    private:
        friend class cLexer;

        /// build adds the specials in order; then the scan tables are made from them.
        explicit cContext(void (*build)(tSpecials&));

        /// One special as the scan needs it.
        struct cSpecial {
            std::string mText;
            unsigned int miId = 0;
            bool mbKey = false;
        };

        tSpecials mSpecials;
        std::vector<cSpecial> mScanSpecials;
        /// Specials starting with byte b: mByFirst[mFirst[b]] .. mByFirst[mFirst[b + 1] - 1],
        /// indices into mScanSpecials in registration order.
        std::array<std::uint16_t, 257> mFirst{};
        std::vector<std::uint16_t> mByFirst;
        std::string mEscape;
    };

    /// Builds the six contexts; no context is current, no text is set.
    cLexer();
    cLexer(const cLexer&) = delete;
    cLexer& operator=(const cLexer&) = delete;
    ~cLexer();

    /// Makes text the one to read and moves to position 0; the current context and the
    /// context stack stay. The text must outlive every read and every token.
    void set(const tText& text);
    /// The text given to set.
    [[nodiscard]] const tText& string() const noexcept { return mText; }
    /// At position 0, moves behind a UTF-8 byte-order mark that starts the text; a file's
    /// readers call it once after set().
    void skipByteOrderMark() noexcept;

    /// Saves the current context (when there is one) on the stack and makes context current.
    void pushContext(const cContext& context);
    /// Makes the top of the stack current and pops it; does nothing on an empty stack.
    void popContext();
    /// Makes context current without saving the previous one.
    void setContext(const cContext& context) noexcept { mpContext = &context; }
    /// The current context; null before one was selected.
    [[nodiscard]] const cContext* context() const noexcept { return mpContext; }

    /// Reads the next token in the current context (see the class comment). Returns false,
    /// an empty token and id 0 when nothing but separators is left; the position is then
    /// the end. Without a current context the rest of the text is one plain token.
    bool getNext(tText& token, unsigned int& id);
    /// True when the position is at or behind the end of the text.
    [[nodiscard]] bool isEmpty() const noexcept { return miPos >= mText.length(); }
    /// The byte offset of the next unread character.
    [[nodiscard]] unsigned int pos() const noexcept { return miPos; }
    /// Moves the position (not checked: a position at or behind the end reads nothing).
    void setPos(unsigned int pos) noexcept { miPos = pos; }

    /// Skips white space and any number of "//" line comments at the position, leaving the
    /// position in front of the next token; the current context is the same afterwards.
    void skipCPPComment();
    /// Whether the next token in the current context is "("; the position does not move.
    [[nodiscard]] bool isOpeningBraceAhead();

    /// Reads a string literal whose opening double quote has been read: a new constant
    /// string object of typeMgr's string type. In the content a backslash is dropped and
    /// the byte behind it kept as it is (so two backslashes give one). Syntax error 108
    /// at the opening quote when the closing quote is missing; the UTF-8 decode error of the content passes
    /// through. The current context is the same afterwards.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject> parseQuotedString(cTypeManager& typeMgr);
    /// Reads the rest of a number literal whose first token (beginning with a digit) has
    /// been read: a new constant int (decimal, or with a base prefix "0x", "0h", "0d", "0b")
    /// or, with a point and a fraction or a key behind the point, a constant double. Syntax
    /// error 109 with the number text when it does not convert.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject> parseNumber(cTypeManager& typeMgr,
                                                              const tText& first);
    /// The reading part of parseNumber: the number's text; isDouble tells whether it is a
    /// double.
    [[nodiscard]] std::string scanNumber(const tText& first, bool& isDouble);
    /// The converting part of parseNumber, for the text scanNumber read last (error 109 at
    /// the position reached).
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    numberConstant(cTypeManager& typeMgr, const std::string& number, bool isDouble) const;

    /// Expressions: brackets, ";", the double quote, "true" (1000), "false" (1001), the
    /// operator symbols with their token ids, ":"; separated by white space.
    const cContext mCtxExpression;
    /// Inside a string literal: the double quote, escaped by a backslash.
    const cContext mCtxString;
    /// Braces only, no separators: steps over a balanced block.
    const cContext mCtxBlock;
    /// Statements: brackets, ";", "=", "//" (1004), the double quote; white space.
    const cContext mCtxStatement;
    /// The line feed (id 1), no separators: the rest of a line.
    const cContext mCtxLineEnd;
    /// The include directive: "<", ">", the double quote; white space.
    const cContext mCtxInclude;

private:
    /// The special that stands at position at of the text (first registered wins), only
    /// among separators when !withKeys; null when none.
    [[nodiscard]] const cContext::cSpecial* specialAt(const cContext& context, unsigned int at,
                                                      bool withKeys) const noexcept;
    /// Whether the escape text of context ends exactly at position at.
    [[nodiscard]] bool isEscaped(const cContext& context, unsigned int at) const noexcept;

    tText mText;
    /// The text's bytes: the view's own storage, or mCopy when the view is held in pieces.
    const char* mpBytes = nullptr;
    std::string mCopy;
    unsigned int miPos = 0;
    const cContext* mpContext = nullptr;
    std::vector<const cContext*> mStckContexts;
};

} // namespace ksl
