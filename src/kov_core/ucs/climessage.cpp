// Translatable messages: key handling, placeholder scan, binding, rendering with
// unescaping, and the message record written through the serializer interfaces.
#include "kov_core/ucs/climessage.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"

#include <cstring>

/// One bound value: the placeholder name it was bound to ("%" and the name, without the
/// closing "%"), the value as text and its kind (0 text, 1 integer, 2 floating point; kept
/// and serialized, not used for rendering).
class cLIItem {
public:
    kstd::cAsciiString name;
    kucs::cString value;
    unsigned int kind = 0;
};

namespace kucs {

struct cLIMessage::cData {
    kstd::cAsciiString key;
    /// Position in the key where the search for the next placeholder resumes.
    unsigned int cursor = 0;
    bool translatable = true;
    kstd::tList<cLIItem> arguments;
    /// Null until a format was streamed in.
    std::unique_ptr<kstd::cNumberConversionFormat> numberFormat;

    cData() = default;
    cData(const cData& other)
        : key(other.key), cursor(other.cursor), translatable(other.translatable),
          arguments(other.arguments),
          numberFormat(other.numberFormat
                           ? std::make_unique<kstd::cNumberConversionFormat>(*other.numberFormat)
                           : nullptr) {}
    cData& operator=(const cData&) = delete;
};

namespace {

constexpr unsigned int cBlank = 0x20;
constexpr unsigned int cPercent = '%';
constexpr unsigned int cBackslash = '\\';
constexpr char cTranslateMarker[] = "$KTR$";
constexpr char cNoTranslateMarker[] = "$KNTR$";

/// Result of one placeholder scan.
struct cPlaceholder {
    bool found = false;
    /// Position of the opening "%".
    unsigned int start = 0;
    /// "%" and the characters after it, without the closing "%"; "?" for code points
    /// above 127.
    kstd::cAsciiString name;
};

/// Whether c may stand in a placeholder's name.
bool isNameCharacter(unsigned int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// Looks for the next placeholder in text from cursor on and advances cursor behind it (a
/// closing "%" is consumed, any other character that ends the name is not). At the end of the text cursor is the
/// text's length and an open placeholder counts as found.
cPlaceholder scanPlaceholder(const cString& text, unsigned int& cursor) {
    cPlaceholder result;
    bool escaped = false;
    bool inside = false;
    const unsigned int n = text.length();
    for (unsigned int i = cursor; i < n; ++i) {
        const unsigned int c = text[i];
        if (escaped) {
            escaped = false;
            continue;
        }
        if (inside) {
            // A name is letters, digits and "_": anything else (a blank, or the "!" of
            // "at %d!") ends it unconsumed, so that no character of the text is lost.
            if (!isNameCharacter(c) && c != cPercent) {
                cursor = i;
                result.found = true;
                return result;
            }
            if (c == cPercent) {
                cursor = i + 1;
                result.found = true;
                return result;
            }
            result.name += c < 0x80 ? static_cast<char>(c) : '?';
        }
        if (c == cBackslash) {
            // Inside a placeholder the backslash is already part of the name.
            escaped = true;
        } else if (c == cPercent) {
            result.name += '%';
            result.start = i;
            inside = true;
        }
    }
    cursor = n;
    result.found = inside;
    return result;
}

/// Copies text[from, to) to the end of out.
void appendRange(cString& out, const cString& text, unsigned int from, unsigned int to) {
    if (to > from)
        out.append(text.data(false) + from, to - from);
}

/// Removes every backslash; the character after one is kept without being examined.
void unescape(cString& text) {
    cString result;
    const unsigned int n = text.length();
    for (unsigned int i = 0; i < n; ++i) {
        if (text[i] == cBackslash) {
            if (++i == n)
                break;
        }
        result.append(text[i]);
    }
    text.swap(result);
}

bool beginsWith(const kstd::cAsciiString& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.length() >= n && std::memcmp(text.c_str(), prefix, n) == 0;
}

} // namespace

cLIMessage::cLIMessage() : mpData(std::make_unique<cData>()) {}

cLIMessage::cLIMessage(const kstd::cAsciiString& key) : cLIMessage() { mpData->key = key; }

cLIMessage::cLIMessage(const cLIMessage& other) : mpData(std::make_unique<cData>(*other.mpData)) {}

cLIMessage& cLIMessage::operator=(const cLIMessage& other) {
    cLIMessage copy(other);
    swap(copy);
    return *this;
}

cLIMessage::~cLIMessage() = default;

void cLIMessage::swap(cLIMessage& other) noexcept { mpData.swap(other.mpData); }

cLIMessage& cLIMessage::operator<<(const char* text) { return *this << kstd::cAsciiString(text); }

cLIMessage& cLIMessage::operator<<(const kstd::cAsciiString& text) {
    if (mpData->key.empty())
        setKey(text);
    else
        bind(cString(text, '?'), 0);
    return *this;
}

cLIMessage& cLIMessage::operator<<(const cString& text) {
    bind(text, 0);
    return *this;
}

cLIMessage& cLIMessage::operator<<(int value) { return *this << static_cast<std::int64_t>(value); }

cLIMessage& cLIMessage::operator<<(unsigned int value) {
    return *this << static_cast<std::uint64_t>(value);
}

cLIMessage& cLIMessage::operator<<(std::int64_t value) {
    kstd::cAsciiString text;
    text.addNum(value, numberConversionFormat());
    bind(cString(text, '?'), 1);
    return *this;
}

cLIMessage& cLIMessage::operator<<(std::uint64_t value) {
    kstd::cAsciiString text;
    text.addUNum(value, numberConversionFormat());
    bind(cString(text, '?'), 1);
    return *this;
}

cLIMessage& cLIMessage::operator<<(double value) {
    kstd::cAsciiString text;
    text.addDouble(value, numberConversionFormat());
    bind(cString(text, '?'), 2);
    return *this;
}

cLIMessage& cLIMessage::operator<<(const kstd::cNumberConversionFormat& format) {
    if (mpData->numberFormat)
        *mpData->numberFormat = format;
    else
        mpData->numberFormat = std::make_unique<kstd::cNumberConversionFormat>(format);
    return *this;
}

const kstd::cNumberConversionFormat& cLIMessage::numberConversionFormat() const {
    if (mpData->numberFormat)
        return *mpData->numberFormat;
    return kstd::cNumberConversionFormat::getGlobalDefaultNumberConversionFormat();
}

const kstd::cAsciiString& cLIMessage::key() const noexcept { return mpData->key; }

void cLIMessage::translate(const cString& text, cString& out) const {
    if (mpData->translatable)
        render(text, out);
    else
        untranslated(out);
}

void cLIMessage::untranslated(cString& out) const { render(cString(mpData->key, '?'), out); }

void cLIMessage::untranslated(kstd::cAsciiString& out) const {
    cString text;
    untranslated(text);
    kstd::cAsciiString result;
    text.toAscii(result, '?');
    out = result;
}

std::uint64_t cLIMessage::untranslatedLength() const {
    // What render() makes of the key: the text between placeholders unescaped, a value
    // for each placeholder (escaped, then unescaped: as it is), "???" for one without.
    const cString text(mpData->key, '?');
    const unsigned int n = text.length();
    std::uint64_t length = 0;
    const auto countRange = [&](unsigned int from, unsigned int to) {
        for (unsigned int i = from; i < to; ++i) {
            if (text[i] == cBackslash && ++i == to)
                break;
            ++length;
        }
    };
    unsigned int copied = 0;
    unsigned int cursor = 0;
    for (;;) {
        const cPlaceholder placeholder = scanPlaceholder(text, cursor);
        if (!placeholder.found)
            break;
        countRange(copied, placeholder.start);
        const cLIItem* match = nullptr;
        for (const cLIItem& item : mpData->arguments) {
            if (item.name == placeholder.name) {
                match = &item;
                break;
            }
        }
        length += match ? match->value.length() : 3;
        copied = cursor;
    }
    countRange(copied, n);
    return length;
}

std::uint64_t cLIMessage::heldLength() const noexcept {
    std::uint64_t length = mpData->key.length();
    for (const cLIItem& item : mpData->arguments)
        length += item.name.length() + item.value.length();
    return length;
}

void cLIMessage::setKey(const kstd::cAsciiString& text) {
    if (beginsWith(text, cTranslateMarker)) {
        mpData->key = kstd::cAsciiString(text, sizeof cTranslateMarker - 1);
    } else if (beginsWith(text, cNoTranslateMarker)) {
        mpData->key = kstd::cAsciiString(text, sizeof cNoTranslateMarker - 1);
        mpData->translatable = false;
    } else {
        mpData->key = text;
    }
    mpData->cursor = 0;
}

void cLIMessage::bind(const cString& value, unsigned int kind) {
    const cString key(mpData->key, '?');
    cPlaceholder placeholder = scanPlaceholder(key, mpData->cursor);
    if (!placeholder.found)
        return;
    cLIItem item;
    item.name.swap(placeholder.name);
    item.value = value;
    item.kind = kind;
    mpData->arguments.insert(mpData->arguments.end(), item);
}

void cLIMessage::render(const cString& text, cString& out) const {
    cString result;
    unsigned int copied = 0;
    unsigned int cursor = 0;
    for (;;) {
        const cPlaceholder placeholder = scanPlaceholder(text, cursor);
        if (!placeholder.found)
            break;
        appendRange(result, text, copied, placeholder.start);
        const cLIItem* match = nullptr;
        for (const cLIItem& item : mpData->arguments) {
            if (item.name == placeholder.name) {
                match = &item;
                break;
            }
        }
        if (match) {
            // Doubled so that unescaping gives the value back unchanged.
            for (unsigned int i = 0; i < match->value.length(); ++i) {
                const unsigned int c = match->value[i];
                if (c == cBackslash)
                    result.append(c);
                result.append(c);
            }
        } else {
            result.appendC("???");
        }
        // Inserted values are never scanned again: the scan resumes in the text.
        copied = cursor;
    }
    appendRange(result, text, copied, text.length());
    unescape(result);
    out.swap(result);
}

ksa::cAbstractSerializer& cLIMessage::operator>>(ksa::cAbstractSerializer& s) const {
    ksa::cContext message(s.newContext(nullptr));
    ksa::cContext data(s.newContext(nullptr));
    s.store(mpData->key);
    s.store(mpData->cursor);
    s.store(mpData->translatable);
    ksa::cContext arguments(s.newContext(nullptr));
    for (const cLIItem& item : mpData->arguments) {
        s.store(item.name);
        s.store(item.value);
        s.store(item.kind);
    }
    arguments.release();
    data.release();
    message.release();
    return s;
}

ksa::cAbstractDeserializer& cLIMessage::operator<<(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString key;
    unsigned int cursor = 0;
    bool translatable = true;
    kstd::tList<cLIItem> arguments;

    ksa::cContext message(d.getContext(nullptr));
    ksa::cContext data(d.getContext(nullptr));
    d.load(key);
    d.load(cursor);
    d.load(translatable);
    ksa::cContext argumentContext(d.getContext(nullptr));
    while (!d.eoc()) {
        cLIItem item;
        d.load(item.name);
        d.load(item.value);
        d.load(item.kind);
        arguments.insert(arguments.end(), item);
    }
    argumentContext.release();
    data.release();
    message.release();

    mpData->key.swap(key);
    mpData->cursor = cursor;
    mpData->translatable = translatable;
    mpData->arguments.swap(arguments);
    return d;
}

} // namespace kucs
