// The buffer file framework: the abstract file format, the common base of the formats with
// its error and debug helpers, the writer base that walks the mapped bytes of a buffer, the
// load buffer through which the text readers store bytes, and the line and digit helpers.
// Parallel on purpose: every format header (vmmfilesupport*.h) declares the same overrides
// of cVMMAbstractFile and of its writer's handler for its own format.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/climessage.h"
#include "lib_vmm/cabstractvm.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kio {
class cFile;
}
namespace kstd {
class cAsciiString;
}
namespace kucs {
class cString;
}

/// The whole file as the formats see it: a read-only view, valid during one call.
using cVMMFileData = kstd::tConstArrayRef<char>;
/// The image a save appends to.
using cByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Flag of load: keep the buffer's present content (merge) instead of emptying it first.
inline constexpr std::uint32_t cVMMLoadKeepContent = 0x400;

/// A message whose key is key ("$KTR$" marks it translatable and is stripped).
[[nodiscard]] kucs::cLIMessage vmmMessage(const char* key);

/// value in upper-case hex digits, at least digits of them, after "0x" when prefixed
/// ("0x6D", or "09" for a record type).
[[nodiscard]] kstd::cAsciiString vmmHexText(std::uint64_t value, unsigned int digits,
                                            bool prefixed = true);

/// A short, printable copy of text for a message: at most 40 characters, control characters
/// and bytes outside ASCII as '?', "..." when cut.
[[nodiscard]] kstd::cAsciiString vmmQuotedText(std::string_view text);

/// text alone as one line on the debug output.
void vmmDebugLine(const char* text);
/// text followed by number as one line on the debug output.
void vmmDebugLine(const char* text, std::uint32_t number);

/// A condition of a load that is no failure but that the user should see (a missing end
/// record, a file without data): the message and the line it refers to (0 for none).
struct cVMMFileWarning {
    kucs::cLIMessage message;
    std::uint32_t line = 0;
};

/// Takes the image of a save piece by piece while it is built, so that a large image need
/// not be held whole.
class cVMMOutputSink {
public:
    cVMMOutputSink() = default;
    cVMMOutputSink(const cVMMOutputSink&) = delete;
    cVMMOutputSink& operator=(const cVMMOutputSink&) = delete;
    virtual ~cVMMOutputSink();
    /// Takes the next n bytes of the image; throws on failure.
    virtual void write(const char* data, std::uint32_t n) = 0;
};

/// A buffer file format. One object is made per load or save; it keeps no file state
/// between calls except the warnings of its last load.
class cVMMAbstractFile {
public:
    cVMMAbstractFile() = default;
    cVMMAbstractFile(const cVMMAbstractFile&) = delete;
    cVMMAbstractFile& operator=(const cVMMAbstractFile&) = delete;
    virtual ~cVMMAbstractFile();

    /// The file pattern, e.g. "*.hex".
    [[nodiscard]] virtual kstd::cAsciiString filter() const = 0;
    [[nodiscard]] virtual bool canLoad() const = 0;
    [[nodiscard]] virtual bool canSave() const = 0;
    /// True when the buffer holds one fuse per byte.
    [[nodiscard]] virtual bool isFuseMap() const = 0;
    /// Whether the content looks like this format; used by automatic selection only.
    [[nodiscard]] virtual bool probe(const cVMMFileData& data) = 0;
    /// Stores the file's bytes into buffer. offset and size select a window of file
    /// addresses (0 and 0: everything); a byte keeps its address, the window only drops
    /// bytes. Without cVMMLoadKeepContent in flags the buffer is emptied first. text is
    /// reserved (pass an empty string). Every failure throws kstd::cRuntimeException; the
    /// buffer then holds what was stored before it (basic guarantee).
    virtual void load(const cVMMFileData& data, cAbstractVM& buffer, std::uint32_t offset,
                      std::uint32_t size, kstd::cAsciiString& text, std::uint32_t flags) = 0;
    /// Appends the file image of buffer to out. offset is the output address of buffer
    /// address 0; size (0: up to the end of the last mapped run) limits the output to
    /// buffer addresses below it. text is reserved. Cost: O(mapped bytes + pages).
    virtual void save(cByteArray& out, const cAbstractVM& buffer, std::uint32_t offset,
                      std::uint32_t size, const kstd::cAsciiString& text) = 0;

