// JEDEC fuse map reader and writer: fields scanned up to `*`, STX and ETX framing, the
// L, F and QF fields that set fuses and the C fuse checksum.
// Parallel on purpose: probe scans the first fields as load does, but answers instead of
// throwing.
#include "lib_vmmfilesupport/vmmfilesupportjedec.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr char cSTX = 2;
constexpr char cETX = 3;
constexpr std::uint64_t cAddressSpace = std::uint64_t(1) << 32;
constexpr std::uint64_t cDefaultFuses = 4096;
constexpr std::string_view cDesignText = "VORTA Jedec-File HALVORD Quorvalt GmbH";
constexpr std::string_view cGroupSeparators = "\r\n* \t";

/// One field of the file: its text up to and including `*` (or up to ETX or the end).
struct cField {
    std::string_view text;
    std::size_t position = 0;
    bool closed = false; ///< ended by `*`
};

/// Cuts the file into fields and follows the STX and ETX framing.
class cFieldScanner {
public:
    explicit cFieldScanner(std::string_view data) noexcept : mData(data) {}

    /// The next field; false after ETX or at the end of the data.
    bool next(cField& field) {
        if (mbEnded || miPos >= mData.size())
            return false;
        std::size_t start = miPos;
        std::size_t i = miPos;
        field.closed = false;
        for (; i < mData.size(); ++i) {
            const char c = mData[i];
            if (c == '*') {
                field.closed = true;
                ++i;
                break;
            }
            if (c == cETX) {
                mbEnded = true;
                break;
            }
            if (c == cSTX) {
                // The first STX opens the transmission: what came before it is dropped.
                if (miStx++ == 0) {
                    mbStxMet = true;
                    start = i + 1;
                }
            }
        }
        if (i == miPos)
            return false;
        if (field.closed && start == 0)
            mbStxMet = true; // a file may start without STX
        field.text = mData.substr(start, i - start);
        field.position = start;
        miPos = i;
        return true;
    }

    [[nodiscard]] bool stxMet() const noexcept { return mbStxMet; }
    [[nodiscard]] bool secondStx() const noexcept { return miStx >= 2; }

private:
    std::string_view mData;
    std::size_t miPos = 0;
    unsigned miStx = 0; ///< STX characters seen
    bool mbStxMet = false;
    bool mbEnded = false;
};

/// The next token of text from pos: separators are skipped, and blanks and tabs too
/// (they are keys the fields ignore).
std::string_view nextToken(std::string_view text, std::size_t& pos, std::string_view separators) {
    const std::size_t start = text.find_first_not_of(separators, pos);
    if (start == std::string_view::npos) {
        pos = text.size();
        return {};
    }
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    pos = end;
    return text.substr(start, end - start);
}

/// A decimal number of one or more digits; false for another character or no digit. Values
/// beyond 64 bits saturate.
bool decimalValue(std::string_view digits, std::uint64_t& value) {
    if (digits.empty())
        return false;
    value = 0;
    for (const char c : digits) {
        if (!kvmmtext::isDecDigit(c))
            return false;
        value = std::min<std::uint64_t>(value * 10 + unsigned(c - '0'), cAddressSpace * 16);
    }
    return true;
}

/// Sums the fuse checksum of the mapped fuses of a walk (unmapped fuses count as 0).
class cFuseSum : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage& /*page*/, std::uint32_t address, std::uint32_t size,
                     char* data) override {
        for (std::uint32_t i = 0; i < size; ++i)
            if ((data[i] & 1) != 0)
                miSum += 1u << ((address + i) & 7);
        return true;
    }
    [[nodiscard]] std::uint32_t sum() const noexcept { return miSum; }

private:
    std::uint32_t miSum = 0;
};

/// Counts the mapped bytes of a walk that hold another value than 0 or 1.
class cNotFuses : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage& /*page*/, std::uint32_t address, std::uint32_t size,
                     char* data) override {
        for (std::uint32_t i = 0; i < size; ++i)
            if ((static_cast<unsigned char>(data[i]) & 0xFE) != 0) {
                if (miCount++ == 0)
                    miFirst = address + i;
            }
        return true;
    }
    [[nodiscard]] std::uint64_t count() const noexcept { return miCount; }
    [[nodiscard]] std::uint32_t first() const noexcept { return miFirst; }

private:
    std::uint64_t miCount = 0;
    std::uint32_t miFirst = 0;
};

/// The letters of fields that are read as notes.
bool isNoteLetter(char c) {
    return std::string_view("ADJPRSTUVX").find(c) != std::string_view::npos;
}

/// The letters of the fields the reader knows.
bool isFieldLetter(char c) {
    return isNoteLetter(c) || std::string_view("CFGLNQ").find(c) != std::string_view::npos;
}

/// QF, QP or QV.
bool isQuantityField(std::string_view token) {
    return token.size() >= 2 && token[0] == 'Q' &&
           (token[1] == 'F' || token[1] == 'P' || token[1] == 'V');
}

