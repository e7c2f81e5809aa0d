// The attribute count per element: one pass over the document text before it is parsed.
#include "kovextensions/src/sa/xmlconfig/cxmlattributelimit.h"

#include "kovextensions/src/sa/xmlconfig/cxmlexceptions.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

/// The offset behind the first end after from, or the text's size when there is none.
std::size_t behind(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t at = text.find(end, from);
    return at == std::string_view::npos ? text.size() : at + end.size();
}

bool isNameEnd(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

} // namespace

void cXMLAttributeLimit::check(const char* text, std::size_t n, const kucs::cString& file) {
    const std::string_view doc(text, n);
    std::size_t i = doc.find('<');
    while (i < n) {
        const std::string_view rest = doc.substr(i);
        if (rest.starts_with("<!--")) {
            i = behind(doc, i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = behind(doc, i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = behind(doc, i + 2, "?>");
        } else if (rest.starts_with("<!") || rest.starts_with("</")) {
            i = behind(doc, i + 2, ">");
        } else {
            // A start tag: every "=" outside quotes begins one attribute's value.
            const std::size_t start = i;
            unsigned int attributes = 0;
            char quote = 0;
            for (++i; i < n; ++i) {
                const char c = doc[i];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > cMaxAttributes) {
                        std::size_t nameEnd = start + 1;
                        while (nameEnd < n && !isNameEnd(doc[nameEnd]))
                            ++nameEnd;
                        const std::string name(doc.substr(start + 1, nameEnd - start - 1));
                        const auto row = static_cast<unsigned int>(
                            1 +
                            std::count(doc.begin(), doc.begin() + static_cast<long>(start), '\n'));
                        cXMLExceptions::throwTooManyAttributes(name.c_str(), cMaxAttributes, file,
                                                               row);
                    }
                } else if (c == '>') {
                    ++i;
                    break;
                }
            }
        }
        i = doc.find('<', i);
    }
}
