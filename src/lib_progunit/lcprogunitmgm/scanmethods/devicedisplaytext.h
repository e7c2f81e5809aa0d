// deviceDisplayText: how the device dialogs name a connected programmer device (Known
// devices' knownDeviceText is beside cProgUnit).
#pragma once

#include "kov_core/std/casciistring.h"

class cProgUnit;

/// The device's name, " (", then the custom string and ", " when it has one, then its id,
/// then ")": "Demo (Line-A, S1)", "Demo (S1)".
[[nodiscard]] kstd::cAsciiString deviceDisplayText(const cProgUnit& device);
