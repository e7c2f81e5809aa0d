// libFuzzer target: arbitrary bytes from a bridge peer, fed to the frame parser of a
// protocol on an in-memory connection. The first byte picks the end: 0 a loopback peer
// served without secret, 1 an end with a shared secret the bytes cannot know, 2 the answer
// body of a waiting slot call (the exception chain). Every failure must be a framework
// exception that leaves the protocol invalid; an end with a secret sends nothing but
// bridge-info frames; a failed answer always raises.
#include "../kov_core/kce/cnettestfakes.h"
#include "../kov_core/manualmainqueue.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class cBridgeStandIn : public kcs::cAbstractComponent {
public:
    explicit cBridgeStandIn(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
};

void check(bool condition) {
    if (!condition)
        std::abort();
}

/// A 32-bit value as the binary writer stores it.
std::string u32(std::uint32_t v) {
    std::string s(8, '\0');
    ksa::le::putU32(s.data(), 4);
    ksa::le::putU32(s.data() + 4, v);
    return s;
}

/// Every frame in sent has the packet type wanted (sent holds whole frames).
bool onlyFramesOfType(const std::string& sent, std::uint32_t wanted) {
    std::size_t pos = 0;
    while (pos + 16 <= sent.size()) {
        const std::uint32_t length = ksa::le::getU32(sent.data() + pos + 4);
        if (ksa::le::getU32(sent.data() + pos + 12) != wanted)
            return false;
        pos += 16 + std::size_t{length};
    }
    return pos == sent.size();
}

void checkOneInput(unsigned int mode, const std::string& bytes) {
    kcs::cModuleMgr mgr(kpi::system().coreExtensionMgr);
    kovtest::cSocketState state;
    cBridgeStandIn bridge(mgr);
    cBridgeSettings settings;
    settings.setMaxPayload(1U << 16);
    if (mode == 1)
        settings.setSharedSecret("fuzz secret");
    auto* connection = new kce::cNetAbstractConnection(
        kstd::tAutoPtr<kce::cNetAbstractSocket>(new kovtest::cFakeSocket(state, "127.0.0.1:4711")));
    cBridgeProtocol protocol(mgr, bridge, kstd::tAutoPtr<kce::cNetAbstractConnection>(connection),
                             settings);
    protocol.setLoopbackPeer(mode != 1);
    if (mode == 1)
        protocol.mngEnvisage();

    if (mode == 2) {
        // A failed answer to transaction 1 whose body behind the id is the input.
        state.arrivals.push_back(u32(16 + static_cast<std::uint32_t>(bytes.size())) + u32(7) +
                                 u32(7) + u32(1) + bytes);
        ksa::cReferenceFrame arguments;
        bool raised = false;
        try {
            protocol.rmiSltSubmitSlotCall(kcs::cComponentLocation(), 0, "slt", arguments);
        } catch (const kstd::cAbstractException&) {
            raised = true;
        }
        check(raised);
        return;
    }

    state.arrivals.push_back(bytes);
    for (int round = 0; round < 4 && !state.arrivals.empty(); ++round) {
        try {
            connection->tryTransfer();
        } catch (const kstd::cAbstractException&) {
            check(protocol.invalid());
            const std::size_t sentBefore = state.sent.size();
            // Nothing more is handled or sent.
            if (!connection->isInvalid())
                connection->tryTransfer();
            check(state.sent.size() == sentBefore);
            break;
        }
    }
    if (mode == 1)
        check(onlyFramesOfType(state.sent, 3));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > (1u << 20))
        return 0;
    kovfuzz::silenceDebugOutput();
    static kovtest::cManualMainQueue queue;
    checkOneInput(data[0] % 3, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    kovtest::cManualMainQueue::process();
    return 0;
}
