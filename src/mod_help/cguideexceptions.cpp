// The throw functions of the help component.
#include "mod_help/cguideexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kguide {

void cGuideExceptions::throwViewerNotFound(const kucs::cString& program) {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$Help viewer %program% not found!" << program, nullptr, 0);
}

void cGuideExceptions::throwViewerNotStarted(const kucs::cString& program,
                                             const kucs::cString& file) {
    throw kstd::cRuntimeException(kucs::cLIMessage()
                                      << "$KTR$Unable to start help viewer %program% with %file%!"
                                      << program << file,
                                  nullptr, 0);
}

} // namespace kguide
