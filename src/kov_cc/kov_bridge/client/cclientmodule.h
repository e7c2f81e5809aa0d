// cClientModule: the bridge client component, through which this application instance
// reaches the components of another instance over TCP.
#pragma once

#include "kov_cc/kov_bridge/client/cbridgeclientinterface.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <memory>

namespace ksa {
class cReferenceFrame;
}
class cModelInterface;

/// Owns its "ClientBridge" interface and its data model. Module parameters (a binary
/// record, first element of the frame, labels optional): "connectToAddress" (text),
/// "enableNetWatch", "netwatchInterval" (ms, 100 .. 10000000), "modelName" (default
/// "BridgeClient"; empty: an unregistered model), "removeOnDisconnect", then the bridge
/// settings ("txTimeout", "transationTimeout", "connectTimeout", "maxPayload",
/// "sharedSecret"). The model's writes of "ConnectTo", "NetWatchEnabled" and
/// "NetWatchInterval" (re)connect; "Connected" follows the connection with a submit. Never
/// offered to peers itself (explicitLocal), so no peer can connect or disconnect it.
class cClientModule : public kcs::cAbstractComponent {
public:
    /// Reads the parameters and, when they name an address, starts connecting. Reader
    /// errors, a frame element that is no byte array and an interval out of range pass to
    /// the caller; the component is then not created.
    cClientModule(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cClientModule() override;

    [[nodiscard]] bool explicitLocal() const override { return true; }
    [[nodiscard]] cBridgeClientInterface& clientInterface() noexcept { return mInterface; }
    [[nodiscard]] cModelInterface& model() noexcept { return *mpModel; }

private:
    piVoid sltConnectTo(const kucs::cString& address);
    piVoid sltNetWatchEnabled(const bool& enabled);
    piVoid sltNetWatchInterval(const std::int64_t& interval);
    piVoid sltConnection(bool connected);

    cBridgeClientInterface mInterface;
    std::unique_ptr<cModelInterface> mpModel;
    bool mRemoveOnDisconnect = false;
};
