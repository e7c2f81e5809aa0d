// cProgUnit: the host's object for one programmer device. It is the host side of the device
// interface, keeps the device's identity, data model and providing component, and re-emits
// every report of the device on signals of its own.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/sa/typename.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_progunit/libprogunit/clogmsg.h"

#include <cstdint>
#include <memory>

namespace kcs {
class cAbstractComponent;
}
namespace kmva {
class cDMDataModel;
class cBasicModelProperties;
template <class T, class P> class tGenericNode;
} // namespace kmva
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// One programmer device as the host sees it. Owns its nine report signals and the device's
/// data model (once set); borrows the providing component. The identity (type, serial,
/// custom string) is empty until connect() and changes only when the device answers
/// edGetDeviceInfo. Shared as kstd::tSharedObject<cProgUnit> in nodes of type tProgUnitNode.
/// Main work queue only.
namespace kstd {
class cAbstractException;
} // namespace kstd

class cProgUnit : public cProgUnitManagerInterface {
public:
    /// Report signals, in declaration order; each ignores emits while unconnected.
    krmi::localSignal1<piVoid, const kstd::cAsciiString&> sigEDPropertiesChanged;
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                       const cByteArray&>
        sigEDResourceRequest;
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                       const cByteArray&>
        sigEDResourceReceive;
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                       const cByteArray&>
        sigEDResourceChanged;
    /// The connected slot fills the byte array.
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, cByteArray&>
        sigEDResourceFetch;
    /// The connected slot writes the answer into the bool.
    krmi::localSignal4<piVoid, kstd::cAsciiString&, bool&, const kstd::cAsciiString&,
                       const cByteArray&>
        sigEDResourceCheck;
    krmi::localSignal2<piVoid, const kstd::cAsciiString&, const std::uint64_t&>
        sigEDReceiveActionState;
    krmi::localSignal2<piVoid, const kstd::cAsciiString&, const cByteArray&> sigEDReceiveMessage;
    krmi::localSignal3<piVoid, std::uint64_t, const kucs::cLIMessage&, std::uint32_t>
        sigEDDeviceStateChanged;
    /// The device manager let the device go: its connection ended without being asked to
    /// (markLost) or the user disconnected it (markDisconnected); emitted once, ignored
    /// while unconnected.
    krmi::localSignal0<piVoid> sigEDLost;

    cProgUnit();
    /// Destroys the model, the signals (their connections go with them) and the base.
    ~cProgUnit() override;

