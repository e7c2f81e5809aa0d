// The global functions of connect scripts: their device address and serial, progress
// reports, chained connect scripts, the failed mark and BCP commands.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

class cEDConnectionMgr;

namespace ksl {
class cInterpreter;
}

/// What the functions of one connect script know: its manager, id, address, serial and
/// whether it runs interactively.
struct cConnectScriptEnvironment {
    cEDConnectionMgr& manager;
    std::uint32_t id;
    kstd::cAsciiString address;
    kstd::cAsciiString serial;
    bool interactive;
};

/// Adds getScriptModelPrm, getEDAddress, getEDSerial, isInteractive, connectDevice,
/// setProgress, setProgressMsg, setFailed, bcpCommand and print, in this order, to the
/// interpreter's global scope. connectDevice and bcpCommand pass their exceptions to the
/// script unchanged; bcpCommand blocks up to 1000 ms waiting for the answer.
void addConnectScriptFunctions(ksl::cInterpreter& interpreter,
                               const cConnectScriptEnvironment& environment);
