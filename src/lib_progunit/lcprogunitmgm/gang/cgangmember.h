// cGangItem: one member of a gang. It finds its programmer device by device key in the
// device manager's device list, binds to it while it is there and passes the device's own
// reports on to the gang. It knows nothing of the gang above it: the device's reports go out
// on the gang device's signals (the device-side interface), its own news on its signals.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "lib_progunit/ifprogunit/progunittypes.h"
#include "lib_progunit/libprogunit/cprogunit.h"

#include <cstdint>

class cProgUnitProviderInterface;
namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
} // namespace kmva

/// One member of a gang. Borrows the gang device; shares the device object with the device
/// list while bound (the handle is set and its object valid). Binds when its owner calls
/// tryBind and whenever the list "ProgUnitMgr.ProgUnitList" registers a node while unbound;
/// unbinds when the bound node becomes invalid. Every transition and every device-state
/// report of the bound device emits sigChanged with the member's index. Main work queue only.
class cGangItem : public krmi::cConnectable {
public:
    /// (index) after the member bound, unbound or its device reported a changed state;
    /// nothing happens while it is unconnected.
    krmi::localSignal1<piVoid, std::uint32_t> sigChanged;
    /// (document id) the member's device reported an action state of that document; nothing
    /// happens while it is unconnected.
    krmi::localSignal1<piVoid, const kstd::cAsciiString&> sigActionState;

    /// Remembers the gang device (it must outlive the member), on whose signals the member
    /// passes its device's reports on, and watches the device list when the device manager's
    /// list resolves. Binding waits for tryBind, so that the owner hears of it.
    cGangItem(const kstd::cAsciiString& key, std::uint32_t index,
              cProgUnitProviderInterface& gang);
    cGangItem(const cGangItem&) = delete;
    cGangItem& operator=(const cGangItem&) = delete;
    ~cGangItem() override;

    [[nodiscard]] bool isBound() const;
    /// A copy of the device handle; empty while unbound.
    [[nodiscard]] kstd::tSharedObject<cProgUnit> device() const;
    [[nodiscard]] const kstd::cAsciiString& key() const noexcept { return mKey; }
    /// The member as Known devices named the device it was bound to last; the key while it
    /// has never been bound.
    [[nodiscard]] const kstd::cAsciiString& shownName() const noexcept { return mShownName; }
    [[nodiscard]] std::uint32_t index() const noexcept { return mIndex; }
    /// Whether the user disconnected the device bound last: it is disconnected, or it left
    /// the list disconnected and no device bound since.
    [[nodiscard]] bool wasDisconnected() const;

    /// Binds to the listed device with the key when unbound; nothing when bound, when the
    /// list does not resolve or holds no such device. Errors of the node lookup pass on.
    void tryBind();

    piVoid sltElementRegistered(const kmva::cDMDataModel& model, kmva::cAbstractNodeUI& node);
    piVoid sltNodeInvalid(const kmva::cAbstractNodeUI& node);

    piVoid proxySltDeviceStateChanged(std::uint64_t iFlags, const kucs::cLIMessage& msg,
                                      std::uint32_t iProgress);
    piVoid proxySltSendMessage(const kstd::cAsciiString& sDocId, const cByteArray& baMessage);
    piVoid proxySltResourceRequest(const kstd::cAsciiString& sDocId,
                                   const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid proxySltResourceReceive(const kstd::cAsciiString& sDocId,
                                   const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid proxySltResourceChanged(const kstd::cAsciiString& sDocId,
                                   const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid proxySltResourceFetch(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName, cByteArray& ba);
    piVoid proxySltResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                                 const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid proxySltSendActionState(const kstd::cAsciiString& sDocId, const std::uint64_t& iState);

private:
    cProgUnitProviderInterface& mGang;
    std::uint32_t mIndex;
    kstd::cAsciiString mKey;
    kstd::cAsciiString mShownName;
    kstd::tSharedObject<cProgUnit> mDevice;
    // The device bound last left the list disconnected, not lost.
    bool mLeftDisconnected = false;
    // The node bound to, compared by address only; null while unbound.
    const kmva::cAbstractNodeUI* mpBoundNode = nullptr;
};