/// A copy of text for a message.
kstd::cAsciiString asciiText(std::string_view text) {
    kstd::cAsciiString copy;
    copy.append(text.data(), static_cast<unsigned int>(text.size()));
    return copy;
}

} // namespace

kstd::cAsciiString cVMMHexJedec::filter() const { return "*.jed"; }

bool cVMMHexJedec::probe(const cVMMFileData& data) {
    cFieldScanner fields(fileBytes(data));
    cField field;
    if (!fields.next(field) || !field.closed || !fields.stxMet() || fields.secondStx())
        return false;
    while (fields.next(field)) {
        std::size_t pos = 0;
        const std::string_view token = nextToken(field.text, pos, cGroupSeparators);
        if (token.empty())
            continue;
        if (fields.secondStx())
            return false;
        if (token[0] == 'Q')
            return isQuantityField(token);
        return isFieldLetter(token[0]);
    }
    return true;
}

void cVMMHexJedec::load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
                        std::uint32_t size, kstd::cAsciiString& /*text*/, std::uint32_t flags) {
    clearWarnings();
    cVMMLoadBuffer store(buffer, offset, size);
    if ((flags & cVMMLoadKeepContent) == 0)
        buffer.unmapAll();
    const std::string_view bytes = fileBytes(data);
    cFieldScanner fields(bytes);
    cField field;
    // The line of the field's first token: the line ends are counted once, as the fields go.
    std::size_t counted = 0;
    std::uint32_t line = 1;
    const auto lineOfField = [&]() {
        std::size_t at = field.position;
        while (at < bytes.size() && at < field.position + field.text.size() &&
               (bytes[at] == '\r' || bytes[at] == '\n' || bytes[at] == ' ' || bytes[at] == '\t'))
            ++at;
        for (; counted < at; ++counted)
            if (bytes[counted] == '\n')
                ++line;
        return line;
    };
    const auto syntaxError = [&]() {
        throwRuntimeError(vmmMessage("$KTR$Syntax error:\n %s%") << vmmQuotedText(field.text),
                          nullptr, lineOfField());
    };
    const auto noField = [&](const char* key) {
        std::size_t pos = 0;
        const std::string_view token = nextToken(field.text, pos, cGroupSeparators);
        throwRuntimeError(vmmMessage(key) << vmmQuotedText(token), nullptr, lineOfField());
    };
    const auto badNumber = [this, &field, &syntaxError](std::string_view token) {
        reportBadField(field.text, field.position, token);
        syntaxError();
    };
    if (!fields.next(field) || !field.closed || !fields.stxMet() || fields.secondStx())
        syntaxError();

    std::uint64_t fuseCount = size != 0 ? size : cDefaultFuses;
    std::uint64_t fuseEnd = 0; // one past the highest fuse stored
    std::uint32_t fileChecksum = 0;
    std::uint32_t checksumLine = 0;
    std::vector<char> fuses;
    while (fields.next(field)) {
        std::size_t pos = 0;
        const std::string_view token = nextToken(field.text, pos, cGroupSeparators);
        if (token.empty())
            continue;
        if (fields.secondStx())
            syntaxError();
        const std::string_view rest = token.substr(1);
        std::uint64_t value = 0;
        switch (isNoteLetter(token[0]) ? 'N' : token[0]) {
        case 'C':
            if (!kvmmtext::allHexDigits(rest, 0, std::max<std::size_t>(rest.size(), 1)))
                badNumber(token);
            fileChecksum = 0;
            checksumLine = lineOfField();
            for (const char c : rest)
                fileChecksum = (fileChecksum << 4 | kvmmtext::hexValue(c)) & 0xFFFF;
            break;
        case 'F':
            if (!decimalValue(rest, value))
                badNumber(token);
            if (value <= 1 && fuseCount != 0) {
                // Only the fuses inside the read window reach the buffer: fill just those,
                // so that a huge fuse count costs no more than the window or the buffer.
                const std::uint64_t first = offset;
                const std::uint64_t last =
                    size != 0 ? std::min<std::uint64_t>(fuseCount - 1, first + size - 1)
                              : fuseCount - 1;
                if (first <= last) {
                    if (last >= capacity(buffer))
                        throwRuntimeError("$KTR$File too big for buffer!", 0);
                    store.fill(first, last, char(value));
                    fuseEnd = std::max(fuseEnd, last + 1);
                }
            }
            break;
        case 'G':
            if (!decimalValue(rest, value))
                badNumber(token);
            break;
        case 'L': {
            if (!decimalValue(rest, value))
                badNumber(token);
            std::uint64_t fuse = value;
            fuses.clear();
            for (std::string_view group = nextToken(field.text, pos, cGroupSeparators);
                 !group.empty(); group = nextToken(field.text, pos, cGroupSeparators)) {
                for (const char c : group) {
                    if (c != '0' && c != '1')
                        badNumber(group);
                    fuses.push_back(char(c - '0'));
                }
            }
            if (!fuses.empty()) {
                store.putAt(fuse, fuses.data(), std::uint32_t(fuses.size()));
                fuseEnd = std::max(fuseEnd, fuse + fuses.size());
            }
            break;
        }
        case 'Q':
            if (!isQuantityField(token))
                noField("$KTR$field \"%field%\" is not a JEDEC field (QF, QP or QV)");
            if (token[1] == 'F') {
                if (!decimalValue(token.substr(2), value))
                    badNumber(token);
                fuseCount = value;
            }
            break;
        case 'N':
            break; // notes
        default:
            // A field the reader does not know may set fuses: skipping it would leave a gap.
            noField("$KTR$field \"%field%\" is not a JEDEC field (its letter is none of A, C, D, "
                    "F, G, J, L, N, P, Q, R, S, T, U, V, X)");
        }
    }
    store.flush();
    if (fileChecksum != 0) {
        const std::uint32_t computed = fuseChecksum(buffer, fuseEnd);
        // A fuse map that does not sum up is damaged: programming it would be wrong.
        if (computed != fileChecksum) {
            kucs::cLIMessage message =
                vmmMessage("$KTR$fuse checksum %computed% computed, %stored% in the file");
            message << vmmHexText(computed, 4) << vmmHexText(fileChecksum, 4);
            throwRuntimeError(message, nullptr, checksumLine);
        }
    }
}

