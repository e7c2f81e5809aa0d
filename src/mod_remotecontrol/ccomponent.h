// The remote-control component "lcRemoteDesk": runs scripts that local clients send over TCP.
#pragma once

#include "mod_remotecontrol/cserver.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/std/tautoptr.h"

#include <memory>

namespace ksa {
class cReferenceFrame;
}

namespace krd {

/// Owns the server, which listens on 127.0.0.1:1233 from applySettings() on: the host loads
/// its modules and then applies their settings, and scripts that came before would find a host
/// half configured. A port that is taken leaves the server stopped and is reported (cServer::
/// listenOrReport). Module parameters (a labelled binary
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
    /// Starts the server (once; later calls do nothing).
    void applySettings() override;
    [[nodiscard]] cServer& server() noexcept { return *mpServer; }

private:
    std::unique_ptr<cServer> mpServer;
    /// The address until the server has been started.
    kstd::tAutoPtr<kce::cNetAbstractAddress> mpAddress;
};

} // namespace krd
