// cXMLAttributeLimit: the count of attributes per element, checked before the parser sees the
// document (whose check for repeated attributes costs the square of their number).
#pragma once

#include <cstddef>

namespace kucs {
class cString;
}

/// The XML-Config format uses a handful of attributes per element; a document with an
/// element of far more is refused before it is parsed.
class cXMLAttributeLimit {
public:
    /// Most attributes one element may carry.
    static constexpr unsigned int cMaxAttributes = 64;

    /// Checks every start tag of the n bytes at text: one with more than cMaxAttributes
    /// attributes throws cXMLExceptions::throwTooManyAttributes (its name and row; file
    /// names the document, empty for bytes). Comments, CDATA sections, processing
    /// instructions, declarations and quoted values are skipped; the text is not checked
    /// otherwise (the parser does that). Cost: one pass over the text.
    static void check(const char* text, std::size_t n, const kucs::cString& file);
};
