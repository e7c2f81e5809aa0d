// A serial-number record: field rules, number conversions and the written line.
#include "mod_serialnumberprovider/csvvrkserialnumber/ccsvserialdatarecord.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"

#include <string>
#include <string_view>

namespace {

constexpr unsigned int cMaxSerialDigits = 40;
constexpr unsigned int cMaxLabelLength = 20;

bool isHexDigit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool allOf(const kstd::cAsciiString& text, bool (*accept)(char) noexcept) noexcept {
    const char* p = text.c_str();
    for (unsigned int i = 0; i < text.length(); ++i)
        if (!accept(p[i]))
            return false;
    return true;
}

bool isDecimalDigit(char c) noexcept { return c >= '0' && c <= '9'; }

/// Hex digits whose value fits into 32 bits (leading zeros allowed).
bool fitsHex32(const kstd::cAsciiString& text) noexcept {
    if (text.length() == 0 || !allOf(text, isHexDigit))
        return false;
    const std::string_view digits(text.c_str(), text.length());
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos || digits.size() - first <= 8;
}

/// Value of a text of digits in base 16 or 10; all ones past 32 bits.
std::uint32_t digitsValue(const kstd::cAsciiString& text, unsigned int base,
                          bool (*accept)(char) noexcept) noexcept {
    if (text.length() == 0 || !allOf(text, accept))
        return 0xFFFFFFFFu;
    std::uint64_t value = 0;
    const char* p = text.c_str();
    for (unsigned int i = 0; i < text.length(); ++i) {
        const char c = p[i];
        const unsigned int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(value);
}

void appendUtf8(std::string& out, const kucs::cString& text) {
    if (text.length() == 0)
        return; // an empty array has no pool
    const kucs::cString::tByteArray bytes = text.toUTF8();
    out.append(bytes.data(), bytes.size());
}

} // namespace

std::uint32_t cCSVSerialDataRecord::hexValue(const kstd::cAsciiString& text) noexcept {
    return digitsValue(text, 16, isHexDigit);
}

std::uint32_t cCSVSerialDataRecord::decimalValue(const kstd::cAsciiString& text) noexcept {
    return digitsValue(text, 10, isDecimalDigit);
}

std::uint32_t cCSVSerialDataRecord::addressValue() const noexcept { return hexValue(mAddress); }

std::uint32_t cCSVSerialDataRecord::lengthValue() const noexcept {
    return decimalValue(mDataLength);
}

void cCSVSerialDataRecord::parseFields(const tFields& fields, const kucs::cString& file) {
    // Every message names the file, the line and, where one is at fault, the field.
    const auto fail = [&](const char* key) {
        return cSerialNoExceptions::recordMessage(key, file, miLineNumber);
    };
    const unsigned int n = fields.size();
    if (n < 5)
        cSerialNoExceptions::throwRecord(
            fail("$KTR$%file%, line %line%: %n% fields, but a record needs 5: Count, serial "
                 "data, address, data length and record type.")
            << n);
    const kstd::cAsciiString count = fields[0].ascii('?');
    if (count.length() == 0)
        cSerialNoExceptions::throwRecord(fail("$KTR$%file%, line %line%, field 1: no Count."));
    std::int64_t value = 0;
    try {
        value = fields[0].toInt();
    } catch (const kstd::cAbstractException&) {
        cSerialNoExceptions::throwRecord(
            fail("$KTR$%file%, line %line%, field 1: \"%text%\" is no decimal number.") << count);
    }
    // The low 32 bits of the decimal value, taken as signed.
    miCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (miCount <= 0)
        cSerialNoExceptions::throwRecord(
            fail("$KTR$%file%, line %line%, field 1: the Count %text% is not between 1 and "
                 "2147483647.")
            << count);
    if (fields[1].length() == 0)
        cSerialNoExceptions::throwRecord(
            fail("$KTR$%file%, line %line%, field 2: no serial data."));
    mSerialData = fields[1].ascii('?');
    mAddress = fields[2].ascii('?');
    mDataLength = fields[3].ascii('?');
    if (fields[4].length() != 1)
        cSerialNoExceptions::throwRecord(
            fail("$KTR$%file%, line %line%, field 5: the record type \"%text%\" is not one of "
                 "R, B, L and u.")
            << fields[4]);
    mRecordType = fields[4].ascii('?').c_str()[0];
    mStateBytes.clear();
    if (n >= 6) {
        mState = fields[5].ascii('?');
        appendUtf8(mStateBytes, fields[5]);
    }
    mFields = fields;
    check(file);
    // The written line's fixed part and further fields, kept as their original bytes.
    mFixedBytes.clear();
    for (unsigned int i = 1; i < 4; ++i) {
        mFixedBytes += ", ";
        appendUtf8(mFixedBytes, fields[i]);
    }
    mFixedBytes += ", ";
    mFixedBytes += mRecordType;
    mExtraBytes.clear();
    for (unsigned int i = 6; i < n; ++i) {
        mExtraBytes += ", ";
        appendUtf8(mExtraBytes, fields[i]);
    }
}

void cCSVSerialDataRecord::check(const kucs::cString& file) {
    const auto fail = [&](const char* key) {
        return cSerialNoExceptions::recordMessage(key, file, miLineNumber);
    };
    switch (mRecordType) {
    case 'R':
    case 'B': {
        if (mDataLength.length() == 0 || !allOf(mDataLength, isDecimalDigit))
            cSerialNoExceptions::throwRecord(
                fail("$KTR$%file%, line %line%, field 4: the data length \"%text%\" is no "
                     "decimal number.")
                << mDataLength);
        if (!allOf(mSerialData, isHexDigit))
            cSerialNoExceptions::throwRecord(
                fail("$KTR$%file%, line %line%, field 2: the serial data \"%text%\" is no hex "
                     "number.")
                << mSerialData);
        const unsigned int digits = mSerialData.length();
        if (digits > cMaxSerialDigits)
            cSerialNoExceptions::throwRecord(
                fail("$KTR$%file%, line %line%, field 2: the serial data has %n% hex digits, "
                     "more than 40.")
                << digits);
        if (digits % 2 != 0)
            cSerialNoExceptions::throwRecord(
                fail("$KTR$%file%, line %line%, field 2: the serial data \"%text%\" has an odd "
                     "number of hex digits: two make a byte.")
                << mSerialData);
        if (digits / 2 > lengthValue())
            cSerialNoExceptions::throwRecord(
                fail("$KTR$%file%, line %line%, field 2: the serial data has %n% bytes, more "
                     "than the data length %length%.")
                << digits / 2 << lengthValue());
        if (mAddress.length() == 0)
            cSerialNoExceptions::throwRecord(fail("$KTR$%file%, line %line%, field 3: no address."));
        // An address that is not hex would read as all ones and land at the top of the
        // address space.
        if (!fitsHex32(mAddress))
            cSerialNoExceptions::throwRecord(
                fail("$KTR$%file%, line %line%, field 3: the address \"%text%\" is no hex "
                     "number of at most 32 bits.")
                << mAddress);
        break;
    }
    case 'L':
        if (mSerialData.length() > cMaxLabelLength)
            cSerialNoExceptions::throwRecord(
                fail("$KTR$%file%, line %line%, field 2: the label \"%text%\" is longer than 20 "
                     "characters.")
                << mSerialData);
        break;
    case 'u':
        mState = "u";
        mStateBytes.assign(1, 'u'); // not = "u": GCC 12 warns falsely (-Wrestrict) on that
        break;
    default:
        cSerialNoExceptions::throwRecord(
            fail("$KTR$%file%, line %line%, field 5: the record type \"%text%\" is not one of R, "
                 "B, L and u.")
            << kstd::cAsciiString(mFields[4].ascii('?')));
    }
}

char cCSVSerialDataRecord::state() const noexcept {
    const unsigned int n = mState.length();
    if (n == 0)
        return 0;
    const char last = mState.c_str()[n - 1];
    return last == 'p' || last == 'u' || last == 'f' ? last : 'w';
}

void cCSVSerialDataRecord::appendState(char state) {
    mState += state;
    mStateBytes += state;
}

void cCSVSerialDataRecord::dropLastState() {
    if (mStateBytes.empty() || mState.length() == 0)
        return;
    mStateBytes.pop_back();
    mState = kstd::cAsciiString(std::string(mState.c_str(), mState.length() - 1).c_str());
}

void cCSVSerialDataRecord::takeState(const cCSVSerialDataRecord& other) {
    if (mStateBytes.size() > other.mStateBytes.size() &&
        mStateBytes.starts_with(other.mStateBytes))
        return;
    mState = other.mState;
    mStateBytes = other.mStateBytes;
}

std::string cCSVSerialDataRecord::line() const {
    std::string out;
    appendLine(out);
    return out;
}

void cCSVSerialDataRecord::appendLine(std::string& out) const {
    char count[16];
    const int n = std::snprintf(count, sizeof count, "%d", miCount);
    out.append(count, static_cast<std::size_t>(n));
    out += mFixedBytes;
    if (!mStateBytes.empty() || !mExtraBytes.empty()) {
        out += ", ";
        out += mStateBytes;
    }
    out += mExtraBytes;
    out += " \n";
}

bool cCSVSerialDataRecord::writeToFile(std::FILE* file) const {
    const std::string text = line();
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}
