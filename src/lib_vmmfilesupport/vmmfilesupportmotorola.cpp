// Motorola S-record reader and writer: S0 header, S1/S2/S3 data records, S7/S8/S9 end
// records; every character up to a data record's checksum is checked.
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmmfilesupport/vmmhexpairs.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr std::uint32_t cBytesPerRecord = 16;
constexpr std::string_view cHeaderText = "VORTA3";

/// The record body after the leading `S`: up to a blank, a tab, an `S` or an `s`.
std::string_view recordBody(std::string_view line) {
    // One pass: find_first_of would search the stop set once per character.
    std::size_t end = 1;
    while (end < line.size()) {
        const char c = line[end];
        if (c == ' ' || c == '\t' || c == 'S' || c == 's')
            break;
        ++end;
    }
    return line.substr(1, end - 1);
}

/// A type digit and a count: what a record needs before its kind is known.
bool hasRecordHead(std::string_view body) {
    return body.size() >= 5 && kvmmtext::isDecDigit(body[0]) && kvmmtext::allHexDigits(body, 1, 3);
}

/// Whether the body holds its count of bytes and the checksum, all hexadecimal digits.
bool isComplete(std::string_view body, std::uint32_t count) {
    return kvmmtext::allHexDigits(body, 1, 2 * std::size_t(count) + 3);
}

/// The one's complement of the sum of the count, address and data bytes.
std::uint32_t computedChecksum(std::string_view body, std::uint32_t count) {
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        sum += kvmmtext::hexByteAt(body, 1 + 2 * std::size_t(i));
    return ~sum & 0xFF;
}

bool checksumMatches(std::string_view body, std::uint32_t count) {
    return computedChecksum(body, count) == kvmmtext::hexByteAt(body, 1 + 2 * std::size_t(count));
}

bool isRecordStart(char c) { return c == 'S' || c == 's'; }

