// deviceDisplayText and knownDeviceText: how the device dialogs and Known devices name a
// connected programmer device.
#pragma once

#include "kov_core/std/casciistring.h"

class cProgUnit;

/// The device's name, " (", then the custom string and ", " when it has one, then its id,
/// then ")": "Demo (Line-A, S1)", "Demo (S1)".
[[nodiscard]] kstd::cAsciiString deviceDisplayText(const cProgUnit& device);
/// How Known devices names the device: the custom string, " (", the type, ")" ("Lab (Demo)"),
/// or the type alone without a custom string.
[[nodiscard]] kstd::cAsciiString knownDeviceText(const cProgUnit& device);
