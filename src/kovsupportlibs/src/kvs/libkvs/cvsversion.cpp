// cVSVersion: text forms, comparison, arithmetic and the version record.
#include "kvs/libkvs/cvsversion.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsexceptions.h"
#include "kvs/libkvs/cvsitem.h"

#include <cstdint>

namespace {

/// The 32-bit value of sum, or the out-of-range failure naming it.
unsigned int checkedLevel(std::uint64_t sum) {
    if (sum > UINT32_MAX) {
        kstd::cAsciiString text;
        text.addUNum(sum);
        cVSExceptions::throwVersionLevelOutOfRange(text);
    }
    return static_cast<unsigned int>(sum);
}

/// The characters text[from, to).
kstd::cAsciiString piece(const kstd::cAsciiString& text, unsigned int from, unsigned int to) {
    kstd::cAsciiString out;
    for (unsigned int i = from; i < to; ++i)
        out += text[i];
    return out;
}

/// The base-10 value of text[from, to): leading blanks skipped, empty gives 0.
unsigned int parseLevel(const kstd::cAsciiString& text, unsigned int from, unsigned int to) {
    unsigned int i = from;
    while (i < to && text[i] == ' ')
        ++i;
    std::uint64_t value = 0;
    for (; i < to; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            // The same failure the number conversion reports, naming the piece.
            kstd::cSTDExceptions::throwInvalidDecimal(kucs::cString(piece(text, from, to), '?'),
                                                      i - from);
        }
        value = value * 10 + static_cast<unsigned int>(c - '0');
        if (value > UINT32_MAX)
            cVSExceptions::throwVersionLevelOutOfRange(piece(text, from, to));
    }
    return static_cast<unsigned int>(value);
}

} // namespace

cVSVersion::cVSVersion(const kstd::cAsciiString& text) { fromString(text); }

void cVSVersion::checkLength(unsigned long long n) {
    if (n > cMaxLength)
        cVSExceptions::throwVersionTooLong(n);
}

void cVSVersion::extendTo(unsigned int n) {
    checkLength(n);
    while (mLevels.size() < n)
        mLevels.append(0u);
}

void cVSVersion::fromString(const kstd::cAsciiString& text) {
    kstd::tVector<unsigned int> levels;
    unsigned int start = 0;
    for (unsigned int i = 0; i <= text.length(); ++i) {
        if (i < text.length() && text[i] != '.')
            continue;
        checkLength(static_cast<unsigned long long>(levels.size()) + 1);
        levels.append(parseLevel(text, start, i));
        start = i + 1;
    }
    mLevels.swap(levels);
}

kstd::cAsciiString cVSVersion::toString() const {
    unsigned int used = mLevels.size();
    while (used > 0 && mLevels[used - 1] == 0)
        --used;
    kstd::cAsciiString text;
    if (used == 0) {
        text += "0";
        return text;
    }
    for (unsigned int i = 0; i < used; ++i) {
        if (i > 0)
            text += '.';
        text.addUNum32(mLevels[i]);
    }
    return text;
}

kstd::cAsciiString cVSVersion::toPrerequisiteVersionString() const {
    const kstd::cAsciiString dotted = toString();
    kstd::cAsciiString text;
    for (unsigned int i = 0; i < dotted.length(); ++i) {
        if (dotted[i] != '.')
            text += dotted[i];
    }
    return text;
}

bool cVSVersion::operator==(const cVSVersion& other) const {
    const unsigned int n = mLevels.size() > other.length() ? mLevels.size() : other.length();
    for (unsigned int i = 0; i < n; ++i) {
        if ((*this)[i] != other[i])
            return false;
    }
    return true;
}

bool cVSVersion::operator>(const cVSVersion& other) const {
    const unsigned int n = mLevels.size() > other.length() ? mLevels.size() : other.length();
    for (unsigned int i = 0; i < n; ++i) {
        if ((*this)[i] != other[i])
            return (*this)[i] > other[i];
    }
    return false;
}