/// Decodes the count field and the count bytes after it (address, data, checksum) into bytes
/// in one pass; false when the body is too short or a character is no hex digit.
bool decodeRecord(std::string_view body, std::uint32_t count, std::uint8_t* bytes) noexcept {
    if (2 * std::size_t(count) + 3 > body.size())
        return false;
    const char* p = body.data() + 1;
    std::uint32_t bad = 0;
    for (std::uint32_t i = 0; i <= count; ++i, p += 2) {
        const std::uint32_t high = kvmmtext::cHexDigitValue[static_cast<unsigned char>(p[0])];
        const std::uint32_t low = kvmmtext::cHexDigitValue[static_cast<unsigned char>(p[1])];
        bad |= high | low;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return (bad & 0xF0) == 0;
}

/// Writes the two upper-case digits of a byte at p and adds it to sum; returns p + 2.
char* putByte(char* p, std::uint32_t byte, std::uint32_t& sum) noexcept {
    p[0] = kvmmtext::hexDigit(byte >> 4);
    p[1] = kvmmtext::hexDigit(byte);
    sum += byte;
    return p + 2;
}

/// Ends a record at p with the checksum of sum and CR LF; returns the end.
char* endRecord(char* p, std::uint32_t sum) noexcept {
    std::uint32_t unused = 0;
    p = putByte(p, ~sum & 0xFF, unused);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

} // namespace

kstd::cAsciiString cVMMHexMotorola::filter() const { return "*.mhx"; }

bool cVMMHexMotorola::probe(const cVMMFileData& data) {
    cVMMLineReader lines(data);
    std::string_view line;
    while (lines.next(line))
        if (!line.empty() && isRecordStart(line[0]))
            return hasRecordHead(recordBody(line));
    return false;
}

bool cVMMHexMotorola::isRecordLine(std::string_view line) const {
    return !line.empty() && isRecordStart(line[0]);
}

const char* cVMMHexMotorola::recordName() const { return "S-record"; }

void cVMMHexMotorola::throwCutShort(std::string_view line, std::string_view body,
                                    std::uint32_t count, std::uint32_t lineNumber) {
    const std::size_t need = 2 * std::size_t(count) + 3;
    if (body.size() >= need)
        throwBadDigit(line.substr(0, need + 1), 1, lineNumber);
    kucs::cLIMessage message = vmmMessage(
        "$KTR$record cut short: its byte count %count% needs %need% hex digits after \"S%type%\", "
        "found %found%");
    message << vmmHexText(count, 2) << static_cast<std::uint32_t>(need - 1)
            << kstd::cAsciiString(std::string(1, body[0]).c_str())
            << static_cast<std::uint32_t>(body.size() - 1);
    throwRuntimeError(message, nullptr, lineNumber);
}

bool cVMMHexMotorola::readLine(std::string_view line, std::uint32_t lineNumber,
                               cVMMLoadBuffer& out) {
    if (line.empty() || !isRecordStart(line[0]))
        return false;
    const std::string_view body = recordBody(line);
    if (!hasRecordHead(body)) {
        if (!body.empty() && !kvmmtext::isDecDigit(body[0])) {
            kucs::cLIMessage message =
                vmmMessage("$KTR$record type \"S%type%\" is not an S-record type (S0 to S9)");
            message << vmmQuotedText(body.substr(0, 1));
            throwRuntimeError(message, nullptr, lineNumber);
        }
        if (body.size() >= 3)
            throwBadDigit(line.substr(0, 4), 2, lineNumber);
        throwRuntimeError(vmmMessage("$KTR$record cut short"), nullptr, lineNumber);
    }
    const std::uint32_t type = std::uint32_t(body[0] - '0');
    const std::uint32_t count = kvmmtext::hexByteAt(body, 1);
    switch (type) {
    case 0:
        if (!isComplete(body, count))
            debugMessageLine("$KTR$Syntax error: %s%", lineNumber);
        return false;
    case 1:
    case 2:
    case 3: {
        const std::uint32_t width = type + 1;
        // bytes[0] is the count, then address, data and the checksum at bytes[count]
        std::uint8_t bytes[257];
        if (count < width + 1) {
            kucs::cLIMessage message = vmmMessage(
                "$KTR$an S%type% record holds at least %min% bytes after its count, this one "
                "%count%");
            message << type << width + 1 << vmmHexText(count, 2);
            throwRuntimeError(message, nullptr, lineNumber);
        }
        if (!decodeRecord(body, count, bytes))
            throwCutShort(line, body, count, lineNumber);
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < count; ++i)
            sum += bytes[i];
        if ((~sum & 0xFF) != bytes[count]) {
            kucs::cLIMessage message =
                vmmMessage("$KTR$checksum %computed% computed, %stored% in the file");
            message << vmmHexText(~sum & 0xFF, 2) << vmmHexText(bytes[count], 2);
            throwRuntimeError(message, nullptr, lineNumber);
        }
        std::uint64_t address = 0;
        for (std::uint32_t i = 1; i <= width; ++i)
            address = address << 8 | bytes[i];
        const std::uint32_t n = count - width - 1;
        // checked here as well: an S3 record at the top must not wrap to address 0
        checkAddressSpace(address, n, lineNumber);
        if (n != 0)
            out.putAt(address, reinterpret_cast<const char*>(bytes + 1 + width), n);
        return false;
    }
    case 5:
    case 6: // record counts: nothing to store
        return false;
    case 7:
    case 8:
    case 9:
        // the end of the file even when the record is malformed; it carries no data
        if (!isComplete(body, count) || !checksumMatches(body, count))
            debugMessageLine("$KTR$Syntax error: %s%", lineNumber);
        return true;
    default: {
        // S4 is reserved: a record the reader does not know may carry data.
        kucs::cLIMessage message = vmmMessage(
            "$KTR$record type \"S%type%\" is not an S-record type (S0 to S3, S5 to S9)");
        message << type;
        throwRuntimeError(message, nullptr, lineNumber);
    }
    }
}

