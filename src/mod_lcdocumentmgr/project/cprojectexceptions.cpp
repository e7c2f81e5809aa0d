// The throw functions of project export and import jobs.
#include "cprojectexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kdoc {

namespace {

[[noreturn]] void raise(const char* key) {
    throw kstd::cRuntimeException(kucs::cLIMessage() << key, nullptr, 0);
}

[[noreturn]] void raiseBug(const char* key) {
    throw kstd::cBugException(kucs::cLIMessage() << key, nullptr, 0);
}

} // namespace

void cProjectExceptions::throwNoDocument() { raiseBug("$KTR$No document has been set!"); }

void cProjectExceptions::throwNoOutputSerializer() {
    raiseBug("$KTR$No output serializer has been set!");
}

void cProjectExceptions::throwNoInputDeserializer() {
    raiseBug("$KTR$No input deserializer has been set!");
}

void cProjectExceptions::throwNoJob() { raise("$KTR$No import or export job!"); }

void cProjectExceptions::throwInvalidCurrentJob() {
    raise("$KTR$Invalid current No import or export job!");
}

void cProjectExceptions::throwNoImportedDocument() { raise("$KTR$No document!"); }

void cProjectExceptions::throwNoPatchStream() { raiseBug("$KTR$No patchstream object!"); }

void cProjectExceptions::throwProjectTooLarge(const kucs::cString& file) {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$Project file \"%file%\" is larger than 4 GiB." << file, nullptr,
        0);
}

void cProjectExceptions::throwUnableToEmbed(const kstd::cAsciiString& name,
                                            const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(kucs::cLIMessage() << "$KTR$Unable to embed %s% to project!" << name,
                              nullptr, 0);
    e.link(cause);
    throw e;
}

} // namespace kdoc
