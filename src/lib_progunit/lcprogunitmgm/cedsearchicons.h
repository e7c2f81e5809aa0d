// The row icons of the device search dialog (PNG images of the installation's own).
#pragma once

#include "mva2/kov_mva/model/ctreeview.h"

namespace kedm {

/// 32 x 32 PNG of the row "Connect manually...".
[[nodiscard]] cByteArray manualConnectIcon();
/// 48 x 48 PNG of the row "Network devices".
[[nodiscard]] cByteArray networkDevicesIcon();
/// 48 x 48 PNG of the row "Plugin devices".
[[nodiscard]] cByteArray pluginDevicesIcon();

} // namespace kedm
