// kstd::cAsciiStringTokenizerContext: the specials of cAsciiStringTokenizer, all with
// priority 0.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/ttokenizercontext.h"

namespace kstd {

/// tTokenizerContext over 8-bit texts whose specials all have priority 0, so at one
/// position the special added first wins. The escape text is set with setSingleQuote.
class cAsciiStringTokenizerContext : public tTokenizerContext<cAsciiString> {
public:
    cAsciiStringTokenizerContext() = default;
    cAsciiStringTokenizerContext(const cAsciiStringTokenizerContext&) = default;
    cAsciiStringTokenizerContext& operator=(const cAsciiStringTokenizerContext&) = default;
    ~cAsciiStringTokenizerContext() override;

    /// Appends a key with this id and priority 0.
    cAbstractTokenSpec& addKey(const cAsciiString& text, unsigned int id);
    /// Appends a separator with priority 0.
    cAbstractTokenSpec& addSeparator(const cAsciiString& text);
};

} // namespace kstd