    /// Takes from the name of the file a save writes what it says about the layout, such as
    /// the address width of an S-record file by its extension ("out.s37"). The default takes
    /// nothing.
    virtual void fitToFile(const kucs::cString& /*fileName*/) {}

    /// Gives fileName the first extension of filter() when it has none ("dump" becomes
    /// "dump.bin"); a name with an extension stays as it is.
    void addDefaultExtension(kucs::cString& fileName) const;

    /// From now on a save hands its image to sink whenever about cDrainSize bytes are
    /// ready; out then holds only the rest. Null (the default) keeps the whole image in out.
    /// The sink is borrowed and must outlive the saves.
    void setOutputSink(cVMMOutputSink* sink) noexcept { mpSink = sink; }
    [[nodiscard]] cVMMOutputSink* outputSink() const noexcept { return mpSink; }

    /// The warnings of the last load, in the order they arose.
    [[nodiscard]] const std::vector<cVMMFileWarning>& warnings() const noexcept {
        return mWarnings;
    }

protected:
    /// Forgets the warnings of an earlier load.
    void clearWarnings() noexcept { mWarnings.clear(); }
    void addWarning(const char* key, std::uint32_t line);
    void addWarning(const kucs::cLIMessage& message, std::uint32_t line);

private:
    std::vector<cVMMFileWarning> mWarnings;
    cVMMOutputSink* mpSink = nullptr;
};

/// Common base of the formats: read checks, data size, error and debug helpers.
class cVMMBase : public cVMMAbstractFile {
public:
    /// Validates a binary read of data into buffer: outOffset = offset, outSize = size or the
    /// rest of the data when size is 0. Throws "input data size is 0", "read offset 0x..
    /// lies past the end of the file (N bytes)", "read size .. from offset .. reaches past the
    /// end of the file (N bytes)" (through throwError) or "File too big for buffer!" when
    /// [outOffset, outOffset + outSize) does not fit the buffer. Returns true otherwise.
    virtual bool checkReadArgs(const cVMMFileData& data, std::uint32_t offset, std::uint32_t size,
                               std::uint32_t flags, std::uint32_t& outOffset,
                               std::uint32_t& outSize, const cAbstractVM& buffer);

    /// The end of the buffer's last mapped run (last mapped address + 1; 0 when empty).
    /// Cost: one block walk.
    [[nodiscard]] static std::uint64_t getvmmdatasize(const cAbstractVM& buffer);
    /// The number of addresses a load may fill: the window size of a window, the address
    /// space (mask + 1) of a physical buffer.
    [[nodiscard]] static std::uint64_t capacity(const cAbstractVM& buffer);

    /// Writes the message key to the debug output (always) and throws
    /// kstd::cRuntimeException with it, no source file, line 0.
    [[noreturn]] static void throwError(const kucs::cLIMessage& message);
    /// Throws kstd::cRuntimeException with message, file (may be null) and line; writes
    /// nothing. Readers pass the line of the file.
    [[noreturn]] static void throwRuntimeError(const kucs::cLIMessage& message, const char* file,
                                               std::uint32_t line);
    /// Throws "data beyond 0xFFFFFFFF: <n> bytes from <address>" at line when n bytes from
    /// address reach past the 32-bit address space; nothing otherwise.
    static void checkAddressSpace(std::uint64_t address, std::uint64_t n, std::uint32_t line);
    /// throwRuntimeError with the key alone.
    [[noreturn]] static void throwRuntimeError(const char* key, std::uint32_t line);

protected:
    /// The message key on the debug output while the verbose flag is set.
    void debugMessage(const kucs::cLIMessage& message) const;
    /// The key, " line: " and the line number on the debug output.
    void debugMessageLine(const char* key, std::uint32_t line) const;
    /// "warning:  data not found" on the debug output.
    void warnDataNotFound() const;

private:
    bool mbVerbose = true;
};

