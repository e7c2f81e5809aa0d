// The signal and slot exceptions and their throw functions.
#include "kov_core/rmi/crmiexceptions.h"

#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializetotypestring.h"
#include "kov_core/ucs/climessage.h"

namespace krmi {

cUnconnectedSignalException::cUnconnectedSignalException()
    : kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$Call of an unconnected signal", nullptr,
                              0) {}

kstd::cAbstractException* cUnconnectedSignalException::createObject() const {
    return new cUnconnectedSignalException(*this);
}

kstd::cAsciiString cUnconnectedSignalException::typeName() const {
    return "cUnconnectedSignalException";
}

cNoSuchSignalException::cNoSuchSignalException(const kstd::cAsciiString& signalName)
    : kstd::cRuntimeException(kucs::cLIMessage()
                                  << "$KTR$Signal \"%s%\" could not be found in interface!"
                                  << signalName,
                              nullptr, 0),
      mSignalName(signalName) {}

cNoSuchSignalException::cNoSuchSignalException(const cNoSuchSignalException& other) = default;

cNoSuchSignalException& cNoSuchSignalException::operator=(const cNoSuchSignalException& other) {
    cNoSuchSignalException copy(other);
    swap(copy);
    return *this;
}

cNoSuchSignalException::~cNoSuchSignalException() = default;

void cNoSuchSignalException::swap(cNoSuchSignalException& other) noexcept {
    kstd::cRuntimeException::swap(other);
    mSignalName.swap(other.mSignalName);
}

kstd::cAbstractException* cNoSuchSignalException::createObject() const {
    return new cNoSuchSignalException(*this);
}

kstd::cAsciiString cNoSuchSignalException::typeName() const { return "cNoSuchSignalException"; }

cNoSuchSlotException::cNoSuchSlotException(const kstd::cAsciiString& slotName,
                                           const kstd::cAsciiString& arguments)
    : kstd::cRuntimeException(kucs::cLIMessage()
                                  << "$KTR$Slot \"%slot%(%args%)\" not found in interface!"
                                  << slotName << arguments,
                              nullptr, 0),
      mSlotName(slotName), mArguments(arguments) {}

namespace {

/// "(" + the type string of frame + ")".
kstd::cAsciiString frameArguments(const ksa::cReferenceFrame& frame) {
    kstd::cAsciiString text("(");
    try {
        ksa::cSerializeToTypeString types;
        frame.store(types);
        text += types.typeString();
    } catch (const kstd::cAbstractException&) {
        // A local type cannot even name itself this way; the missing slot is the error.
        text += "?";
    }
    text += ")";
    return text;
}

} // namespace

cNoSuchSlotException::cNoSuchSlotException(const kstd::cAsciiString& slotName,
                                           const ksa::cReferenceFrame& frame)
    : cNoSuchSlotException(slotName, frameArguments(frame), 0) {}

cNoSuchSlotException::cNoSuchSlotException(const kstd::cAsciiString& slotName,
                                           const kstd::cAsciiString& arguments, int)
    : kstd::cRuntimeException(kucs::cLIMessage()
                                  << "$KTR$Slot \"%slot%(%args%)\" not found in interface"
                                  << slotName << arguments,
                              nullptr, 0),
      mSlotName(slotName), mArguments(arguments) {}

cNoSuchSlotException::cNoSuchSlotException(const cNoSuchSlotException& other) = default;

cNoSuchSlotException& cNoSuchSlotException::operator=(const cNoSuchSlotException& other) {
    cNoSuchSlotException copy(other);
    swap(copy);
    return *this;
}

cNoSuchSlotException::~cNoSuchSlotException() = default;

void cNoSuchSlotException::swap(cNoSuchSlotException& other) noexcept {
    kstd::cRuntimeException::swap(other);
    mSlotName.swap(other.mSlotName);
    mArguments.swap(other.mArguments);
}

kstd::cAbstractException* cNoSuchSlotException::createObject() const {
    return new cNoSuchSlotException(*this);
}

kstd::cAsciiString cNoSuchSlotException::typeName() const { return "cNoSuchSlotException"; }

