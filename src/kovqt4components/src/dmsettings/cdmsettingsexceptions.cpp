// The throw functions of the settings manager.
#include "kovqt4components/src/dmsettings/cdmsettingsexceptions.h"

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

} // namespace kdmsettings
