// 8-bit string: construction, appending with alias safety, layout, ASCII case, numbers
// and serialization.
#include "kov_core/std/casciistring.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/arraychecks.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"

#include <cstring>
#include <string>

namespace kstd {

namespace {
constexpr char blank = ' ';

const cNumberConversionFormat& defaultFormat() {
    return cNumberConversionFormat::getGlobalDefaultNumberConversionFormat();
}
} // namespace

cAsciiString::cAsciiString() = default;

cAsciiString::cAsciiString(const char* p) {
    if (p != nullptr)
        append(p, static_cast<unsigned int>(std::strlen(p)));
}

cAsciiString::cAsciiString(const cAsciiString& other) = default;

cAsciiString::cAsciiString(const cAsciiString& s, unsigned int pos) {
    checkPosition(s.length(), pos, "tArray", "cAsciiString");
    if (pos < s.length())
        append(s.data(false) + pos, s.length() - pos);
}

cAsciiString::cAsciiString(const tConstArrayRef<char, tArrayByteLevelTraits<char>>& view) {
    const unsigned int n = view.length();
    if (n != 0) {
        appendElements(n);
        view.proxyCopyPartTo(data(false), 0, n);
    }
}

cAsciiString::~cAsciiString() = default;

cAsciiString& cAsciiString::operator=(const cAsciiString& other) {
    tBase::operator=(other);
    return *this;
}

cAsciiString& cAsciiString::operator=(const tBase& other) {
    if (&other != this) {
        clear();
        if (!other.empty())
            append(other.data(false), other.length());
    }
    return *this;
}

cAsciiString& cAsciiString::operator=(const char* p) {
    const unsigned int n = static_cast<unsigned int>(std::strlen(p));
    if (pointsIntoPool(p)) {
        // clear() gives up the pool that p points into: keep the text first.
        const std::string text(p, n);
        clear();
        append(text.data(), n);
    } else {
        clear();
        append(p, n);
    }
    return *this;
}

bool cAsciiString::pointsIntoPool(const char* p) const noexcept {
    const char* pool = data(true);
    return pool != nullptr && p >= pool && p <= pool + length();
}

cAsciiString& cAsciiString::operator+=(const char* p) {
    append(p, static_cast<unsigned int>(std::strlen(p)));
    return *this;
}

cAsciiString& cAsciiString::operator+=(const cAsciiString& other) { return addString(other); }

cAsciiString& cAsciiString::operator+=(char c) {
    append(c);
    return *this;
}

cAsciiString& cAsciiString::addString(const cAsciiString& other) {
    append(other.c_str(), other.length());
    return *this;
}

cAsciiString cAsciiString::operator+(const cAsciiString& other) const {
    cAsciiString result(*this);
    result += other;
    return result;
}

bool cAsciiString::operator==(const char* p) const {
    if (p == nullptr)
        return false;
    const std::size_t n = std::strlen(p);
    return n == length() && std::memcmp(c_str(), p, n) == 0;
}

cAsciiString& cAsciiString::leftAdjust(unsigned int n, char fill) {
    if (length() < n)
        appendElements(n - length(), fill);
    return *this;
}

cAsciiString& cAsciiString::rightAdjust(unsigned int n, char fill) {
    if (length() < n) {
        const unsigned int missing = n - length();
        proxyInsertDefaultObjects(0, missing);
        tBase::fill(0, fill, missing);
    }
    return *this;
}

cAsciiString& cAsciiString::adjust(unsigned int n, char fill) {
    if (length() < n) {
        const unsigned int missing = n - length();
        const unsigned int front = missing / 2;
        if (front != 0) {
            proxyInsertDefaultObjects(0, front);
            tBase::fill(0, fill, front);
        }
        appendElements(missing - front, fill);
    }
    return *this;
}

cAsciiString& cAsciiString::setFixedLength(unsigned int n, const cAsciiString& suffix, char fill) {
    const unsigned int width = n > suffix.length() ? n : suffix.length();
    if (length() > width) {
        // Here suffix is shorter than this string, so it cannot be this string.
        truncate(width - suffix.length());
        append(suffix.c_str(), suffix.length());
    } else if (length() < width) {
        leftAdjust(width, fill);
    }
    return *this;
}

cAsciiString& cAsciiString::ltrim() {
    unsigned int n = 0;
    const char* p = c_str();
    while (n < length() && p[n] == blank)
        ++n;
    if (n != 0)
        erase(0, n);
    return *this;
}

cAsciiString& cAsciiString::rtrim() {
    unsigned int n = length();
    const char* p = c_str();
    while (n != 0 && p[n - 1] == blank)
        --n;
    if (n != length())
        truncate(n);
    return *this;
}

cAsciiString& cAsciiString::trim() { return ltrim().rtrim(); }

char cAsciiString::upperCase(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
}

char cAsciiString::lowerCase(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

bool cAsciiString::isPrintable(char c) noexcept { return c >= 0x20 && c <= 0x7E; }

void cAsciiString::toUpper() noexcept {
    char* p = data(true);
    for (unsigned int i = 0; i < length(); ++i)
        p[i] = upperCase(p[i]);
}

void cAsciiString::toLower() noexcept {
    char* p = data(true);
    for (unsigned int i = 0; i < length(); ++i)
        p[i] = lowerCase(p[i]);
}

cAsciiString cAsciiString::upperCase() const {
    cAsciiString copy(*this);
    copy.toUpper();
    return copy;
}

void cAsciiString::setNum(std::int64_t value) { setNum(value, defaultFormat()); }
void cAsciiString::setNum(std::int64_t value, const cNumberConversionFormat& format) {
    *this = cNumberConversion::toString(value, format);
}
void cAsciiString::setUNum(std::uint64_t value) { setUNum(value, defaultFormat()); }
void cAsciiString::setUNum(std::uint64_t value, const cNumberConversionFormat& format) {
    *this = cNumberConversion::toString(value, format);
}
void cAsciiString::setNum32(int value) { setNum32(value, defaultFormat()); }
void cAsciiString::setNum32(int value, const cNumberConversionFormat& format) {
    setNum(static_cast<std::int64_t>(value), format);
}
void cAsciiString::setUNum32(unsigned int value) { setUNum32(value, defaultFormat()); }
void cAsciiString::setUNum32(unsigned int value, const cNumberConversionFormat& format) {
    setUNum(static_cast<std::uint64_t>(value), format);
}
void cAsciiString::setDouble(double value) { setDouble(value, defaultFormat()); }
void cAsciiString::setDouble(double value, const cNumberConversionFormat& format) {
    *this = cNumberConversion::toStringFromDouble(value, format);
}

cAsciiString& cAsciiString::addNum(std::int64_t value) { return addNum(value, defaultFormat()); }
cAsciiString& cAsciiString::addNum(std::int64_t value, const cNumberConversionFormat& format) {
    cNumberConversion::toString(*this, value, format);
    return *this;
}
cAsciiString& cAsciiString::addUNum(std::uint64_t value) { return addUNum(value, defaultFormat()); }
cAsciiString& cAsciiString::addUNum(std::uint64_t value, const cNumberConversionFormat& format) {
    cNumberConversion::toString(*this, value, format);
    return *this;
}
cAsciiString& cAsciiString::addNum32(int value) { return addNum32(value, defaultFormat()); }
cAsciiString& cAsciiString::addNum32(int value, const cNumberConversionFormat& format) {
    return addNum(static_cast<std::int64_t>(value), format);
}
cAsciiString& cAsciiString::addUNum32(unsigned int value) {
    return addUNum32(value, defaultFormat());
}
cAsciiString& cAsciiString::addUNum32(unsigned int value, const cNumberConversionFormat& format) {
    return addUNum(static_cast<std::uint64_t>(value), format);
}
cAsciiString& cAsciiString::addDouble(double value) { return addDouble(value, defaultFormat()); }
cAsciiString& cAsciiString::addDouble(double value, const cNumberConversionFormat& format) {
    cNumberConversion::toStringFromDouble(*this, value, format);
    return *this;
}

std::int64_t cAsciiString::toInt() const { return toInt(defaultFormat()); }
std::int64_t cAsciiString::toInt(const cNumberConversionFormat& format) const {
    return cNumberConversion::fromString(*this, format);
}
std::uint64_t cAsciiString::toUInt() const { return toUInt(defaultFormat()); }
std::uint64_t cAsciiString::toUInt(const cNumberConversionFormat& format) const {
    return static_cast<std::uint64_t>(cNumberConversion::fromString(*this, format));
}
double cAsciiString::toDouble() const { return toDouble(defaultFormat()); }
double cAsciiString::toDouble(const cNumberConversionFormat& format) const {
    return cNumberConversion::fromStringToDouble(*this, format);
}

ksa::cAbstractSerializer& cAsciiString::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(*this);
    return s;
}

ksa::cAbstractDeserializer& cAsciiString::operator<<(ksa::cAbstractDeserializer& d) {
    d.load(*this);
    return d;
}

cAsciiString hex(std::int64_t value) {
    cAsciiString text("0x");
    cNumberConversion::toString(text, value, cNumberConversionFormat(16));
    return text;
}

cAsciiString& operator+(const char* p, cAsciiString& t) {
    t.insert(0, p, static_cast<unsigned int>(std::strlen(p)));
    return t;
}

} // namespace kstd