    /// The device type as the device answered it.
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mType; }
    /// The device serial or id.
    [[nodiscard]] const kstd::cAsciiString& idString() const noexcept { return mSerial; }
    [[nodiscard]] const kstd::cAsciiString& customString() const noexcept { return mCustom; }

    /// The device's data model; without one the assertion failure "mpModel != 0".
    [[nodiscard]] kmva::cDMDataModel& model();
    [[nodiscard]] const kmva::cDMDataModel& model() const;
    /// Takes sole ownership of model; a model set before is destroyed.
    void setModel(kstd::tAutoPtr<kmva::cDMDataModel> model);

    /// The value of the model node "cfgAutoConnectScriptName"; empty without a model or
    /// node. A node of another type raises the model layer's assign error.
    [[nodiscard]] kucs::cString autoConnectScriptName() const;
    /// The same for the model node "cfgAutoConnectAddress".
    [[nodiscard]] kucs::cString connectAddress() const;

    /// True when the type is exactly "Gang".
    [[nodiscard]] bool isGangDevice() const;

    /// The device key: type + "-" + serial + "-" + custom, nothing escaped.
    [[nodiscard]] static kstd::cAsciiString createInternKey(const kstd::cAsciiString& type,
                                                            const kstd::cAsciiString& serial,
                                                            const kstd::cAsciiString& custom);
    /// The key of device's name(), idString() and customString().
    [[nodiscard]] static kstd::cAsciiString createInternKey(const cProgUnit& device);

    /// Connects to deviceSide (the base's connect, which may throw), then asks the device
    /// for its identity once (edGetDeviceInfo).
    void connect(kcs::cAbstractInterface& deviceSide) override;

    /// Remembers the providing component (not owned).
    void setComponent(const kcs::cAbstractComponent& component) noexcept {
        mpComponent = &component;
    }
    /// The providing component, or null before setComponent.
    [[nodiscard]] const kcs::cAbstractComponent* component() const noexcept { return mpComponent; }

    /// Always 0.
    [[nodiscard]] std::int64_t lastActionState() const noexcept { return 0; }

    /// Marks the device lost and emits sigEDLost, the first time only (nothing once it is
    /// gone). A gone device stays gone: a device that connects again is a new object. The
    /// device is asked for its state first, while it still answers: its failure is kept as
    /// the reason of the loss.
    void markLost();
    /// Asks the device for its state, once and while it is not gone: its failure is kept
    /// as the reason of the loss (lostReason). markLost asks first.
    void askLostReason();
    /// Marks the device disconnected by the user and emits sigEDLost, as markLost does.
    void markDisconnected();
    /// Whether markLost was called.
    [[nodiscard]] bool isLost() const noexcept { return mLost; }
    /// Whether markDisconnected was called.
    [[nodiscard]] bool isDisconnected() const noexcept { return mDisconnected; }
    /// Whether the device has gone, lost or disconnected.
    [[nodiscard]] bool isGone() const noexcept { return mLost || mDisconnected; }
    /// The device's own words on its loss (the connection's reason), as markLost heard them;
    /// null when it gave none.
    [[nodiscard]] const kstd::cAbstractException* lostReason() const noexcept {
        return mpLostReason.get();
    }

    // Handlers of the device's reports: each writes a debug line and re-emits the report
    // on the matching public signal with the same arguments (see the .cpp for the order).
    void edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    void edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                               const kstd::cAsciiString& sResourceName,
                               const cByteArray& ba) override;
    void edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    void edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    void edHandleResourceFetch(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override;
    void edHandleReceiveActionState(const kstd::cAsciiString& sDocId,
                                    const std::uint64_t& iState) override;
    /// An empty sDocId: logs the record first (no component set: "Can not get component
    /// object." and nothing is emitted; a record that cannot be read or logged goes to the
    /// application root's exception signal). Then re-emits on sigEDReceiveMessage.
    void edHandleReceiveMessage(const kstd::cAsciiString& sDocId,
                                const cByteArray& baMessage) override;
    /// Re-emits first, then writes the debug line.
    void edHandleProgUnitStateChanged(std::uint64_t iFlags, const kucs::cLIMessage& msg,
                                      std::uint32_t iProgress) override;
    /// An empty name asks the device for its identity again; then re-emits.
    void edHandlePropertiesChanged(const kstd::cAsciiString& sPropertiesName) override;

private:
    /// Reads the LogMessage record of baMessage and writes it into the application log.
    void showReceiveMessage(const cByteArray& baMessage);
    /// The value of the string node name of the model; empty without model or node.
    [[nodiscard]] kucs::cString modelString(const char* name) const;

    kstd::cAsciiString mType;
    kstd::cAsciiString mSerial;
    kstd::cAsciiString mCustom;
    kstd::tAutoPtr<kmva::cDMDataModel> mpModel;
    const kcs::cAbstractComponent* mpComponent = nullptr;
    bool mLost = false;
    bool mLossAsked = false;
    bool mDisconnected = false;
    std::unique_ptr<kstd::cAbstractException> mpLostReason;
};

/// How Known devices, the log and the gang name the device: the custom string, " (", the
/// type, ")" ("Lab (Demo)"), or the type alone without a custom string.
[[nodiscard]] kstd::cAsciiString knownDeviceText(const cProgUnit& device);

/// The log record a device sends as a message: the context "LogMessage" with LogSource,
/// ModelNode, LIMessage, Filename, LineNumber and colorRGB. A malformed record fails with
/// the reader's errors.
[[nodiscard]] cLogMsg readDeviceLogRecord(const cByteArray& message);
/// record as a device sends it (readDeviceLogRecord reads it back).
[[nodiscard]] cByteArray deviceLogRecordBytes(const cLogMsg& record);

/// The node type that holds a shared device.
using tProgUnitNode =
    kmva::tGenericNode<kstd::tSharedObject<cProgUnit>, kmva::cBasicModelProperties>;

/// A device handle cannot be stored: cSAExceptions::throwUnserializable with its type name.
ksa::cAbstractSerializer& operator>>(const kstd::tSharedObject<cProgUnit>& device,
                                     ksa::cAbstractSerializer& s);
/// A device handle cannot be loaded: cSAExceptions::throwUnserializable with its type name.
ksa::cAbstractDeserializer& operator<<(kstd::tSharedObject<cProgUnit>& device,
                                       ksa::cAbstractDeserializer& d);

namespace ksa {
KSA_TYPE_NAME("kstd::tSharedObject<cProgUnit>", kstd::tSharedObject<cProgUnit>);
KSA_TYPE_NAME("const kstd::tSharedObject<cProgUnit>", const kstd::tSharedObject<cProgUnit>);
} // namespace ksa