bool cVSVersion::operator<(const cVSVersion& other) const {
    return !(*this > other) && !(*this == other);
}

cVSVersion cVSVersion::operator+(const cVSVersion& other) const {
    cVSVersion result(*this);
    result += other;
    return result;
}

cVSVersion cVSVersion::operator-(const cVSVersion& other) const {
    cVSVersion result(*this);
    result -= other;
    return result;
}

cVSVersion& cVSVersion::operator+=(const cVSVersion& other) {
    cVSVersion result(*this);
    result.extendTo(other.length());
    for (unsigned int i = 0; i < other.length(); ++i)
        result.mLevels[i] = checkedLevel(std::uint64_t(result.mLevels[i]) + other[i]);
    swap(result);
    return *this;
}

cVSVersion& cVSVersion::operator-=(const cVSVersion& other) {
    cVSVersion result(*this);
    result.extendTo(other.length());
    std::uint64_t borrow = 0;
    for (unsigned int i = other.length(); i-- > 0;) {
        const std::uint64_t have = result.mLevels[i];
        const std::uint64_t take = std::uint64_t(other[i]) + borrow;
        if (have < take) {
            // Borrow from the level above as often as needed to stay at or above zero;
            // one borrow is the decimal-digit case.
            borrow = (take - have + 9) / 10;
            result.mLevels[i] = static_cast<unsigned int>(have + borrow * 10 - take);
        } else {
            result.mLevels[i] = static_cast<unsigned int>(have - take);
            borrow = 0;
        }
    }
    if (borrow != 0)
        result.clear();
    swap(result);
    return *this;
}

void cVSVersion::shiftRight(unsigned int n) {
    if (n == 0)
        return;
    checkLength(static_cast<unsigned long long>(mLevels.size()) + n);
    kstd::tVector<unsigned int> levels;
    for (unsigned int i = 0; i < n; ++i)
        levels.append(0u);
    for (unsigned int i = 0; i < mLevels.size(); ++i)
        levels.append(mLevels[i]);
    mLevels.swap(levels);
}

void cVSVersion::applyItem(const cVSItem& item) {
    if (item.type() == cVSItem::B)
        return;
    if (item.type() == cVSItem::T) {
        const kstd::tList<kucs::cString>& flags = item.lstFlags();
        auto it = flags.begin();
        if (it != flags.end() && ++it != flags.end()) {
            cVSVersion added((*it).ascii('?'));
            added.shiftRight(item.level());
            *this += added;
            return;
        }
    }
    const unsigned int level = item.level();
    cVSVersion result(*this);
    if (level < result.length()) {
        result.mLevels[level] = checkedLevel(std::uint64_t(result.mLevels[level]) + 1);
    } else {
        checkLength(static_cast<unsigned long long>(level) + 1);
        result.extendTo(level);
        result.mLevels.append(1u);
    }
    for (unsigned int i = level + 1; i < result.length(); ++i)
        result.mLevels[i] = 0;
    swap(result);
}

ksa::cAbstractSerializer& cVSVersion::operator>>(ksa::cAbstractSerializer& s) const {
    ksa::cContext outer(s.newContext(nullptr));
    ksa::cContext inner(s.newContext("unknown"));
    for (unsigned int i = 0; i < mLevels.size(); ++i)
        s.store(mLevels[i]);
    inner.release();
    outer.release();
    return s;
}

ksa::cAbstractDeserializer& cVSVersion::operator<<(ksa::cAbstractDeserializer& d) {
    ksa::cContext outer(d.getContext(nullptr));
    ksa::cContext inner(d.getContext("unknown"));
    kstd::tVector<unsigned int> levels;
    while (!d.eoc()) {
        checkLength(static_cast<unsigned long long>(levels.size()) + 1);
        unsigned int level = 0;
        d.load(level);
        levels.append(level);
    }
    inner.release();
    outer.release();
    mLevels.swap(levels);
    return d;
}
