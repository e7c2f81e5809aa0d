// ksa::cSerializeDebug: a writer that shows every stored value as one line on the system's
// debug output, with labels and indented contexts, for tracing what travels.
// Parallel to cserializebinary.h and cserializetotypestring.h on purpose: each writer
// declares the overrides of ksa::cAbstractSerializer.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {

class cSerializeDebug;

/// Context data of cSerializeDebug: destroying it after release() closes the context (the
/// serializer's releaseCurrentContext); destroying it unreleased writes nothing and keeps
/// the indentation. Inert once its serializer is gone.
class cDummyContextData : public cAbstractContextData {
public:
    explicit cDummyContextData(cSerializeDebug& serializer) noexcept;
    ~cDummyContextData() override;

    void release() override { mReleased = true; }

private:
    friend class cSerializeDebug;

    cSerializeDebug* mpSerializer;
    bool mReleased = false;
    cDummyContextData* mpNext = nullptr; ///< the serializer's list of living context data
};

/// Writes "<type> = <value>;" lines, prefixed by four blanks per open context and by
/// "<label NAME> " for a pending label. Produces no bytes: rewind, clear, data and swapData
/// raise the unsupported-operation error, so storeToFile fails before touching a file.
/// Keeps labels (the no-labels preference stays false).
class cSerializeDebug : public cAbstractSerializer {
public:
    cSerializeDebug() = default;
    cSerializeDebug(const cSerializeDebug&) = delete;
    cSerializeDebug& operator=(const cSerializeDebug&) = delete;
    ~cSerializeDebug() override;

    using cAbstractSerializer::store;
    /// "<raw bytes of size N>".
    void storeBlock(const char* data, unsigned int size) override;
    /// The text as ASCII, '?' for code points above 0x7F.
    void store(const kucs::cString& value) override;
    void store(const kstd::cAsciiString& value) override;
    /// Always "piDoubleID = x.y".
    void store(double value) override;
    void store(bool value) override;
    void store(std::int64_t value) override;
    /// Values of 2^63 and more show as the negative number of the same bits.
    void store(std::uint64_t value) override;
    void store(int value) override;
    void store(unsigned int value) override;
    void store(short value) override;
    void store(unsigned short value) override;
    void store(signed char value) override;
    void store(unsigned char value) override;
    void rewind() override;
    void clear() override;
    /// A context line and an opening brace line; one level deeper.
    cContextRef newContext(const char* typeName) override;
    /// One level up and a closing brace line; an output failure is swallowed.
    void releaseCurrentContext() override;
    /// Remembers the label for the next line.
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override;
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override;
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& array) override;

    /// Number of open contexts.
    [[nodiscard]] unsigned int depth() const noexcept { return mDepth; }

private:
    friend class cDummyContextData;

    /// Writes one line: indentation, pending label, text and ";" when terminate.
    void storeDataLine(const kstd::cAsciiString& text, bool terminate);
    void storeNumberLine(const char* type, std::int64_t value);
    void forget(cDummyContextData* data) noexcept;

    unsigned int mDepth = 0;
    kstd::cAsciiString mPendingLabel;
    cDummyContextData* mpContexts = nullptr;
};

} // namespace ksa
