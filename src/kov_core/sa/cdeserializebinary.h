// ksa::cDeserializeBinary: the reader of the binary serialization format over a view of
// bytes, strict about types, safe against truncated, oversized and deeply nested input.
#pragma once

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace ksa {

class cSBinaryLoadContextData;

/// Reads what cSerializeBinary wrote. Each load accepts exactly one type id and passes over
/// labels in front of the value, remembering the last one for error messages. Every failed
/// operation leaves the read position as it was. Input is untrusted: every length is
/// checked against the bytes that remain (64-bit arithmetic) before anything is allocated
/// or skipped, so bad data raises the range error of the data view ("tConstArrayRef",
/// "provideData"), a type mismatch or the end-of-context error; contexts nest at most
/// cMaxContextDepth levels. Reads the caller's bytes in place (they must outlive the
/// reader) or an array it took over. Entered contexts are owned by their handles and become
/// inert when the reader goes first.
class cDeserializeBinary : public cAbstractDeserializer {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tConstByteRef = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

    /// Deepest nesting of entered contexts; getContext beyond it raises
    /// cSAExceptions::throwContextNestingTooDeep.
    static constexpr unsigned int cMaxContextDepth = 256;

    /// No data.
    cDeserializeBinary();
    /// Reads the bytes of data (not copied).
    explicit cDeserializeBinary(const tConstByteRef& data);
    /// Takes the array over and reads all of it.
    explicit cDeserializeBinary(kstd::tAutoPtr<tByteArray> data);
    cDeserializeBinary(const cDeserializeBinary&) = delete;
    cDeserializeBinary& operator=(const cDeserializeBinary&) = delete;
    ~cDeserializeBinary() override;

    /// Reads data from position 0, outside any context (open contexts become inert).
    void setData(const tConstByteRef& data);

    /// Ids 1 or 14, else the type mismatch with expected type "block".
    void loadBlock(tByteArray& block) override;
    /// Ids 11 or 16 (decoded as UTF-8), else the type mismatch "unicode string".
    void load(kucs::cString& value) override;
    void load(kstd::cAsciiString& value) override;
    void load(double& value) override;
    /// Any non-zero u32 is true.
    void load(bool& value) override;
    void load(std::int64_t& value) override;
    void load(std::uint64_t& value) override;
    void load(int& value) override;
    void load(unsigned int& value) override;
    void load(short& value) override;
    void load(unsigned short& value) override;
    void load(unsigned char& value) override;
    void load(signed char& value) override;
    void rewind() override;
    /// True when only labels (or nothing) remain in the current context.
    [[nodiscard]] bool eoc() const override;
    /// Copies the current context from the position to its end into s; the position is
    /// restored afterwards, also on failure. Labels are dropped when s prefers none.
    void reserialize(cAbstractSerializer& s) override;
    [[nodiscard]] bool isContext() override;
    [[nodiscard]] bool isLabel() override;
    /// Ids 12 or 15, else the type mismatch "context"; a given typeName must equal the
    /// stored name (expected "context <typeName>", found "context <name>").
    cContextRef getContext(const char* typeName) override;
    [[nodiscard]] kstd::cAsciiString getNextContextTypeName() override;
    /// The label at the position (not passed over), else the type mismatch "label".
    [[nodiscard]] kstd::cAsciiString getNextLabelName() override;
    void releaseCurrentContext() override;
    cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) override;
    bool tryFindLabel(const kstd::cAsciiString& name) override;

    /// The position and length of the raw block that stands next (labels passed over); the
    /// read position does not change.
    void getNextBlockInfo(unsigned int& pos, std::uint64_t& size);
    /// End test at the read position (labels are not passed over).
    [[nodiscard]] bool eocMayBeLabels() const noexcept { return eocMayBeLabels(mPos); }
    /// Whether pos is at or behind the end of the data or of the current context.
    [[nodiscard]] bool eocMayBeLabels(unsigned int pos) const noexcept {
        return pos >= mSize || pos >= mContextEnd;
    }
    /// The read position.
    [[nodiscard]] unsigned int currentPos() const noexcept { return mPos; }
    /// The name of the last label passed over (empty before the first).
    [[nodiscard]] const kstd::cAsciiString& lastLabel() const noexcept { return mLastLabel; }

private:
    friend class cSBinaryLoadContextData;

    /// Settings shared by the constructors.
    void init() noexcept;
    /// A parsed context header.
    struct cContextHeader {
        unsigned int start;
        unsigned int lengthPos;
        unsigned int contentStart;
        unsigned int end;
        kstd::cAsciiString name;
    };

    /// Copies n bytes at pos to dst after the range check.
    void loadRaw(unsigned int pos, unsigned int n, void* dst) const {
        if (std::uint64_t(pos) + n > mSize) [[unlikely]]
            failRange(pos, n);
        if (mpBytes != nullptr)
            std::memcpy(dst, mpBytes + pos, n);
        else
            mView.proxyCopyPartTo(static_cast<char*>(dst), pos, n);
    }
    [[nodiscard]] std::uint32_t loadU32At(unsigned int pos) const;
    /// Raises the data view's range error for [pos, pos + n).
    [[noreturn]] void failRange(unsigned int pos, std::uint64_t n) const;
    /// Reads the next id (passing over labels when skipLabels) and moves behind it; returns
    /// the position of the id. Raises the end-of-context error at the end.
    unsigned int getNextTypeId(unsigned int& id, bool skipLabels);
    /// Next id with labels skipped, which must be id (type mismatch otherwise).
    void expectTypeId(unsigned int id);
    /// A fixed-size value of id: fast path for plain in-memory data, else the full rules.
    void loadFixed(unsigned int id, unsigned int n, void* dst) {
        if (mpBytes != nullptr && mPos < mContextEnd && std::uint64_t(mPos) + 4 + n <= mSize)
            [[likely]] {
            std::uint32_t found;
            std::memcpy(&found, mpBytes + mPos, 4);
            if (found == id && isLittleEndianHost()) {
                std::memcpy(dst, mpBytes + mPos + 4, n);
                mPos += 4 + n;
                return;
            }
        }
        loadFixedSlow(id, n, dst);
    }
    void loadFixedSlow(unsigned int id, unsigned int n, void* dst);
    [[nodiscard]] static constexpr bool isLittleEndianHost() noexcept {
        return std::endian::native == std::endian::little;
    }
    /// Payload readers at the position; they advance it.
    [[nodiscard]] std::uint32_t loadU32Payload();
    [[nodiscard]] std::uint64_t loadU64Payload();
    void loadAsciiPayload(kstd::cAsciiString& value);
    void loadUcsPayload(unsigned int id, kucs::cString& value);
    /// The item at the position must be an ASCII string (labels not passed over).
    void loadAsciiItem(kstd::cAsciiString& value);
    /// Parses the context header at the position (labels in front passed over).
    void expectContext(cContextHeader& header);
    /// Skips the payload of an item whose id was read.
    void skipType(unsigned int id);
    void skipBytes(std::uint64_t n);
    [[nodiscard]] bool trySeekToLabel(const kstd::cAsciiString& name);
    /// The common case of trySeekToLabel, without a call: the label stands next in memory,
    /// named as long as the last label (1 to 16 bytes), and no label was just found here.
    /// False changes nothing.
    [[nodiscard]] bool takeLabelHere(const kstd::cAsciiString& name) noexcept;
    /// findLabel when takeLabelHere fails.
    [[gnu::noinline]] cAbstractDeserializer& findLabelSlow(const kstd::cAsciiString& name);
    /// The search of trySeekToLabel when the label does not stand next.
    [[nodiscard]] bool searchLabel(const kstd::cAsciiString& name);
    /// Reads the label name item at the position into mLastLabel, keeping the found name.
    void loadPassedLabel();
    /// The name of the label found last (valid while mFoundLabelEnd is set).
    [[nodiscard]] const kstd::cAsciiString& foundLabel() const noexcept {
        return mFoundLabelIsLast ? mLastLabel : mFoundLabel;
    }
    /// Keeps the found name in mFoundLabel before mLastLabel takes another one.
    void keepFoundLabel() {
        if (mFoundLabelIsLast) {
            mFoundLabel = mLastLabel;
            mFoundLabelIsLast = false;
        }
    }
    void reserializeRecursive(cAbstractSerializer& s);
    void setCurrentContextData(cSBinaryLoadContextData* data) noexcept;
    /// Makes every open context inert and leaves them.
    void detachContexts() noexcept;

    kstd::tAutoPtr<tByteArray> mpOwned;
    tConstByteRef mView;
    const char* mpBytes = nullptr; ///< the bytes when they lie in one block, else null
    unsigned int mSize = 0;
    unsigned int mPos = 0;
    unsigned int mContextEnd = UINT32_MAX; ///< end of the current context
    unsigned int mDepth = 0;
    cSBinaryLoadContextData* mpCurrentContext = nullptr;
    kstd::cAsciiString mLastLabel;
    /// The position just behind the label found last (foundLabel()), UINT32_MAX when none.
    unsigned int mFoundLabelEnd = UINT32_MAX;
    /// The found name is mLastLabel (no label passed since), else mFoundLabel: a label found
    /// where it stands costs one copy of its name.
    bool mFoundLabelIsLast = false;
    kstd::cAsciiString mFoundLabel;
};

} // namespace ksa
