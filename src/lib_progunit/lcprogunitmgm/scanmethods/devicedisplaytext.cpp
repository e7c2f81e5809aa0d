// The display texts of a connected device.
#include "lib_progunit/lcprogunitmgm/scanmethods/devicedisplaytext.h"

#include "lib_progunit/libprogunit/cprogunit.h"

kstd::cAsciiString deviceDisplayText(const cProgUnit& device) {
    kstd::cAsciiString text(device.name());
    text += " (";
    if (!device.customString().empty()) {
        text += device.customString();
        text += ", ";
    }
    text += device.idString();
    text += ")";
    return text;
}
