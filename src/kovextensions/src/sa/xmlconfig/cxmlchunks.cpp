// cXMLChunks: a scan over the markup of a document that follows the nesting of elements
// as tinyxml2 reads it, to find cuts between the root's children.
#include "kovextensions/src/sa/xmlconfig/cxmlchunks.h"

#include <cstring>
#include <string_view>

namespace {

/// White space as tinyxml2 skips it inside tags.
bool isSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// The position after the first token at or after p, or null.
const char* pastToken(const char* p, const char* end, std::string_view token) {
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    const std::size_t at = rest.find(token);
    return at == std::string_view::npos ? nullptr : p + at + token.size();
}

bool startsWith(const char* p, const char* end, std::string_view token) {
    return static_cast<std::size_t>(end - p) >= token.size() &&
           std::memcmp(p, token.data(), token.size()) == 0;
}

/// What the '<' at a position starts.
enum class eMarkup { Other, StartTag, EndTag };

/// The kind of markup at the '<' at p; for Other, next is the position after it (null
/// when it is not closed).
eMarkup markupAt(const char* p, const char* end, const char*& next) {
    // The same order as tinyxml2 tells nodes apart.
    if (startsWith(p, end, "<?"))
        next = pastToken(p + 2, end, "?>");
    else if (startsWith(p, end, "<!--"))
        next = pastToken(p + 4, end, "-->");
    else if (startsWith(p, end, "<![CDATA["))
        next = pastToken(p + 9, end, "]]>");
    else if (startsWith(p, end, "<!"))
        next = pastToken(p + 2, end, ">");
    else {
        const char* q = p + 1;
        while (q != end && isSpace(*q))
            ++q;
        return q != end && *q == '/' ? eMarkup::EndTag : eMarkup::StartTag;
    }
    return eMarkup::Other;
}

/// The position after the '>' of the start tag at p, quoted values skipped; closed tells
/// whether it ends with "/>". Null when the tag does not end.
const char* pastStartTag(const char* p, const char* end, bool& closed) {
    char last = 0;
    for (++p; p != end; ++p) {
        const char c = *p;
        if (c == '"' || c == '\'') {
            const void* const quote = std::memchr(p + 1, c, static_cast<std::size_t>(end - p - 1));
            if (quote == nullptr)
                return nullptr;
            p = static_cast<const char*>(quote);
        } else if (c == '>') {
            closed = last == '/';
            return p + 1;
        }
        last = c;
    }
    return nullptr;
}

/// The position after the '>' of the end tag at p, or null when there is none or the tag
/// holds more than a name and white space: tinyxml2 reads "</a b='c'/>" as an element.
const char* pastEndTag(const char* p, const char* end) {
    const char* const slash =
        static_cast<const char*>(std::memchr(p, '/', static_cast<std::size_t>(end - p)));
    for (const char* q = slash + 1; q != end; ++q) {
        const char c = *q;
        if (c == '>')
            return q + 1;
        if (c == '/' || c == '"' || c == '\'' || c == '<' || c == '=')
            return nullptr;
    }
    return nullptr;
}

const char* nextOpen(const char* p, const char* end) {
    return static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
}

} // namespace

bool cXMLChunks::scan(const char* text, std::size_t n, std::size_t chunkBytes) {
    mCuts.clear();
    const char* const end = text + n;
    const char* p = text;
    // Before the root: declarations, comments, a DOCTYPE.
    for (;;) {
        p = nextOpen(p, end);
        if (p == nullptr)
            return false;
        const char* next = nullptr;
        const eMarkup markup = markupAt(p, end, next);
        if (markup == eMarkup::EndTag)
            return false;
        if (markup == eMarkup::StartTag) {
            bool closed = false;
            p = pastStartTag(p, end, closed);
            if (p == nullptr || closed)
                return false;
            break;
        }
        if (next == nullptr)
            return false;
        p = next;
    }
    mCuts.push_back(static_cast<std::size_t>(p - text));
    // The root's content, cut after a child once the chunk is big enough.
    unsigned int depth = 0;
    for (;;) {
        p = nextOpen(p, end);
        if (p == nullptr)
            return false;
        const char* next = nullptr;
        const eMarkup markup = markupAt(p, end, next);
        if (markup == eMarkup::EndTag && depth == 0) {
            if (pastEndTag(p, end) == nullptr)
                return false;
            break; // the root's end tag
        }
        if (markup == eMarkup::Other) {
            if (next == nullptr)
                return false;
            p = next;
            continue;
        }
        bool closed = true;
        if (markup == eMarkup::EndTag) {
            p = pastEndTag(p, end);
            if (p == nullptr)
                return false;
            --depth;
        } else {
            p = pastStartTag(p, end, closed);
            if (p == nullptr)
                return false;
            if (!closed)
                ++depth;
        }
        const auto at = static_cast<std::size_t>(p - text);
        if (depth == 0 && closed && at - mCuts.back() >= chunkBytes)
            mCuts.push_back(at);
    }
    const auto contentEnd = static_cast<std::size_t>(p - text);
    if (contentEnd != mCuts.back())
        mCuts.push_back(contentEnd);
    return mCuts.size() > 2;
}
