// The reader interface of the serialization layer: values, raw blocks, labels and nested
// contexts, loaded in the order they were stored; plus the free load operators (v << d).
#pragma once

#include "kov_core/sa/ccontextref.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

#include <cstdint>

namespace kucs {
class cString;
}

namespace ksa {

class cAbstractSerializer;

/// Abstract base of every reader. Values are loaded from the current context in stored
/// order and with their stored types; labels in front of a value are passed over. The only
/// state here is the no-labels preference, which classes consult to decide whether they
/// look labels up.
class cAbstractDeserializer {
public:
    cAbstractDeserializer() = default;
    cAbstractDeserializer(const cAbstractDeserializer&) = default;
    cAbstractDeserializer& operator=(const cAbstractDeserializer&) = default;
    virtual ~cAbstractDeserializer();

    /// Sets the no-labels preference (false after construction).
    void setPreferNoLabels(bool preferNoLabels) noexcept { mPreferNoLabels = preferNoLabels; }
    /// When true, readers load values one after the other without looking labels up.
    [[nodiscard]] bool noLabelsPreferred() const noexcept { return mPreferNoLabels; }

    /// Reads the next raw block: block is resized to it and filled.
    virtual void loadBlock(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& block) = 0;
    /// Reads a Unicode string; an 8-bit string stored there is taken too (its bytes above
    /// 0x7f as '?'), so texts that older writers stored as 8-bit strings still load.
    virtual void load(kucs::cString& value) = 0;
    virtual void load(kstd::cAsciiString& value) = 0;
    virtual void load(double& value) = 0;
    virtual void load(bool& value) = 0;
    virtual void load(std::int64_t& value) = 0;
    virtual void load(std::uint64_t& value) = 0;
    virtual void load(int& value) = 0;
    virtual void load(unsigned int& value) = 0;
    /// Loads an int and keeps its low 16 bits unless a reader overrides it.
    virtual void load(short& value);
    /// Loads an unsigned int and keeps its low 16 bits unless a reader overrides it.
    virtual void load(unsigned short& value);
    virtual void load(unsigned char& value) = 0;
    virtual void load(signed char& value) = 0;
    /// Goes back to the first value of the current context (the start of the input outside
    /// contexts).
    virtual void rewind() = 0;
    /// True when the current context holds no further value.
    [[nodiscard]] virtual bool eoc() const = 0;
    /// Copies the values of the current context from the position to its end into s,
    /// contexts and labels included.
    virtual void reserialize(cAbstractSerializer& s) = 0;
    /// Whether a context stands next.
    [[nodiscard]] virtual bool isContext() = 0;
    /// Whether a label stands next.
    [[nodiscard]] virtual bool isLabel() = 0;
    /// Enters the next context; a null typeName accepts any, else the stored name must equal
    /// it. Labels in front of it are passed over.
    virtual cContextRef getContext(const char* typeName) = 0;
    /// Type name of the next context without entering it (empty when it has none).
    [[nodiscard]] virtual kstd::cAsciiString getNextContextTypeName() = 0;
    /// Name of the label standing next, without consuming it.
    [[nodiscard]] virtual kstd::cAsciiString getNextLabelName() = 0;
    /// Leaves the innermost entered context.
    virtual void releaseCurrentContext() = 0;
    /// Positions the reader just behind the label of that name in the current context;
    /// throws the label-not-found error when there is none. Returns this reader.
    virtual cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) = 0;
    /// As findLabel, but returns false and keeps the position when there is none.
    virtual bool tryFindLabel(const kstd::cAsciiString& name) = 0;

private:
    bool mPreferNoLabels = false;
};

/// Free load operators: each forwards to the load of its type and returns d for chaining;
/// inline, so a value reaches its reader with the one virtual call.
inline cAbstractDeserializer& operator<<(unsigned short& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(short& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(unsigned int& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(int& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(std::uint64_t& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(std::int64_t& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(bool& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(unsigned char& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(signed char& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}
inline cAbstractDeserializer& operator<<(double& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

} // namespace ksa
