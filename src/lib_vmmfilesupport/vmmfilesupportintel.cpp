// The Intel hex format.
#include "lib_vmmfilesupport/vmmfilesupportintel.h"

#include "kov_core/std/casciistring.h"
#include "lib_vmmfilesupport/vmmhexpairs.h"

#include <algorithm>

namespace {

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
    cVMMLineReader lines(data);
    std::string_view line;
    while (lines.next(line))
        if (!line.empty() && line[0] == ':')
            return recordWellFormed(line.substr(1));
    return false;
}

void cVMMHexIntel::load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
                        std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) {
    miBase = 0;
    mbSegment = false;
    cVMMHex::load(data, buffer, offset, size, text, flags);
}

bool cVMMHexIntel::isRecordLine(std::string_view line) const {
    return !line.empty() && line[0] == ':';
}

const char* cVMMHexIntel::recordName() const { return "Intel hex"; }

bool cVMMHexIntel::readLine(std::string_view line, std::uint32_t lineNumber, cVMMLoadBuffer& out) {
    if (line.empty() || line[0] != ':')
        return false;
    // The record text would end at a blank, a tab or ':'; none is a hex digit, so checking
    // the 2n + 10 characters after ':' refuses the same records without looking for it.
    const std::string_view record = line.substr(1);
    // One pass decodes and checks every pair: count, address, type, data, checksum.
    const std::uint32_t n = record.size() >= 2 ? kvmmtext::checkedHexByte(record.data()) : 0x100;
    if (n > 0xFF)
        throwBadDigit(line, 1, lineNumber);
    if (record.size() < 2 * n + 10) {
        kucs::cLIMessage message = vmmMessage(
            "$KTR$record cut short: its byte count %count% needs %need% hex digits after ':', "
            "found %found%");
        message << vmmHexText(n, 2) << static_cast<std::uint32_t>(2 * n + 10)
                << static_cast<std::uint32_t>(record.size());
        throwRuntimeError(message, nullptr, lineNumber);
    }
    std::uint8_t bytes[255 + 5];
    std::uint32_t sum = 0;
    std::uint32_t bad = 0;
    for (std::uint32_t i = 0; i < n + 5; ++i) {
        const std::uint32_t byte = kvmmtext::checkedHexByte(record.data() + 2 * i);
        bad |= byte;
        bytes[i] = static_cast<std::uint8_t>(byte);
        sum += byte;
    }
    if (bad > 0xFF)
        throwBadDigit(line.substr(0, 2 * n + 11), 1, lineNumber);
    if ((sum & 0xFF) != 0) {
        const std::uint32_t stored = bytes[n + 4];
        const std::uint32_t computed = (0x100 - ((sum - stored) & 0xFF)) & 0xFF;
        kucs::cLIMessage message = vmmMessage("$KTR$checksum %computed% computed, %stored% in the file");
        message << vmmHexText(computed, 2) << vmmHexText(stored, 2);
        debugMessage(message);
        throwRuntimeError(message, nullptr, lineNumber);
    }
    const std::uint32_t address = (std::uint32_t{bytes[1]} << 8) | bytes[2];
    const std::uint32_t type = bytes[3];
    switch (type) {
    case 0x00: {
        const auto* data = reinterpret_cast<const char*>(bytes + 4);
        // In a segment the offset wraps from 0xFFFF to 0000.
        const std::uint32_t first = mbSegment ? std::min(n, 0x10000 - address) : n;
        checkAddressSpace(miBase + address, first, lineNumber);
        if (first != 0)
            out.putAt(miBase + address, data, first);
        if (first != n)
            out.putAt(miBase, data + first, n - first);
        return false;
    }
    case 0x01:
        if (n != 0)
            throwBadRecordShape(type, 0, n, address, lineNumber);
        return true;
    case 0x02:
    case 0x04: {
        if (n != 2 || address != 0)
            throwBadRecordShape(type, 2, n, address, lineNumber);
        const std::uint64_t word = (std::uint32_t{bytes[4]} << 8) | bytes[5];
        miBase = type == 0x02 ? word * 16 : word * 65536;
        mbSegment = type == 0x02;
        return false;
    }
    case 0x03:
    case 0x05: // start addresses: nothing for the buffer
        return false;
    default: {
        // A record the reader does not know may carry data: skipping it would leave a gap.
        kucs::cLIMessage message = vmmMessage(
            "$KTR$record type %type% is not an Intel hex record type (00 to 05).");
        message << vmmHexText(type, 2, false);
        throwRuntimeError(message, nullptr, lineNumber);
    }
    }
}

void cVMMHexIntel::throwBadRecordShape(std::uint32_t type, std::uint32_t count,
                                       std::uint32_t found, std::uint32_t address,
                                       std::uint32_t lineNumber) {
    kucs::cLIMessage message = vmmMessage(
        "$KTR$a record of type %type% holds %count% data bytes at address 0000, this one "
        "%found% at %address%");
    message << vmmHexText(type, 2, false) << count << found << vmmHexText(address, 4, false);
    throwRuntimeError(message, nullptr, lineNumber);
}

void cVMMHexIntel::save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset,
                        std::uint32_t size, const kstd::cAsciiString& text) {
    cVMMIntelHexHandler writer(*this, out, offset, size, text);
    buffer.foreachMappedBlock(writer, 0);
    out.append(":00000001FF\r\n", 13);
}

bool cVMMIntelHexHandler::writeData(std::uint32_t address, std::uint32_t size, const char* data) {
    std::uint64_t a = outputAddress(address);
    const std::uint64_t end = a + size;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    while (a < end && a <= 0xFFFFFFFFu) {
        if ((a & ~std::uint64_t{0xFFFF}) > miLastExtended) {
            const bool segment = a < 0x100000;
            const auto word =
                static_cast<std::uint32_t>(segment ? ((a >> 16) & 0xF) << 12 : a >> 16);
            const std::uint32_t type = segment ? 0x02 : 0x04;
            // ':' + count + address + type + 2 data bytes + checksum + CR LF
            char line[1 + 2 + 4 + 2 + 4 + 2 + 2];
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
        // The records up to the end of this 64 KiB block (a record never crosses one, so
        // segment readers see the same bytes), 16 bytes each and the last what is left,
        // written in one piece straight into the image.
        const std::uint64_t stop = std::min(end, (a | 0xFFFF) + 1);
        const auto length = static_cast<std::uint32_t>(stop - a);
        const std::uint32_t rest = length % 16;
        // ':' + count + address + type + data + checksum + CR LF
        const std::uint32_t text = length / 16 * (13 + 32) + (rest != 0 ? 13 + 2 * rest : 0);
        cByteArray& out = output();
        const unsigned int at = out.appendElements(text); // may move the pool
        char* p = out.data() + at;
        auto low = static_cast<std::uint32_t>(a & 0xFFFF);
        for (std::uint32_t left = length; left != 0;) {
            const std::uint32_t n = std::min<std::uint32_t>(16, left);
            std::uint32_t sum = n + (low >> 8) + (low & 0xFF);
            *p++ = ':';
            p = kvmmtext::putHexPair(p, n);
            p = kvmmtext::putHexPair(p, low >> 8);
            p = kvmmtext::putHexPair(p, low);
            p = kvmmtext::putHexPair(p, 0x00);
            p = kvmmtext::putHexBytes(p, bytes, n, sum);
            p = kvmmtext::putHexPair(p, 0x100 - (sum & 0xFF));
            *p++ = '\r';
            *p++ = '\n';
            bytes += n;
            left -= n;
            low += n;
        }
        a = stop;
    }
    return true;
}
