// The writer interface of the serialization layer: typed values, raw blocks, labels and
// nested contexts, stored in call order; plus the free store operators (value >> s).
#pragma once

#include "kov_core/sa/ccontextref.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tarrayref.h"

#include <cstdint>

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cString;
}

namespace ksa {

/// Abstract base of every writer. Values go into the current context in call order;
/// newLabel names the value or context stored next; newContext opens a nested context that
/// stays current until it is released. The only state here is the no-labels preference,
/// which classes consult to decide whether they write label records.
class cAbstractSerializer {
public:
    cAbstractSerializer() = default;
    cAbstractSerializer(const cAbstractSerializer&) = default;
    cAbstractSerializer& operator=(const cAbstractSerializer&) = default;
    virtual ~cAbstractSerializer();

    /// Sets the no-labels preference (false after construction).
    void setPreferNoLabels(bool preferNoLabels) noexcept { mPreferNoLabels = preferNoLabels; }
    /// When true, writers store their values one after the other without label records.
    [[nodiscard]] bool noLabelsPreferred() const noexcept { return mPreferNoLabels; }

    /// Stores one raw block of size bytes; data may be null when size is 0.
    virtual void storeBlock(const char* data, unsigned int size) = 0;
    virtual void store(const kucs::cString& value) = 0;
    virtual void store(const kstd::cAsciiString& value) = 0;
    virtual void store(double value) = 0;
    virtual void store(bool value) = 0;
    virtual void store(std::int64_t value) = 0;
    virtual void store(std::uint64_t value) = 0;
    virtual void store(int value) = 0;
    virtual void store(unsigned int value) = 0;
    /// Stores the value as an int (sign-extended) unless a writer overrides it.
    virtual void store(short value);
    /// Stores the value as an unsigned int (zero-extended) unless a writer overrides it.
    virtual void store(unsigned short value);
    virtual void store(signed char value) = 0;
    virtual void store(unsigned char value) = 0;
    /// Goes back to the start of the current context's content (the whole output outside
    /// contexts).
    virtual void rewind() = 0;
    /// Discards the output; refused while a context is open.
    virtual void clear() = 0;
    /// Opens a context nested in the current one, named typeName (null: no type name); it
    /// stays current until its handle is released.
    virtual cContextRef newContext(const char* typeName) = 0;
    /// Completes the innermost open context.
    virtual void releaseCurrentContext() = 0;
    /// Names the value or context stored next; returns this serializer.
    virtual cAbstractSerializer& newLabel(const kstd::cAsciiString& name) = 0;
    /// View of the produced bytes; refused while a context is open or by writers that
    /// produce no bytes.
    virtual kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() = 0;
    /// Exchanges the produced bytes with array; refused like data().
    virtual void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& array) = 0;
    /// Writes exactly the bytes of data() to the file, replacing it as a whole: the bytes go
    /// to a new file in the same folder, which takes the target's place only when every
    /// byte was written. A failure (data() refused, or cRuntimeException "Unable to write to
    /// file ..." with the failed system call linked) leaves an existing file untouched and
    /// no new file behind.
    virtual void storeToFile(const kucs::cString& fileName);

private:
    bool mPreferNoLabels = false;
};

/// Free store operators: each forwards to the store of its type and returns s for chaining;
/// inline, so a value reaches its writer with the one virtual call.
inline cAbstractSerializer& operator>>(unsigned short value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(short value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(unsigned int value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(int value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(std::uint64_t value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(std::int64_t value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(bool value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(unsigned char value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(signed char value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}
inline cAbstractSerializer& operator>>(double value, cAbstractSerializer& s) {
    s.store(value);
    return s;
}

} // namespace ksa
