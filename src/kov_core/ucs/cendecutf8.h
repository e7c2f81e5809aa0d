// UTF-8 encoder: code points to bytes and back, the system's default encoder for external
// text and file names.
#pragma once

#include "kov_core/ucs/cabstractendec.h"

namespace kucs {

/// UTF-8 in the permissive classic form: encoding writes any 32-bit value (surrogates and
/// values above 0x10FFFF included, up to six bytes); decoding accepts overlong forms,
/// surrogates and unchecked continuation bytes but rejects 0 bytes (a 0 byte, also one
/// missing at the end of the input, is an unexpected end of data) and the 5- and 6-byte
/// forms. Holds no data. Cost: O(n) with one allocation per call in the usual case.
class cEnDecUTF8 : public cAbstractEnDec {
public:
    using cAbstractEnDec::decode;
    using cAbstractEnDec::encode;

    /// "Endec-UTF8".
    [[nodiscard]] kstd::cAsciiString name() const override;
    /// Appends the encoding of every code point of text, in order.
    void encode(const cString& text, tByteArray& bytes) const override;
    /// Appends the decoded code points to text. Throws cRuntimeException "UTF8 decode error -
    /// unexpected end of data at index <i>!" (i the offset of the missing or 0 byte inside
    /// the character) or "UTF8 decode error - unsupported length of <n>!" (n = 4 or 5
    /// continuation bytes); the code points decoded before stay in text.
    void decode(const tConstByteRef& bytes, cString& text) const override;

    /// Appends the 1 to 6 bytes of one code point.
    static void encodeChar(unsigned int codePoint, tByteArray& bytes);
};

} // namespace kucs
