// cXMLText: the character level of XML-Config documents: element names, escaping of value
// texts on writing, and condensing and entity decoding of texts on reading.
#pragma once

#include <cstdint>
#include <string>

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cString;
}

/// Static helpers shared by the XML writer and reader. Texts are built in std::string
/// scratch buffers; 8-bit strings map their bytes from 0x80 on to the code points of the
/// same value, so they come back as the same single bytes.
class cXMLText {
public:
    /// Element name of a label that is no element name; the label is in its Label attribute.
    static constexpr const char* labelElement = "Labelled";
    /// Attribute that carries such a label.
    static constexpr const char* labelAttribute = "Label";

    /// Whether text is a name the writer may use for an element: an ASCII letter or '_',
    /// then letters, digits, '_', '-' and '.'.
    [[nodiscard]] static bool isElementName(const kstd::cAsciiString& text);
    /// Whether the reader takes an element of that name without a Type attribute for a value
    /// or a tag: such a name cannot name an unlabelled context.
    [[nodiscard]] static bool isValueTypeName(const kstd::cAsciiString& text);

    /// Appends the bytes escaped: '"', '&', '\'', '<', '>' as named entities, TAB, LF and CR
    /// as "&#x09;", "&#x0A;", "&#x0D;", bytes from 0x80 on as the UTF-8 of that code point.
    /// With protectBlanks every blank that condensing would change (leading, trailing, next
    /// to another blank) is written "&#x20;". Other control characters throw
    /// cXMLExceptions::throwUnwritableCharacter; out is then left partly written.
    static void appendEscaped(std::string& out, const kstd::cAsciiString& text, bool protectBlanks);
    /// The same for code points; those above 0x7F are written in UTF-8. Code points that are
    /// no XML characters (surrogates, 0xFFFE, 0xFFFF, above 0x10FFFF) throw as above.
    static void appendEscaped(std::string& out, const kucs::cString& text, bool protectBlanks);

    /// Appends the raw text of one text node condensed and decoded: each run of blanks,
    /// TABs, LFs and CRs becomes one blank, none at the start of out nor at the end of the
    /// value; the five named entities and numeric character references (decimal "&#n;",
    /// hexadecimal "&#xh;") become their characters (UTF-8), after condensing, so references
    /// to blanks and line feeds survive; anything else after '&' stays as written, so do
    /// references to 0, to surrogates and above 0x10FFFF. pendingBlank carries a run of
    /// white space from one node to the next: the caller starts with false, and a blank
    /// still pending after the last node is dropped. One pass over raw.
    static void appendCondensed(std::string& out, const char* raw, bool& pendingBlank);
    /// Appends a CDATA section as it is; a pending blank is written before it unless the
    /// section is empty.
    static void appendVerbatim(std::string& out, const char* text, bool& pendingBlank);
    /// The raw attribute value with its references decoded as appendCondensed does; white
    /// space stays.
    [[nodiscard]] static std::string decodeEntities(const char* raw);
    /// Turns the UTF-8 bytes of text into the bytes of an 8-bit string, in place: each
    /// two-byte form of a code point from 0x80 to 0xFF becomes that single byte, every other
    /// byte is kept.
    static void toAsciiInPlace(std::string& text);
    /// The 8-bit string of the bytes of text (no conversion).
    [[nodiscard]] static kstd::cAsciiString asciiOf(const std::string& text);
    /// Appends the UTF-8 form of codePoint (at most 0x10FFFF).
    static void appendUtf8(std::string& out, std::uint32_t codePoint);
};
