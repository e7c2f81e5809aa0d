// The throw functions of documents and their script functions.
#include "cdocumentexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kdoc {

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& m) { throw kstd::cRuntimeException(m, nullptr, 0); }

} // namespace

void cDocumentExceptions::throwUnableToStartScript(const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(kucs::cLIMessage() << "$KTR$Unable to start document script.",
                              nullptr, 0);
    e.link(cause);
    throw e;
}

void cDocumentExceptions::throwUnsupportedElement(const kstd::cAsciiString& typeName,
                                                  const kstd::cAsciiString& name) {
    raise(kucs::cLIMessage()
          << "$KTR$The type (\"%type%\") of element \"%name%\" is not supported here. Sorry."
          << typeName << name);
}

void cDocumentExceptions::throwNoSuchBuffer(const kstd::cAsciiString& name,
                                            const kstd::cAsciiString& document) {
    raise(kucs::cLIMessage() << "$KTR$No such buffer \"%name%\" in document %doc%!" << name
                             << document);
}

void cDocumentExceptions::throwNotABufferObject(const kstd::cAsciiString& typeName) {
    raise(kucs::cLIMessage()
          << "$KTR$The second parameter must be a physical or logical buffer object. (Not %s%!"
          << typeName);
}

void cDocumentExceptions::throwNoCurrentDevice() {
    raise(kucs::cLIMessage() << "$KTR$There is no current device to take.");
}

void cDocumentExceptions::throwCurrentDeviceLost(const kucs::cString& device) {
    raise(kucs::cLIMessage() << "$KTR$The current device %device% is lost." << device);
}

void cDocumentExceptions::throwDeviceCannotServe(const kucs::cString& device,
                                                 const kucs::cString& document,
                                                 const kucs::cString& types) {
    raise(kucs::cLIMessage()
          << "$KTR$The current device %device% cannot program %document%: it takes devices of "
             "the types %types%."
          << device << document << types);
}

void cDocumentExceptions::throwDeviceStillThere(const kucs::cString& document,
                                                const kucs::cString& device) {
    raise(kucs::cLIMessage() << "$KTR$%document% still has its device %device%." << document
                             << device);
}

} // namespace kdoc
