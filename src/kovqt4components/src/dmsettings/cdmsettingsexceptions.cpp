// The throw functions of the settings manager.
#include "kovqt4components/src/dmsettings/cdmsettingsexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kdmsettings {

void cDMSettingsExceptions::throwUnableReadSettings(const kucs::cString& fileName,
                                                    const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(
        kucs::cLIMessage() << "$KTR$Unable to read application settings (%fileName%)!" << fileName,
        nullptr, 0);
    e.link(cause);
    throw e;
}

void cDMSettingsExceptions::throwRefusedFile(const kucs::cString& fileName) {
    throw kstd::cRuntimeException(kucs::cLIMessage()
                                      << "$KTR$Refusing the settings file \"%fileName%\": it "
                                         "belongs to another user or others may change it!"
                                      << fileName,
                                  nullptr, 0);
}

void cDMSettingsExceptions::throwUnableCreateFolder(const kucs::cString& folder,
                                                    const char* reason) {
    throw kstd::cRuntimeException(kucs::cLIMessage()
                                      << "$KTR$Unable to create the settings folder "
                                         "\"%folder%\" (%reason%)!"
                                      << folder << kstd::cAsciiString(reason),
                                  nullptr, 0);
}

} // namespace kdmsettings
