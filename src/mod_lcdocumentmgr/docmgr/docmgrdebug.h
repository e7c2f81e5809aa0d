// One-line writes of the document manager to the platform's debug output.
#pragma once

#include "kov_core/pi/debugline.h"

namespace kdoc {

using kpi::debugLine;

} // namespace kdoc
