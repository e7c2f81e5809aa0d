// The installation folder of the device manager.
#include "lib_progunit/lcprogunitmgm/cinstallfolder.h"

#include "kov_core/pi/cplatform.h"

namespace kedm {

namespace {

/// The folder setInstallFolder chose, empty for the program's folder. Set on the main
/// thread before the manager runs.
kucs::cString& chosenFolder() {
    static kucs::cString folder;
    return folder;
}

} // namespace

kucs::cString installFolder() {
    const kucs::cString& chosen = chosenFolder();
    return chosen.empty() ? kpi::cPlatform::programDirectory() : chosen;
}

void setInstallFolder(const kucs::cString& folder) { chosenFolder() = folder; }

kucs::cString installPath(const char* relative) {
    kucs::cString path = installFolder();
    path.append('/');
    path.appendC(relative);
    return path;
}

} // namespace kedm
