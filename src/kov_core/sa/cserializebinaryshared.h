// ksa::cSerializeBinaryShared: the type ids of the binary serialization format and their
// display names, shared by the binary writer and reader.
#pragma once

namespace ksa {

/// Type ids of the binary format. Every item is a little-endian u32 id followed by its
/// payload; see cSerializeBinary for the payload of each id.
class cSerializeBinaryShared {
public:
    enum PrivatedTypeIDs : unsigned int {
        Invalid = 0,      ///< never written
        RawBytes = 1,     ///< u32 length n, n bytes
        UChar = 2,        ///< 1 byte
        Char = 3,         ///< 1 byte, two's complement
        UInt32 = 4,       ///< u32
        Int32 = 5,        ///< i32
        UInt64 = 6,       ///< u64
        Int64 = 7,        ///< i64
        Bool = 8,         ///< u32, 1 true, 0 false (any non-zero reads as true)
        Double = 9,       ///< IEEE 754 double
        AsciiString = 10, ///< u32 length n, n bytes, no terminator
        UcsString = 11,   ///< u32 count n, n code points of u32
        Context = 12,     ///< context header (u32 length item), then the items
        Label = 13,       ///< the name as an AsciiString item
        RawBytes64 = 14,  ///< u64 length n, n bytes
        Context64 = 15,   ///< context header with a u64 length item; read only
        Utf8String = 16,  ///< u32 byte count n, n bytes of UTF-8
        UInt16 = 17,      ///< u16
        Int16 = 18,       ///< i16
        Invalid19 = 19    ///< never written
    };

    /// Display name of id ("piUInt32", "context", ...); "unknown type" for 20 and above.
    [[nodiscard]] static const char* idToString(PrivatedTypeIDs id) noexcept;
};

} // namespace ksa
