// Translatable messages: key handling, placeholder scan, binding, rendering with
// unescaping, and the message record written through the serializer interfaces.
#include "kov_core/ucs/climessage.h"

#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/cstring.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// One bound value: the placeholder name it was bound to ("%" and the name, without the
/// closing "%"), the value as text and its kind (0 text, 1 integer, 2 floating point, 3 an
/// operating-system error code, 4 the key of a bound message, 5 its translation; kept and
/// serialized; an error code renders as the system's text, a message's key or translation
/// with the values bound after it).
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
    std::vector<cLIItem> arguments;
    /// The characters of the key and of the bound names and values.
    std::uint64_t held = 0;
    /// Null until a format was streamed in.
    std::unique_ptr<kstd::cNumberConversionFormat> numberFormat;

    cData() = default;
    cData(const cData& other)
        : key(other.key), cursor(other.cursor), translatable(other.translatable),
          arguments(other.arguments), held(other.held),
          numberFormat(other.numberFormat
                           ? std::make_unique<kstd::cNumberConversionFormat>(*other.numberFormat)
                           : nullptr) {}
    cData& operator=(const cData&) = delete;
};

namespace {

constexpr unsigned int cPercent = '%';
constexpr unsigned int cBackslash = '\\';
constexpr char cTranslateMarker[] = "$KTR$";
constexpr char cNoTranslateMarker[] = "$KNTR$";
constexpr unsigned int cOSErrorKind = 3;
constexpr unsigned int cMessageKind = 4;
constexpr unsigned int cTranslatedMessageKind = 5;
/// Beyond this many bound values a render finds them through a table.
constexpr std::size_t cLinearItems = 8;

/// Result of one placeholder scan.
struct cPlaceholder {
    bool found = false;
    /// Position of the opening "%".
    unsigned int start = 0;
    /// End of the name (the closing "%" or the character that ended it).
    unsigned int end = 0;
};

/// Whether c may stand in a placeholder's name.
bool isNameCharacter(unsigned int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The characters of an 8-bit text as code points ("?" above 127) or of a text.
unsigned int charAt(const char* text, unsigned int i) {
    const auto c = static_cast<unsigned char>(text[i]);
    return c < 0x80 ? c : '?';
}
unsigned int charAt(const unsigned int* text, unsigned int i) { return text[i]; }

/// Looks for the next placeholder in text[0, n) from cursor on and advances cursor behind
/// it (a closing "%" is consumed, any other character that ends the name is not). At the
/// end of the text cursor is n and an open placeholder counts as found.
template <class C> cPlaceholder scanPlaceholder(const C* text, unsigned int n, unsigned int& cursor) {
    cPlaceholder result;
    bool escaped = false;
    bool inside = false;
    for (unsigned int i = cursor; i < n; ++i) {
        const unsigned int c = charAt(text, i);
        if (escaped) {
            escaped = false;
            continue;
        }
        if (inside) {
            // A name is letters, digits and "_": anything else (a blank, or the "!" of
            // "at %d!") ends it unconsumed, so that no character of the text is lost.
            if (c == cPercent) {
                cursor = i + 1;
                result.end = i;
                result.found = true;
                return result;
            }
            if (!isNameCharacter(c)) {
                cursor = i;
                result.end = i;
                result.found = true;
                return result;
            }
            continue;
        }
        if (c == cBackslash) {
            escaped = true;
        } else if (c == cPercent) {
            result.start = i;
            inside = true;
        }
    }
    cursor = n;
    result.end = n;
    result.found = inside;
    return result;
}

/// Whether text[start, end) is the name.
template <class C>
bool sameName(const C* text, const cPlaceholder& placeholder, const kstd::cAsciiString& name) {
    const unsigned int n = placeholder.end - placeholder.start;
    if (name.length() != n)
        return false;
    const char* const other = name.c_str();
    for (unsigned int i = 0; i < n; ++i)
        if (charAt(text, placeholder.start + i) != static_cast<unsigned char>(other[i]))
            return false;
    return true;
}

/// Finds the first value bound to a placeholder's name: linearly among a few values, else
/// through a table made once per render.
class cItemFinder {
public:
    explicit cItemFinder(const std::vector<cLIItem>& items) : mItems(items) {
        if (items.size() <= cLinearItems)
            return;
        mTable.reserve(items.size());
        for (const cLIItem& item : items)
            mTable.emplace(std::string_view(item.name.c_str(), item.name.length()), &item);
    }

    template <class C> const cLIItem* find(const C* text, const cPlaceholder& placeholder) {
        if (mTable.empty()) {
            for (const cLIItem& item : mItems)
                if (sameName(text, placeholder, item.name))
                    return &item;
            return nullptr;
        }
        // Names are ASCII: a text's code points are narrowed only when all are below 128.
        mName.clear();
        for (unsigned int i = placeholder.start; i < placeholder.end; ++i) {
            const unsigned int c = charAt(text, i);
            if (c >= 0x80)
                return nullptr;
            mName += static_cast<char>(c);
        }
        const auto found = mTable.find(std::string_view(mName));
        return found == mTable.end() ? nullptr : found->second;
    }

private:
    const std::vector<cLIItem>& mItems;
    /// First value of each name (emplace keeps the first).
    std::unordered_map<std::string_view, const cLIItem*> mTable;
    std::string mName;
};

/// Appends text[from, to) unescaped to out: every backslash goes, the character after one
/// is kept without being examined.
template <class C>
void appendUnescaped(cString& out, const C* text, unsigned int from, unsigned int to) {
    unsigned int run = from;
    for (unsigned int i = from; i < to; ++i) {
        if (charAt(text, i) != cBackslash)
            continue;
        for (unsigned int k = run; k < i; ++k)
            out.append(charAt(text, k));
        ++i; // the escaped character is kept as it is
        run = i;
    }
    for (unsigned int k = run; k < to; ++k)
        out.append(charAt(text, k));
}

/// The length appendUnescaped gives.
template <class C> std::uint64_t unescapedLength(const C* text, unsigned int from, unsigned int to) {
    std::uint64_t length = 0;
    for (unsigned int i = from; i < to; ++i) {
        if (charAt(text, i) == cBackslash && ++i == to)
            break;
        ++length;
    }
    return length;
}

/// The code an error-code value holds; false for a value that is no decimal code (from a
/// record read from elsewhere).
bool osErrorCode(const cLIItem& item, int& code) {
    const unsigned int n = item.value.length();
    const unsigned int* digits = item.value.data(false);
    const unsigned int first = n > 0 && digits[0] == '-' ? 1 : 0;
    if (n == first || n - first > 9)
        return false;
    code = 0;
    for (unsigned int i = first; i < n; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        code = code * 10 + static_cast<int>(digits[i] - '0');
    }
    code = first == 1 ? -code : code;
    return true;
}

/// Appends what a bound value shows: its value, for an error code the system's text.
void appendValue(cString& out, const cLIItem& item) {
    int code = 0;
    if (item.kind == cOSErrorKind && osErrorCode(item, code))
        out.append(cString(kpi::cPlatform::osFileIOErrorString(code), '?'));
    else
        out.append(item.value);
}

std::uint64_t valueLength(const cLIItem& item) {
    int code = 0;
    if (item.kind == cOSErrorKind && osErrorCode(item, code))
        return kpi::cPlatform::osFileIOErrorString(code).length();
    return item.value.length();
}

/// Appends text[0, n) with the bound values filled in to out: the text between
/// placeholders unescaped, each value as it is, "???" for a placeholder without value.
/// Inserted values are never scanned again: the scan resumes in the text.
/// Whether item holds a bound message (its key or translation).
bool isMessage(const cLIItem& item) {
    return item.kind == cMessageKind || item.kind == cTranslatedMessageKind;
}

/// The values a bound message's text is filled from: those bound after it (its own first).
std::vector<cLIItem> valuesAfter(const std::vector<cLIItem>& items, const cLIItem& message) {
    return {items.begin() + (&message - items.data()) + 1, items.end()};
}

/// Appends text[0, n) with the bound values filled in to out: the text between
/// placeholders unescaped, each value as it is, "???" for a placeholder without value; a bound
/// message (outside a bound message's own text) rendered with the values after it.
/// Inserted values are never scanned again: the scan resumes in the text.
template <class C>
void renderInto(const C* text, unsigned int n, const std::vector<cLIItem>& items, cString& out,
                bool nested = false) {
    cItemFinder finder(items);
    unsigned int copied = 0;
    unsigned int cursor = 0;
    for (;;) {
        const cPlaceholder placeholder = scanPlaceholder(text, n, cursor);
        if (!placeholder.found)
            break;
        appendUnescaped(out, text, copied, placeholder.start);
        if (const cLIItem* match = finder.find(text, placeholder); match && !nested && isMessage(*match))
            renderInto(match->value.data(false), match->value.length(), valuesAfter(items, *match),
                       out, true);
        else if (match)
            appendValue(out, *match);
        else
            out.appendC("???");
        copied = cursor;
    }
    appendUnescaped(out, text, copied, n);
}

template <class C>
std::uint64_t renderedLength(const C* text, unsigned int n, const std::vector<cLIItem>& items,
                             bool nested = false) {
    cItemFinder finder(items);
    std::uint64_t length = 0;
    unsigned int copied = 0;
    unsigned int cursor = 0;
    for (;;) {
        const cPlaceholder placeholder = scanPlaceholder(text, n, cursor);
        if (!placeholder.found)
            break;
        length += unescapedLength(text, copied, placeholder.start);
        const cLIItem* match = finder.find(text, placeholder);
        if (match && !nested && isMessage(*match))
            length += renderedLength(match->value.data(false), match->value.length(),
                                     valuesAfter(items, *match), true);
        else
            length += match ? valueLength(*match) : 3;
        copied = cursor;
    }
    return length + unescapedLength(text, copied, n);
}

bool beginsWith(const kstd::cAsciiString& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.length() >= n && std::memcmp(text.c_str(), prefix, n) == 0;
}

} // namespace

cLIMessage::cLIMessage() : mpData(std::make_unique<cData>()) {}

cLIMessage::cLIMessage(const kstd::cAsciiString& key) : cLIMessage() {
    mpData->key = key;
    mpData->held = key.length();
}

cLIMessage::cLIMessage(const cLIMessage& other) : mpData(std::make_unique<cData>(*other.mpData)) {}

cLIMessage& cLIMessage::operator=(const cLIMessage& other) {
    cLIMessage copy(other);
    swap(copy);
    return *this;
}

cLIMessage::~cLIMessage() = default;

void cLIMessage::swap(cLIMessage& other) noexcept { mpData.swap(other.mpData); }

void cLIMessage::clear() noexcept {
    cData& data = *mpData;
    if (!data.key.empty())
        data.key = kstd::cAsciiString();
    data.cursor = 0;
    data.translatable = true;
    data.arguments.clear();
    data.held = 0;
    data.numberFormat.reset();
}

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
    if (cLIItem* item = nextItem(1)) {
        kstd::cAsciiString text;
        text.addNum(value, numberConversionFormat());
        setValue(*item, text);
    }
    return *this;
}

