// The throw functions of the host job control and the resource controls.
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"

#include "kov_core/io/wholefile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& m) { throw kstd::cRuntimeException(m, nullptr, 0); }

} // namespace

void cJobCtrlExceptions::throwDeviceGone(const kstd::cAbstractException* why) {
    kucs::cLIMessage m;
    if (why == nullptr) {
        m << "$KTR$The device is no longer connected.";
        raise(m);
    }
    if (const kucs::cLIMessage* own = why->liMessage())
        m = *own;
    else
        m << "$KTR$%what%" << why->what();
    kstd::cRuntimeException gone(m, nullptr, 0);
    if (const kstd::cAbstractException* cause = why->history())
        gone.link(*cause);
    throw gone;
}

void cJobCtrlExceptions::throwProgUnitDisconnected() {
    kucs::cLIMessage m;
    m << "$KTR$Progunit is disconneced.";
    raise(m);
}

void cJobCtrlExceptions::throwNoScript() {
    kucs::cLIMessage m;
    m << "$KTR$Document has no script ???";
    throw kstd::cBugException(m, nullptr, 0);
}

void cJobCtrlExceptions::throwInvalidType(const kstd::cAsciiString& name) {
    kucs::cLIMessage m;
    m << "$KTR$Resource \"%name%\" is an invalid type." << name;
    raise(m);
}

void cJobCtrlExceptions::throwUnhandledFetch(const kstd::cAsciiString& name, std::uint32_t kind) {
    kucs::cLIMessage m;
    m << "$KTR$Fetch of resource \"%name%\" , type: \"%type%\" is unhandled." << name
      << static_cast<unsigned int>(kind);
    raise(m);
}

void cJobCtrlExceptions::throwFetchTypeMismatch(const kstd::cAsciiString& name, std::uint32_t kind,
                                                const kstd::cAsciiString& type) {
    kucs::cLIMessage m;
    m << "$KTR$Type mismatch in \"Fetch\" of resource \"%name%\" , Expect type: \"%type%\" "
         "Received type: \"%atype%\"."
      << name << static_cast<unsigned int>(kind) << type;
    raise(m);
}

void cJobCtrlExceptions::throwUnsupportedCheck(const kstd::cAsciiString& type) {
    kucs::cLIMessage m;
    m << "$KTR$Unsupported Resource Check. Needs implementation. %t% " << type;
    raise(m);
}

void cJobCtrlExceptions::throwCheckTypeMismatch(const char* expected) {
    kucs::cLIMessage m;
    m << "$KTR$Resource type mismatch. Expected type: \"%et%\"." << kstd::cAsciiString(expected);
    raise(m);
}

void cJobCtrlExceptions::throwNotImplemented(const char* where) {
    kucs::cLIMessage m;
    m << (kstd::cAsciiString("$KTR$Todo:") + where + ": Needs implementation.");
    raise(m);
}

void cJobCtrlExceptions::throwFileTooLarge(const kucs::cString& path) {
    kucs::cLIMessage m;
    m << "$KTR$Resource file \"%path%\" is larger than 4 GiB." << path;
    raise(m);
}

void readResourceFile(const kucs::cString& path,
                      kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& bytes) {
    kio::tFileBytes contents = kio::readWholeFile(path, UINT32_MAX);
    bytes.swap(contents);
}
