// kstd::cUTF8StringTokenizerContext: the specials of cUTF8StringTokenizer, given as Unicode
// or C strings and kept as UTF-8 bytes, all with priority 0.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/ttokenizercontext.h"
#include "kov_core/ucs/cstring.h"

namespace kstd {

/// tTokenizerContext over UTF-8 byte texts whose specials all have priority 0. Unicode
/// texts are stored UTF-8-encoded; C strings are stored as their bytes, unchanged.
class cUTF8StringTokenizerContext
    : public tTokenizerContext<tArray<char, tArrayByteLevelTraits<char>>> {
public:
    using tByteArray = tArray<char, tArrayByteLevelTraits<char>>;
    using tBase = tTokenizerContext<tByteArray>;

    cUTF8StringTokenizerContext() = default;
    cUTF8StringTokenizerContext(const cUTF8StringTokenizerContext&) = default;
    cUTF8StringTokenizerContext& operator=(const cUTF8StringTokenizerContext&) = default;
    ~cUTF8StringTokenizerContext() override;

    /// Appends the UTF-8 encoding of text as a key with this id and priority 0.
    cAbstractTokenSpec& addKey(const kucs::cString& text, unsigned int id);
    /// Appends the bytes of the C string text (not null) as a key with priority 0.
    cAbstractTokenSpec& addKey(const char* text, unsigned int id);
    /// Appends the UTF-8 encoding of text as a separator with priority 0.
    cAbstractTokenSpec& addSeparator(const kucs::cString& text);
    /// Appends the bytes of the C string text (not null) as a separator with priority 0.
    cAbstractTokenSpec& addSeparator(const char* text);
    /// The escape text becomes the UTF-8 encoding of quote.
    void setSingleQuote(const kucs::cString& quote);
};

} // namespace kstd
