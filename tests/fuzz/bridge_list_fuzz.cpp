// libFuzzer target: arbitrary bytes as a bridge peer's component list. Reading must either
// succeed or fail with a framework exception; every proxy it made must then be complete
// (interfaces indexed in order), answer a list of its own that names none of them, and go
// with a shutdown of the connection.
#include "../kov_core/manualmainqueue.h"
#include "kov_cc/kov_bridge/bridge/cbridgecomponentsupport.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponent.h"
#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// The local bridge component, at a fixed id far from the ids the peer's records use.
class cBridgeStandIn : public kcs::cAbstractComponent {
public:
    explicit cBridgeStandIn(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
    [[nodiscard]] unsigned int fixedModuleID() const override { return 999999; }
};

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkOneInput(const std::uint8_t* data, std::size_t size) {
    tBytes input;
    input.append(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));

    kcs::cModuleMgr mgr(kpi::system().coreExtensionMgr);
    kcs::cAbstractComponent& bridge = mgr.addComponent(
        kstd::tAutoPtr<kcs::cAbstractComponent>(new cBridgeStandIn(mgr)), kcs::cComponentAddr());
    cBridgeProtocol protocol(mgr, bridge, kstd::tAutoPtr<kce::cNetAbstractConnection>(),
                             cBridgeSettings());
    cBridgeComponentSupport& support = protocol.componentSupport();
    try {
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(input, 0));
        support.handleRemoteComponentList(reader);
    } catch (const kstd::cAbstractException&) {
        // Rejected input; what was read before stays and is checked below.
    }

    for (kcs::cManagedComponent* entry : mgr.components()) {
        auto* proxy = dynamic_cast<cBridgeRemoteComponent*>(&entry->component());
        if (proxy == nullptr)
            continue;
        check(!proxy->isLocal() && !proxy->invalid());
        check(mgr.hasComponent(proxy->location()) != nullptr);
        for (unsigned int i = 0; i < proxy->numInterfaces(); ++i)
            check(proxy->interface(i).index() == i);
    }
    // Our own list names the bridge only; reading it back finds it known and drops every
    // proxy. The writer writes into a small array of ours (its own starts at 256 KiB).
    tBytes own;
    {
        ksa::cSerializeBinary writer{ksa::cSerializeBinary::tByteRef(own, 0)};
        support.createComponentList(writer);
    }
    ksa::cDeserializeBinary ownReader(ksa::cDeserializeBinary::tConstByteRef(own, 0));
    support.handleRemoteComponentList(ownReader);

    support.shutdownService();
    for (kcs::cManagedComponent* entry : mgr.components())
        if (auto* proxy = dynamic_cast<cBridgeRemoteComponent*>(&entry->component()))
            check(proxy->invalid() && proxy->toRemove());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    kovfuzz::silenceDebugOutput();
    // A main queue that never waits: each run ends with one pass, which purges the entries
    // of the works that this run's objects took off it.
    static kovtest::cManualMainQueue queue;
    checkOneInput(data, size);
    kovtest::cManualMainQueue::process();
    return 0;
}
