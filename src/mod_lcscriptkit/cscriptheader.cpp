// Reading the header lines of tools scripts.
#include "mod_lcscriptkit/cscriptheader.h"

#include "kov_core/io/wholefile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cconstcstringref.h"

#include <string>

namespace kscript {

namespace {

/// The UTF-8 bytes decoded; a bad sequence throws the decoder's error.
kucs::cString decode(std::string_view bytes) {
    kucs::cString text;
    if (!bytes.empty())
        text.fromUTF8(kucs::cString::tConstByteRef(
            kstd::cConstCStringRef(bytes.data(), static_cast<unsigned int>(bytes.size())), 0));
    return text;
}

std::string_view trimLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

/// The whole file, or false when it cannot be read.
bool readAll(const kucs::cString& path, std::string& bytes) {
    try {
        const kio::tFileBytes content = kio::readWholeFile(path);
        bytes.assign(content.data(), content.length());
        return true;
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}

constexpr std::string_view cMenuKey = "MenuName:";
constexpr std::string_view cDocKey = "Documentation:";

/// "<word>[<language>]:" from the keyword "<word>:".
std::string keyIn(std::string_view key, std::string_view language) {
    std::string out(key.substr(0, key.size() - 1));
    return out.append("[").append(language).append("]:");
}

bool menuNameWith(std::string_view bytes, kucs::cString& menuName, std::string_view keyword);
bool documentationWith(std::string_view bytes, kucs::cString& documentation,
                       std::string_view keyword);

} // namespace

bool menuNameOf(std::string_view bytes, kucs::cString& menuName, std::string_view language) {
    return (!language.empty() && menuNameWith(bytes, menuName, keyIn(cMenuKey, language))) ||
           menuNameWith(bytes, menuName, cMenuKey);
}

bool documentationOf(std::string_view bytes, kucs::cString& documentation,
                     std::string_view language) {
    return (!language.empty() &&
            documentationWith(bytes, documentation, keyIn(cDocKey, language))) ||
           documentationWith(bytes, documentation, cDocKey);
}

std::string languageOfLocaleFile(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    return std::string(base.substr(0, base.find('.')));
}

namespace {

bool menuNameWith(std::string_view bytes, kucs::cString& menuName, std::string_view keyword) {
    bool found = false;
    try {
        for (std::size_t at = bytes.find(keyword); at != std::string_view::npos;
             at = bytes.find(keyword, at)) {
            at += keyword.size();
            std::size_t end = at;
            while (end < bytes.size() && !isLineEnd(bytes[end]))
                ++end;
            menuName = decode(trimLeadingBlanks(bytes.substr(at, end - at)));
            found = true;
            at = end;
        }
    } catch (const kstd::cAbstractException&) {
        // A bad line ends the search with what was found.
    }
    return found;
}

bool documentationWith(std::string_view bytes, kucs::cString& documentation,
                       std::string_view keyword) {
    try {
        std::size_t at = bytes.find(keyword);
        while (at != std::string_view::npos) {
            at += keyword.size();
            for (bool first = true;; first = false) {
                // One line: "//" skipped where the line begins, then the text to its end.
                std::size_t begin = at;
                while (bytes.substr(begin, 2) == "//")
                    begin += 2;
                std::size_t end = begin;
                while (end < bytes.size() && !isLineEnd(bytes[end]))
                    ++end;
                const std::string_view line = bytes.substr(begin, end - begin);
                if (!line.empty())
                    documentation += decode(trimLeadingBlanks(line));
                at = end < bytes.size() ? end + 1 : end;
                // An empty line ends the block, but not the empty rest of the keyword's line.
                if ((line.empty() && !first) || end >= bytes.size())
                    break;
            }
            at = bytes.find(keyword, at);
        }
    } catch (const kstd::cAbstractException&) {
        // A bad line ends the search with what was found.
    }
    return documentation.length() != 0;
}

} // namespace

bool readMenuName(const kucs::cString& path, kucs::cString& menuName,
                  std::string_view language) {
    std::string bytes;
    return readAll(path, bytes) && menuNameOf(bytes, menuName, language);
}

bool readDocumentation(const kucs::cString& path, kucs::cString& documentation,
                       std::string_view language) {
    std::string bytes;
    return readAll(path, bytes) && documentationOf(bytes, documentation, language);
}

} // namespace kscript
