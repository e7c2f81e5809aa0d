// Defaults of the encoder interface: the directions an encoder does not implement fail as
// bugs naming the encoder; the re-coding operations do nothing.
#include "kov_core/ucs/cabstractendec.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/cucsexceptions.h"

namespace kucs {

cAbstractEnDec::~cAbstractEnDec() = default;

void cAbstractEnDec::encode(const cString&, tUnitArray&) const {
    cUCSExceptions::throwNotImplemented(name(), cUCSExceptions::eEnDecOperation::EncodeUnits);
}

void cAbstractEnDec::encode(const cString&, tByteArray&) const {
    cUCSExceptions::throwNotImplemented(name(), cUCSExceptions::eEnDecOperation::EncodeBytes);
}

void cAbstractEnDec::reEncode(const cString&, cString&) const {}

void cAbstractEnDec::encodeCString(const cString& text, tByteArray& bytes) const {
    encode(text, bytes);
    static constexpr char terminator[4] = {0, 0, 0, 0};
    bytes.append(terminator, 4);
}

void cAbstractEnDec::decode(const tConstUnitRef&, cString&) const {
    cUCSExceptions::throwNotImplemented(name(), cUCSExceptions::eEnDecOperation::DecodeUnits);
}

void cAbstractEnDec::decode(const tConstByteRef&, cString&) const {
    cUCSExceptions::throwNotImplemented(name(), cUCSExceptions::eEnDecOperation::DecodeBytes);
}

void cAbstractEnDec::reDecode(const cString&, cString&) const {}

} // namespace kucs
