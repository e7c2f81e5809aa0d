// The token reader of locale and translation patch files.
#include "kov_core/ucs/clitranslationscanner.h"

#include "kov_core/io/cfile.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clitrtable.h"

#include <algorithm>
#include <cstdint>

namespace kucs {

cLITranslationScanner::cLITranslationScanner(const tByteArray& bytes, const cString& fileName,
                                             bool withLocaleStatements)
    : mTokenizer(bytes), mFileName(fileName) {
    // The first special is searched to the end of the input on every read, later ones only
    // up to the nearest match so far: the line feed, present on nearly every line, goes
    // first.
    mStatement.addSeparator("\n").leaveCount(&mLineFeeds);
    mStatement.addSeparator(" ");
    mStatement.addSeparator("\t");
    mStatement.addSeparator("\r").leaveCount(&mCarriageReturns);
    mStatement.addSeparator(";");
    mStatement.addKey("\"", Quote);
    mStatement.addKey("=", Equals);
    mStatement.addKey("//", Comment);
    if (withLocaleStatements) {
        mStatement.addKey("include", Include);
        mStatement.addKey("Name", Name);
        mStatement.addKey("Flag", Flag);
        mStatement.addKey("(", OpenParenthesis);
        mStatement.addKey(")", CloseParenthesis);
    }
    mComment.addKey("\n", 1).leaveCount(&mLineFeeds);
    mComment.addKey("\r", 1).leaveCount(&mCarriageReturns);
    mString.addKey("\"", Quote);
    mString.setSingleQuote(cString("\\"));
    mTokenizer.setContext(mStatement);
}

cLITranslationScanner::~cLITranslationScanner() = default;

bool cLITranslationScanner::next(cString& token, unsigned int& id) {
    token.clear();
    if (!mTokenizer.getNextToken(token, id))
        return false;
    return !token.empty();
}

void cLITranslationScanner::expect(unsigned int id, const char* key) {
    cString token;
    unsigned int got = 0;
    if (!next(token, got) || got != id)
        fail(key);
}

void cLITranslationScanner::skipComment() {
    mTokenizer.setContext(mComment);
    cString rest;
    unsigned int id = 0;
    (void)mTokenizer.getNextToken(rest, id);
    mTokenizer.setContext(mStatement);
}

void cLITranslationScanner::readQuoted(cString& text) {
    mTokenizer.setContext(mString);
    text.clear();
    unsigned int id = 0;
    (void)mTokenizer.getNextToken(text, id);
    mTokenizer.removeQuotes(text);
    cString closing;
    if (!mTokenizer.getNextToken(closing, id) || id != Quote)
        fail("$KTR$\" expected!");
    mTokenizer.setContext(mStatement);
}

unsigned int cLITranslationScanner::line() const noexcept {
    return std::max(mCarriageReturns, mLineFeeds);
}

void cLITranslationScanner::fail(const char* key) const {
    cLIMessage message;
    message << key;
    kstd::cSTDExceptions::throwTextParseError(message, cFormat, mFileName, line(), 0);
}

void cLITranslationScanner::addEntry(cLITrTable& table, const cString& key, const cString& text) {
    table.addTranslation(key.ascii('?'), text);
}

void cLITranslationScanner::readFile(kio::cFile& file, tByteArray& bytes) {
    bytes.clear();
    // Sized once from the file's size; a file that grows meanwhile is read on in chunks.
    const std::uint64_t size = file.size(true);
    const std::uint64_t at = file.pos();
    if (size > at) {
        const std::uint64_t expected = std::min<std::uint64_t>(size - at, 0xFFFFFFFFu);
        const auto n = static_cast<unsigned int>(expected);
        (void)bytes.appendElements(n);
        unsigned int got = 0;
        while (got < n) {
            const std::uint64_t r = file.read(bytes.data() + got, n - got);
            if (r == 0)
                break;
            got += static_cast<unsigned int>(r);
        }
        bytes.truncate(got);
        if (got < n)
            return;
    }
    char chunk[4096];
    for (;;) {
        const std::uint64_t r = file.read(chunk, sizeof(chunk));
        if (r == 0)
            break;
        (void)bytes.append(chunk, static_cast<unsigned int>(r));
    }
}

} // namespace kucs
