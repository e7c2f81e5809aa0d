// cVSParser: the keyword walk, the module and dependency section readers, and the writer of
// the canonical layout. The history section has its own reader (cvshistoryreader.cpp).
#include "kvs/libkvs/cvsparser.h"

#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsdependency.h"
#include "kvs/libkvs/cvsexceptions.h"
#include "kvs/libkvs/cvshistoryreader.h"
#include "kvs/libkvs/cvsmodule.h"
#include "kvs/libkvs/cvstextreader.h"

#include <cstdint>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr const char* cModuleKeyword = "MODULE:";
constexpr const char* cDependenciesKeyword = "DEPENDENCIES:";
constexpr const char* cHistoryKeyword = "HISTORY:";

/// Moves over spaces.
void skipSpaces(cVSTextReader& text) {
    while (text.at(' '))
        text.skip();
}

/// The module section: the words of the keyword's line are the name; after empty lines a
/// "{" opens the description block, which ends at "}".
void readModule(const char* bytes, unsigned int length, unsigned int line, cVSModule& module) {
    cVSTextReader text(bytes, length, line);
    kucs::cString name;
    for (;;) {
        skipSpaces(text);
        if (text.atEnd() || text.atLineEnd())
            break;
        const unsigned int from = text.pos();
        text.skipTo(" ");
        if (!name.empty())
            name.append(' ');
        name.append(text.decode(from, text.pos()));
    }
    module.name() = name;

    while (text.at(' ') || text.atLineEnd()) {
        if (text.at(' '))
            text.skip();
        else
            text.skipLineEnd();
    }
    if (!text.at('{'))
        return;
    text.skip();
    while (!text.atEnd()) {
        if (text.at('}'))
            return;
        if (text.atLineEnd()) {
            text.skipLineEnd();
            continue;
        }
        skipSpaces(text);
        const unsigned int from = text.pos();
        text.skipTo("}");
        if (from < text.pos()) {
            kucs::cString description = text.decode(from, text.pos());
            module.addDescriptionSwap(description);
        }
    }
}

/// The dependency section: entries "*", space pairs, file name, up to the word "HISTORY:".
/// Returns the offset at which it stopped.
unsigned int readDependencies(const char* bytes, unsigned int length, unsigned int line,
                              cVSModule& module) {
    cVSTextReader text(bytes, length, line);
    while (!text.atEnd()) {
        if (text.atLineEnd()) {
            text.skipLineEnd();
            continue;
        }
        if (text.at(' ')) {
            text.skip();
            continue;
        }
        if (!text.at('*')) {
            const unsigned int from = text.pos();
            text.skipTo(" *");
            if (text.equalsUpper(from, text.pos(), cHistoryKeyword))
                return from;
            continue;
        }
        const unsigned int entryLine = text.line();
        text.skip();
        unsigned int pairs = 0;
        while (text.at(' ')) {
            text.skip();
            if (!text.at(' '))
                cVSExceptions::throwDependencyIndention(entryLine, module.name());
            text.skip();
            ++pairs;
        }
        if (text.atEnd() || text.atLineEnd() || text.at('*'))
            cVSExceptions::throwDependencyIndention(entryLine, module.name());
        const unsigned int from = text.pos();
        text.skipTo(" *");
        module.dependencies().insert(
            module.dependencies().end(),
            cVSDependency(text.decode(from, text.pos()), pairs == 0 ? 0 : pairs - 1));
        // The token behind the file name is passed over (a line end is still counted).
        if (text.atLineEnd()) {
            text.skipLineEnd();
        } else if (!text.atEnd()) {
            const bool pair = text.at(' ');
            text.skip();
            if (pair && text.at(' '))
                text.skip();
        }
    }
    return length;
}

void readHistory(const char* bytes, unsigned int length, unsigned int line, cVSModule& module,
                 const kucs::cString& sourceName) {
    cVSHistoryReader reader(bytes, length, line, module, sourceName);
    reader.read();
}

void appendText(tByteArray& out, const char* text) { out.append(text); }

