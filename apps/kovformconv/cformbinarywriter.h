// cFormBinaryWriter: the binary serialization of a form with 64-bit context records, the
// layout of the forms that view plug-ins carry in their libraries.
#pragma once

#include "kov_core/sa/cserializebinary.h"

#include <cstdint>
#include <vector>

/// Writes every value, block and label as ksa::cSerializeBinary does (keeping labels,
/// strings as code points), and every context as a record of type id 15: a typed 64-bit
/// length (type id 6) counting the bytes from the length's own type id to the end of the
/// context, a typed bool (type id 8) telling whether a type name follows, the typed ASCII
/// type name (type id 10), then the content. Contexts close innermost first. A context
/// dropped without release (a failed copy) leaves the writer unusable: data() and
/// swapData() refuse from then on. rewind is not supported. Single-threaded.
class cFormBinaryWriter : public ksa::cAbstractSerializer {
public:
    cFormBinaryWriter();
    cFormBinaryWriter(const cFormBinaryWriter&) = delete;
    cFormBinaryWriter& operator=(const cFormBinaryWriter&) = delete;
    ~cFormBinaryWriter() override;

    using cAbstractSerializer::store;
    void storeBlock(const char* data, unsigned int size) override;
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
    /// Not supported: kstd::cUnsupportedOperationException.
    void rewind() override;
    /// Empties the output; refused (kstd::cBugException) with an open context.
    void clear() override;
    /// Writes the record's header; its length is filled in at release.
    ksa::cContextRef newContext(const char* typeName) override;
    /// Completes the innermost context; nothing outside contexts.
    void releaseCurrentContext() override;
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override;
    /// The bytes written; refused with an open or a dropped context.
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override;
    /// Refused like data().
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& array) override;

private:
    class cContextData;

    /// Refuses data access with an open or a dropped context.
    void checkComplete() const;

    ksa::cSerializeBinary mOut;
    /// Positions of the length items of the open contexts, innermost last.
    std::vector<unsigned int> mOpen;
    bool mBroken = false;
};
