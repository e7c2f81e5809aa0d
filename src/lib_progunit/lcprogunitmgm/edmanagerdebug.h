// One-line writes of the device manager to the platform's debug output.
#pragma once

#include "kov_core/pi/debugline.h"

namespace kedm {

using kpi::debugLine;

} // namespace kedm
