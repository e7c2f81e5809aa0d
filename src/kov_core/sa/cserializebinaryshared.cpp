// Display names of the binary type ids, used in type-mismatch messages.
#include "kov_core/sa/cserializebinaryshared.h"

namespace ksa {

const char* cSerializeBinaryShared::idToString(PrivatedTypeIDs id) noexcept {
    static const char* const names[] = {
        "invalid",    "rawBytes",  "piUChar",  "piChar",       "piUInt32", "piInt32", "piUInt64",
        "piInt64",    "piBool",    "piDouble", "cAsciiString", "cString",  "context", "label",
        "rawBytes64", "context64", "cString",  "piUInt16",     "piInt16",  "invalid"};
    return id < sizeof names / sizeof names[0] ? names[id] : "unknown type";
}

} // namespace ksa
