// The buffer file framework: format base, read checks, error and debug helpers, the writer
// walk, the load buffer and the line reader.
#include "lib_vmmfilesupport/vmmfilesupportbase.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

const char* const cSourceFile = "lib_vmmfilesupport/vmmfilesupportbase";

/// One line on the debug output under its lock; items writes the parts.
template <class F> void debugLine(unsigned int line, F&& items) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    items(out.debugMessage(cSourceFile, line));
    out << kpi::cAbstractOut::endl << kpi::cAbstractOut::clearDebugMessage();
}

/// The key of a message (bound values are not written).
const kstd::cAsciiString& keyOf(const kucs::cLIMessage& message) { return message.key(); }

/// Finds the end of the last mapped run.
class cVMMBlockScaner : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char*) override {
        miEnd = std::uint64_t{address} + size;
        return true;
    }
    std::uint64_t miEnd = 0;
};

} // namespace

kucs::cLIMessage vmmMessage(const char* key) {
    kucs::cLIMessage message;
    message << key;
    return message;
}

kstd::cAsciiString vmmHexText(std::uint64_t value, unsigned int digits, bool prefixed) {
    char text[2 + 16];
    unsigned int n = 0;
    do {
        text[sizeof text - 1 - n++] = kvmmtext::hexDigit(static_cast<std::uint32_t>(value & 0xF));
        value >>= 4;
    } while (value != 0 && n < 16);
    while (n < digits && n < 16)
        text[sizeof text - 1 - n++] = '0';
    kstd::cAsciiString out(prefixed ? "0x" : "");
    out.append(text + sizeof text - n, n);
    return out;
}

kstd::cAsciiString vmmQuotedText(std::string_view text) {
    constexpr std::size_t cMax = 40;
    kstd::cAsciiString out;
    for (std::size_t i = 0; i < text.size() && i < cMax; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char shown = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        out.append(&shown, 1);
    }
    if (text.size() > cMax)
        out.append("...", 3);
    return out;
}

void vmmDebugLine(const char* text) {
    debugLine(__LINE__, [&](kpi::cAbstractOut& out) { out << text; });
}

void vmmDebugLine(const char* text, std::uint32_t number) {
    debugLine(__LINE__,
              [&](kpi::cAbstractOut& out) { out << text << static_cast<unsigned int>(number); });
}

cVMMOutputSink::~cVMMOutputSink() = default;

cVMMAbstractFile::~cVMMAbstractFile() = default;

void cVMMAbstractFile::addDefaultExtension(kucs::cString& fileName) const {
    if (!kio::cFileInfo(fileName).fileExtension().empty())
        return;
    // The first token of the filter, split at ',', ' ' and '*': ".bin" of "*.bin".
    const kstd::cAsciiString pattern = filter();
    const std::string_view all(pattern.c_str(), pattern.length());
    const std::size_t first = all.find_first_not_of(", *");
    if (first == std::string_view::npos)
        return;
    const std::size_t end = all.find_first_of(", *", first);
    const std::string extension(all.substr(first, end - first));
    kio::cFileInfo::setFileNameExtension(fileName, kucs::cString(extension.c_str()));
}

void cVMMAbstractFile::addWarning(const char* key, std::uint32_t line) {
    cVMMFileWarning warning;
    warning.message = vmmMessage(key);
    warning.line = line;
    mWarnings.push_back(warning);
}

void cVMMAbstractFile::addWarning(const kucs::cLIMessage& message, std::uint32_t line) {
    cVMMFileWarning warning;
    warning.message = message;
    warning.line = line;
    mWarnings.push_back(warning);
}

bool cVMMBase::checkReadArgs(const cVMMFileData& data, std::uint32_t offset, std::uint32_t size,
                             std::uint32_t /*flags*/, std::uint32_t& outOffset,
                             std::uint32_t& outSize, const cAbstractVM& buffer) {
    outOffset = offset;
    outSize = size;
    const std::uint64_t total = data.size();
    if (total == 0)
        throwError(vmmMessage("$KTR$input data size is 0"));
    if (outOffset >= total) {
        kucs::cLIMessage message =
            vmmMessage("$KTR$read offset %offset% lies past the end of the file (%size% bytes)");
        message << vmmHexText(outOffset, 1) << total;
        throwError(message);
    }
    if (outSize == 0)
        outSize = static_cast<std::uint32_t>(total - outOffset);
    if (std::uint64_t{outOffset} + outSize > total) {
        kucs::cLIMessage message = vmmMessage(
            "$KTR$read size %size% from offset %offset% reaches past the end of the file "
            "(%total% bytes)");
        message << vmmHexText(outSize, 1) << vmmHexText(outOffset, 1) << total;
        throwError(message);
    }
    if (std::uint64_t{outOffset} + outSize > capacity(buffer))
        throw kstd::cRuntimeException(vmmMessage("$KTR$File too big for buffer!"), nullptr, 0);
    return true;
}

