// cComponent of the component library KCTelnetClient: the telnet remote-command client
// offered through the public slots "cmd" and "isFinished".
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>

class cTelnetClient;

namespace kucs {
class cString;
}

/// The component "TelnetClient". Owns at most one command (cTelnetClient), destroyed with
/// the component or replaced by the next "cmd". Single-threaded, on the main work queue.
class cComponent : public kcs::cAbstractComponent {
public:
    /// Fills in the module information and registers "cmd" and "isFinished".
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// "cmd": drops a held command and starts command at address (port 23 when none), the
    /// login and password prompts answered when user and password are not empty, the command
    /// sent when the shell prompt ends with prompt or the device fell silent for 300 ms.
    /// Returns 0. Address, network and refused-text errors pass through.
    std::int64_t cmd(const kucs::cString& address, const kucs::cString& user,
                     const kucs::cString& password, const kucs::cString& prompt,
                     const kucs::cString& command);
    /// "isFinished": false while the command runs; true with its exit status and output once
    /// (the command is then dropped), true with 0 and empty text when none is held. A failed
    /// command raises its kstd::cRuntimeException once and is dropped.
    bool isFinished(std::int64_t& status, kucs::cString& output);

private:
    kstd::tAutoPtr<cTelnetClient> mpCommand;
};
