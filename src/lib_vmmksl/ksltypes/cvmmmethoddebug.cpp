// The debug lines of the buffer script methods: one locked message per line.
#include "lib_vmmksl/ksltypes/cvmmmethoddebug.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

namespace {

template <class T> void writeLine(const char* text, const T& value) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("lib_vmmksl/ksltypes/ckvsvmmmethods", 0)
        << text << value << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

void vmmMethodDebugLine(const char* text) { writeLine(text, ""); }

void vmmMethodDebugLine(const char* text, std::uint64_t value) { writeLine(text, value); }

void vmmMethodDebugLine(const char* text, const kucs::cString& value) {
    writeLine(text, value.ascii('?'));
}
