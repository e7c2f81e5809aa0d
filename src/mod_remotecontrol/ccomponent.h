// The remote-control component "lcRemoteDesk": runs scripts that local clients send over TCP.
#pragma once

#include "mod_remotecontrol/cserver.h"

#include "kov_core/kcs/cabstractcomponent.h"

#include <memory>

namespace ksa {
class cReferenceFrame;
}

namespace krd {

/// Owns the server, which listens on 127.0.0.1:1233. Module parameters (a labelled binary
/// record, each optional): "Address" moves the server to another loopback address (tests; any
/// other address is refused); "AllowedUsers" names users besides the host's own whose
/// connections are served (user names or ids separated by commas or blanks; default none);
/// "MaxHeldText" bounds the memory all connections together hold for script text (bytes,
/// default 64 MiB); "ScriptTimeLimit" stops a script that runs longer (milliseconds, default
/// 0: no limit, as remote scripts drive jobs of any length).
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
