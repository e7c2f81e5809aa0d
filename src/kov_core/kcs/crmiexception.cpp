// The RMI exception: messages by operation, copies and the fields in the chain record.
#include "kov_core/kcs/crmiexception.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/ucs/climessage.h"

#include <utility>

namespace kcs {

namespace {

/// A location with nothing in it (the default constructor would fill in this process).
cComponentLocation emptyLocation() { return cComponentLocation(cComponentAddr(), "", "", 0); }

} // namespace

cRMIException::cRMIException() : mLocation(emptyLocation()) {}

cRMIException::cRMIException(const cComponentLocation& location, unsigned int interfaceIndex,
                             Operation operation, const kstd::cAsciiString& name)
    : mLocation(location), mInterfaceIndex(interfaceIndex), mOperation(operation),
      mSignalSlotName(name) {
    kucs::cLIMessage message;
    if (operation == SlotCall)
        message << "$KTR$Unable to call slot \"%slot%\" on interface %idx%!";
    else if (operation == SignalConnection)
        message << "$KTR$Unable to connect signal \"%signal%\" to interface %idx%!";
    else
        return;
    message << name << interfaceIndex;
    setMsg(message);
}

cRMIException::cRMIException(unsigned int interfaceKey, Operation operation,
                             const kstd::cAsciiString& name)
    : mLocation(emptyLocation()), mInterfaceKey(interfaceKey), mOperation(operation),
      mSignalSlotName(name) {
    kucs::cLIMessage message;
    if (operation == SlotCall)
        message << "$KTR$Unable to call slot \"%slot%\" on interface key %key%!";
    else if (operation == SignalConnection)
        message << "$KTR$Unable to connect signal \"%signal%\" to interface key %key%!";
    else
        return;
    message << name << interfaceKey;
    setMsg(message);
}

cRMIException::cRMIException(const cRMIException& other) = default;

cRMIException& cRMIException::operator=(const cRMIException& other) {
    cRMIException copy(other);
    swap(copy);
    return *this;
}

cRMIException::~cRMIException() = default;

void cRMIException::swap(cRMIException& other) noexcept {
    kstd::cRuntimeException::swap(other);
    mLocation.swap(other.mLocation);
    std::swap(mInterfaceIndex, other.mInterfaceIndex);
    std::swap(mInterfaceKey, other.mInterfaceKey);
    std::swap(mOperation, other.mOperation);
    mSignalSlotName.swap(other.mSignalSlotName);
}

kstd::cAbstractException* cRMIException::createObject() const { return new cRMIException(*this); }

kstd::cAsciiString cRMIException::typeName() const { return "cRMIException"; }

void cRMIException::store(ksa::cAbstractSerializer& s) const {
    kstd::cRuntimeException::store(s);
    mLocation >> s;
    s.store(static_cast<unsigned int>(mInterfaceIndex));
    s.store(static_cast<unsigned int>(mInterfaceKey));
    s.store(static_cast<unsigned int>(mOperation));
    s.store(mSignalSlotName);
}

void cRMIException::load(ksa::cAbstractDeserializer& d) {
    // Everything is read into a copy and taken over only when all was read; the copy keeps
    // the history, and swap leaves the remote location where it is.
    cRMIException loaded(*this);
    loaded.kstd::cRuntimeException::load(d);
    loaded.mLocation << d;
    unsigned int index = 0;
    unsigned int key = 0;
    unsigned int operation = 0;
    d.load(index);
    d.load(key);
    d.load(operation);
    d.load(loaded.mSignalSlotName);
    loaded.mInterfaceIndex = index;
    loaded.mInterfaceKey = key;
    loaded.mOperation = static_cast<Operation>(operation);
    swap(loaded);
}

} // namespace kcs
