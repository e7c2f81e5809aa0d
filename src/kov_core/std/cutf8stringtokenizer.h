// kstd::cUTF8StringTokenizer: splits UTF-8 bytes and hands the tokens out decoded as
// kucs::cString values.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/ttokenizer.h"
#include "kov_core/ucs/cstring.h"

namespace kstd {

/// tTokenizer over UTF-8 bytes: specials and input are matched as bytes, tokens are
/// decoded only when handed out. The bytes are borrowed and must outlive the tokenizer (a
/// temporary array is refused). Attach a context (usually a cUTF8StringTokenizerContext)
/// with setContext before the first read.
class cUTF8StringTokenizer : public tTokenizer<tConstArrayRef<char, tArrayByteLevelTraits<char>>,
                                               tArray<char, tArrayByteLevelTraits<char>>> {
public:
    using tByteArray = tArray<char, tArrayByteLevelTraits<char>>;
    using tByteRef = tConstArrayRef<char, tArrayByteLevelTraits<char>>;
    using tBase = tTokenizer<tByteRef, tByteArray>;

    /// A view over all of bytes, position 0, no context.
    explicit cUTF8StringTokenizer(const tByteArray& bytes);
    cUTF8StringTokenizer(tByteArray&&) = delete;
    /// Splits the viewed bytes, position 0, no context.
    explicit cUTF8StringTokenizer(tByteRef view);
    cUTF8StringTokenizer(const cUTF8StringTokenizer&) = default;
    cUTF8StringTokenizer& operator=(const cUTF8StringTokenizer&) = default;
    ~cUTF8StringTokenizer() override;

    /// Reads the next token and its id (0 unless a key). When nothing or only separators
    /// are left returns false, id 0 and token unchanged. Otherwise token is cleared and
    /// receives the decoded code points; a UTF-8 decode error (cRuntimeException) leaves
    /// it holding those decoded before the error.
    bool getNextToken(kucs::cString& token, unsigned int& id);
    /// getNextToken without the id.
    cUTF8StringTokenizer& operator>>(kucs::cString& token);
    /// getNextToken; returns the id. A missing or empty token raises cRuntimeException
    /// "$KTR$Unexpected end of input!".
    unsigned int expectToken(kucs::cString& token);
    /// Reads and drops the remaining tokens (only the hint counts change).
    void process();
    /// Removes the context's escape text, decoded from UTF-8, from the code points of
    /// token (each escape dropped once, a doubled escape leaves one); nothing without a
    /// context. An escape text that is no valid UTF-8 raises the decode error.
    void removeQuotes(kucs::cString& token) const;
};

} // namespace kstd
