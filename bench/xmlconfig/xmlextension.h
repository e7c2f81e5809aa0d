// Loads the XML-Config core extension once per benchmark process.
#pragma once

#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/cstring.h"

namespace kovbench {

/// Loads the extension module named by KOV_XMLCONFIG_EXTENSION on the first call.
inline void loadXmlConfigExtension() {
    static const bool loaded = [] {
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_XMLCONFIG_EXTENSION));
        return true;
    }();
    (void)loaded;
}

} // namespace kovbench
