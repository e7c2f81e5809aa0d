// cAsciiStringTokenizer: 8-bit tokens copied out of the tokenizer's views.
#include "kov_core/std/casciistringtokenizer.h"

#include "kov_core/std/cstdexceptions.h"

namespace kstd {

cAsciiStringTokenizer::cAsciiStringTokenizer(const cAsciiString& text)
    : tBase(tConstArrayRef<char, tArrayAsciiStringTraits<char>>(text, 0)) {}

cAsciiStringTokenizer::~cAsciiStringTokenizer() = default;

bool cAsciiStringTokenizer::getNextToken(cAsciiString& token, unsigned int& id) {
    id = 0;
    if (empty())
        return false;
    tConstArrayRef<char, tArrayAsciiStringTraits<char>> view;
    if (!getNext(view, id))
        return false;
    cAsciiString copy;
    copy.appendProxy(view);
    token.swap(copy);
    return true;
}

cAsciiStringTokenizer& cAsciiStringTokenizer::operator>>(cAsciiString& token) {
    unsigned int id = 0;
    (void)getNextToken(token, id);
    return *this;
}

unsigned int cAsciiStringTokenizer::expectToken(cAsciiString& token) {
    unsigned int id = 0;
    if (!getNextToken(token, id) || token.empty())
        cSTDExceptions::throwUnexpectedEndOfInput();
    return id;
}

void cAsciiStringTokenizer::process() {
    tConstArrayRef<char, tArrayAsciiStringTraits<char>> token;
    while (!empty())
        (void)getNext(token);
}

void cAsciiStringTokenizer::removeQuotes(cAsciiString& token) const {
    if (context() == nullptr)
        return;
    const cAsciiString& quote = context()->singleQuote();
    removeEscapeText(token, quote.c_str(), quote.length());
}

} // namespace kstd