/// Appends n blanks; an indentation beyond 32 bits (a level no version can reach) throws
/// the version-length failure.
void appendSpaces(tByteArray& out, unsigned long long n) {
    if (n > UINT32_MAX)
        cVSExceptions::throwVersionTooLong(n / 2);
    out.appendElements(static_cast<unsigned int>(n), ' ');
}

void appendUTF8(tByteArray& out, const kucs::cString& text) {
    const tByteArray bytes = text.toUTF8();
    if (!bytes.empty())
        out.append(bytes.data(), bytes.length());
}

/// A description block at level: indented "{", the lines, indented "}".
void appendDescription(tByteArray& out, const kstd::tList<kucs::cString>& lines,
                       unsigned int level) {
    if (lines.empty())
        return;
    const unsigned long long indent = 2ull * level + 2;
    appendSpaces(out, indent);
    appendText(out, "{\n");
    for (const kucs::cString& line : lines) {
        appendSpaces(out, indent + 2);
        appendUTF8(out, line);
        appendText(out, "\n");
    }
    appendSpaces(out, indent);
    appendText(out, "}\n");
}

} // namespace

void cVSParser::fromFile(const kstd::tConstArrayRef<char>& text, cVSModule& module,
                         const kucs::cString& sourceName) {
    // One contiguous copy: the readers scan raw bytes, whatever proxy the view is over.
    tByteArray buffer(text.length());
    if (text.length() != 0)
        text.proxyCopyPartTo(buffer.data(), 0, text.length());
    const char* const bytes = buffer.data(true);
    const unsigned int length = buffer.length();

    cVSTextReader walk(bytes, length, 1);
    bool keywordFound = false;
    bool inHistory = false;
    unsigned int dependenciesEnd = 0;
    while (!walk.atEnd()) {
        if (walk.at(' ')) {
            walk.skip();
            continue;
        }
        if (walk.atLineEnd()) {
            walk.skipLineEnd();
            continue;
        }
        const unsigned int from = walk.pos();
        walk.skipTo(" ");
        const unsigned int to = walk.pos();
        const char* const rest = bytes + to;
        if (walk.equalsUpper(from, to, cModuleKeyword)) {
            keywordFound = true;
            readModule(rest, length - to, walk.line(), module);
        } else if (walk.equalsUpper(from, to, cDependenciesKeyword)) {
            keywordFound = true;
            if (!inHistory && from >= dependenciesEnd)
                dependenciesEnd = to + readDependencies(rest, length - to, walk.line(), module);
        } else if (walk.equalsUpper(from, to, cHistoryKeyword)) {
            keywordFound = true;
            if (!inHistory) {
                inHistory = true;
                readHistory(rest, length - to, walk.line(), module, sourceName);
            }
        }
    }
    if (!keywordFound)
        readHistory(bytes, length, 1, module, sourceName);
}

void cVSParser::writeModule(const cVSModule& module, kstd::tArrayRef<char>& out) {
    tByteArray text;
    appendText(text, "Module: ");
    if (module.name().empty())
        appendText(text, "PleaseSpecifyTheNameOfModule");
    else
        appendUTF8(text, module.name());
    appendText(text, "\n");
    appendDescription(text, module.description(), 0);
    appendText(text, "\n");

    appendText(text, "Dependencies:\n");
    for (const cVSDependency& dependency : module.dependencies()) {
        appendText(text, "  *");
        appendSpaces(text, 2ull * dependency.level() + 2);
        appendUTF8(text, dependency.name());
        appendText(text, "\n");
    }
    appendText(text, "\n");

    appendText(text, "History:\n");
    for (const cVSItem& item : module.history().list()) {
        appendSpaces(text, 2ull * item.level());
        if (item.isRevertTS()) {
            text.append(static_cast<char>(item.type()));
        } else {
            const kstd::cAsciiString tag = item.encode();
            text.append(tag.c_str(), tag.length());
        }
        for (const kucs::cString& flag : item.lstFlags()) {
            appendText(text, " [");
            appendUTF8(text, flag);
            appendText(text, "]");
        }
        appendText(text, " ");
        appendUTF8(text, item.name());
        appendText(text, "\n");
        appendDescription(text, item.description(), item.level());
    }
    out.append(text.data(), text.length());
}
