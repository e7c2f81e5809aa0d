// cServerModule: the bridge server component, which lets other application instances reach
// this instance's components over TCP.
#pragma once

#include "kov_cc/kov_bridge/server/cbridgeserverinterface.h"
#include "kov_core/kcs/cabstractcomponent.h"

namespace ksa {
class cReferenceFrame;
}

/// Owns its "ServerBridge" interface. Module parameters (a binary record, first element of
/// the frame): "ServerAddress" (text, default "127.0.0.1:1235") and "StartService" (bool,
/// default true), both required when the record is there, then the bridge settings
/// ("txTimeout", "transationTimeout", "connectTimeout", "maxPayload", "sharedSecret",
/// "allowedUsers", "frameTimeout", "maxHeldPayload"). A
/// non-loopback address needs the shared secret. Never offered to peers itself
/// (explicitLocal), so no peer can stop or restart the service.
class cServerModule : public kcs::cAbstractComponent {
public:
    /// Reads the parameters (errors: "Unable to evaluate module parameters!" with the
    /// cause) and, when asked to, starts the service at once (its errors pass unwrapped).
    cServerModule(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cServerModule() override;

    [[nodiscard]] bool explicitLocal() const override { return true; }
    [[nodiscard]] cBridgeServerInterface& serverInterface() noexcept { return mInterface; }

private:
    cBridgeServerInterface mInterface;
};
