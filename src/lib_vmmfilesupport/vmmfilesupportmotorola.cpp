// Motorola S-record reader and writer: S0 header, S1/S2/S3 data records, S7/S8/S9 end
// records; every character up to a record's checksum is checked.
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "lib_vmmfilesupport/vmmfilesupporttext.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::uint64_t cAddressSpace = std::uint64_t(1) << 32;
constexpr std::uint32_t cBytesPerRecord = 16;
constexpr std::string_view cHeaderText = "VORTA3";

/// The record body after the leading `S`: up to a blank, a tab, an `S` or an `s`.
std::string_view recordBody(std::string_view line) {
    const std::size_t end = line.find_first_of(" \tSs", 1);
    return line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
}

/// A type digit and a count: what a record needs before its kind is known.
bool hasRecordHead(std::string_view body) {
    return body.size() >= 5 && vmmtext::isDecDigit(body[0]) && vmmtext::hexValue(body[1]) >= 0 &&
           vmmtext::hexValue(body[2]) >= 0;
}

/// Whether the body holds its count of bytes and the checksum, all hexadecimal digits.
bool isComplete(std::string_view body, unsigned count) {
    const std::size_t digits = 2 * std::size_t(count) + 2;
    return body.size() >= digits + 1 && vmmtext::allHexDigits(body.substr(1, digits));
}

/// The one's complement of the sum of the count, address and data bytes.
unsigned computedChecksum(std::string_view body, unsigned count) {
    unsigned sum = 0;
    for (unsigned i = 0; i < count; ++i)
        sum += vmmtext::hexByteAt(body.data() + 1 + 2 * i);
    return ~sum & 0xFF;
}

bool isLineStart(char c) { return c == 'S' || c == 's'; }

} // namespace

kstd::cAsciiString cVMMHexMotorola::filter() const { return kstd::cAsciiString("*.mhx"); }

bool cVMMHexMotorola::probe(const kstd::tConstArrayRef<char>& data) {
    vmmtext::cLineCursor lines(vmmtext::wholeView(data));
    std::string_view line;
    while (lines.next(line))
        if (!line.empty() && isLineStart(line[0]))
            return hasRecordHead(recordBody(line));
    return false;
}

void cVMMHexMotorola::load(const kstd::tConstArrayRef<char>& data, cAbstractVM& buffer,
                           std::uint32_t offset, std::uint32_t size, kstd::cAsciiString& /*text*/,
                           std::uint32_t flags) {
    cVMMLoadBuffer store(buffer, offset, size);
    if ((flags & cKeepContent) == 0)
        buffer.unmapAll();
    vmmtext::cLineCursor lines(vmmtext::wholeView(data));
    std::string_view line;
    bool ended = false;
    char bytes[256];
    while (!ended && lines.next(line)) {
        if (line.empty() || !isLineStart(line[0]))
            continue;
        const std::uint32_t number = lines.lineNumber();
        const std::string_view body = recordBody(line);
        if (!hasRecordHead(body))
            throwRuntimeError(kucs::cLIMessage() << "$KTR$Syntax error", nullptr, number);
        const unsigned type = unsigned(body[0] - '0');
        const unsigned count = vmmtext::hexByteAt(body.data() + 1);
        switch (type) {
        case 0:
            if (!isComplete(body, count))
                debugMessageLine(kucs::cLIMessage()
                                     << "$KTR$Syntax error: %s%" << vmmtext::asciiText(line),
                                 number);
            break;
        case 1:
        case 2:
        case 3: {
            const unsigned width = type + 1;
            if (count < width + 1 || !isComplete(body, count))
                throwRuntimeError(kucs::cLIMessage() << "$KTR$Syntax error", nullptr, number);
            const unsigned computed = computedChecksum(body, count);
            const unsigned stored = vmmtext::hexByteAt(body.data() + 1 + 2 * count);
            if (computed != stored)
                throwRuntimeError(kucs::cLIMessage() << "$KTR$Checksum wrong: %computed%, %stored%"
                                                     << computed << stored,
                                  nullptr, number);
            std::uint64_t address = 0;
            for (unsigned i = 0; i < width; ++i)
                address = address << 8 | vmmtext::hexByteAt(body.data() + 3 + 2 * i);
            const unsigned n = count - width - 1;
            if (address + n > cAddressSpace)
                throwRuntimeError(kucs::cLIMessage() << "$KTR$File too big for buffer!", nullptr,
                                  number);
            const char* digits = body.data() + 3 + 2 * width;
            for (unsigned i = 0; i < n; ++i)
                bytes[i] = char(vmmtext::hexByteAt(digits + 2 * i));
            vmmtext::storeBytes(store, std::uint32_t(address), bytes, n);
            break;
        }
        case 7:
        case 8:
        case 9:
            if (!isComplete(body, count) ||
                computedChecksum(body, count) != vmmtext::hexByteAt(body.data() + 1 + 2 * count))
                debugMessageLine(kucs::cLIMessage()
                                     << "$KTR$Syntax error: %s%" << vmmtext::asciiText(line),
                                 number);
            ended = true;
            break;
        default: // S4, S5 (record count), S6: nothing to store
            break;
        }
    }
    store.flush();
    finishTextLoad(store, ended, lines.lineNumber());
}

