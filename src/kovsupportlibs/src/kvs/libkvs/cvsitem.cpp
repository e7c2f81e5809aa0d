// cVSItem: construction, text forms, comparison and the item record.
#include "kvs/libkvs/cvsitem.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cdate.h"
#include "kov_core/std/ctime.h"
#include "kvs/libkvs/cvsexceptions.h"

#include <cstdint>

namespace {

constexpr std::uint64_t cMicrosecondsPerSecond = 1000000u;
/// The first year a time stamp can hold (instants count from 1970).
constexpr unsigned int cFirstYear = 1970;

/// Whether a list holds an entry equal to s.
bool contains(const kstd::tList<kucs::cString>& list, const kucs::cString& s) {
    for (const kucs::cString& entry : list) {
        if (entry == s)
            return true;
    }
    return false;
}

/// Whether every entry of a occurs in b.
bool allContained(const kstd::tList<kucs::cString>& a, const kstd::tList<kucs::cString>& b) {
    for (const kucs::cString& entry : a) {
        if (!contains(b, entry))
            return false;
    }
    return true;
}

void appendTwoDigits(kstd::cAsciiString& text, unsigned int value) {
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

/// The unsigned decimal number stamp[from, from + n), or false when a character is no digit.
bool readDigits(const kstd::cAsciiString& stamp, unsigned int from, unsigned int n,
                unsigned int& value) {
    value = 0;
    for (unsigned int i = from; i < from + n; ++i) {
        const char c = stamp[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned int>(c - '0');
    }
    return true;
}

/// The instant of a time stamp text YYYYMMDD?HHMM[SS]; throws the invalid-timestamp
/// failure when it cannot be read.
kstd::cDateTime parseStamp(const kstd::cAsciiString& stamp) {
    unsigned int year = 0;
    unsigned int month = 0;
    unsigned int day = 0;
    unsigned int hour = 0;
    unsigned int minutes = 0;
    unsigned int seconds = 0;
    const bool read = stamp.length() >= 13 && readDigits(stamp, 0, 4, year) &&
                      readDigits(stamp, 4, 2, month) && readDigits(stamp, 6, 2, day) &&
                      readDigits(stamp, 9, 2, hour) && readDigits(stamp, 11, 2, minutes) &&
                      (stamp.length() <= 14 || readDigits(stamp, 13, 2, seconds));
    // Checked here, completely, so that a bad stamp never reaches the date types' own
    // failures. Only the date is validated: hour 25 lands at 01 o'clock of the next day.
    const bool valid = read && year >= cFirstYear && month >= 1 && month <= 12 && day >= 1 &&
                       day <= kstd::cDate::daysPerMonth(month, year);
    if (!valid)
        cVSExceptions::throwInvalidTimestamp(stamp);
    return kstd::cDateTime(kstd::cTime(hour, minutes, seconds, 0), kstd::cDate(day, month, year),
                           kstd::cDateTime::Utc);
}

} // namespace

cVSItem::cVSItem(Type type) : mType(type) { encodeTS(); }

cVSItem::cVSItem(const kstd::tConstArrayRef<char>& text) {
    decode(text);
    encodeTS();
    mNew = text.length() == 1;
}

cVSItem::cVSItem(ksa::cAbstractDeserializer& d, unsigned int flags) : mNew(false) {
    signed char letter = 0;
    d.load(letter);
    mType = static_cast<Type>(letter);
    d.load(mLevel);
    d.load(mName);
    {
        // A context is left when its handle goes, so each one gets its own scope.
        ksa::cContext flagContext(d.getContext(nullptr));
        while (!d.eoc()) {
            kucs::cString flag;
            d.load(flag);
            mFlags.insert(mFlags.end(), flag);
        }
        flagContext.release();
    }
    if ((flags & cStoreTimeStamp) != 0 && d.tryFindLabel(kstd::cAsciiString("TS")))
        mTS << d;
    if ((flags & cStoreDescription) != 0 && d.tryFindLabel(kstd::cAsciiString("LD"))) {
        ksa::cContext lines(d.getContext(nullptr));
        while (!d.eoc()) {
            kucs::cString line;
            d.load(line);
            mDescription.insert(mDescription.end(), line);
        }
        lines.release();
    }
    encodeTS();
}

cVSItem& cVSItem::setLevel(unsigned int level) {
    mLevel = level;
    return *this;
}

cVSItem& cVSItem::setName(const kucs::cString& name) {
    mName = name;
    return *this;
}

cVSItem& cVSItem::addFlag(const kucs::cString& flag) {
    mFlags.insert(mFlags.end(), flag);
    return *this;
}

cVSItem& cVSItem::addDescription(const kucs::cString& line) {
    mDescription.insert(mDescription.end(), line);
    return *this;
}

cVSItem& cVSItem::setTS(const kstd::cDateTime& ts) {
    mTS = ts;
    encodeTS();
    return *this;
}

cVSItem& cVSItem::incTS() {
    mTS.internTime() = kstd::cTime(mTS.utcTime().get() + cMicrosecondsPerSecond);
    encodeTS();
    return *this;
}

cVSItem& cVSItem::setVersion(const cVSVersion& version) {
    mVersion = version;
    return *this;
}

void cVSItem::setRemoved(const cVSVersion& version) {
    mRemovedAt = version;
    mRemoved = true;
}

void cVSItem::setSourceInfo(const kucs::cString& source, unsigned int line) {
    mSource = source;
    mSourceLine = line;
}

void cVSItem::resetCalculation() {
    mVersion.clear();
    mRemovedAt.clear();
    mRemoved = false;
}

const char* cVSItem::typeString() const noexcept {
    switch (mType) {
    case F:
        return "New feature";
    case R:
        return "Removed feature";
    case B:
        return "Bug detected";
    case S:
        return "Bug fixed";
    case T:
        return "Tag";
    }
    return "unknown";
}

kstd::cAsciiString cVSItem::hasRefID() const {
    kstd::cAsciiString id;
    if (mFlags.empty())
        return id;
    const kucs::cString& first = *mFlags.begin();
    if (first.empty() || first[0] != '#')
        return id;
    const kstd::cAsciiString flag = first.ascii('?');
    for (unsigned int i = 1; i < flag.length(); ++i)
        id += flag[i];
    return id;
}

bool cVSItem::conflictsWith(const cVSItem& other) const noexcept {
    return mTS.utcTime().toSec() == other.mTS.utcTime().toSec();
}

bool cVSItem::operator==(const cVSItem& other) const {
    return mType == other.mType && mLevel == other.mLevel && mTS == other.mTS &&
           mName == other.mName && mNew == other.mNew && mVersion == other.mVersion &&
           allContained(mDescription, other.mDescription) && allContained(mFlags, other.mFlags);
}

kstd::cAsciiString cVSItem::encode() const {
    kstd::cAsciiString text;
    text += static_cast<char>(mType);
    text += '{';
    text += mTSID;
    text += '}';
    return text;
}

ksa::cAbstractSerializer& cVSItem::store(ksa::cAbstractSerializer& s, unsigned int flags) const {
    s.store(static_cast<signed char>(mType));
    s.store(mLevel);
    s.store(mName);
    ksa::cContext flagContext(s.newContext(nullptr));
    for (const kucs::cString& flag : mFlags)
        s.store(flag);
    flagContext.release();
    if ((flags & cStoreTimeStamp) != 0) {
        s.newLabel(kstd::cAsciiString("TS"));
        mTS >> s;
    }
    if ((flags & cStoreDescription) != 0 && !mDescription.empty()) {
        s.newLabel(kstd::cAsciiString("LD"));
        ksa::cContext lines(s.newContext(nullptr));
        for (const kucs::cString& line : mDescription)
            s.store(line);
        lines.release();
    }
    return s;
}

void cVSItem::decode(const kstd::tConstArrayRef<char>& text) {
    const kstd::cAsciiString tag(text);
    if (tag.empty())
        cVSExceptions::throwInvalidTag();
    Type type = T;
    switch (tag[0]) {
    case 'F':
        type = F;
        break;
    case 'R':
        type = R;
        break;
    case 'B':
        type = B;
        break;
    case 'S':
        type = S;
        break;
    case 'T':
        type = T;
        break;
    default:
        cVSExceptions::throwInvalidTag();
    }
    kstd::cDateTime ts;
    if (tag.length() > 1) {
        // Between "{" at position 1 and "}" at the end; neither is checked.
        kstd::cAsciiString stamp;
        for (unsigned int i = 2; i + 1 < tag.length(); ++i)
            stamp += tag[i];
        ts = parseStamp(stamp);
    }
    mType = type;
    mTS = ts;
}

void cVSItem::encodeTS() {
    const kstd::cDate date = mTS.utcDate();
    const kstd::cTime time = mTS.utcTime();
    kstd::cAsciiString text;
    text.addUNum32(date.year());
    appendTwoDigits(text, date.month());
    appendTwoDigits(text, date.day());
    text += 'T';
    appendTwoDigits(text, time.hour());
    appendTwoDigits(text, time.minutes());
    appendTwoDigits(text, time.sec());
    mTSID = text;
}
