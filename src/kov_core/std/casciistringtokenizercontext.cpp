// cAsciiStringTokenizerContext: specials of the 8-bit tokenizer, priority 0 throughout.
#include "kov_core/std/casciistringtokenizercontext.h"

namespace kstd {

cAsciiStringTokenizerContext::~cAsciiStringTokenizerContext() = default;

cAbstractTokenSpec& cAsciiStringTokenizerContext::addKey(const cAsciiString& text,
                                                         unsigned int id) {
    return tTokenizerContext<cAsciiString>::addKey(text, id, 0);
}

cAbstractTokenSpec& cAsciiStringTokenizerContext::addSeparator(const cAsciiString& text) {
    return tTokenizerContext<cAsciiString>::addSeparator(text, 0);
}

} // namespace kstd