cLIMessage& cLIMessage::operator<<(std::uint64_t value) {
    if (cLIItem* item = nextItem(1)) {
        kstd::cAsciiString text;
        text.addUNum(value, numberConversionFormat());
        setValue(*item, text);
    }
    return *this;
}

cLIMessage& cLIMessage::operator<<(double value) {
    if (cLIItem* item = nextItem(2)) {
        kstd::cAsciiString text;
        text.addDouble(value, numberConversionFormat());
        setValue(*item, text);
    }
    return *this;
}

cLIMessage& cLIMessage::operator<<(const cOSErrorCode& error) {
    if (cLIItem* item = nextItem(cOSErrorKind)) {
        kstd::cAsciiString text;
        text.addNum32(error.code);
        setValue(*item, text);
    }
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

bool cLIMessage::holdsOSErrorCodes() const noexcept {
    for (const cLIItem& item : mpData->arguments)
        if (item.kind == cOSErrorKind)
            return true;
    return false;
}

void cLIMessage::resolveOSErrorCodes(const std::function<cString(int)>& text) {
    for (cLIItem& item : mpData->arguments) {
        int code = 0;
        if (item.kind != cOSErrorKind || !osErrorCode(item, code))
            continue;
        mpData->held -= item.value.length();
        item.value = text(code);
        item.kind = 0;
        mpData->held += item.value.length();
    }
}

bool cLIMessage::holdsMessages() const noexcept {
    for (const cLIItem& item : mpData->arguments)
        if (item.kind == cMessageKind)
            return true;
    return false;
}

void cLIMessage::resolveMessages(const std::function<const cString*(const kstd::cAsciiString&)>& text) {
    for (cLIItem& item : mpData->arguments) {
        if (item.kind != cMessageKind)
            continue;
        kstd::cAsciiString key;
        item.value.toAscii(key, '?');
        if (const cString* const translation = text(key)) {
            mpData->held -= item.value.length();
            item.value = *translation;
            mpData->held += item.value.length();
        }
        item.kind = cTranslatedMessageKind;
    }
}

cLIMessage& cLIMessage::bindMessage(const cLIMessage& inner) {
    const cData& own = *inner.mpData;
    if (!own.translatable) {
        cString text;
        inner.untranslated(text);
        bind(text, 0);
        return *this;
    }
    cLIItem* const item = nextItem(cMessageKind);
    if (item == nullptr)
        return *this;
    setValue(*item, own.key);
    for (const cLIItem& value : own.arguments) {
        cLIItem copy = value;
        // One level: a message inner holds goes in as its text.
        if (isMessage(value)) {
            copy.value = cString();
            renderInto(value.value.data(false), value.value.length(),
                       valuesAfter(own.arguments, value), copy.value, true);
            copy.kind = 0;
        }
        mpData->held += copy.name.length() + copy.value.length();
        mpData->arguments.push_back(std::move(copy));
    }
    return *this;
}

void cLIMessage::translate(const cString& text, cString& out) const {
    if (!mpData->translatable) {
        untranslated(out);
        return;
    }
    cString result;
    renderInto(text.data(false), text.length(), mpData->arguments, result);
    out.swap(result);
}

void cLIMessage::untranslated(cString& out) const {
    cString result;
    appendUntranslated(result);
    out.swap(result);
}

void cLIMessage::appendUntranslated(cString& out) const {
    const kstd::cAsciiString& key = mpData->key;
    renderInto(key.c_str(), key.length(), mpData->arguments, out);
}

void cLIMessage::untranslated(kstd::cAsciiString& out) const {
    cString text;
    untranslated(text);
    kstd::cAsciiString result;
    text.toAscii(result, '?');
    out = result;
}

std::uint64_t cLIMessage::untranslatedLength() const {
    const kstd::cAsciiString& key = mpData->key;
    return renderedLength(key.c_str(), key.length(), mpData->arguments);
}

std::uint64_t cLIMessage::heldLength() const noexcept { return mpData->held; }

void cLIMessage::setKey(const kstd::cAsciiString& text) {
    cData& data = *mpData;
    data.held -= data.key.length();
    if (beginsWith(text, cTranslateMarker)) {
        data.key = kstd::cAsciiString(text, sizeof cTranslateMarker - 1);
    } else if (beginsWith(text, cNoTranslateMarker)) {
        data.key = kstd::cAsciiString(text, sizeof cNoTranslateMarker - 1);
        data.translatable = false;
    } else {
        data.key = text;
    }
    data.held += data.key.length();
    data.cursor = 0;
}

cLIItem* cLIMessage::nextItem(unsigned int kind) {
    cData& data = *mpData;
    const cPlaceholder placeholder =
        scanPlaceholder(data.key.c_str(), data.key.length(), data.cursor);
    if (!placeholder.found)
        return nullptr;
    cLIItem& item = data.arguments.emplace_back();
    item.name.append(data.key.c_str() + placeholder.start, placeholder.end - placeholder.start);
    item.kind = kind;
    data.held += item.name.length();
    return &item;
}

void cLIMessage::setValue(cLIItem& item, const kstd::cAsciiString& text) {
    item.value.fromAscii(text, '?');
    mpData->held += item.value.length();
}

void cLIMessage::bind(const cString& value, unsigned int kind) {
    if (cLIItem* item = nextItem(kind)) {
        item->value = value;
        mpData->held += value.length();
    }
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
    std::vector<cLIItem> arguments;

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
        arguments.push_back(std::move(item));
    }
    argumentContext.release();
    data.release();
    message.release();

    mpData->key.swap(key);
    mpData->cursor = cursor;
    mpData->translatable = translatable;
    mpData->arguments.swap(arguments);
    std::uint64_t held = mpData->key.length();
    for (const cLIItem& item : mpData->arguments)
        held += item.name.length() + item.value.length();
    mpData->held = held;
    return d;
}

} // namespace kucs