void cVMMHexMotorola::save(cByteArray& out, cAbstractVM& buffer, std::uint32_t offset,
                           std::uint32_t size, kstd::cAsciiString& text) {
    const std::uint32_t end = size != 0 ? size : getvmmdatasize(buffer);
    cVMMMotorolaHexHandler writer(*this, out, offset, size, text, end);
    writer.writeHeader(buffer);
    // a walk that reaches the limit stops early; the end record follows all the same
    buffer.foreachMappedBlock(writer, 0);
    writer.writeFooter(buffer);
}

cVMMMotorolaHexHandler::cVMMMotorolaHexHandler(cVMMAbstractFile& format, cByteArray& output,
                                               std::uint32_t offset, std::uint32_t limit,
                                               kstd::cAsciiString& text, std::uint32_t end)
    : cVMMHexHandler(format, output, offset, limit, text), miEnd(end) {}

bool cVMMMotorolaHexHandler::writeHeader(cAbstractVM& /*buffer*/) {
    const std::uint32_t highest = outputAddress(startAddress() - 1 + miEnd);
    char line[4 + 4 + 2 * cHeaderText.size() + 4];
    const unsigned count = unsigned(cHeaderText.size()) + 3;
    unsigned sum = count;
    std::size_t n = 0;
    line[n++] = 'S';
    line[n++] = '0';
    vmmtext::putHexByte(line + n, count);
    n += 2;
    for (int i = 0; i < 4; ++i)
        line[n++] = '0';
    for (const char c : cHeaderText) {
        vmmtext::putHexByte(line + n, unsigned(c));
        sum += unsigned(c);
        n += 2;
    }
    vmmtext::putHexByte(line + n, ~sum & 0xFF);
    n += 2;
    line[n++] = '\r';
    line[n++] = '\n';
    output().append(line, unsigned(n));
    miKind = highest < 0x10000 ? 1 : highest < 0x1000000 ? 2 : 3;
    return true;
}

bool cVMMMotorolaHexHandler::writeData(std::uint32_t address, std::uint32_t size,
                                       const char* data) {
    const unsigned width = miKind + 1u;
    std::uint32_t a = outputAddress(address);
    // 'S', type, count, address, 16 data bytes, checksum, CR LF
    char line[2 + 2 + 8 + 2 * cBytesPerRecord + 2 + 2];
    while (size != 0) {
        const std::uint32_t n = std::min(size, cBytesPerRecord);
        const unsigned count = n + width + 1;
        unsigned sum = count;
        std::size_t p = 0;
        line[p++] = 'S';
        line[p++] = char('0' + miKind);
        vmmtext::putHexByte(line + p, count);
        p += 2;
        for (unsigned i = width; i-- > 0;) {
            const unsigned byte = (a >> (8 * i)) & 0xFF;
            vmmtext::putHexByte(line + p, byte);
            sum += byte;
            p += 2;
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const unsigned byte = static_cast<unsigned char>(data[i]);
            vmmtext::putHexByte(line + p, byte);
            sum += byte;
            p += 2;
        }
        vmmtext::putHexByte(line + p, ~sum & 0xFF);
        p += 2;
        line[p++] = '\r';
        line[p++] = '\n';
        output().append(line, unsigned(p));
        data += n;
        size -= n;
        a += n;
        address += n;
        if (address == 0) // the last record ended at the top of the address space
            break;
    }
    return true;
}

bool cVMMMotorolaHexHandler::writeFooter(cAbstractVM& /*buffer*/) {
    static constexpr std::string_view cEndRecords[] = {"S9030000FC\r\n", "S804000000FB\r\n",
                                                       "S70500000000FA\r\n"};
    const std::string_view end = cEndRecords[miKind - 1];
    output().append(end.data(), unsigned(end.size()));
    return true;
}
