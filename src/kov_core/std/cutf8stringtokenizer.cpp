// cUTF8StringTokenizer: byte tokens decoded from UTF-8 as they are handed out.
#include "kov_core/std/cutf8stringtokenizer.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cendecutf8.h"

namespace kstd {

cUTF8StringTokenizer::cUTF8StringTokenizer(const tByteArray& bytes) : tBase(tByteRef(bytes, 0)) {}

cUTF8StringTokenizer::cUTF8StringTokenizer(tByteRef view) : tBase(view) {}

cUTF8StringTokenizer::~cUTF8StringTokenizer() = default;

bool cUTF8StringTokenizer::getNextToken(kucs::cString& token, unsigned int& id) {
    id = 0;
    if (empty())
        return false;
    tByteRef view;
    if (!getNext(view, id))
        return false;
    token.clear();
    kucs::cEnDecUTF8 decoder;
    decoder.decode(view, token);
    return true;
}

cUTF8StringTokenizer& cUTF8StringTokenizer::operator>>(kucs::cString& token) {
    unsigned int id = 0;
    (void)getNextToken(token, id);
    return *this;
}

unsigned int cUTF8StringTokenizer::expectToken(kucs::cString& token) {
    unsigned int id = 0;
    if (!getNextToken(token, id) || token.empty())
        cSTDExceptions::throwUnexpectedEndOfInput();
    return id;
}

void cUTF8StringTokenizer::process() {
    tByteRef token;
    while (!empty())
        (void)getNext(token);
}

void cUTF8StringTokenizer::removeQuotes(kucs::cString& token) const {
    if (context() == nullptr)
        return;
    const tByteArray& bytes = context()->singleQuote();
    if (bytes.empty())
        return;
    kucs::cString quote;
    kucs::cEnDecUTF8 decoder;
    decoder.decode(tByteRef(bytes, 0), quote);
    removeEscapeText(token, quote.data(), quote.length());
}

} // namespace kstd
