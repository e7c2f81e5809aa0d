// The Intel hex format.
#include "lib_vmmfilesupport/vmmfilesupportintel.h"

#include "kov_core/std/casciistring.h"

#include <algorithm>

namespace {

/// The record text after ':' up to a blank, a tab, another ':' or the end of the line.
std::string_view recordText(std::string_view line) {
    const std::size_t end = line.find_first_of(" \t:", 1);
    return line.substr(1, (end == std::string_view::npos ? line.size() : end) - 1);
}

/// Whether record is well formed: hex digits only, long enough for its byte count.
bool recordWellFormed(std::string_view record) {
    if (!kvmmtext::allHexDigits(record, 0, 2))
        return false;
    const std::size_t n = kvmmtext::hexByteAt(record, 0);
    return record.size() >= 2 * n + 10 && kvmmtext::allHexDigits(record, 2, 2 * n + 10);
}

/// Appends the two upper-case digits of a byte.
inline char* putHex(char* p, std::uint32_t byte) noexcept {
    p[0] = kvmmtext::hexDigit(byte >> 4);
    p[1] = kvmmtext::hexDigit(byte);
    return p + 2;
}

} // namespace

kstd::cAsciiString cVMMHexIntel::filter() const { return "*.hex"; }

bool cVMMHexIntel::probe(const cVMMFileData& data) {
    cVMMLineReader lines(fileBytes(data));
    std::string_view line;
    while (lines.next(line))
        if (!line.empty() && line[0] == ':')
            return recordWellFormed(recordText(line));
    return false;
}

void cVMMHexIntel::load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
                        std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) {
    miBase = 0;
    cVMMHex::load(data, buffer, offset, size, text, flags);
}

bool cVMMHexIntel::readLine(std::string_view line, std::uint32_t lineNumber, cVMMLoadBuffer& out) {
    if (line.empty() || line[0] != ':')
        return false;
    const std::string_view record = recordText(line);
    if (record.empty() || !recordWellFormed(record))
        throwRuntimeError("$KTR$Syntax error", lineNumber);
    const std::uint32_t n = kvmmtext::hexByteAt(record, 0);
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < n + 4; ++i)
        sum += kvmmtext::hexByteAt(record, 2 * i);
    const std::uint32_t computed = (0x100 - (sum & 0xFF)) & 0xFF;
    const std::uint32_t stored = kvmmtext::hexByteAt(record, 2 * n + 8);
    if (computed != stored) {
        kucs::cLIMessage message = vmmMessage("$KTR$Checksum wrong: %n%, %n%");
        message << computed << stored;
        debugMessage(message);
        throwRuntimeError(message, nullptr, lineNumber);
    }
    const std::uint32_t address = (kvmmtext::hexByteAt(record, 2) << 8) | kvmmtext::hexByteAt(record, 4);
    const std::uint32_t type = kvmmtext::hexByteAt(record, 6);
    switch (type) {
    case 0x00: {
        if (n == 0)
            return false;
        char bytes[255];
        for (std::uint32_t i = 0; i < n; ++i)
            bytes[i] = static_cast<char>(kvmmtext::hexByteAt(record, 8 + 2 * i));
        out.putAt(miBase + address, bytes, n);
        return false;
    }
    case 0x01:
        if (n != 0)
            throwRuntimeError("$KTR$Syntax error", lineNumber);
        return true;
    case 0x02:
    case 0x04: {
        if (n != 2 || address != 0)
            throwRuntimeError("$KTR$Syntax error", lineNumber);
        const std::uint64_t word = (kvmmtext::hexByteAt(record, 8) << 8) | kvmmtext::hexByteAt(record, 10);
        miBase = type == 0x02 ? word * 16 : word * 65536;
        return false;
    }
    default: // 03, 05 and unknown types carry nothing for the buffer
        return false;
    }
}

void cVMMHexIntel::save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset,
                        std::uint32_t size, const kstd::cAsciiString& text) {
    cVMMIntelHexHandler writer(*this, out, offset, size, text);
    buffer.foreachMappedBlock(writer, 0);
    out.append(":00000001FF\r\n", 13);
}

bool cVMMIntelHexHandler::writeData(std::uint32_t address, std::uint32_t size,
                                    const char* data) {
    std::uint64_t a = outputAddress(address);
    const std::uint64_t end = a + size;
    // ':' + count + address + type + 16 data bytes + checksum + CR LF
    char line[1 + 2 + 4 + 2 + 32 + 2 + 2];
    while (a < end && a <= 0xFFFFFFFFu) {
        if ((a & ~std::uint64_t{0xFFFF}) > miLastExtended) {
            const bool segment = a < 0x100000;
            const auto word = static_cast<std::uint32_t>(segment ? ((a >> 16) & 0xF) << 12 : a >> 16);
            const std::uint32_t type = segment ? 0x02 : 0x04;
            char* p = line;
            *p++ = ':';
            p = putHex(p, 0x02);
            p = putHex(p, 0x00);
            p = putHex(p, 0x00);
            p = putHex(p, type);
            p = putHex(p, word >> 8);
            p = putHex(p, word & 0xFF);
            p = putHex(p, (0x100 - ((2 + type + (word >> 8) + (word & 0xFF)) & 0xFF)) & 0xFF);
            *p++ = '\r';
            *p++ = '\n';
            output().append(line, static_cast<unsigned int>(p - line));
            miLastExtended = a;
        }
        // A record never crosses a 64 KiB block, so segment readers see the same bytes.
        const auto n = static_cast<std::uint32_t>(
            std::min<std::uint64_t>({16, end - a, 0x10000 - (a & 0xFFFF)}));
        const auto low = static_cast<std::uint32_t>(a & 0xFFFF);
        std::uint32_t sum = n + (low >> 8) + (low & 0xFF);
        char* p = line;
        *p++ = ':';
        p = putHex(p, n);
        p = putHex(p, low >> 8);
        p = putHex(p, low & 0xFF);
        p = putHex(p, 0x00);
        for (std::uint32_t i = 0; i < n; ++i) {
            const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(data[i]));
            sum += byte;
            p = putHex(p, byte);
        }
        p = putHex(p, (0x100 - (sum & 0xFF)) & 0xFF);
        *p++ = '\r';
        *p++ = '\n';
        output().append(line, static_cast<unsigned int>(p - line));
        a += n;
        data += n;
    }
    return true;
}
