// UTF-16 encoding and decoding in either byte order, with or without byte-order mark.
// Output is collected in a small buffer and appended block-wise; on an error the part
// produced before it is appended first.
#include "kov_core/ucs/cendecutf16.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/cucsexceptions.h"

#include <vector>

namespace kucs {

namespace {

constexpr unsigned short swapped(unsigned int u) noexcept {
    return static_cast<unsigned short>(((u & 0xFF) << 8) | ((u >> 8) & 0xFF));
}

inline bool isSurrogate(unsigned int u) noexcept { return u - 0xD800 < 0x800; }
inline bool isLowSurrogate(unsigned int u) noexcept { return u - 0xDC00 < 0x400; }

/// Collects elements of type T and appends them to an array in blocks.
template <typename T, typename Array> class tBlockWriter {
public:
    explicit tBlockWriter(Array& target) : mTarget(target) {}
    void put(T e) {
        if (mCount == capacity)
            flush();
        mBuffer[mCount++] = e;
    }
    void flush() {
        if (mCount != 0)
            mTarget.append(mBuffer, mCount);
        mCount = 0;
    }

private:
    static constexpr unsigned int capacity = 512;
    Array& mTarget;
    unsigned int mCount = 0;
    T mBuffer[capacity];
};

/// Calls put(unit) for the mark (when asked) and the units of every code point of text,
/// in host values before any byte swap. Throws the unmappable error after flush().
template <typename Put, typename Flush>
void encodeUnits(const cString& text, bool mark, Put put, Flush flush) {
    if (mark)
        put(0xFEFFu);
    const unsigned int count = text.length();
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int c = text[i];
        if (c > 0x10FFFF || isSurrogate(c)) {
            flush();
            cUCSExceptions::throwUTF16Unmappable();
        }
        if (c >= 0x10000) {
            const unsigned int v = c - 0x10000;
            put(0xD800 + (v >> 10));
            put(0xDC00 + (v & 0x3FF));
        } else {
            put(c);
        }
    }
}

/// Byte order while decoding: unknown until a mark has been read.
enum class eOrder { Unknown, Little, Big };

eOrder orderFromFlags(unsigned int flags) noexcept {
    if (flags & cEnDecUTF16::ByteOrderMark)
        return eOrder::Unknown;
    if (flags & cEnDecUTF16::BigEndian)
        return eOrder::Big;
    if (flags & cEnDecUTF16::LittleEndian)
        return eOrder::Little;
    return eOrder::Unknown;
}

/// Contiguous bytes of a view: a pointer into it, or a copy when it is held in pieces.
const unsigned char* contiguous(const cAbstractEnDec::tConstByteRef& bytes,
                                std::vector<char>& scratch) {
    const unsigned int length = bytes.length();
    const unsigned int block = bytes.proxyPreferredBlockSize();
    if (block == 0 || length <= block)
        return reinterpret_cast<const unsigned char*>(bytes.proxyProvideData(0, length));
    scratch.resize(length);
    bytes.proxyCopyPartTo(scratch.data(), 0, length);
    return reinterpret_cast<const unsigned char*>(scratch.data());
}

} // namespace

kstd::cAsciiString cEnDecUTF16::name() const { return "Endec-UTF16"; }

void cEnDecUTF16::encode(const cString& text, tUnitArray& units) const {
    const bool big = (mFlags & BigEndian) != 0;
    tBlockWriter<unsigned short, tUnitArray> out(units);
    encodeUnits(
        text, (mFlags & ByteOrderMark) != 0,
        [&](unsigned int u) { out.put(big ? swapped(u) : static_cast<unsigned short>(u)); },
        [&] { out.flush(); });
    out.flush();
}

void cEnDecUTF16::encode(const cString& text, tByteArray& bytes) const {
    const bool big = (mFlags & BigEndian) != 0;
    tBlockWriter<char, tByteArray> out(bytes);
    encodeUnits(
        text, (mFlags & ByteOrderMark) != 0,
        [&](unsigned int u) {
            const char high = static_cast<char>(u >> 8);
            const char low = static_cast<char>(u & 0xFF);
            out.put(big ? high : low);
            out.put(big ? low : high);
        },
        [&] { out.flush(); });
    out.flush();
}

void cEnDecUTF16::encodeCString(const cString& text, tUnitArray& units) const {
    encode(text, units);
    const unsigned short terminator = 0;
    units.append(&terminator, 1);
}

void cEnDecUTF16::decode(const tConstByteRef& bytes, cString& text) const {
    const unsigned int length = bytes.length();
    if (length == 0)
        return;
    std::vector<char> scratch;
    const unsigned char* in = contiguous(bytes, scratch);
    eOrder order = orderFromFlags(mFlags);
    tBlockWriter<unsigned int, cString> out(text);
    auto unitAt = [&](unsigned int i) -> unsigned int {
        return order == eOrder::Big ? (in[i] << 8) | in[i + 1] : (in[i + 1] << 8) | in[i];
    };
    unsigned int i = 0;
    while (i < length) {
        const unsigned int rest = length - i;
        if (rest == 1) {
            out.flush();
            cUCSExceptions::throwUTF16SourceExhausted();
        }
        if (order == eOrder::Unknown) {
            if (in[i] == 0xFF && in[i + 1] == 0xFE)
                order = eOrder::Little;
            else if (in[i] == 0xFE && in[i + 1] == 0xFF)
                order = eOrder::Big;
            else {
                out.flush();
                cUCSExceptions::throwUTF16InvalidByteOrderMark();
            }
            i += 2;
            continue;
        }
        const unsigned int u = unitAt(i);
        if (!isSurrogate(u)) {
            out.put(u);
            i += 2;
            continue;
        }
        out.flush();
        if (rest < 4)
            cUCSExceptions::throwUTF16Corrupt();
        const unsigned int low = unitAt(i + 2);
        if (isLowSurrogate(u) || !isLowSurrogate(low))
            cUCSExceptions::throwUTF16InvalidSequence();
        out.put(((u & 0x3FF) << 10) + (low & 0x3FF) + 0x10000);
        i += 4;
    }
    out.flush();
}

void cEnDecUTF16::decodeCString(const char16_t* s, cString& text) const {
    KSTD_ASSERT(s != nullptr, "kov_core/ucs/cendecutf16");
    eOrder order = orderFromFlags(mFlags);
    tBlockWriter<unsigned int, cString> out(text);
    // Units are in host order unless the order is big-endian, which swaps every unit.
    auto unitAt = [&](const char16_t* p) -> unsigned int {
        return order == eOrder::Big ? swapped(*p) : static_cast<unsigned int>(*p);
    };
    for (const char16_t* p = s; *p != 0;) {
        if (order == eOrder::Unknown) {
            if (*p == 0xFEFF)
                order = eOrder::Little;
            else if (*p == 0xFFFE)
                order = eOrder::Big;
            else {
                out.flush();
                cUCSExceptions::throwUTF16InvalidByteOrderMark();
            }
            ++p;
            continue;
        }
        const unsigned int u = unitAt(p);
        if (!isSurrogate(u)) {
            out.put(u);
            ++p;
            continue;
        }
        out.flush();
        if (p[1] == 0)
            cUCSExceptions::throwUTF16Corrupt();
        const unsigned int low = unitAt(p + 1);
        if (isLowSurrogate(u) || !isLowSurrogate(low))
            cUCSExceptions::throwUTF16InvalidSequence();
        out.put(((u & 0x3FF) << 10) + (low & 0x3FF) + 0x10000);
        p += 2;
    }
    out.flush();
}

} // namespace kucs
