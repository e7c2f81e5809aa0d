// ksa::cSerializeBinary: the writer of the binary serialization format, into its own byte
// array or through a view into the caller's array.
#pragma once

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tarrayref.h"

#include <cstdint>

namespace ksa {

class cAbstractTypeReference;
class cSBinaryStoreContextData;

/// Writes every value as a little-endian u32 type id and its payload (ids and payloads:
/// cSerializeBinaryShared). Writes go to [position, position + n) of the target: bytes
/// behind the current end are appended, the rest overwritten, so rewind() and patch()
/// overwrite in place. Every store is all-or-nothing for the write position. Prefers no
/// labels. Owns its byte array, which grows in sectors of 2^18 bytes; a caller's target
/// array must outlive the writer. Open contexts are owned by their handles; each refers back
/// to the writer, and a writer that is destroyed first leaves them inert.
class cSerializeBinary : public cAbstractSerializer {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tByteRef = kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

    /// How unicode strings are written: code points (id 11) or UTF-8 (id 16).
    enum StringStoreMode : std::int32_t { StoreCodePoints = 0, StoreUtf8 = 1 };

    /// Writes into the own array.
    cSerializeBinary();
    /// Writes into the caller's array through target, from the view's start.
    explicit cSerializeBinary(const tByteRef& target);
    cSerializeBinary(const cSerializeBinary&) = delete;
    cSerializeBinary& operator=(const cSerializeBinary&) = delete;
    ~cSerializeBinary() override;

    using cAbstractSerializer::store;
    /// Id 1, u32 size, the bytes; id 14 with a u64 size when size is 0xFFFFFFFF. data may be
    /// null only when size is 0 (else a failed assertion).
    void storeBlock(const char* data, unsigned int size) override;
    /// Starts a block (id 1) whose bytes are what is written next, for content made in place
    /// instead of copied in: writes the id and a size that endBlock fills in. Returns the
    /// block's position for endBlock.
    unsigned int beginBlock();
    /// Ends the block begun at start: its size becomes the bytes written behind its header
    /// up to the position. A start that is no block header before the position fails the
    /// assertion; nothing changes then.
    void endBlock(unsigned int start);
    /// Writes n bytes that are already in this format (items of the caller's encoding, the
    /// content of a block begun with beginBlock) at the position, as they are.
    void storeEncoded(const char* data, unsigned int n) { storeRaw(data, n); }
    /// Id 11 or 16 by the string store mode; nothing for another mode value.
    void store(const kucs::cString& value) override;
    void store(const kstd::cAsciiString& value) override;
    void store(double value) override;
    void store(bool value) override;
    void store(std::int64_t value) override;
    void store(std::uint64_t value) override;
    void store(int value) override;
    void store(unsigned int value) override;
    void store(short value) override;
    void store(unsigned short value) override;
    void store(signed char value) override;
    void store(unsigned char value) override;
    /// To the current context's content start (0 outside contexts); later bytes stay until
    /// overwritten or cut off by data().
    void rewind() override;
    /// Empties the output; refused (cBugException) with an open context.
    void clear() override;
    /// Writes the context header (length filled in at release) and makes the context
    /// current. Releasing completes it; abandoning it drops it with its header.
    cContextRef newContext(const char* typeName) override;
    /// Releases the innermost context; nothing outside contexts.
    void releaseCurrentContext() override;
    /// Id 13 and the name as an ASCII string item.
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override;
    /// The written bytes (the target cut to the position); refused with an open context.
    tByteRef data() override;
    /// array receives exactly the written bytes; the writer starts again empty on its own
    /// array. Refused like data().
    void swapData(tByteArray& array) override;

    void setStringStoreMode(StringStoreMode mode) noexcept { mStringStoreMode = mode; }
    [[nodiscard]] StringStoreMode stringStoreMode() const noexcept { return mStringStoreMode; }
    /// The write position.
    [[nodiscard]] unsigned int currentPos() const noexcept { return mPos; }
    /// Overwrites the bytes at pos with ref's value, then returns to the position, or stays
    /// at the patched value's end when that lies behind it. pos beyond the written bytes
    /// raises the range error; a failure restores the position.
    void patch(unsigned int pos, cAbstractTypeReference& ref);
    /// data(), then the own array.
    const tByteArray& ownData();

private:
    friend class cSBinaryStoreContextData;

    /// Writes n bytes from p at the position (nothing for a null p) and advances.
    void storeRaw(const char* p, unsigned int n) {
        if (p == nullptr || n == 0)
            return;
        if (mOwnTarget && mPos == mOwnData.length() && n <= UINT32_MAX - mPos) [[likely]] {
            mOwnData.append(p, n);
            mPos += n;
            return;
        }
        storeRawSlow(p, n);
    }
    void storeRawSlow(const char* p, unsigned int n);
    /// The n bytes at the position when it is the end of the own array and the pool holds
    /// them: the array and the position move behind them, the caller writes them. Else null
    /// and nothing changes.
    [[nodiscard]] char* takeRoom(unsigned int n) noexcept {
        if (!mOwnTarget || mPos != mOwnData.length())
            return nullptr;
        char* const p = mOwnData.tryAppendInPlace(n);
        if (p != nullptr)
            mPos += n;
        return p;
    }
    void storeTypeId(unsigned int id);
    /// One id and a payload of n <= 8 bytes in one raw write.
    void storeItem(unsigned int id, const char* payload, unsigned int n);
    void storeU32Item(unsigned int id, std::uint32_t value);
    void storeAsciiItem(const char* text, unsigned int n);
    /// newLabel through the checked raw writes.
    [[gnu::noinline]] void storeLabelSlow(const kstd::cAsciiString& name);
    void setCurrentContextData(cSBinaryStoreContextData* data) noexcept;
    /// Length of the target (bytes written so far, also those behind the position).
    [[nodiscard]] unsigned int targetLength() const noexcept;
    /// Refuses data access with an open context and cuts the target to the position.
    void cutTarget();
    void resetOwnArray();

    tByteArray mOwnData;
    tByteRef mTarget;
    bool mOwnTarget;
    unsigned int mPos = 0;
    cSBinaryStoreContextData* mpCurrentContext = nullptr;
    StringStoreMode mStringStoreMode = StoreCodePoints;
};

} // namespace ksa
