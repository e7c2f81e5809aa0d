// ksa::cSerializeToTypeString: a writer that records only the type names of what is stored,
// giving the signature text of a call's arguments.
#pragma once

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {

/// Collects the type-name texts of the stored primitives as "piUInt32, cString, ...".
/// Contexts and data() are refused (unsupported operation); labels are ignored.
class cSerializeToTypeString : public cAbstractSerializer {
public:
    cSerializeToTypeString() = default;

    using cAbstractSerializer::store;
    /// "char*".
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
    /// Empties the text.
    void rewind() override;
    /// Empties the text.
    void clear() override;
    cContextRef newContext(const char* typeName) override;
    void releaseCurrentContext() override;
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override;
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override;
    /// array receives the characters of the text (no terminator); the text stays.
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& array) override;
    /// Appends ", " (unless the text is empty) and name.
    virtual void storeType(const char* name);

    [[nodiscard]] const kstd::cAsciiString& typeString() const noexcept { return mTypeString; }

private:
    kstd::cAsciiString mTypeString;
};

} // namespace ksa
