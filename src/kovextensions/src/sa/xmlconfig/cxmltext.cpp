// cXMLText: element names, escaping, condensing and entity decoding of XML-Config texts.
#include "kovextensions/src/sa/xmlconfig/cxmltext.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kovextensions/src/sa/xmlconfig/cxmlexceptions.h"

#include <cstring>

namespace {

bool isNameStart(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c) noexcept {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isXmlSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Appends the escaped form of a code point below 0x80; a blank becomes a reference when
/// protectBlank is set.
void appendAsciiEscaped(std::string& out, std::uint32_t c, bool protectBlank) {
    switch (c) {
    case '"':
        out += "&quot;";
        return;
    case '&':
        out += "&amp;";
        return;
    case '\'':
        out += "&apos;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '\t':
        out += "&#x09;";
        return;
    case '\n':
        out += "&#x0A;";
        return;
    case '\r':
        out += "&#x0D;";
        return;
    case ' ':
        out += protectBlank ? "&#x20;" : " ";
        return;
    default:
        if (c < 0x20)
            cXMLExceptions::throwUnwritableCharacter(c);
        out += static_cast<char>(c);
    }
}

/// Whether the blank at i of a text of n units is changed by condensing.
template <class tUnitAt>
bool blankNeedsReference(unsigned int i, unsigned int n, const tUnitAt& unitAt) {
    return i == 0 || i + 1 == n || unitAt(i - 1) == ' ' || unitAt(i + 1) == ' ';
}

bool isHexDigit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned int hexValue(char c) noexcept {
    if (c <= '9')
        return static_cast<unsigned int>(c - '0');
    return static_cast<unsigned int>((c | 0x20) - 'a' + 10);
}

/// The code point of the numeric reference body (after "&#", before ';'), or 0 when the
/// body is no valid reference.
std::uint32_t numericReference(const char* body, std::size_t n) {
    const bool hex = n != 0 && body[0] == 'x';
    std::size_t i = hex ? 1 : 0;
    if (i == n)
        return 0;
    std::uint32_t value = 0;
    for (; i < n; ++i) {
        const char c = body[i];
        if (hex ? !isHexDigit(c) : !(c >= '0' && c <= '9'))
            return 0;
        value = value * (hex ? 16 : 10) + (hex ? hexValue(c) : static_cast<unsigned int>(c - '0'));
        if (value > 0x10FFFF)
            return 0;
    }
    if (value >= 0xD800 && value <= 0xDFFF)
        return 0;
    return value;
}

} // namespace

bool cXMLText::isElementName(const kstd::cAsciiString& text) {
    const unsigned int n = text.length();
    if (n == 0 || !isNameStart(text[0]))
        return false;
    for (unsigned int i = 1; i < n; ++i)
        if (!isNameChar(text[i]))
            return false;
    return true;
}

bool cXMLText::isValueTypeName(const kstd::cAsciiString& text) {
    static const char* const names[] = {"UInt32", "Int32",       "UInt64",   "Int64",
                                        "Double", "AsciiString", "UCString", "Char",
                                        "UChar",  "Bool",        "Tag"};
    for (const char* name : names)
        if (text == name)
            return true;
    return false;
}

void cXMLText::appendEscaped(std::string& out, const kstd::cAsciiString& text, bool protectBlanks) {
    const unsigned int n = text.length();
    const auto unitAt = [&text](unsigned int i) { return text[i]; };
    for (unsigned int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            appendUtf8(out, c);
            continue;
        }
        appendAsciiEscaped(out, c, c == ' ' && protectBlanks && blankNeedsReference(i, n, unitAt));
    }
}

void cXMLText::appendEscaped(std::string& out, const kucs::cString& text, bool protectBlanks) {
    const unsigned int n = text.length();
    const auto unitAt = [&text](unsigned int i) { return text[i]; };
    for (unsigned int i = 0; i < n; ++i) {
        const std::uint32_t c = text[i];
        if (c < 0x80) {
            appendAsciiEscaped(out, c,
                               c == ' ' && protectBlanks && blankNeedsReference(i, n, unitAt));
            continue;
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF)
            cXMLExceptions::throwUnwritableCharacter(c);
        appendUtf8(out, c);
    }
}

namespace {

/// Decodes the reference that starts with the '&' at p (text ends at end) into out; returns
/// the position after its ';', or null when p starts no reference that decodes.
const char* appendReference(std::string& out, const char* p, const char* end) {
    const char* const body = p + 1;
    const char* semicolon = body;
    const char* const limit = end - body > 12 ? body + 12 : end;
    while (semicolon != limit && *semicolon != ';')
        ++semicolon;
    if (semicolon == limit)
        return nullptr; // no ';' close enough: no reference
    const std::size_t length = static_cast<std::size_t>(semicolon - body);
    const auto is = [body, length](const char* name, std::size_t n) {
        return n == length && std::memcmp(body, name, n) == 0;
    };
    char named = 0;
    if (is("lt", 2))
        named = '<';
    else if (is("gt", 2))
        named = '>';
    else if (is("amp", 3))
        named = '&';
    else if (is("quot", 4))
        named = '"';
    else if (is("apos", 4))
        named = '\'';
    if (named != 0) {
        out += named;
        return semicolon + 1;
    }
    const std::uint32_t codePoint =
        length != 0 && body[0] == '#' ? numericReference(body + 1, length - 1) : 0;
    if (codePoint == 0)
        return nullptr;
    cXMLText::appendUtf8(out, codePoint);
    return semicolon + 1;
}

} // namespace

void cXMLText::appendCondensed(std::string& out, const char* raw, bool& pendingBlank) {
    const char* p = raw;
    const char* const end = raw + std::strlen(raw);
    while (p != end) {
        const char c = *p;
        if (isXmlSpace(c)) {
            pendingBlank = !out.empty();
            ++p;
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        if (c == '&') {
            if (const char* next = appendReference(out, p, end)) {
                p = next;
                continue;
            }
            out += c; // no reference: '&' stays as written
            ++p;
            continue;
        }
        // Copy the run up to the next blank or reference in one go.
        const char* run = p + 1;
        while (run != end && *run != '&' && !isXmlSpace(*run))
            ++run;
        out.append(p, run);
        p = run;
    }
}

void cXMLText::appendVerbatim(std::string& out, const char* text, bool& pendingBlank) {
    if (*text == 0)
        return;
    if (pendingBlank)
        out += ' ';
    pendingBlank = false;
    out += text;
}

std::string cXMLText::decodeEntities(const char* raw) {
    std::string out;
    const char* p = raw;
    const char* const end = raw + std::strlen(raw);
    while (p != end) {
        if (*p == '&') {
            if (const char* next = appendReference(out, p, end)) {
                p = next;
                continue;
            }
        }
        out += *p++;
    }
    return out;
}

void cXMLText::toAsciiInPlace(std::string& text) {
    const std::size_t n = text.size();
    std::size_t to = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < n ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c == 0xC2 || c == 0xC3) && (next & 0xC0) == 0x80) {
            text[to++] = static_cast<char>(((c & 0x1F) << 6) | (next & 0x3F));
            ++i;
            continue;
        }
        text[to++] = static_cast<char>(c);
    }
    text.resize(to);
}

kstd::cAsciiString cXMLText::asciiOf(const std::string& text) {
    kstd::cAsciiString result;
    if (!text.empty())
        result.append(text.data(), static_cast<unsigned int>(text.size()));
    return result;
}

void cXMLText::appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
