// The folder of the device manager's installation data: device scripts ("progUnits/"),
// connect scripts ("progUnits/connectScripts/") and device plug-ins ("lib/edPlugins/").
#pragma once

#include "kov_core/ucs/cstring.h"

namespace kedm {

/// The installation folder: the program's folder, whatever the working directory, unless
/// setInstallFolder chose another. Throws the platform's error when the system does not
/// tell the program's folder.
[[nodiscard]] kucs::cString installFolder();
/// Makes folder the installation folder; an empty folder brings the program's folder back.
/// For a host that keeps the data elsewhere, and for tests.
void setInstallFolder(const kucs::cString& folder);
/// The path relative (without leading "/") below the installation folder.
[[nodiscard]] kucs::cString installPath(const char* relative);

} // namespace kedm
