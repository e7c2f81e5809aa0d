// UTF-8 encoding and decoding. Tuned for long texts that are mostly ASCII: both directions
// take 8 ASCII bytes at a time and size their output once (decoding for the worst case of
// one code point per byte); input held in pieces is decoded through a stack buffer.
#include "kov_core/ucs/cendecutf8.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/cucsexceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kucs {

namespace {

/// All 8 bytes lie in 0x01..0x7F: no high bit, and no 0 byte (a 0 byte borrows and sets a
/// high bit in v - 0x01...01).
inline bool allAsciiNonZero(std::uint64_t v) noexcept {
    return ((v | (v - 0x0101010101010101ull)) & 0x8080808080808080ull) == 0;
}

/// Bytes needed for one code point.
inline unsigned int encodedLength(unsigned int c) noexcept {
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    if (c < 0x200000)
        return 4;
    if (c < 0x4000000)
        return 5;
    return 6;
}

/// Writes the n = encodedLength(c) bytes of c to out.
inline void writeChar(unsigned int c, unsigned int n, unsigned char* out) noexcept {
    static constexpr unsigned char leadMark[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    if (n == 1) {
        out[0] = static_cast<unsigned char>(c);
        return;
    }
    for (unsigned int k = n - 1; k > 0; --k) {
        out[k] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        c >>= 6;
    }
    out[0] = static_cast<unsigned char>(c | leadMark[n]);
}

/// Continuation bytes announced by a lead byte from 0x80 on (0x80..0xBF stand alone).
inline unsigned int continuationCount(unsigned int lead) noexcept {
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

/// Subtracted after summing the bytes, per continuation count (the classic reference values).
constexpr unsigned int decodeOffset[4] = {0, 0x3080, 0xE2080, 0x3C82080};

/// Why a decoding step stopped early.
enum class eStop { None, UnexpectedEnd, UnsupportedLength };

struct cDecodeError {
    eStop kind = eStop::None;
    unsigned int value = 0; // index inside the character, or the continuation count
};

/// Writes decoded code points straight into memory sized for them.
class cDirectSink {
public:
    explicit cDirectSink(unsigned int* out) : mOut(out), mBegin(out) {}
    void put(unsigned int c) { *mOut++ = c; }
    void putAscii8(const unsigned char* p) {
        for (unsigned int k = 0; k < 8; ++k)
            mOut[k] = p[k];
        mOut += 8;
    }
    [[nodiscard]] unsigned int count() const { return static_cast<unsigned int>(mOut - mBegin); }

private:
    unsigned int* mOut;
    unsigned int* mBegin;
};

/// Collects decoded code points and appends them to the target in blocks.
class cCodePointSink {
public:
    explicit cCodePointSink(cString& target) : mTarget(target) {}

    void put(unsigned int c) {
        if (mCount == capacity)
            flush();
        mBuffer[mCount++] = c;
    }
    void putAscii8(const unsigned char* p) {
        if (mCount + 8 > capacity)
            flush();
        for (unsigned int k = 0; k < 8; ++k)
            mBuffer[mCount + k] = p[k];
        mCount += 8;
    }
    void flush() {
        mTarget.append(mBuffer, mCount);
        mCount = 0;
    }

private:
    static constexpr unsigned int capacity = 2048;
    cString& mTarget;
    unsigned int mCount = 0;
    unsigned int mBuffer[capacity];
};

/// Decodes one character from the avail bytes at p. Bytes past avail count as 0 when
/// atEnd (nothing follows in the input); otherwise a character that does not fit returns 0
/// with no error so that the caller can fetch a window. Returns the bytes consumed, or 0.
inline unsigned int decodeChar(const unsigned char* p, unsigned int avail, bool atEnd,
                               unsigned int& c, cDecodeError& error) {
    const unsigned int lead = p[0];
    if (lead < 0x80) {
        if (lead == 0) {
            error = {eStop::UnexpectedEnd, 0};
            return 0;
        }
        c = lead;
        return 1;
    }
    const unsigned int n = continuationCount(lead);
    if (n >= 4) {
        error = {eStop::UnsupportedLength, n};
        return 0;
    }
    if (n >= avail && !atEnd)
        return 0;
    unsigned int v = lead;
    for (unsigned int k = 1; k <= n; ++k) {
        const unsigned int b = k < avail ? p[k] : 0;
        if (b == 0) {
            error = {eStop::UnexpectedEnd, k};
            return 0;
        }
        v = v * 64 + b; // modulo 2^32, continuation form not checked
    }
    c = v - decodeOffset[n];
    return n + 1;
}

/// Decodes the characters that lie wholly inside the n bytes at p; returns the bytes
/// consumed. Stops at an error or at a character that crosses the end (unless atEnd).
template <class Sink>
unsigned int decodeRun(const unsigned char* p, unsigned int n, bool atEnd, Sink& sink,
                       cDecodeError& error) {
    unsigned int j = 0;
    while (j < n) {
        while (j + 8 <= n) {
            std::uint64_t v;
            std::memcpy(&v, p + j, 8);
            if (!allAsciiNonZero(v))
                break;
            sink.putAscii8(p + j);
            j += 8;
        }
        if (j >= n)
            break;
        const unsigned int lead = p[j];
        if (lead - 1 < 0x7F) { // 0x01..0x7F
            sink.put(lead);
            ++j;
            continue;
        }
        unsigned int c = 0;
        const unsigned int used = decodeChar(p + j, n - j, atEnd, c, error);
        if (used == 0)
            break;
        sink.put(c);
        j += used;
    }
    return j;
}

[[noreturn]] void throwDecodeError(const cDecodeError& error) {
    if (error.kind == eStop::UnsupportedLength)
        cUCSExceptions::throwUTF8UnsupportedLength(error.value);
    cUCSExceptions::throwUTF8UnexpectedEnd(error.value);
}

} // namespace

kstd::cAsciiString cEnDecUTF8::name() const { return "Endec-UTF8"; }

void cEnDecUTF8::encodeChar(unsigned int codePoint, tByteArray& bytes) {
    unsigned char out[6];
    const unsigned int n = encodedLength(codePoint);
    writeChar(codePoint, n, out);
    bytes.append(reinterpret_cast<const char*>(out), n);
}

void cEnDecUTF8::encode(const cString& text, tByteArray& bytes) const {
    const unsigned int count = text.length();
    if (count == 0)
        return;
    const unsigned int* in = text.data(false);
    std::uint64_t total = 0;
    for (unsigned int i = 0; i < count; ++i)
        total += encodedLength(in[i]);
    if (total > 0xFFFFFFFFull - bytes.length())
        kstd::cSTDExceptions::throwOutOfBounds("cEnDecUTF8", "encode");
    // One allocation for the whole text: the output size is known.
    const unsigned int start = bytes.appendElements(static_cast<unsigned int>(total));
    unsigned char* out = reinterpret_cast<unsigned char*>(bytes.data(false)) + start;
    unsigned int i = 0;
    while (i < count) {
        if (i + 8 <= count && (in[i] | in[i + 1] | in[i + 2] | in[i + 3] | in[i + 4] | in[i + 5] |
                               in[i + 6] | in[i + 7]) < 0x80) {
            for (unsigned int k = 0; k < 8; ++k)
                out[k] = static_cast<unsigned char>(in[i + k]);
            out += 8;
            i += 8;
            continue;
        }
        const unsigned int c = in[i++];
        const unsigned int n = encodedLength(c);
        writeChar(c, n, out);
        out += n;
    }
}

void cEnDecUTF8::decode(const tConstByteRef& bytes, cString& text) const {
    const unsigned int length = bytes.length();
    if (length == 0)
        return;
    const unsigned int block = bytes.proxyPreferredBlockSize();
    if (block == 0 || length <= block) {
        // All bytes at once: no byte gives more than one code point, so room for length
        // code points is enough; what is not used is given back at the end.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.proxyProvideData(0, length));
        const unsigned int start = text.appendElements(length);
        cDirectSink direct(text.data(false) + start);
        cDecodeError error;
        decodeRun(p, length, true, direct, error);
        text.truncate(start + direct.count());
        if (error.kind != eStop::None)
            throwDecodeError(error);
        return;
    }
    // Pieces of a proxy that holds its bytes in blocks (a file).
    cCodePointSink sink(text);
    cDecodeError error;
    unsigned int i = 0;
    while (i < length) {
        const unsigned int rest = length - i;
        const unsigned int piece = block == 0 ? rest : std::min(block, rest);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.proxyProvideData(i, piece));
        const unsigned int used = decodeRun(p, piece, piece == rest, sink, error);
        i += used;
        if (error.kind != eStop::None)
            break;
        if (used == piece)
            continue;
        // A character crosses the end of the piece: decode it from a window of the next
        // bytes, the bytes behind the input counting as 0.
        unsigned char window[8] = {};
        bytes.proxyCopyPartTo(reinterpret_cast<char*>(window), i, std::min(8u, length - i));
        unsigned int c = 0;
        const unsigned int n = decodeChar(window, 8, true, c, error);
        if (n == 0)
            break;
        sink.put(c);
        i += n;
    }
    // Code points decoded before an error stay in the target.
    sink.flush();
    if (error.kind != eStop::None)
        throwDecodeError(error);
}

} // namespace kucs
