// The token reader of locale and translation patch files.
#include "kov_core/ucs/clitranslationscanner.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clifilerules.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clitrtable.h"
#include "kov_core/ucs/cucsexceptions.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

void cLITranslationScanner::checkFile(const cString& path, std::uint64_t maxSize) {
    const kio::cFileInfo info = kpi::system().fileSystem.fileInfo(path);
    if (!info.exists(true, nullptr, kio::cFileInfoFlags::LastWrite))
        return;
    if (info.type(true) != kio::cFileInfoFlags::File)
        cUCSExceptions::throwTranslationFileNotRegular(path);
    if (info.size(true) > maxSize)
        cUCSExceptions::throwTranslationFileTooLarge(path, maxSize);
}

void cLITranslationScanner::readFile(kio::cFile& file, const cString& path, std::uint64_t maxSize,
                                     tByteArray& bytes) {
    bytes.clear();
    // Sized once from the file's size; a file that grows meanwhile is read on in chunks up
    // to one byte past the cap.
    const std::uint64_t cap = std::min<std::uint64_t>(maxSize, 0xFFFFFFFEu);
    const std::uint64_t size = file.size(true);
    const std::uint64_t at = file.pos();
    if (size > at) {
        if (size - at > cap)
            cUCSExceptions::throwTranslationFileTooLarge(path, maxSize);
        const auto n = static_cast<unsigned int>(size - at);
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
        const std::uint64_t room = cap + 1 - bytes.length();
        const std::uint64_t r =
            file.read(chunk, static_cast<unsigned int>(std::min<std::uint64_t>(sizeof(chunk), room)));
        if (r == 0)
            break;
        if (bytes.length() + r > cap)
            cUCSExceptions::throwTranslationFileTooLarge(path, maxSize);
        (void)bytes.append(chunk, static_cast<unsigned int>(r));
    }
}

namespace {

constexpr unsigned int cMaxLinks = 40;

/// Pushes the components of text (split at slashes and backslashes) onto pending so that
/// the first one is taken first (pending.back()).
void pushComponents(const cString& text, std::vector<cString>& pending) {
    std::vector<cString> parts(1);
    for (unsigned int i = 0; i < text.length(); ++i) {
        const unsigned int c = text[i];
        if (c == '/' || c == '\\')
            parts.emplace_back();
        else
            (void)parts.back().append(c);
    }
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        pending.push_back(std::move(*it));
}

cString joined(const std::vector<cString>& parts) {
    cString out;
    for (const cString& part : parts) {
        (void)out.append('/');
        (void)out.append(part);
    }
    if (out.empty())
        (void)out.append('/');
    return out;
}

/// Whether the canonical path lies below the canonical folder.
bool isInside(const cString& path, const cString& folder) {
    const unsigned int n = folder.length();
    if (n == 1) // the root
        return path.length() > 1;
    return path.length() > n + 1 && path[n] == '/' && path.isEqual(folder.data(), 0, n);
}

} // namespace

cString cLITranslationScanner::canonicalPath(const cString& path) {
    kio::cFs& fs = kpi::system().fileSystem;
    std::vector<cString> pending;
    pushComponents(path, pending);
    if (kio::cPath::isRelative(path))
        pushComponents(fs.cwd().path(), pending);
    std::vector<cString> done;
    unsigned int links = 0;
    bool missing = false; // below a missing component nothing exists, nor is a link
    while (!pending.empty()) {
        cString part = std::move(pending.back());
        pending.pop_back();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!done.empty())
                done.pop_back();
            continue;
        }
        done.push_back(std::move(part));
        if (missing)
            continue;
        const kio::cFileInfo info = fs.fileInfo(joined(done));
        if (!info.exists(false, nullptr, kio::cFileInfoFlags::LastWrite)) {
            missing = true;
            continue;
        }
        if (!info.isSymLink())
            continue;
        if (++links > cMaxLinks)
            cUCSExceptions::throwTranslationFileOutside(path);
        const cString target = info.readLink();
        done.pop_back();
        if (!kio::cPath::isRelative(target))
            done.clear();
        pushComponents(target, pending);
    }
    return joined(done);
}

cString cLITranslationScanner::resolveName(const cString& name, const cString& folder,
                                           const cLIFileRules& rules) {
    kio::cFs& fs = kpi::system().fileSystem;
    std::vector<cString> roots{folder};
    for (const cString& searchPath : rules.searchPaths)
        roots.push_back(canonicalPath(searchPath));
    const bool relative = kio::cPath::isRelative(name);
    cString first;
    bool existsOutside = false;
    for (const cString& root : roots) {
        const cString candidate = canonicalPath(relative ? root + cString("/") + name : name);
        const bool inside = isInside(candidate, root);
        if (fs.exists(candidate, true, nullptr, kio::cFileInfoFlags::LastWrite)) {
            if (inside)
                return candidate;
            existsOutside = true;
        } else if (inside && first.empty()) {
            first = candidate;
        }
    }
    // A file the name reaches only outside is refused; when nothing exists, the first
    // allowed candidate is returned for the open to report.
    if (existsOutside || first.empty())
        cUCSExceptions::throwTranslationFileOutside(name);
    return first;
}

} // namespace kucs
