// The library's two entry points: the address is checked against the known ports, then the
// simulator (when the environment names its socket) or the ppdev devices serve it.
#include "inpout32.h"

#include "cppdevports.h"
#include "csimclient.h"
#include "lptsimprotocol.h"
#include "portaddress.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

/// The back end chosen on first use, kept for the life of the process as a driver keeps
/// its handles.
struct cBackEnd {
    cBackEnd() {
        if (const char* path = std::getenv(kinpout::cSimulatorSocketVariable))
            simulator = std::make_unique<kinpout::cSimClient>(path);
        else
            devices = std::make_unique<kinpout::cPpdevPorts>();
    }
    std::unique_ptr<kinpout::cSimClient> simulator;
    std::unique_ptr<kinpout::cPpdevPorts> devices;
};

cBackEnd& backEnd() {
    static cBackEnd instance;
    return instance;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int inpoutRead(unsigned short port) {
    const auto at = kinpout::decodePort(port);
    if (!at)
        return -EPERM;
    cBackEnd& b = backEnd();
    if (b.simulator)
        return b.simulator->exchange(kinpout::simRequest(kinpout::SimOp::Read, port, 0));
    return b.devices->read(*at);
}

__attribute__((visibility("default"))) int inpoutWrite(unsigned short port, unsigned char value) {
    const auto at = kinpout::decodePort(port);
    if (!at || at->reg == kinpout::Register::Status)
        return -EPERM;
    cBackEnd& b = backEnd();
    if (b.simulator) {
        const int result =
            b.simulator->exchange(kinpout::simRequest(kinpout::SimOp::Write, port, value));
        return result < 0 ? result : 0;
    }
    return b.devices->write(*at, value);
}

} // extern "C"
