// The common base of the text formats (Intel hex, S-records, TI tagged, JEDEC): the line
// reader loop they share and the writer base that builds text lines.
#pragma once

#include "lib_vmmfilesupport/vmmfilesupportbase.h"

#include <cstdint>
#include <string_view>

/// Base of the text formats. Its load reads the file line by line into a cVMMLoadBuffer
/// and hands each line to readLine until a format reports its end record; then it flushes
/// and notes a missing end record and a file without data as warnings (and on the debug
/// output). Formats with their own reading override load.
class cVMMHex : public cVMMBase {
public:
    void load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
              std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) override;

protected:
    /// Handles one line (without its line end) numbered lineNumber; stores bytes through
    /// out. Returns true when the line was the end record: no further line is read.
    /// Throws with the line number on bad input. The base reads nothing and returns false.
    virtual bool readLine(std::string_view line, std::uint32_t lineNumber, cVMMLoadBuffer& out);
    /// Whether readLine takes line for a record of the format (else it skips it); true here.
    [[nodiscard]] virtual bool isRecordLine(std::string_view line) const;
    /// The format's name in messages ("Intel hex").
    [[nodiscard]] virtual const char* recordName() const;
    /// Throws "'<c>' at column <n> is no hex digit" for the first character of text at or
    /// after column from (counted from 0; shown from 1) that is none, else "record cut short".
    [[noreturn]] static void throwBadDigit(std::string_view text, std::size_t from,
                                           std::uint32_t lineNumber);
};

/// Base of the text writers: a line buffer of 1024 characters (at most 1023 used) that the
/// append helpers fill and emitLine moves to the output. Borrows the text.
class cVMMHexHandler : public cVMMHandler {
public:
    static constexpr std::uint32_t cLineSize = 1024;

    cVMMHexHandler(cVMMAbstractFile& format, cByteArray& output, std::uint32_t offset,
                   std::uint32_t limit, const kstd::cAsciiString& text) noexcept
        : cVMMHandler(format, output, offset, limit), mText(text) {}

    /// Writes what comes before the data; nothing here. false: the save fails.
    virtual bool writeHeader(const cAbstractVM& buffer);
    /// Writes what comes after the data; nothing here.
    virtual bool writeFooter(const cAbstractVM& buffer);
    /// The start address record's value; 0 here.
    [[nodiscard]] virtual std::uint32_t startAddress() const;
    /// The output address of a buffer address: address + offset (modulo 2^32).
    [[nodiscard]] virtual std::uint32_t outputAddress(std::uint32_t address) const;

protected:
    /// Appends at most n characters of text to the line (while room is left).
    void appendText(const char* text, std::uint32_t n);
    /// value in decimal with at least minDigits digits, then blanks up to width characters.
    void appendDecimal(std::uint64_t value, std::uint32_t minDigits, std::uint32_t width);
    /// The same in upper-case hexadecimal.
    void appendHex(std::uint64_t value, std::uint32_t minDigits, std::uint32_t width);
    /// The characters of the line so far.
    [[nodiscard]] std::string_view line() const noexcept { return {mLine, miLineLength}; }
    /// Appends the line to the output and empties it.
    void emitLine();
    [[nodiscard]] const kstd::cAsciiString& text() const noexcept { return mText; }

private:
    void appendNumber(std::uint64_t value, std::uint32_t base, std::uint32_t minDigits,
                      std::uint32_t width);

    const kstd::cAsciiString& mText;
    char mLine[cLineSize] = {};
    std::uint32_t miLineLength = 0;
};