void cVMMHexJedec::reportBadField(std::string_view field, std::size_t position,
                                  std::string_view token) {
    const kstd::cAsciiString fieldText = asciiText(field);
    const kstd::cAsciiString tokenText = asciiText(token);
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("lib_vmmfilesupport/vmmfilesupportjedec", __LINE__)
        << "scanresult != NOERROR_ID: " << 1u << kpi::cAbstractOut::endl
        << "file pos: " << unsigned(position) << " line size: " << unsigned(field.size())
        << kpi::cAbstractOut::endl
        << "line: "
        << " [" << fieldText << "]" << kpi::cAbstractOut::endl
        << "data token: "
        << " [" << tokenText << "]" << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

std::uint32_t cVMMHexJedec::fuseChecksum(const cAbstractVM& buffer, std::uint64_t end) {
    cFuseSum sum;
    buffer.foreachMappedBlockRecursive(sum, 0, end, 0);
    return sum.sum() & 0xFFFF;
}

void cVMMHexJedec::save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset,
                        std::uint32_t size, const kstd::cAsciiString& text) {
    const auto limit = size != 0 ? size : std::uint32_t(getvmmdatasize(buffer));
    // The file keeps one fuse per byte: a byte with other bits set would lose them.
    cNotFuses notFuses;
    buffer.foreachMappedBlockRecursive(notFuses, 0, limit, 0);
    if (notFuses.count() != 0) {
        kucs::cLIMessage message = vmmMessage(
            "$KTR$%count% bytes from %address% hold values other than 0 and 1; a JEDEC fuse map "
            "keeps one fuse per byte");
        message << notFuses.count() << vmmHexText(notFuses.first(), 8);
        throwRuntimeError(message, nullptr, 0);
    }
    cVMMTIJedecHandler writer(*this, out, offset, limit, text);
    writer.writeHeader(buffer);
    // a walk that reaches the limit stops early; the end record follows all the same
    buffer.foreachMappedBlock(writer, 0);
    writer.writeFooter(buffer);
}

bool cVMMTIJedecHandler::writeHeader(const cAbstractVM& /*buffer*/) {
    appendText("\x02\n", 2);
    appendText(cDesignText.data(), std::uint32_t(cDesignText.size()));
    appendText(" *\n\nQF", 7);
    appendDecimal(outputAddress(limit()), 1, 0);
    appendText("*\nF", 3);
    appendHex(miDefaultState, 1, 0);
    appendText("*\n\nN     ", 10);
    // the ruler's columns line up with the fuse groups of the L fields
    for (std::uint32_t k = 0; k < miFusesPerField; k += 4) {
        appendText(" ", 1);
        appendDecimal(k, 1, 4);
    }
    appendText("*\n", 2);
    emitLine();
    return true;
}

bool cVMMTIJedecHandler::writeData(std::uint32_t address, std::uint32_t size, const char* data) {
    std::uint32_t a = outputAddress(address);
    char fuses[2 * cMaxFusesPerField];
    while (size != 0) {
        const std::uint32_t n = std::min(size, miFusesPerField);
        std::uint32_t length = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (i % 4 == 0)
                fuses[length++] = ' ';
            const bool set = (data[i] & 1) != 0;
            fuses[length++] = set ? '1' : '0';
            if (set)
                miChecksum += 1u << ((a + i) & 7);
        }
        appendText("L", 1);
        appendDecimal(a, 5, 0);
        appendText(fuses, length);
        appendText("*\n", 2);
        emitLine();
        data += n;
        size -= n;
        a += n;
    }
    return true;
}

bool cVMMTIJedecHandler::writeFooter(const cAbstractVM& /*buffer*/) {
    appendText("C", 1);
    appendHex(miChecksum & 0xFFFF, 4, 0);
    appendText("*\n\x03\n", 4);
    emitLine();
    return true;
}
