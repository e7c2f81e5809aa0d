// kucs::cLITranslationScanner: the token reader shared by locale files and translation
// patch files: statements, comments and quoted strings of UTF-8 text, with the line count
// that parse errors report.
#pragma once

#include "kov_core/std/cutf8stringtokenizer.h"
#include "kov_core/std/cutf8stringtokenizercontext.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace kio {
class cFile;
}

namespace kucs {

class cLITrTable;
struct cLIFileRules;

/// Reads the tokens of one file's bytes (borrowed: they must outlive the scanner) in three
/// contexts. Statement: separators CR, LF, blank, tab and ";", keys quotation mark, "=" and
/// "//" (and, for locale files, "include", "Name", "Flag", "(" and ")"). Comment: the rest
/// of a line, its keys CR and LF. String: the text up to a quotation mark that is not
/// preceded by a backslash. The current line is the larger of the CR and LF counts passed
/// in the statement and comment contexts (0 on the first line). Not copyable: the
/// tokenizer refers to the scanner's own contexts.
class cLITranslationScanner {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Token codes of the statement context (0 is a word).
    enum Token : unsigned int {
        Word = 0,
        Equals = 1,
        Quote = 2,
        Comment = 4,
        Include = 5,
        Name = 6,
        Flag = 7,
        OpenParenthesis = 40,
        CloseParenthesis = 41
    };

    /// Format name given to the parse errors.
    static constexpr const char* cFormat = "tr";

    /// Scans bytes; fileName names the file in parse errors. withLocaleStatements adds the
    /// keys of locale files.
    cLITranslationScanner(const tByteArray& bytes, const cString& fileName,
                          bool withLocaleStatements);
    cLITranslationScanner(const cLITranslationScanner&) = delete;
    cLITranslationScanner& operator=(const cLITranslationScanner&) = delete;
    ~cLITranslationScanner();

    /// Reads the next statement token and its code; false when none is left or the token
    /// is empty. UTF-8 decode errors pass through.
    bool next(cString& token, unsigned int& id);
    /// Reads the next statement token; when it is missing or has another code than id,
    /// fails with key.
    void expect(unsigned int id, const char* key);
    /// Reads and drops the rest of the line (or the line end itself).
    void skipComment();
    /// Behind an opening quotation mark: text becomes the string up to the closing one with
    /// its escapes removed (each backslash dropped, the character after it kept); a
    /// missing closing quotation mark fails with "$KTR$\" expected!".
    void readQuoted(cString& text);
    /// The current line, counted from 0.
    [[nodiscard]] unsigned int line() const noexcept;
    /// Throws cTextParseException with the message key, format "tr", the file name, the
    /// current line and column 0.
    [[noreturn]] void fail(const char* key) const;

    /// Adds {key with every character above 127 as "?", text} to table.
    static void addEntry(cLITrTable& table, const cString& key, const cString& text);
    /// Throws unless path names a regular file (links followed) of at most maxSize bytes:
    /// cUCSExceptions' not-regular or too-large error; a missing file passes, for the open
    /// to report.
    static void checkFile(const cString& path, std::uint64_t maxSize);
    /// bytes becomes the whole content of file (named path) from its position to its end;
    /// more than maxSize bytes throw the too-large error, without reading further.
    static void readFile(kio::cFile& file, const cString& path, std::uint64_t maxSize,
                         tByteArray& bytes);
    /// The absolute form of path on the system's file system with ".", ".." and symbolic
    /// links resolved, without a closing "/" (the root is "/"); components that do not
    /// exist are taken as they stand. More than 40 links throw the outside error.
    static cString canonicalPath(const cString& path);
    /// The canonical path of the file an include or fromFile name of a file in folder (a
    /// canonical path) stands for, as cLIFileRules describes; throws the outside error of
    /// cUCSExceptions when it leaves the allowed folders.
    static cString resolveName(const cString& name, const cString& folder,
                               const cLIFileRules& rules);

private:
    unsigned int mCarriageReturns = 0;
    unsigned int mLineFeeds = 0;
    kstd::cUTF8StringTokenizerContext mStatement;
    kstd::cUTF8StringTokenizerContext mComment;
    kstd::cUTF8StringTokenizerContext mString;
    kstd::cUTF8StringTokenizer mTokenizer;
    cString mFileName;
};

} // namespace kucs
