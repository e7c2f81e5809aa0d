// Signature type names and the parameter descriptions of public slot and signal records.
#include "kov_core/rmi/csignaturetype.h"

#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/std/casciistring.h"

namespace krmi {

namespace {

template <class tRecord>
void describeInto(tRecord& record, const cSignatureType* parameters, unsigned int count,
                  const cSignatureType& result) {
    for (unsigned int i = 0; i < count; ++i)
        record.addParameter().set(parameters[i].name(), parameters[i].alterable(),
                                  parameters[i].isVoid);
    record.returnValue().set(result.name(), result.alterable(), result.isVoid);
}

} // namespace

kstd::cAsciiString cSignatureType::name() const {
    kstd::cAsciiString s;
    if (isConst)
        s += "const ";
    s += text;
    if (isReference)
        s += "&";
    return s;
}

kstd::cAsciiString joinTypeNames(const cSignatureType* types, unsigned int count) {
    kstd::cAsciiString s;
    for (unsigned int i = 0; i < count; ++i) {
        if (i != 0)
            s += ",";
        s += types[i].name();
    }
    return s;
}

void describeSignature(cPublicSlot& record, const cSignatureType* parameters, unsigned int count,
                       const cSignatureType& result) {
    describeInto(record, parameters, count, result);
}

void describeSignature(cPublicSignal& record, const cSignatureType* parameters, unsigned int count,
                       const cSignatureType& result) {
    describeInto(record, parameters, count, result);
}

} // namespace krmi
