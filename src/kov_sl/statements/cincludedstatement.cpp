// The include directive: resolving the name inside the include search paths, reading the
// file whole and parsing it into the statement's children.
#include "kov_sl/statements/cincludedstatement.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/statements/clexercontextguard.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ksl {

namespace {

constexpr unsigned int cMaxDepth = 20;
constexpr unsigned int cTokenQuote = 34;
constexpr unsigned int cTokenLess = 60;
constexpr unsigned int cTokenGreater = 62;

/// Whether name stays below the directory it is appended to: relative, and no ".."
/// climbs above its start.
bool staysInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false; // a drive letter
    int level = 0;
    while (!name.empty()) {
        const std::size_t end = name.find_first_of("/\\");
        const std::string_view part = name.substr(0, end);
        if (part == "..") {
            if (--level < 0)
                return false;
        } else if (!part.empty() && part != ".") {
            ++level;
        }
        name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
    }
    return true;
}

/// The cause for a name that no search path holds.
kstd::cRuntimeException notFound() {
    kucs::cLIMessage message;
    message << "$KTR$No such file in the include search paths.";
    return kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

cIncludedStatement::cIncludedStatement(cTypeManager& typeMgr, unsigned int depth)
    : cStatementBase(typeMgr, depth) {}

cIncludedStatement::~cIncludedStatement() {
    typeMgr().sources().remove(kstd::tConstArrayRef<char>(mContent, 0, mContent.length()));
}

kstd::cAsciiString cIncludedStatement::typeName() const { return "#include directive"; }

void cIncludedStatement::parse(cLexer& lexer, unsigned int& depth) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    // The block depth restarts in a function body; the include level goes on from the file
    // that declared the function, so a file including itself from a function ends too.
    const unsigned int level = typeMgr().sources().includeLevel(text) + 1;
    if (depth > cMaxDepth || level > cScriptSources::cMaxIncludeLevel)
        cKSLExceptions::throwSETooManyIncludeRecursionLevels(lexer.pos(), text);

    kstd::tConstArrayRef<char> open;
    kstd::tConstArrayRef<char> name;
    kstd::tConstArrayRef<char> close;
    unsigned int openId = 0;
    unsigned int nameId = 0;
    unsigned int closeId = 0;
    unsigned int behindOpen = 0;
    bool complete = false;
    {
        const cLexerContextGuard context(lexer, lexer.mCtxInclude);
        complete = lexer.getNext(open, openId);
        behindOpen = lexer.pos();
        complete = complete && lexer.getNext(name, nameId) && lexer.getNext(close, closeId);
    }
    const kstd::cAsciiString nameText(name);
    const bool global = openId == cTokenLess && closeId == cTokenGreater;
    const bool local = openId == cTokenQuote && closeId == cTokenQuote;
    if (!complete || nameId != 0 || (!global && !local) ||
        !staysInside(std::string_view(nameText.c_str(), nameText.length())))
        cKSLExceptions::throwSEInvalidInclude(behindOpen, text, nameText);

    const kucs::cString fileName =
        kucs::fromSystemBytes(std::string_view(nameText.c_str(), nameText.length()));
    const kio::cSearchPaths& paths =
        global ? typeMgr().globalIncludeSearchPaths() : typeMgr().localIncludeSearchPaths();
    kucs::cString found;
    if (!paths.tryFindFile(fileName, found, kio::cSearchPaths::File))
        cKSLExceptions::throwSEIncludeNotOpened(behindOpen, text, nameText, notFound());
    cScriptSources& sources = typeMgr().sources();
    // Parsing counts against the script's time, and every include against its text limit.
    typeMgr().checkDeadline();
    const std::uint64_t limit = typeMgr().limits().miMaxParsedBytes;
    std::uint64_t room = kio::cWholeFileLimit;
    if (limit != 0 && limit - std::min(limit, sources.parsedBytes()) < room)
        room = limit - std::min(limit, sources.parsedBytes());
    {
        std::optional<kio::cFile> opened;
        try {
            opened.emplace(found, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        } catch (const kstd::cAbstractException& e) {
            cKSLExceptions::throwSEIncludeNotOpened(behindOpen, text, nameText, e);
        }
        kio::cFile& file = *opened;
        if (file.bytesLeft() > room)
            cKSLExceptions::throwSEScriptTextTooLarge(behindOpen, text, nameText, limit);
        kstd::tArray<char> bytes;
        try {
            bytes = kio::readWholeFile(file, room);
        } catch (const kstd::cAbstractException& e) {
            // A file without a size (a pipe, a device) read past the room.
            if (file.pos() > room)
                cKSLExceptions::throwSEScriptTextTooLarge(behindOpen, text, nameText, limit);
            cKSLExceptions::throwSEIncludeNotOpened(behindOpen, text, nameText, e);
        }
        mContent.swap(bytes);
    }
    if (!sources.addParsed(mContent.length(), limit))
        cKSLExceptions::throwSEScriptTextTooLarge(behindOpen, text, nameText, limit);

    const kstd::tConstArrayRef<char> content(mContent, 0, mContent.length());
    const std::string foundBytes = kucs::systemBytes(found, '?');
    const kstd::cAsciiString foundName(foundBytes.c_str());
    typeMgr().sources().add(content, foundName, level);
    cLexer fileLexer;
    unsigned int fileDepth = depth;
    try {
        fileLexer.set(content);
        fileLexer.skipByteOrderMark();
        cStatementBase::parse(fileLexer, fileDepth);
    } catch (kstd::cAbstractException& e) {
        // The error keeps its place in the included file.
        if (auto* syntax = dynamic_cast<cSyntaxErrorException*>(&e)) {
            syntax->setFileName(foundName);
        } else if (auto* runtime = dynamic_cast<cRuntimeErrorException*>(&e)) {
            const cSourceLocation at = typeMgr().sources().locate(content, fileLexer.pos());
            runtime->setLocation(at.mFileName, at.miLine, at.miColumn);
        }
        cKSLExceptions::throwSWInIncludeFile(behindOpen, text, nameText,
                                             typeMgr().sources().locate(text, 0).mFileName, e);
    }
    if (fileDepth != depth) {
        try {
            cKSLExceptions::throwSEMissingEndOfBlock(fileLexer.pos(), fileLexer.string());
        } catch (cSyntaxErrorException& e) {
            e.setFileName(foundName); // at the end of the included file, not the includer
            throw;
        }
    }
}

} // namespace ksl
