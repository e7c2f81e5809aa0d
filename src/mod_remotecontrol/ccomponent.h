// The remote-control component "lcRemoteDesk": runs scripts that local clients send over TCP.
#pragma once

#include "mod_remotecontrol/cserver.h"

#include "kov_core/kcs/cabstractcomponent.h"

#include <memory>

namespace ksa {
class cReferenceFrame;
}

namespace krd {

/// Owns the server, which listens on 127.0.0.1:1233. The module parameter "Address" of ours
/// (tests) moves it to another loopback address; any other address is refused.
class cComponent : public kcs::cAbstractComponent {
public:
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cComponent() override;

    [[nodiscard]] bool explicitLocal() const override { return true; }
    [[nodiscard]] cServer& server() noexcept { return *mpServer; }

private:
    std::unique_ptr<cServer> mpServer;
};

} // namespace krd