/// The whole of file as the formats' data. The view counts in 32 bits: a file of 4 GiB or
/// more throws the range error "File too big for buffer!" (kstd::cRuntimeException) before a
/// byte is read, instead of being read in part.
[[nodiscard]] cVMMFileData fileData(kio::cFile& file);

/// A run of bytes of the file data: a contiguous pointer for the whole view, valid during
/// the call. Files are read in one request (their block cache grows to it), arrays lent.
[[nodiscard]] std::string_view fileBytes(const cVMMFileData& data);

/// Base of the writers: walks the mapped runs of a buffer and hands every address below the
/// limit once to writeData or writeGap. Borrows the format and the output.
class cVMMHandler : public cAbstractVMMHandler {
public:
    /// Output size from which the format's sink takes the output.
    static constexpr std::uint32_t cDrainSize = 1u << 20;

    using cAbstractVMMHandler::handleBlock;
    /// limit 0: no limit. The output is not owned and must outlive the handler.
    cVMMHandler(cVMMAbstractFile& format, cByteArray& output, std::uint32_t offset,
                std::uint32_t limit) noexcept
        : mFormat(format), mOutput(output), miOffset(offset), miLimit(limit) {}

    /// Writes the gap before the run and the run (cut at the limit); stops at the limit.
    /// A write that answers false throws "Could not write".
    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;
    /// Writes the gap up to the limit.
    void finish() override;
    /// size bytes at data for buffer address; true here without writing.
    virtual bool writeData(std::uint32_t address, std::uint32_t size, const char* data);
    /// size unmapped addresses from address; true here without writing.
    virtual bool writeGap(std::uint32_t address, std::uint32_t size);

protected:
    /// Hands the output to the format's sink once it holds cDrainSize bytes or more (its
    /// pool is kept for the next piece); nothing without a sink. Called after every write.
    void drainOutput();
    [[nodiscard]] cVMMAbstractFile& format() const noexcept { return mFormat; }
    [[nodiscard]] cByteArray& output() const noexcept { return mOutput; }
    [[nodiscard]] std::uint32_t offset() const noexcept { return miOffset; }
    [[nodiscard]] std::uint32_t limit() const noexcept { return miLimit; }

private:
    cVMMAbstractFile& mFormat;
    cByteArray& mOutput;
    std::uint32_t miOffset;
    std::uint32_t miLimit;
    std::uint64_t miPosition = 0;
};

/// Collects the bytes the text readers read and stores them into a buffer in blocks of up
/// to 256 bytes, dropping those outside the read window. Addresses are 64-bit so that no
/// file address wraps into the buffer. Borrows the buffer. Pending bytes reach the buffer
/// only through flush(): a reader flushes before every jump and before it returns.
class cVMMLoadBuffer {
public:
    static constexpr std::uint32_t cBlockSize = 256;

    /// offset and size select the window of file addresses (0 and 0: all).
    cVMMLoadBuffer(cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size) noexcept;
    cVMMLoadBuffer(const cVMMLoadBuffer&) = delete;
    cVMMLoadBuffer& operator=(const cVMMLoadBuffer&) = delete;

    /// The byte goes to position(); flushes first when 256 bytes are pending.
    void put(char byte) {
        if (miPending == cBlockSize)
            flush();
        mPending[miPending++] = byte;
    }
    /// put for n bytes at address: flushes and moves first when address is not position().
    void putAt(std::uint64_t address, const char* data, std::uint32_t n);
    /// Stores the pending bytes that lie in the window. A block reaching past the buffer's
    /// capacity throws "File too big for buffer!" and stores nothing of it.
    void flush();
    /// flush, setPosition(from), then value for every address from from to to inclusive.
    void fill(std::uint64_t from, std::uint64_t to, char value);
    /// The file address the next put goes to.
    [[nodiscard]] std::uint64_t position() const noexcept { return miPosition + miPending; }
    /// Moves the next address; pending bytes must have been flushed.
    void setPosition(std::uint64_t address) noexcept;
    /// highest - lowest + 1 when more than one address was stored, else 0.
    [[nodiscard]] std::uint64_t span() const noexcept;
    [[nodiscard]] std::uint64_t bytesStored() const noexcept { return miStored; }

private:
    cAbstractVM& mBuffer;
    std::uint64_t miCapacity;
    std::uint64_t miOffset;
    std::uint64_t miSize;
    std::uint64_t miStored = 0;
    std::uint64_t miLowest = 1;
    std::uint64_t miHighest = 0;
    std::uint64_t miPosition = 0;
    std::uint32_t miPending = 0;
    char mPending[cBlockSize];
};

