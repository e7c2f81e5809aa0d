// kstd::cAsciiStringTokenizer: splits a cAsciiString and hands the tokens out as copied
// cAsciiString values.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/ttokenizer.h"

namespace kstd {

/// tTokenizer over a view of a whole cAsciiString; the string is borrowed and must outlive
/// the tokenizer (a temporary is refused). Attach a context (usually a
/// cAsciiStringTokenizerContext) with setContext before the first read.
class cAsciiStringTokenizer
    : public tTokenizer<tConstArrayRef<char, tArrayAsciiStringTraits<char>>, cAsciiString> {
public:
    using tBase = tTokenizer<tConstArrayRef<char, tArrayAsciiStringTraits<char>>, cAsciiString>;

    /// A view over all of text, position 0, no context.
    explicit cAsciiStringTokenizer(const cAsciiString& text);
    cAsciiStringTokenizer(cAsciiString&&) = delete;
    cAsciiStringTokenizer(const cAsciiStringTokenizer&) = default;
    cAsciiStringTokenizer& operator=(const cAsciiStringTokenizer&) = default;
    ~cAsciiStringTokenizer() override;

    /// Reads the next token into token (a copy) and its id into id (0 unless a key). When
    /// nothing or only separators are left returns false, id 0 and token unchanged.
    bool getNextToken(cAsciiString& token, unsigned int& id);
    /// getNextToken without the id.
    cAsciiStringTokenizer& operator>>(cAsciiString& token);
    /// getNextToken; returns the id. A missing or empty token raises cRuntimeException
    /// "$KTR$Unexpected end of input!".
    unsigned int expectToken(cAsciiString& token);
    /// Reads and drops the remaining tokens (only the hint counts change).
    void process();
    /// Removes the context's escape text from token (each escape dropped once, a doubled
    /// escape leaves one); nothing without a context.
    void removeQuotes(cAsciiString& token) const;
};

} // namespace kstd
