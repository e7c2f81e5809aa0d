// A serial-number record: field rules, number conversions and the written line.
#include "mod_serialnumberprovider/csvvrkserialnumber/ccsvserialdatarecord.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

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

void cCSVSerialDataRecord::parseFields(const tFields& fields) {
    const unsigned int n = fields.size();
    if (n < 5)
        cSerialNoExceptions::throwLineRule(
            "$KTR$Wrong number of data fields. Need at least 5 data fields. line: %l%",
            miLineNumber);
    if (fields[0].length() == 0)
        cSerialNoExceptions::throwLineRule("$KTR$No Count at line: %l%", miLineNumber);
    // The low 32 bits of the decimal value, taken as signed.
    miCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(fields[0].toInt()));
    if (fields[1].length() == 0)
        cSerialNoExceptions::throwLineRule("$KTR$No serial data at line: %l%", miLineNumber);
    mSerialData = fields[1].ascii('?');
    mAddress = fields[2].ascii('?');
    mDataLength = fields[3].ascii('?');
    if (fields[4].length() == 0)
        cSerialNoExceptions::throwLineRule("$KTR$No record type at line: %l%", miLineNumber);
    if (fields[4].length() > 1)
        cSerialNoExceptions::throwLineRule(
            "$KTR$The record type must have only one character at line: %l%", miLineNumber);
    mRecordType = fields[4].ascii('?').c_str()[0];
    mStateBytes.clear();
    if (n >= 6) {
        mState = fields[5].ascii('?');
        appendUtf8(mStateBytes, fields[5]);
    }
    mFields = fields;
    check();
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

void cCSVSerialDataRecord::check() {
    if (miCount == 0)
        cSerialNoExceptions::throwPlain("$KTR$No record count.");
    if (miCount < 0)
        cSerialNoExceptions::throwPlain("$KTR$Record count too big.");
    if (mSerialData.length() == 0)
        cSerialNoExceptions::throwPlain("$KTR$No serial data defined.");
    switch (mRecordType) {
    case 'R':
    case 'B': {
        if (mDataLength.length() == 0 || !allOf(mDataLength, isDecimalDigit))
            cSerialNoExceptions::throwLineRule("$KTR$DataLength is not a decimal number @%i%.",
                                               miLineNumber);
        if (!allOf(mSerialData, isHexDigit))
            cSerialNoExceptions::throwNotHex(mSerialData, miLineNumber);
        const unsigned int digits = mSerialData.length();
        if (digits > cMaxSerialDigits)
            cSerialNoExceptions::throwSerialTooBig(digits, miLineNumber);
        if (digits % 2 != 0)
            cSerialNoExceptions::throwIncomplete(miCount);
        if (digits / 2 > lengthValue())
            cSerialNoExceptions::throwSerialTooLong(digits / 2, lengthValue(), miLineNumber);
        if (mAddress.length() == 0)
            cSerialNoExceptions::throwLineRule("$KTR$No address defined @%i%.", miLineNumber);
        // An address that is not hex would read as all ones and land at the top of the
        // address space.
        if (!fitsHex32(mAddress))
            cSerialNoExceptions::throwBadAddress(mAddress, miLineNumber);
        break;
    }
    case 'L':
        if (mSerialData.length() > cMaxLabelLength)
            cSerialNoExceptions::throwLineRule("$KTR$Label data too big @%i%.", miLineNumber);
        break;
    case 'u':
        mState = "u";
        mStateBytes.assign(1, 'u'); // not = "u": GCC 12 warns falsely (-Wrestrict) on that
        break;
    default:
        cSerialNoExceptions::throwInvalidType(mRecordType, miLineNumber, miCount);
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