/// Cuts file data into lines. A line ends at LF, CR or CR LF (the end is not part of it) or
/// at the end of the data; lines are counted from 1. A file view is read in blocks of about
/// cBlockSize bytes (more for a longer line), so the file is never held whole; a line is
/// valid until the next call. Cost: O(data size).
class cVMMLineReader {
public:
    static constexpr std::uint32_t cBlockSize = 1u << 20;

    /// Lines of text in memory (not copied; it must outlive the reader).
    explicit cVMMLineReader(std::string_view data) noexcept : mWindow(data), miTotal(data.size()) {}
    /// Lines of a file view (borrowed; it must outlive the reader).
    explicit cVMMLineReader(const cVMMFileData& data) noexcept
        : mpSource(&data), miTotal(data.size()) {}
    /// The next line; false at the end of the data.
    bool next(std::string_view& line);
    /// The number of the line returned last (0 before the first).
    [[nodiscard]] std::uint32_t lineNumber() const noexcept { return miLine; }

private:
    /// Makes the window start at the current position and hold at least want bytes (or the
    /// rest of the data).
    void refill(std::uint64_t want);

    const cVMMFileData* mpSource = nullptr;
    std::string_view mWindow;
    std::uint64_t miWindowStart = 0;
    std::uint64_t miTotal;
    std::uint64_t miPos = 0;
    std::uint32_t miLine = 0;
};

/// Character and number helpers of the text formats.
namespace kvmmtext {

[[nodiscard]] inline bool isHexDigit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
[[nodiscard]] inline bool isDecDigit(char c) noexcept { return c >= '0' && c <= '9'; }
/// Whether every character at positions [from, to) is a hex digit; positions past the end
/// of text count as not.
[[nodiscard]] bool allHexDigits(std::string_view text, std::size_t from, std::size_t to) noexcept;
/// 0 to 15 for a hex digit of either case; other characters give meaningless values.
[[nodiscard]] inline std::uint32_t hexValue(char c) noexcept {
    const auto u = static_cast<std::uint32_t>(static_cast<unsigned char>(c));
    return u <= '9' ? u - '0' : (u | 0x20u) - 'a' + 10;
}
/// The value of each character as a hex digit, 0xFF for the others.
inline constexpr std::array<std::uint8_t, 256> cHexDigitValue = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(0xFF);
    for (std::uint8_t d = 0; d < 10; ++d)
        values['0' + d] = d;
    for (std::uint8_t d = 0; d < 6; ++d) {
        values['A' + d] = static_cast<std::uint8_t>(10 + d);
        values['a' + d] = static_cast<std::uint8_t>(10 + d);
    }
    return values;
}();
/// The byte of the two digits at p, or a value above 0xFF when either is no hex digit.
[[nodiscard]] inline std::uint32_t checkedHexByte(const char* p) noexcept {
    const std::uint32_t high = cHexDigitValue[static_cast<unsigned char>(p[0])];
    const std::uint32_t low = cHexDigitValue[static_cast<unsigned char>(p[1])];
    return ((high << 4) | low) | ((high | low) & 0xF0u) << 4;
}
/// The byte of the two digits at i and i + 1, high nibble first.
[[nodiscard]] inline std::uint32_t hexByteAt(std::string_view text, std::size_t i) noexcept {
    return (hexValue(text[i]) << 4) | hexValue(text[i + 1]);
}
/// '0'-'9', 'A'-'F' for 0 to 15.
[[nodiscard]] inline char hexDigit(std::uint32_t v) noexcept { return "0123456789ABCDEF"[v & 0xF]; }

} // namespace kvmmtext
