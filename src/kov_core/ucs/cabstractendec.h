// Interface of the text encoders ("EnDecs"): conversion between a cString of code points and
// an external representation in bytes or 16-bit units. Used by the file system, the debug
// output, the translation loader and the string classes.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"

namespace kstd {
class cAsciiString;
}

namespace kucs {

class cString;

/// An encoder between code points and bytes or 16-bit units; identifies itself by name().
/// Holds no data. Every encode and decode appends to its target and never clears it;
/// whatever was appended before an error stays there. The operations an encoder does not
/// implement throw cBugException ("Not implemented: <name>::..."). The operations do not
/// change the encoder, so a const encoder (as the debug output hands out) converts too.
class cAbstractEnDec {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tUnitArray = kstd::tArray<unsigned short, kstd::tArrayByteLevelTraits<unsigned short>>;
    using tConstByteRef = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;
    using tConstUnitRef =
        kstd::tConstArrayRef<unsigned short, kstd::tArrayByteLevelTraits<unsigned short>>;

    cAbstractEnDec() = default;
    cAbstractEnDec(const cAbstractEnDec&) = default;
    cAbstractEnDec& operator=(const cAbstractEnDec&) = default;
    virtual ~cAbstractEnDec();

    /// The encoder's name.
    [[nodiscard]] virtual kstd::cAsciiString name() const = 0;
    /// Appends the 16-bit units of text to units.
    virtual void encode(const cString& text, tUnitArray& units) const;
    /// Appends the bytes of text to bytes.
    virtual void encode(const cString& text, tByteArray& bytes) const;
    /// Re-encoding within code points; the default does nothing.
    virtual void reEncode(const cString& from, cString& to) const;
    /// encode to bytes, then appends four 0 bytes.
    virtual void encodeCString(const cString& text, tByteArray& bytes) const;
    /// Appends the code points decoded from 16-bit units to text.
    virtual void decode(const tConstUnitRef& units, cString& text) const;
    /// Appends the code points decoded from bytes to text.
    virtual void decode(const tConstByteRef& bytes, cString& text) const;
    /// Re-decoding within code points; the default does nothing.
    virtual void reDecode(const cString& from, cString& to) const;
};

} // namespace kucs
