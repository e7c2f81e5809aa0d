// The text formats' shared line loop and the text writer base.
#include "lib_vmmfilesupport/vmmfilesupporthexjedec.h"

#include <algorithm>

void cVMMHex::load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
                   std::uint32_t size, kstd::cAsciiString& /*text*/, std::uint32_t flags) {
    clearWarnings();
    cVMMLoadBuffer out(buffer, offset, size);
    if ((flags & cVMMLoadKeepContent) == 0)
        buffer.unmapAll();
    cVMMLineReader lines(data);
    std::string_view line;
    bool ended = false;
    bool recordMet = false;
    std::uint32_t foreignLine = 0; // the first line before any record that is none
    kstd::cAsciiString foreignText;
    while (!ended && lines.next(line)) {
        if (!recordMet) {
            if (isRecordLine(line)) {
                recordMet = true;
            } else if (foreignLine == 0 && line.find_first_not_of(" \t") != std::string_view::npos) {
                foreignLine = lines.lineNumber();
                foreignText = vmmQuotedText(line);
            }
        }
        ended = readLine(line, lines.lineNumber(), out);
    }
    out.flush();
    if (out.bytesStored() == 0 && foreignLine != 0) {
        kucs::cLIMessage message = vmmMessage("$KTR$this is no %format% record: \"%text%\"");
        message << recordName() << foreignText;
        addWarning(message, foreignLine);
    }
    if (!ended) {
        debugMessageLine("$KTR$end of file expected!", lines.lineNumber());
        addWarning("$KTR$end of file expected! The end record is missing: the file may be cut short.",
                   lines.lineNumber());
    }
    if (out.bytesStored() == 0) {
        warnDataNotFound();
        addWarning("$KTR$data not found", 0);
    }
}

bool cVMMHex::readLine(std::string_view, std::uint32_t, cVMMLoadBuffer&) { return false; }

bool cVMMHex::isRecordLine(std::string_view) const { return true; }

const char* cVMMHex::recordName() const { return "text"; }

void cVMMHex::throwBadDigit(std::string_view text, std::size_t from, std::uint32_t lineNumber) {
    std::size_t at = from;
    while (at < text.size() && kvmmtext::isHexDigit(text[at]))
        ++at;
    if (at >= text.size())
        throwRuntimeError(vmmMessage("$KTR$record cut short"), nullptr, lineNumber);
    kucs::cLIMessage message = vmmMessage("$KTR$\"%char%\" at column %column% is no hex digit");
    message << vmmQuotedText(text.substr(at, 1)) << static_cast<std::uint32_t>(at + 1);
    throwRuntimeError(message, nullptr, lineNumber);
}

bool cVMMHexHandler::writeHeader(const cAbstractVM&) { return true; }

bool cVMMHexHandler::writeFooter(const cAbstractVM&) { return true; }

std::uint32_t cVMMHexHandler::startAddress() const { return 0; }

std::uint32_t cVMMHexHandler::outputAddress(std::uint32_t address) const {
    return address + offset();
}

void cVMMHexHandler::appendText(const char* text, std::uint32_t n) {
    const std::uint32_t room = cLineSize - 1 - miLineLength;
    std::uint32_t i = 0;
    for (; i < n && i < room && text[i] != '\0'; ++i)
        mLine[miLineLength + i] = text[i];
    miLineLength += i;
    mLine[miLineLength] = '\0';
}

void cVMMHexHandler::appendDecimal(std::uint64_t value, std::uint32_t minDigits,
                                   std::uint32_t width) {
    appendNumber(value, 10, minDigits, width);
}

void cVMMHexHandler::appendHex(std::uint64_t value, std::uint32_t minDigits, std::uint32_t width) {
    appendNumber(value, 16, minDigits, width);
}

void cVMMHexHandler::appendNumber(std::uint64_t value, std::uint32_t base, std::uint32_t minDigits,
                                  std::uint32_t width) {
    char digits[64];
    std::uint32_t n = 0;
    do {
        digits[n++] = kvmmtext::hexDigit(static_cast<std::uint32_t>(value % base));
        value /= base;
    } while (value != 0);
    minDigits = std::min<std::uint32_t>(minDigits, sizeof digits);
    while (n < minDigits)
        digits[n++] = '0';
    char text[sizeof digits];
    for (std::uint32_t i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    appendText(text, n);
    while (n < width && miLineLength < cLineSize - 1) {
        mLine[miLineLength++] = ' ';
        ++n;
    }
    mLine[miLineLength] = '\0';
}

void cVMMHexHandler::emitLine() {
    output().append(mLine, miLineLength);
    miLineLength = 0;
    mLine[0] = '\0';
}
