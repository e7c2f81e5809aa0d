// Reading a locale file into a locale: Name and Flag statements, quoted entries, include
// statements and fromFile values (confined to the including file's folder and the search
// paths), with every failure wrapped per file and line.
#include "kov_core/io/cfile.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clifilerules.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/clitranslationscanner.h"
#include "kov_core/ucs/cucsexceptions.h"

namespace kucs {

namespace {

/// Most files read at once through include statements, the first file included.
constexpr unsigned int cMaxIncludeDepth = 10;

constexpr const char* cQuoteExpected = "$KTR$\" expected!";
constexpr const char* cEqualsExpected = "$KTR$\"=\" expected!";

/// Counts one more file being read for as long as it lives.
class cDepthGuard {
public:
    explicit cDepthGuard(unsigned int& depth) noexcept : mDepth(depth) { ++mDepth; }
    cDepthGuard(const cDepthGuard&) = delete;
    cDepthGuard& operator=(const cDepthGuard&) = delete;
    ~cDepthGuard() { --mDepth; }

private:
    unsigned int& mDepth;
};

/// Reads a value: a quoted string, or fromFile("name") with the whole text of the file that
/// name stands for in folder (canonical) under rules.
void readValue(cLITranslationScanner& scanner, const cString& folder, const cLIFileRules& rules,
               cString& value) {
    cString token;
    unsigned int id = 0;
    if (!scanner.next(token, id))
        scanner.fail(cQuoteExpected);
    if (id == cLITranslationScanner::Quote) {
        scanner.readQuoted(value);
        return;
    }
    if (id != cLITranslationScanner::Word || token != "fromFile")
        scanner.fail(cQuoteExpected);
    scanner.expect(cLITranslationScanner::OpenParenthesis, "$KTR$\"(\" expected!");
    scanner.expect(cLITranslationScanner::Quote, cQuoteExpected);
    cString name;
    if (!scanner.next(name, id) || id != cLITranslationScanner::Word)
        scanner.fail("$KTR$Filename expected!");
    scanner.expect(cLITranslationScanner::Quote, cQuoteExpected);
    scanner.expect(cLITranslationScanner::CloseParenthesis, "$KTR$\")\" expected!");
    const cString path = cLITranslationScanner::resolveName(name, folder, rules);
    cLITranslationScanner::checkFile(path, rules.maxFileSize);
    kio::cFile file(path, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    cLITranslationScanner::tByteArray bytes;
    cLITranslationScanner::readFile(file, path, rules.maxFileSize, bytes);
    file.close();
    value.fromUTF8(cString::tConstByteRef(bytes, 0));
}

} // namespace

void cLILocale::loadFromFile(const cString& path, cLILocale& target, unsigned int& depth,
                             const cLIFileRules& rules) {
    const cDepthGuard counted(depth);
    try {
        // Names this file includes or reads resolve inside its folder (links resolved).
        cString folder = cLITranslationScanner::canonicalPath(path);
        kio::cPath::storePathComponent(cString(folder), folder);
        if (folder.length() > 1)
            folder.truncate(folder.length() - 1);
        cLITranslationScanner::checkFile(path, rules.maxFileSize);
        kio::cFile file = kpi::system().fileSystem.fileOpenRead(path);
        cLITranslationScanner::tByteArray bytes;
        cLITranslationScanner::readFile(file, path, rules.maxFileSize, bytes);
        cLITranslationScanner scanner(bytes, path, true);
        try {
            cString token;
            unsigned int id = 0;
            while (scanner.next(token, id)) {
                switch (id) {
                case cLITranslationScanner::Comment:
                    scanner.skipComment();
                    break;
                case cLITranslationScanner::Include: {
                    cString name;
                    readValue(scanner, folder, rules, name);
                    // Checked here, so that the error names the include statement's line.
                    if (depth >= cMaxIncludeDepth)
                        scanner.fail("$KTR$Maximum include depth exceeded!");
                    loadFromFile(cLITranslationScanner::resolveName(name, folder, rules),
                                 target, depth, rules);
                    break;
                }
                case cLITranslationScanner::Name:
                    scanner.expect(cLITranslationScanner::Equals, cEqualsExpected);
                    readValue(scanner, folder, rules, target.mName);
                    break;
                case cLITranslationScanner::Flag: {
                    scanner.expect(cLITranslationScanner::Equals, cEqualsExpected);
                    cString value;
                    readValue(scanner, folder, rules, value);
                    target.mFlag = kio::cPath(path, true).path() + value;
                    break;
                }
                case cLITranslationScanner::Quote: {
                    cString key;
                    scanner.readQuoted(key);
                    scanner.expect(cLITranslationScanner::Equals, cEqualsExpected);
                    cString text;
                    readValue(scanner, folder, rules, text);
                    cLITranslationScanner::addEntry(target.mTable, key, text);
                    break;
                }
                default:
                    break; // stray words, "=", "(" and ")"
                }
            }
        } catch (const kstd::cAbstractException& e) {
            cUCSExceptions::throwUnableToParseTranslationFile(e, path, scanner.line());
        }
    } catch (const kstd::cAbstractException& e) {
        cUCSExceptions::throwUnableToReadTranslationFile(e, path);
    }
}

} // namespace kucs
