// TI tagged object reader: one record per line, its first blank-separated token, made of
// tags with four hexadecimal digits and closed by a `7` checksum tag.
// Parallel on purpose: probe scans a record as readLine does, but answers instead of throwing.
#include "lib_vmmfilesupport/vmmfilesupportti.h"

#include "kov_core/std/casciistring.h"

namespace {

constexpr std::size_t cFieldLength = 5;

/// The first token of a line: blanks and tabs separate.
std::string_view firstToken(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = line.find_first_of(" \t", start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

/// The value of the four digits after the tag at i; -1 when they are missing or not all
/// hexadecimal digits.
long fieldValue(std::string_view record, std::size_t i) {
    if (!kvmmtext::allHexDigits(record, i + 1, i + cFieldLength))
        return -1;
    return long(kvmmtext::hexByteAt(record, i + 1) << 8 | kvmmtext::hexByteAt(record, i + 3));
}

std::uint32_t sumOf(std::string_view text) {
    std::uint32_t sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    return sum;
}

} // namespace

kstd::cAsciiString cVMMHexTI::filter() const { return "*.ti"; }

bool cVMMHexTI::probe(const cVMMFileData& data) {
    cVMMLineReader lines(data);
    std::string_view line;
    std::string_view record;
    while (record.empty() && lines.next(line))
        record = firstToken(line);
    std::size_t i = 0;
    while (i < record.size()) {
        const char tag = record[i];
        if (tag == ':')
            return true;
        const long value = fieldValue(record, i);
        if (value < 0)
            return false;
        switch (tag) {
        case '7':
            return true;
        case 'K':
            if (value == 0)
                return false;
            i += std::size_t(value);
            break;
        case '9':
        case 'B':
            i += cFieldLength;
            break;
        default:
            return false;
        }
    }
    return true;
}

void cVMMHexTI::load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
                     std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) {
    miAddress = 0;
    cVMMHex::load(data, buffer, offset, size, text, flags);
}

const char* cVMMHexTI::recordName() const { return "TI tagged"; }

bool cVMMHexTI::readLine(std::string_view line, std::uint32_t lineNumber, cVMMLoadBuffer& out) {
    const std::string_view record = firstToken(line);
    const std::size_t start = record.empty() ? 0 : std::size_t(record.data() - line.data());
    std::uint32_t sum = 0;
    std::size_t i = 0;
    while (i < record.size()) {
        const char tag = record[i];
        if (tag == ':')
            return true;
        if (tag != 'K' && tag != '9' && tag != 'B' && tag != '7') {
            // A tag the reader does not know may carry data: skipping it would leave a gap.
            kucs::cLIMessage message = vmmMessage(
                "$KTR$tag \"%tag%\" at column %column% is not a TI tagged tag (K, 9, B, 7, :)");
            message << vmmQuotedText(record.substr(i, 1)) << std::uint32_t(start + i + 1);
            throwRuntimeError(message, nullptr, lineNumber);
        }
        const long value = fieldValue(record, i);
        if (value < 0)
            throwBadDigit(line.substr(0, start + i + cFieldLength), start + i + 1, lineNumber);
        if (tag == '7') {
            sum += '7';
            const std::uint32_t computed = (0x10000 - (sum & 0xFFFF)) & 0xFFFF;
            if (computed != std::uint32_t(value)) {
                kucs::cLIMessage message =
                    vmmMessage("$KTR$checksum %computed% computed, %stored% in the file");
                message << vmmHexText(computed, 4) << vmmHexText(std::uint64_t(value), 4);
                throwRuntimeError(message, nullptr, lineNumber);
            }
            return false; // the record is closed; what follows is not read
        }
        std::size_t length = cFieldLength;
        switch (tag) {
        case 'K':
            // The program identifier counts from the K and must lie inside the record.
            if (value == 0 || std::size_t(value) > record.size() - i) {
                kucs::cLIMessage message = vmmMessage(
                    "$KTR$the K tag's length %length% does not fit the record (%left% "
                    "characters from the K)");
                message << vmmHexText(std::uint64_t(value), 4)
                        << static_cast<std::uint32_t>(record.size() - i);
                throwRuntimeError(message, nullptr, lineNumber);
            }
            length = std::size_t(value);
            break;
        case '9':
            miAddress = std::uint64_t(value) * 2;
            break;
        default: { // 'B'
            checkAddressSpace(miAddress, 2, lineNumber);
            const char word[2] = {char(value & 0xFF), char(value >> 8)};
            out.putAt(miAddress, word, 2);
            miAddress += 2;
            break;
        }
        }
        sum += sumOf(record.substr(i, length));
        i += length;
    }
    return false;
}

void cVMMHexTI::save(cByteArray& /*out*/, const cAbstractVM& /*buffer*/, std::uint32_t /*offset*/,
                     std::uint32_t /*size*/, const kstd::cAsciiString& /*text*/) {}
