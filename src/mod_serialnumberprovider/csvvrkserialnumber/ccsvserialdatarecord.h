// cCSVSerialDataRecord: one line of a serial-number file, checked against the record rules and
// written back with its fields' original bytes.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <cstdio>
#include <string>

/// One record line. Keeps every field as read (mFields, decoded from UTF-8) and 8-bit copies
/// of fields 2 to 6 in which code points above 0x7F read "?"; the checks and messages use the
/// 8-bit copies, the write-back uses the original bytes, so non-ASCII text and fields after
/// the sixth survive a rewrite. The State only grows (appendState).
class cCSVSerialDataRecord {
public:
    using tFields = kstd::tVector<kucs::cString>;

    /// Line 0, Count 0, empty texts, record type 0.
    cCSVSerialDataRecord() = default;

    /// Fills the record from the fields of its line and checks it; set the line number
    /// first. Throws kstd::cRuntimeException at the first rule broken, its message naming
    /// file, the line and the field at fault ("serial.csv, line 2, field 1: "this" is no
    /// decimal number.").
    void parseFields(const tFields& fields, const kucs::cString& file);

    /// Writes the record's line: Count, SerialData, Address, DataLength and type, then the
    /// State and further fields when there are any, each after ", ", ending in " \n". False
    /// when not every byte was written.
    [[nodiscard]] bool writeToFile(std::FILE* file) const;
    /// The line as writeToFile writes it.
    [[nodiscard]] std::string line() const;
    /// Appends that line to out.
    void appendLine(std::string& out) const;

    /// 0 (unused), 'p', 'u', 'f' or 'w' (withheld) from the last character of the State.
    [[nodiscard]] char state() const noexcept;
    /// Appends one state character.
    void appendState(char state);
    /// Takes back the state character appended last (one the file never got).
    void dropLastState();
    /// Whether other stands for the same record: Count, serial data, address, length and
    /// type as written.
    [[nodiscard]] bool sameRecord(const cCSVSerialDataRecord& other) const noexcept {
        return miCount == other.miCount && mFixedBytes == other.mFixedBytes;
    }
    /// Takes the State of other, the same record as the file holds it now (another process
    /// may have appended to it); a State of ours that extends other's (appended, not yet
    /// written) stays.
    void takeState(const cCSVSerialDataRecord& other);

    /// The record's line in its file, counted from 1.
    void setLineNumber(std::uint32_t line) noexcept { miLineNumber = line; }
    [[nodiscard]] std::uint32_t lineNumber() const noexcept { return miLineNumber; }
    [[nodiscard]] std::int32_t count() const noexcept { return miCount; }
    [[nodiscard]] char recordType() const noexcept { return mRecordType; }
    [[nodiscard]] bool isDataRecord() const noexcept {
        return mRecordType == 'R' || mRecordType == 'B';
    }
    [[nodiscard]] const kstd::cAsciiString& serialData() const noexcept { return mSerialData; }
    [[nodiscard]] const kstd::cAsciiString& address() const noexcept { return mAddress; }
    [[nodiscard]] const kstd::cAsciiString& dataLength() const noexcept { return mDataLength; }
    [[nodiscard]] const kstd::cAsciiString& stateText() const noexcept { return mState; }
    [[nodiscard]] const tFields& fields() const noexcept { return mFields; }
    /// Hex value of Address; 0xFFFFFFFF when it is empty or not hex.
    [[nodiscard]] std::uint32_t addressValue() const noexcept;
    /// Decimal value of DataLength; 0xFFFFFFFF when it is empty or not decimal.
    [[nodiscard]] std::uint32_t lengthValue() const noexcept;

    /// Hex value of text as the record reads numbers (all ones when not hex or above 32 bits).
    [[nodiscard]] static std::uint32_t hexValue(const kstd::cAsciiString& text) noexcept;
    /// Decimal value of text (all ones when not decimal or above 32 bits).
    [[nodiscard]] static std::uint32_t decimalValue(const kstd::cAsciiString& text) noexcept;

private:
    void check(const kucs::cString& file);

    std::uint32_t miLineNumber = 0;
    std::int32_t miCount = 0;
    kstd::cAsciiString mSerialData;
    kstd::cAsciiString mAddress;
    kstd::cAsciiString mDataLength;
    char mRecordType = 0;
    kstd::cAsciiString mState;
    tFields mFields;
    /// The State's original bytes followed by every appended character.
    std::string mStateBytes;
    /// ", " and fields 2 to 4 as read, then ", " and the type; fields after the sixth, each
    /// after ", ".
    std::string mFixedBytes;
    std::string mExtraBytes;
};