void cVMMHexMotorola::save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset,
                           std::uint32_t size, const kstd::cAsciiString& text) {
    const auto end = size != 0 ? size : std::uint32_t(getvmmdatasize(buffer));
    cVMMMotorolaHexHandler writer(*this, out, offset, size, text, end, miLeastKind);
    writer.writeHeader(buffer);
    // a walk that reaches the limit stops early; the end record follows all the same
    buffer.foreachMappedBlock(writer, 0);
    writer.writeFooter(buffer);
}

void cVMMHexMotorola::fitToFile(const kucs::cString& fileName) {
    const kstd::cAsciiString name = kio::cFileInfo(fileName).fileName().ascii('?');
    const std::string_view all(name.c_str(), name.length());
    const std::size_t dot = all.rfind('.');
    std::string extension(dot == std::string_view::npos ? std::string_view() : all.substr(dot));
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    miLeastKind = extension == ".s37" ? 3 : extension == ".s28" ? 2 : 1;
}

bool cVMMMotorolaHexHandler::writeHeader(const cAbstractVM& /*buffer*/) {
    const std::uint32_t highest = outputAddress(startAddress() - 1 + miEnd);
    char line[4 + 4 + 2 * cHeaderText.size() + 4];
    const auto count = std::uint32_t(cHeaderText.size() + 3);
    std::uint32_t sum = 0;
    char* p = line;
    *p++ = 'S';
    *p++ = '0';
    p = putByte(p, count, sum);
    p = putByte(p, 0, sum);
    p = putByte(p, 0, sum);
    for (const char c : cHeaderText)
        p = putByte(p, std::uint32_t(c), sum);
    p = endRecord(p, sum);
    output().append(line, unsigned(p - line));
    miKind = std::max<std::uint16_t>(miLeastKind, highest < 0x10000     ? 1
                                                  : highest < 0x1000000 ? 2
                                                                        : 3);
    return true;
}

bool cVMMMotorolaHexHandler::writeData(std::uint32_t address, std::uint32_t size,
                                       const char* data) {
    const std::uint32_t width = miKind + 1u;
    // 'S', type, count, address, checksum, CR LF around the data of a record
    const std::uint32_t frame = 2 + 2 + 2 * width + 2 + 2;
    std::uint32_t a = outputAddress(address);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // Records end at the top of the address space at the latest.
    size = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(size, (std::uint64_t{1} << 32) - address));
    // Up to 1024 records at a time go in one piece straight into the image.
    while (size != 0) {
        const std::uint32_t chunk = std::min<std::uint32_t>(size, 1024 * cBytesPerRecord);
        const std::uint32_t rest = chunk % cBytesPerRecord;
        const std::uint32_t text = chunk / cBytesPerRecord * (frame + 2 * cBytesPerRecord) +
                                   (rest != 0 ? frame + 2 * rest : 0);
        cByteArray& out = output();
        const unsigned int at = out.appendElements(text); // may move the pool
        char* p = out.data() + at;
        for (std::uint32_t left = chunk; left != 0;) {
            const std::uint32_t n = std::min(left, cBytesPerRecord);
            std::uint32_t sum = 0;
            *p++ = 'S';
            *p++ = char('0' + miKind);
            p = putByte(p, n + width + 1, sum);
            for (std::uint32_t i = width; i-- > 0;)
                p = putByte(p, (a >> (8 * i)) & 0xFF, sum);
            p = kvmmtext::putHexBytes(p, bytes, n, sum);
            p = endRecord(p, sum);
            bytes += n;
            left -= n;
            a += n;
        }
        size -= chunk;
    }
    return true;
}

bool cVMMMotorolaHexHandler::writeFooter(const cAbstractVM& /*buffer*/) {
    static constexpr std::string_view cEndRecords[] = {"S9030000FC\r\n", "S804000000FB\r\n",
                                                       "S70500000000FA\r\n"};
    const std::string_view end = cEndRecords[miKind - 1];
    output().append(end.data(), unsigned(end.size()));
    return true;
}
