// klpt::cComponent: the component "LptPort", which watches a parallel port's status
// register and offers the port to scripts and other components by slot name.
#pragma once

#include "cabstractppio.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"

#include <cstdint>

namespace kpi {
class cWork;
}
namespace ksa {
class cReferenceFrame;
}

namespace klpt {

/// Owns its port access and its poll, a periodic work of 20 ms on the main queue that reads
/// the status register; the poll is taken off the queue when the component dies. A changed
/// status byte sets the state-changed flag, writes a "debug" log message and emits
/// sigStateChanged; a changed busy value (status not 0) sets the busy-changed flag and
/// emits sigBusyChanged. The get slots clear the flags. Slots: "setAddress",
/// "suggestAddress", "convertAddress", "out", "in", "hasBusyChanged", "getLastBusy",
/// "hasStateChanged", "getLastState".
class cComponent : public kcs::cAbstractComponent {
public:
    /// Reads no parameters; starts polling the port at 0x378.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    /// Takes the poll off the main queue.
    ~cComponent() override;
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;

    /// Emitted when the busy value changes.
    krmi::signal0<piVoid> sigBusyChanged;
    /// Emitted when the status byte changes.
    krmi::signal0<piVoid> sigStateChanged;

    /// One poll: reads the status byte and reports changes. A failure of the read or of the
    /// log write passes to the work queue, the latter after the new state is stored.
    piVoid pollPort();

    piVoid sltSetAddress(const kucs::cString& address);
    kucs::cString sltSuggestAddress(std::int64_t index);
    kucs::cString sltConvertAddress(const kucs::cString& address);
    /// Writes the low 8 bits of value to the data register.
    piVoid sltOut(std::int64_t value);
    /// The status byte, read now.
    std::int64_t sltIn();
    [[nodiscard]] bool sltHasBusyChanged();
    bool sltGetLastBusy();
    [[nodiscard]] bool sltHasStateChanged();
    std::int64_t sltGetLastState();

private:
    cLoggerHandlerModelNode mLog;
    kstd::tAutoPtr<cAbstractPPIO> mpPort;
    std::uint8_t mLastState = 0;
    bool mStateChanged = false;
    bool mLastBusy = false;
    bool mBusyChanged = false;
    kstd::tSharedObject<kpi::cWork> mPoll;
};

} // namespace klpt