std::uint64_t cVMMBase::getvmmdatasize(const cAbstractVM& buffer) {
    cVMMBlockScaner scanner;
    buffer.foreachMappedBlock(scanner, 0);
    return scanner.miEnd;
}

std::uint64_t cVMMBase::capacity(const cAbstractVM& buffer) {
    // A physical buffer reports the highest address of its space, a window its size.
    return buffer.isPhysical() != nullptr ? std::uint64_t{buffer.logicalSize()} + 1
                                          : buffer.logicalSize();
}

void cVMMBase::throwError(const kucs::cLIMessage& message) {
    const kstd::cAsciiString& key = keyOf(message);
    debugLine(__LINE__, [&](kpi::cAbstractOut& out) { out << key.c_str(); });
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMBase::throwRuntimeError(const kucs::cLIMessage& message, const char* file,
                                 std::uint32_t line) {
    throw kstd::cRuntimeException(message, file, line);
}

void cVMMBase::checkAddressSpace(std::uint64_t address, std::uint64_t n, std::uint32_t line) {
    constexpr std::uint64_t cEnd = std::uint64_t{1} << 32;
    if (address + n <= cEnd)
        return;
    kucs::cLIMessage message = vmmMessage("$KTR$data beyond 0xFFFFFFFF: %count% bytes from %address%");
    message << n << vmmHexText(address, 8);
    throwRuntimeError(message, nullptr, line);
}

void cVMMBase::throwRuntimeError(const char* key, std::uint32_t line) {
    throwRuntimeError(vmmMessage(key), nullptr, line);
}

void cVMMBase::debugMessage(const kucs::cLIMessage& message) const {
    if (!mbVerbose)
        return;
    const kstd::cAsciiString& key = keyOf(message);
    debugLine(__LINE__, [&](kpi::cAbstractOut& out) { out << key.c_str(); });
}

void cVMMBase::debugMessageLine(const char* key, std::uint32_t line) const {
    debugLine(__LINE__, [&](kpi::cAbstractOut& out) {
        out << key << " line: " << static_cast<unsigned int>(line);
    });
}

void cVMMBase::warnDataNotFound() const {
    debugLine(__LINE__, [](kpi::cAbstractOut& out) { out << "warning:  data not found"; });
}

cVMMFileData fileData(kio::cFile& file) {
    if (file.size(true) > 0xFFFFFFFFu)
        throw kstd::cRuntimeException(vmmMessage("$KTR$File too big for buffer!"), nullptr, 0);
    return cVMMFileData(file, 0);
}

std::string_view fileBytes(const cVMMFileData& data) {
    if (data.empty())
        return {};
    return {data.proxyProvideData(0, data.size()), data.size()};
}

bool cVMMHandler::handleBlock(cVMMPage& /*page*/, std::uint32_t address, std::uint32_t size,
                              char* data) {
    if (miLimit != 0 && address >= miLimit) {
        finish();
        return false;
    }
    if (address != miPosition) {
        if (!writeGap(static_cast<std::uint32_t>(miPosition),
                      static_cast<std::uint32_t>(address - miPosition)))
            cVMMBase::throwRuntimeError("$KTR$Could not write", 0);
        miPosition = address;
    }
    if (size != 0) {
        std::uint32_t n = size;
        if (miLimit != 0 && miPosition + size > miLimit)
            n = static_cast<std::uint32_t>(miLimit - miPosition);
        if (!writeData(address, n, data))
            cVMMBase::throwRuntimeError("$KTR$Could not write", 0);
        miPosition += n;
    }
    drainOutput();
    return !(miLimit != 0 && miPosition >= miLimit);
}

void cVMMHandler::finish() {
    if (miLimit > miPosition) {
        if (!writeGap(static_cast<std::uint32_t>(miPosition),
                      static_cast<std::uint32_t>(miLimit - miPosition)))
            cVMMBase::throwRuntimeError("$KTR$Could not write", 0);
        miPosition = miLimit;
        drainOutput();
    }
}

void cVMMHandler::drainOutput() {
    cVMMOutputSink* const sink = mFormat.outputSink();
    if (sink == nullptr || mOutput.size() < cDrainSize)
        return;
    sink->write(mOutput.data(), mOutput.size());
    mOutput.setFitOnErase(false); // keep the pool: the next piece fills the same memory
    mOutput.truncate(0);
}

bool cVMMHandler::writeData(std::uint32_t, std::uint32_t, const char*) { return true; }

bool cVMMHandler::writeGap(std::uint32_t, std::uint32_t) { return true; }

cVMMLoadBuffer::cVMMLoadBuffer(cAbstractVM& buffer, std::uint32_t offset,
                               std::uint32_t size) noexcept
    : mBuffer(buffer), miCapacity(cVMMBase::capacity(buffer)), miOffset(offset), miSize(size) {}

void cVMMLoadBuffer::putAt(std::uint64_t address, const char* data, std::uint32_t n) {
    if (address != position()) {
        flush();
        setPosition(address);
    }
    while (n != 0) {
        if (miPending == cBlockSize)
            flush();
        const std::uint32_t part = std::min(n, cBlockSize - miPending);
        std::memcpy(mPending + miPending, data, part);
        miPending += part;
        data += part;
        n -= part;
    }
}

void cVMMLoadBuffer::flush() {
    if (miPending == 0)
        return;
    std::uint64_t skip = 0;
    std::uint64_t cut = 0;
    if (miOffset != 0 && miPosition < miOffset) {
        skip = std::min<std::uint64_t>(miOffset - miPosition, miPending);
        cut = skip;
    }
    const std::uint64_t end = miPosition + miPending;
    if (miSize != 0 && end > miOffset + miSize)
        cut += std::min<std::uint64_t>(end - (miOffset + miSize), miPending);
    if (miPending > cut) {
        const std::uint64_t address = miPosition + skip;
        const std::uint64_t count = miPending - cut;
        if (address + count > miCapacity) {
            miPending = 0; // the block is dropped, not stored again by a later flush
            throw kstd::cRuntimeException(vmmMessage("$KTR$File too big for buffer!"), nullptr, 0);
        }
        mBuffer.setBlock(static_cast<std::uint32_t>(address), mPending + skip,
                         static_cast<std::uint32_t>(count));
        if (miLowest > miHighest) {
            miLowest = address;
            miHighest = address + count - 1;
        } else {
            miLowest = std::min(miLowest, address);
            miHighest = std::max(miHighest, address + count - 1);
        }
        miStored += count;
    }
    miPosition = end;
    miPending = 0;
}

void cVMMLoadBuffer::fill(std::uint64_t from, std::uint64_t to, char value) {
    flush();
    setPosition(from);
    for (std::uint64_t a = from; a <= to; ++a)
        put(value);
}

void cVMMLoadBuffer::setPosition(std::uint64_t address) noexcept {
    assert(miPending == 0 && "Flush before moving the load position!");
    miPosition = address;
}

std::uint64_t cVMMLoadBuffer::span() const noexcept {
    return miHighest > miLowest ? miHighest - miLowest + 1 : 0;
}

void cVMMLineReader::refill(std::uint64_t want) {
    const std::uint64_t length =
        std::min(std::max<std::uint64_t>(want, cBlockSize), miTotal - miPos);
    const auto pos = static_cast<unsigned int>(miPos);
    mWindow = std::string_view(mpSource->proxyProvideData(pos, static_cast<unsigned int>(length)),
                               length);
    miWindowStart = miPos;
}

bool cVMMLineReader::next(std::string_view& line) {
    if (miPos >= miTotal)
        return false;
    std::size_t at = 0;
    std::size_t end = 0;
    for (;;) {
        at = miPos - miWindowStart;
        end = at;
        while (end < mWindow.size() && mWindow[end] != '\n' && mWindow[end] != '\r')
            ++end;
        // The line and its end (CR LF needs one byte more) must lie in the window.
        const bool whole =
            miWindowStart + mWindow.size() == miTotal ||
            (end < mWindow.size() && (mWindow[end] == '\n' || end + 1 < mWindow.size()));
        if (whole)
            break;
        refill(2 * (end - at + 1));
    }
    line = mWindow.substr(at, end - at);
    std::size_t next = end;
    if (next < mWindow.size()) {
        // CR LF is one line end; CR or LF alone is one too.
        if (mWindow[next] == '\r' && next + 1 < mWindow.size() && mWindow[next + 1] == '\n')
            ++next;
        ++next;
    }
    miPos = miWindowStart + next;
    ++miLine;
    return true;
}

bool kvmmtext::allHexDigits(std::string_view text, std::size_t from, std::size_t to) noexcept {
    if (to > text.size())
        return false;
    for (std::size_t i = from; i < to; ++i)
        if (!isHexDigit(text[i]))
            return false;
    return true;
}
