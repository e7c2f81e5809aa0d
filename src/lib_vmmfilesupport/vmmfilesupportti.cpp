// TI tagged object reader: one record per line, its first blank-separated token, made of
// tags with four hexadecimal digits and closed by a `7` checksum tag.
#include "lib_vmmfilesupport/vmmfilesupportti.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "lib_vmmfilesupport/vmmfilesupporttext.h"

#include <string_view>

namespace {

constexpr std::uint64_t cAddressSpace = std::uint64_t(1) << 32;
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
    if (record.size() - i < cFieldLength)
        return -1;
    long value = 0;
    for (std::size_t k = 1; k < cFieldLength; ++k) {
        const int digit = vmmtext::hexValue(record[i + k]);
        if (digit < 0)
            return -1;
        value = value << 4 | digit;
    }
    return value;
}

unsigned sumOf(std::string_view text) {
    unsigned sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    return sum;
}

} // namespace

kstd::cAsciiString cVMMHexTI::filter() const { return kstd::cAsciiString("*.ti"); }

bool cVMMHexTI::probe(const kstd::tConstArrayRef<char>& data) {
    vmmtext::cLineCursor lines(vmmtext::wholeView(data));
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

void cVMMHexTI::load(const kstd::tConstArrayRef<char>& data, cAbstractVM& buffer,
                     std::uint32_t offset, std::uint32_t size, kstd::cAsciiString& /*text*/,
                     std::uint32_t flags) {
    cVMMLoadBuffer store(buffer, offset, size);
    if ((flags & cKeepContent) == 0)
        buffer.unmapAll();
    vmmtext::cLineCursor lines(vmmtext::wholeView(data));
    std::string_view line;
    std::uint64_t address = 0;
    bool ended = false;
    while (!ended && lines.next(line)) {
        const std::string_view record = firstToken(line);
        const std::uint32_t number = lines.lineNumber();
        const auto syntaxError = [this, number] {
            throwRuntimeError(kucs::cLIMessage() << "$KTR$Syntax error", nullptr, number);
        };
        unsigned sum = 0;
        std::size_t i = 0;
        while (i < record.size()) {
            const char tag = record[i];
            if (tag == ':') {
                ended = true;
                break;
            }
            const long value = fieldValue(record, i);
            if (value < 0)
                syntaxError();
            if (tag == '7') {
                sum += '7';
                if (((0x10000 - (sum & 0xFFFF)) & 0xFFFF) != unsigned(value))
                    syntaxError();
                break; // the record is closed; what follows is not read
            }
            std::size_t length = cFieldLength;
            switch (tag) {
            case 'K':
                // The program identifier counts from the K and must lie inside the record.
                if (value == 0 || std::size_t(value) > record.size() - i)
                    syntaxError();
                length = std::size_t(value);
                break;
            case '9':
                address = std::uint64_t(value) * 2;
                break;
            case 'B': {
                if (address + 2 > cAddressSpace)
                    throwRuntimeError(kucs::cLIMessage() << "$KTR$File too big for buffer!",
                                      nullptr, number);
                const char word[2] = {char(value & 0xFF), char(value >> 8)};
                vmmtext::storeBytes(store, std::uint32_t(address), word, 2);
                address += 2;
                break;
            }
            default:
                syntaxError();
            }
            sum += sumOf(record.substr(i, length));
            i += length;
        }
    }
    store.flush();
    finishTextLoad(store, ended, lines.lineNumber());
}

void cVMMHexTI::save(cByteArray& /*out*/, cAbstractVM& /*buffer*/, std::uint32_t /*offset*/,
                     std::uint32_t /*size*/, kstd::cAsciiString& /*text*/) {}