namespace {

kucs::cLIMessage missmatchMessage(const kstd::cAsciiString& slotName) {
    if (slotName.empty())
        return kucs::cLIMessage()
               << "$KTR$Slot parameter or return value missmatch on unregistered slot!";
    return kucs::cLIMessage() << "$KTR$Slot parameter of (%slot%) or return value missmatch!"
                              << slotName;
}

} // namespace

cCallParameterMissmatchException::cCallParameterMissmatchException(
    const kstd::cAsciiString& slotName)
    : kstd::cBugException(missmatchMessage(slotName), nullptr, 0), mSlotName(slotName) {}

cCallParameterMissmatchException::cCallParameterMissmatchException(
    const cCallParameterMissmatchException& other) = default;

cCallParameterMissmatchException&
cCallParameterMissmatchException::operator=(const cCallParameterMissmatchException& other) {
    cCallParameterMissmatchException copy(other);
    swap(copy);
    return *this;
}

cCallParameterMissmatchException::~cCallParameterMissmatchException() = default;

void cCallParameterMissmatchException::swap(cCallParameterMissmatchException& other) noexcept {
    kstd::cBugException::swap(other);
    mSlotName.swap(other.mSlotName);
}

kstd::cAbstractException* cCallParameterMissmatchException::createObject() const {
    return new cCallParameterMissmatchException(*this);
}

kstd::cAsciiString cCallParameterMissmatchException::typeName() const {
    return "cCallParameterMissmatchException";
}

void cRMIExceptions::throwNoSuchSlot(const kstd::cAsciiString& name,
                                     const kstd::cAsciiString& args) {
    throw cNoSuchSlotException(name, args);
}

void cRMIExceptions::throwNoSuchSlot(const kstd::cAsciiString& name,
                                     const ksa::cReferenceFrame& frame) {
    throw cNoSuchSlotException(name, frame);
}

void cRMIExceptions::throwParameterMissmatch(const cPublicSlot* slot,
                                             const kstd::cAbstractException& cause) {
    cCallParameterMissmatchException missmatch(slot ? slot->name() : kstd::cAsciiString());
    if (slot) {
        kstd::cRuntimeException definition(
            kucs::cLIMessage() << "$KTR$Definition: \"%returnValue% %slotName%(%arguments%)\""
                               << slot->returnTypeName() << slot->name() << slot->paramTypeNames(),
            nullptr, 0);
        definition.link(cause);
        missmatch.link(definition);
    } else {
        missmatch.link(cause);
    }
    throw missmatch;
}

void cRMIExceptions::throwMissingReturnValue(const kstd::cAbstractException& cause) {
    kstd::cRuntimeException missing(
        kucs::cLIMessage()
            << "$KTR$Missing return value on reference frame while indirect slot call!",
        nullptr, 0);
    missing.link(cause);
    throw missing;
}

void cRMIExceptions::throwSlotNotPublic() {
    throw kstd::cBugException(kucs::cLIMessage() << "$KTR$Slot is not a public one!", nullptr, 0);
}

void cRMIExceptions::throwSignalNotPublic() {
    throw kstd::cBugException(kucs::cLIMessage() << "$KTR$Signal is not a public one!", nullptr, 0);
}

void cRMIExceptions::throwNoSuchSignal(const kstd::cAsciiString& name) {
    throw cNoSuchSignalException(name);
}

void cRMIExceptions::throwUnconnectedSignal() { throw cUnconnectedSignalException(); }

void cRMIExceptions::throwIndirectLocalConnection() {
    throw kstd::cBugException(kucs::cLIMessage()
                                  << "$KTR$Indirect connections not possible with explicit local "
                                     "signals!",
                              nullptr, 0);
}

void cRMIExceptions::throwIndirectLocalSlotCall() {
    throw kstd::cBugException(kucs::cLIMessage()
                                  << "$KTR$Slots connected to an explicit local signal cannot be "
                                     "called indirectly!",
                              nullptr, 0);
}

void cRMIExceptions::throwIndirectCallSlotCallRef() {
    throw kstd::cBugException(
        kucs::cLIMessage() << "$KTR$Indirect slots cannot be called by reference!", nullptr, 0);
}

} // namespace krmi
