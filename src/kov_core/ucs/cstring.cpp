// cString: construction from 8-bit and 16-bit text, appends, layout, case, numbers, UTF-8
// and serialization.
#include "kov_core/ucs/cstring.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/systembytes.h"

#include <cstring>
#include <string>

namespace kucs {

namespace {

/// Grow step of every new string: sectors of 4 code points.
constexpr unsigned int stringGrowStep = 2;

inline unsigned int signExtended(char c) noexcept {
    return static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
}

unsigned int lengthOf(const char16_t* s) noexcept {
    unsigned int n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

const kstd::cNumberConversionFormat& defaultFormat() {
    return kstd::cNumberConversionFormat::getGlobalDefaultNumberConversionFormat();
}

} // namespace

cString::cString() : tBase(0) {
    setGrowStep(stringGrowStep);
    setFitOnErase(false);
}

cString::cString(const char* s) : cString() {
    if (s != nullptr)
        appendBytes(s, static_cast<unsigned int>(std::strlen(s)));
}

cString::cString(const char16_t* s) : cString() {
    if (s == nullptr)
        return;
    const unsigned int n = lengthOf(s);
    if (n == 0)
        return;
    tBase::appendElements(n);
    unsigned int* out = data(false);
    for (unsigned int i = 0; i < n; ++i)
        out[i] = s[i];
}

cString::cString(const kstd::cAsciiString& s, char replacement) : cString() {
    fromAscii(s, signExtended(replacement));
}

cString::cString(const cString& other) = default;

cString::~cString() = default;

cString& cString::operator=(const cString& other) = default;

cString& cString::operator=(const char* s) {
    cString fresh(s);
    swap(fresh);
    return *this;
}

unsigned int cString::append(const unsigned int* p, unsigned int n) { return tBase::append(p, n); }

unsigned int cString::appendElements(unsigned int n) { return tBase::appendElements(n); }

unsigned int cString::appendElements(unsigned int n, unsigned int fill) {
    return tBase::appendElements(n, fill);
}

unsigned int cString::append(char c) { return append(signExtended(c)); }

unsigned int cString::append(char16_t unit) { return append(static_cast<unsigned int>(unit)); }

unsigned int cString::append(const tBase& other) {
    // The array core copies a source that lies in its own pool before it grows.
    return append(other.data(true), other.length());
}

void cString::appendBytes(const char* s, unsigned int n) {
    if (n == 0)
        return;
    KSTD_ASSERT(s != nullptr, "kov_core/ucs/cstring");
    const unsigned int start = appendElements(n);
    unsigned int* out = data(false) + start;
    for (unsigned int i = 0; i < n; ++i)
        out[i] = signExtended(s[i]);
}

cString& cString::appendC(const char* s) {
    if (s != nullptr)
        appendBytes(s, static_cast<unsigned int>(std::strlen(s)));
    return *this;
}

cString& cString::appendC(const char* s, unsigned int n) {
    appendBytes(s, n);
    return *this;
}

cString& cString::operator+=(const cString& other) {
    append(static_cast<const tBase&>(other));
    return *this;
}

cString& cString::addString(const cString& other) { return *this += other; }

cString cString::operator+(const cString& other) const {
    cString result(*this);
    result += other;
    return result;
}

void cString::replace(unsigned int a, unsigned int b) noexcept {
    const unsigned int n = length();
    if (n == 0)
        return;
    unsigned int* p = data(false);
    for (unsigned int i = 0; i < n; ++i)
        if (p[i] == a)
            p[i] = b;
}

void cString::fromAscii(const kstd::cAsciiString& s, unsigned int replacement) {
    const unsigned int n = s.length();
    setSize(n);
    if (n == 0)
        return;
    const char* in = s.c_str();
    unsigned int* out = data(false);
    for (unsigned int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        out[i] = c < 0x80 ? c : replacement;
    }
}

void cString::toAscii(kstd::cAsciiString& target, char replacement) const {
    const unsigned int n = length();
    if (n == 0)
        return;
    const unsigned int start = target.appendElements(n);
    char* out = target.data(false) + start;
    const unsigned int* in = data(false);
    for (unsigned int i = 0; i < n; ++i)
        out[i] = in[i] < 0x80 ? static_cast<char>(in[i]) : replacement;
}

kstd::cAsciiString cString::ascii(char replacement) const {
    kstd::cAsciiString result;
    toAscii(result, replacement);
    return result;
}

bool cString::operator==(const cString& other) const {
    const unsigned int n = length();
    if (n != other.length())
        return false;
    return n == 0 || std::memcmp(data(false), other.data(false), n * sizeof(unsigned int)) == 0;
}

bool cString::ccs(const char* s) const {
    if (s == nullptr)
        return false;
    const unsigned int n = length();
    for (unsigned int i = 0; i < n; ++i) {
        // A 0 byte ends s before the string ends.
        if (s[i] == 0 || static_cast<unsigned char>(s[i]) != (*this)[i])
            return false;
    }
    return s[n] == 0;
}

bool cString::operator==(const char16_t* s) const {
    if (s == nullptr)
        return false;
    const unsigned int n = length();
    for (unsigned int i = 0; i < n; ++i) {
        if (s[i] == 0 || static_cast<unsigned int>(s[i]) != (*this)[i])
            return false;
    }
    return s[n] == 0;
}

bool cString::operator==(const kstd::cAsciiString& s) const { return ccs(s.c_str()); }

cString& cString::leftAdjust(unsigned int n, unsigned int fill) {
    if (length() < n)
        appendElements(n - length(), fill);
    return *this;
}

cString& cString::rightAdjust(unsigned int n, unsigned int fill) {
    const unsigned int l = length();
    if (l < n) {
        proxyInsertDefaultObjects(0, n - l);
        tBase::fill(0, fill, n - l);
    }
    return *this;
}

cString& cString::adjust(unsigned int n, unsigned int fill) {
    const unsigned int l = length();
    if (l < n) {
        const unsigned int front = (n - l) / 2;
        rightAdjust(l + front, fill);
        leftAdjust(n, fill);
    }
    return *this;
}

cString& cString::setFixedLength(unsigned int n, const cString& suffix, unsigned int fill) {
    const unsigned int width = n > suffix.length() ? n : suffix.length();
    const unsigned int l = length();
    if (l > width) {
        truncate(width - suffix.length());
        *this += suffix;
    } else if (l < width) {
        leftAdjust(width, fill);
    }
    return *this;
}

cString& cString::ltrim() {
    const unsigned int n = length();
    unsigned int blanks = 0;
    while (blanks < n && (*this)[blanks] == 0x20)
        ++blanks;
    if (blanks != 0)
        erase(0, blanks);
    return *this;
}

cString& cString::rtrim() {
    unsigned int n = length();
    while (n > 0 && (*this)[n - 1] == 0x20)
        --n;
    if (n != length())
        truncate(n);
    return *this;
}

cString& cString::trim() { return ltrim().rtrim(); }

cString& cString::upperCase() noexcept {
    const unsigned int n = length();
    for (unsigned int i = 0; i < n; ++i)
        (*this)[i] = upperCase((*this)[i]);
    return *this;
}

cString& cString::lowerCase() noexcept {
    const unsigned int n = length();
    for (unsigned int i = 0; i < n; ++i)
        (*this)[i] = lowerCase((*this)[i]);
    return *this;
}

void cString::setNum(std::int64_t value) { setNum(value, defaultFormat()); }
void cString::setNum(std::int64_t value, const kstd::cNumberConversionFormat& format) {
    clear();
    kstd::cNumberConversion::toString(*this, value, format);
}
void cString::setUNum(std::uint64_t value) { setUNum(value, defaultFormat()); }
void cString::setUNum(std::uint64_t value, const kstd::cNumberConversionFormat& format) {
    clear();
    kstd::cNumberConversion::toString(*this, value, format);
}
void cString::setNum32(int value) { setNum(value, defaultFormat()); }
void cString::setNum32(int value, const kstd::cNumberConversionFormat& format) {
    setNum(static_cast<std::int64_t>(value), format);
}
void cString::setUNum32(unsigned int value) { setUNum(value, defaultFormat()); }
void cString::setUNum32(unsigned int value, const kstd::cNumberConversionFormat& format) {
    setUNum(static_cast<std::uint64_t>(value), format);
}
void cString::setDouble(double value) { setDouble(value, defaultFormat()); }
void cString::setDouble(double value, const kstd::cNumberConversionFormat& format) {
    clear();
    kstd::cNumberConversion::toStringFromDouble(*this, value, format);
}

cString& cString::addNum(std::int64_t value) { return addNum(value, defaultFormat()); }
cString& cString::addNum(std::int64_t value, const kstd::cNumberConversionFormat& format) {
    kstd::cNumberConversion::toString(*this, value, format);
    return *this;
}
cString& cString::addUNum(std::uint64_t value) { return addUNum(value, defaultFormat()); }
cString& cString::addUNum(std::uint64_t value, const kstd::cNumberConversionFormat& format) {
    kstd::cNumberConversion::toString(*this, value, format);
    return *this;
}
cString& cString::addNum32(int value) { return addNum(value, defaultFormat()); }
cString& cString::addNum32(int value, const kstd::cNumberConversionFormat& format) {
    return addNum(static_cast<std::int64_t>(value), format);
}
cString& cString::addUNum32(unsigned int value) { return addUNum(value, defaultFormat()); }
cString& cString::addUNum32(unsigned int value, const kstd::cNumberConversionFormat& format) {
    return addUNum(static_cast<std::uint64_t>(value), format);
}
cString& cString::addDouble(double value) { return addDouble(value, defaultFormat()); }
cString& cString::addDouble(double value, const kstd::cNumberConversionFormat& format) {
    kstd::cNumberConversion::toStringFromDouble(*this, value, format);
    return *this;
}

std::int64_t cString::toInt() const { return toInt(defaultFormat()); }
std::int64_t cString::toInt(const kstd::cNumberConversionFormat& format) const {
    return kstd::cNumberConversion::fromString(*this, format);
}
std::uint64_t cString::toUInt() const { return toUInt(defaultFormat()); }
std::uint64_t cString::toUInt(const kstd::cNumberConversionFormat& format) const {
    return static_cast<std::uint64_t>(toInt(format));
}
double cString::toDouble() const { return toDouble(defaultFormat()); }
double cString::toDouble(const kstd::cNumberConversionFormat& format) const {
    return kstd::cNumberConversion::fromStringToDouble(*this, format);
}

cString::tByteArray cString::toUTF8() const {
    tByteArray bytes;
    cEnDecUTF8 endec;
    endec.encode(*this, bytes);
    return bytes;
}

void cString::toUTF8(tByteArray& target) const {
    target.clear();
    cEnDecUTF8 endec;
    endec.encode(*this, target);
}

cString& cString::fromUTF8(const tConstByteRef& bytes) {
    cString fresh;
    cEnDecUTF8 endec;
    endec.decode(bytes, fresh);
    // The decoder sized the pool for one code point per byte; multi-byte text needs less.
    if (fresh._poolSize() / 2 > fresh.length())
        fresh.optimizeMemory();
    swap(fresh);
    return *this;
}

ksa::cAbstractSerializer& cString::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(*this);
    return s;
}

ksa::cAbstractDeserializer& cString::operator<<(ksa::cAbstractDeserializer& d) {
    d.load(*this);
    return d;
}

cString& operator+(const char* s, cString& t) {
    const cString front(s);
    if (!front.empty())
        t.insert(0, front.data(false), front.length());
    return t;
}

cString& operator+(const char16_t* s, cString& t) {
    const cString front(s);
    if (!front.empty())
        t.insert(0, front.data(false), front.length());
    return t;
}

kpi::cAbstractOut& operator<<(kpi::cAbstractOut& out, const cString& s) {
    const cAbstractEnDec* endec = out.hasEnDec();
    if (endec == nullptr)
        return out << systemBytes(s, '?').c_str();
    cString::tByteArray bytes;
    endec->encode(s, bytes);
    bytes.append('\0'); // the encoders add no terminator
    return out << bytes.data(false);
}

} // namespace kucs
