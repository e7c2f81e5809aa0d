// cVSAuthor: the author record.
#include "kvs/libkvs/cvsauthor.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"

ksa::cAbstractSerializer& cVSAuthor::operator>>(ksa::cAbstractSerializer& s) const {
    s.newLabel(kstd::cAsciiString("Name")).store(mName);
    return s;
}

ksa::cAbstractDeserializer& cVSAuthor::operator<<(ksa::cAbstractDeserializer& d) {
    kucs::cString name;
    d.findLabel(kstd::cAsciiString("Name")).load(name);
    mName.swap(name);
    return d;
}
