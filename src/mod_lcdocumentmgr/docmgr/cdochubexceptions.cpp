// The throw functions of the document manager.
#include "cdochubexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kdoc {

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& m) { throw kstd::cRuntimeException(m, nullptr, 0); }

} // namespace

void cDocHubExceptions::throwDocumentDoesNotExist(const kstd::cAsciiString& key) {
    raise(kucs::cLIMessage() << "$KTR$Document \"%id%\" does not exist!" << key);
}

void cDocHubExceptions::throwUnableToFindDocument(const kstd::cAsciiString& key) {
    raise(kucs::cLIMessage() << "$KTR$Unable to find document \"%s%\"!" << key);
}

void cDocHubExceptions::throwNoSuchDocument(const kstd::cAsciiString& key) {
    raise(kucs::cLIMessage() << "$KTR$No such document (%s)!" << key);
}

void cDocHubExceptions::throwOutsideDatabase(const kucs::cString& file, const kucs::cString& root) {
    raise(kucs::cLIMessage() << "$KTR$Device description \"%file%\" is not below the database "
                                "root \"%root%\"!"
                             << file << root);
}

void cDocHubExceptions::throwNoDocumentFactory(const kucs::cString& file) {
    raise(kucs::cLIMessage() << "$KTR$No document implementation for \"%file%\"!" << file);
}

} // namespace kdoc
