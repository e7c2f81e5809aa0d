// cBridgeProtocol: one bridge connection between two application instances: frames on a
// network connection, the component-list exchange, peer authentication and the remote
// invocation transactions (slot calls, NPI slot calls, signal connections).
#pragma once

#include "kov_cc/kov_bridge/bridge/cbridgepeer.h"
#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_cc/kov_bridge/bridge/crmistackitem.h"
#include "kov_core/kcs/crmiexception.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"

#include <cstddef>
#include <memory>

namespace kce {
class cNetAbstractConnection;
}
namespace kcs {
class cAbstractComponent;
class cComponentLocation;
class cModuleMgr;
} // namespace kcs
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa
namespace kstd {
class cAbstractException;
}

class cBridgeAuth;
class cBridgePayloadBudget;
class cBridgeFrameWriter;
class cBridgeComponentSupport;

/// One bridge connection, the cBridgePeer of its component support. Owns the connection, the
/// component support (created by the constructor, deleted first by the destructor), the answer
/// list and its two works.
///
/// Frames: a 16-byte header (type id 4, payload length N, type id 4, packet type), then N
/// payload bytes that open with the packet type again. A header announcing more than
/// cBridgeSettings::maxPayload() is a packet error. A frame begun and not complete within one
/// to two frame time-outs (cBridgeSettings::frameTimeout) closes the connection.
///
/// Peers: with a shared secret in the settings, both ends send a challenge in a type-3
/// frame and answer the peer's with HMAC-SHA256 over both challenges (cBridgeAuth); nothing
/// but type-3 frames is sent or served before the peer's answer was verified, and a peer
/// that fails is closed. A type-3 body is the step (32-bit: 1 challenge, 2 answer) and 32
/// bytes as a raw block; before the peer is served a frame may carry at most 256 bytes. Without a
/// secret only a peer the owner marked as loopback (setLoopbackPeer, before mngEnvisage) is served;
/// any other is closed.
///
/// With a payload budget (setPayloadBudget), each announced payload is charged to it until the
/// payload is complete; a header whose payload does not fit closes the connection. A memory
/// allocation failure while a frame is received or handled closes the connection too.
///
/// Single-threaded on the main work queue. A transaction blocks its caller and serves the
/// connection meanwhile (nested requests included, at most cMaxWaitDepth deep). The
/// protocol must not be deleted while one of its frames is being handled; owners delete
/// it from a work.
class cBridgeProtocol : public cBridgePeer {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Packet types; a type below 10 is known, 0 has no handler.
    enum mngPacketType : unsigned int {
        ptComponentListRequest = 1,
        ptComponentList = 2,
        ptBridgeInfo = 3,
        ptSlotInvocation = 4,
        ptInvocationAnswer = 5,
        ptNPIInvocation = 6,
        ptRemoteException = 7,
        ptSignalConnection = 8,
        ptSignalDisconnection = 9
    };

    /// Receive states.
    enum rcvPrivateState : unsigned int {
        rcvHeader = 0,         ///< waiting for a 16-byte header
        rcvPayload = 1,        ///< waiting for the announced payload
        rcvInvalid = 2,        ///< a frame failed; nothing more is handled
        rcvCleanupPending = 3, ///< the cleanup work has been started
        rcvShutDown = 4        ///< the component support has been shut down
    };

    /// The deepest nesting of transaction waits; one more fails before it sends.
    static constexpr unsigned int cMaxWaitDepth = 16;
    /// The size of a frame header.
    static constexpr unsigned int cHeaderSize = 16;

    /// Connects to the connection's and the module manager's signals, plans both works
    /// (not started) and arms the receiver for a header; sends nothing. connection may be
    /// empty (then the peer address name is empty and nothing is received).
    cBridgeProtocol(kcs::cModuleMgr& moduleMgr, kcs::cAbstractComponent& bridgeComponent,
                    kstd::tAutoPtr<kce::cNetAbstractConnection> connection,
                    const cBridgeSettings& settings);
    cBridgeProtocol(const cBridgeProtocol&) = delete;
    cBridgeProtocol& operator=(const cBridgeProtocol&) = delete;
    /// Deletes the component support first, then the answers left, the works, the receive
    /// buffer and the connection.
    ~cBridgeProtocol() override;

    /// Tells the protocol whether the owner found the peer on the loopback interface; only
    /// then is a peer served without a shared secret. Call before mngEnvisage. Default
    /// false.
    void setLoopbackPeer(bool loopback) noexcept { mLoopbackPeer = loopback; }
    /// Charges the payloads being received to budget (shared with the other connections of
    /// a server). Call before data arrives. Default: no budget.
    void setPayloadBudget(std::shared_ptr<cBridgePayloadBudget> budget) noexcept {
        mpPayloadBudget = std::move(budget);
    }
    /// Starts the exchange: with a shared secret, sends the challenge (the list follows
    /// once the peer is verified); without one, sends the local component list to a
    /// loopback peer and closes any other. Send failures pass to the caller.
    void mngEnvisage();
    /// Shuts the component support down now.
    void mngShutdown();
    /// Enters state 3 and starts the cleanup work.
    void cleanupLater();
    /// True in states 2 and 4, else when the connection is invalid (or missing).
    [[nodiscard]] bool invalid() const;
    /// The peer's address with its port ("127.0.0.1:4711"); empty without a connection.
    [[nodiscard]] const kstd::cAsciiString& peerAddressName() const noexcept override {
        return mPeerAddressName;
    }
    /// True once the peer may be served: verified by the secret, or loopback without one.
    [[nodiscard]] bool peerServed() const noexcept;
    /// The present receive state.
    [[nodiscard]] rcvPrivateState rcvState() const noexcept { return mRcvState; }
    /// The settings given to the constructor.
    [[nodiscard]] const cBridgeSettings& settings() const noexcept { return mSettings; }
    /// The module manager given to the constructor.
    [[nodiscard]] kcs::cModuleMgr& moduleMgr() const noexcept { return mModuleMgr; }
    /// The component support of this connection.
    [[nodiscard]] cBridgeComponentSupport& componentSupport() const noexcept {
        return *mpComponentSupport;
    }

    /// Emitted whenever a change of the receive state leaves the protocol invalid; may stay
    /// unconnected.
    krmi::localSignal0<piVoid> sigInvalid;

    /// Slot: a remote component proxy was destroyed by hand; cleanupLater().
    piVoid sltRemoteComponentManuallyDestroyed(const kcs::cAbstractComponent& component) override;

    // Transactions. Each request takes the next transaction id (the first is 1), sends its
    // frame and waits for the answer with that id. A type-7 answer raises kcs::cRMIException
    // (slot calls: operation SlotCall, connections: SignalConnection) with the remote chain
    // linked; a remote class the factory does not know arrives as a kstd::cRuntimeException
    // carrying its message and type name. Transfer failures, the silence time-out
    // (transactionAnswerTimeout without a frame with payload), the overall deadline (10 times
    // that) and an invalid connection raise kstd::cRuntimeException.

    /// Slot: calls the slot of interface index of the remote component at location with the
    /// arguments of frame; the alterable values of frame are loaded from the answer.
    piVoid rmiSltSubmitSlotCall(const kcs::cComponentLocation& location, unsigned int index,
                                const kstd::cAsciiString& slotName,
                                ksa::cReferenceFrame& frame) override;
    /// Slot: as rmiSltSubmitSlotCall with the arguments left in reader; the result context's
    /// content is copied into writer.
    piVoid rmiSltSubmitSASlotCall(const kcs::cComponentLocation& location, unsigned int index,
                                  const kstd::cAsciiString& slotName,
                                  ksa::cAbstractDeserializer& reader,
                                  ksa::cAbstractSerializer& writer) override;
    /// Delivers an emission to the peer's slot slotName of the target with NPI id npiId; the
    /// values of frame that are alterable and the return value are loaded from the answer.
    void rmiSubmitNPISlotCall(unsigned int npiId, const kstd::cAsciiString& slotName,
                              ksa::cReferenceFrame& frame) override;
    /// Slot: connects the remote signal signalName of interface index at location to the
    /// slot slotName of target: records the connection on this end first (under the
    /// target's NPI id of this connection), then asks the peer.
    piVoid rmiSltSubmitSignalConnectionRequest(const kcs::cComponentLocation& location,
                                               unsigned int index,
                                               const kstd::cAsciiString& signalName,
                                               krmi::cConnectable& target,
                                               const kstd::cAsciiString& slotName) override;
    /// Slot: disconnects target from the remote signal: this end stops delivering the
    /// signal's emissions to target, then the peer is asked (it checks the request and
    /// answers). target must be an interface of a local component (else the errors of
    /// findComponent / findInterface, before anything is sent).
    piVoid rmiSltSubmitSignalDisconnectionRequest(const kcs::cComponentLocation& location,
                                                  unsigned int index,
                                                  const kstd::cAsciiString& signalName,
                                                  const krmi::cConnectable& target) override;

    /// Serves a type-4 (npi false) or type-6 (npi true) request; reader stands after the
    /// packet type. Failures of the call go back as a type-7 answer.
    void rmiHandleRMIInvocationRequest(ksa::cAbstractDeserializer& reader, bool npi);
    /// Stacks an answer (type 5 or 7) while a transaction waits; else drops it with a debug
    /// line.
    void rmiHandleRMIInvocationAnswer(ksa::cAbstractDeserializer& reader,
                                      const tByteArray& payload);
    /// Serves a type-8 request.
    void rmiHandleRMISignalConnectionRequest(ksa::cAbstractDeserializer& reader);
    /// Serves a type-9 request: checks that the component, interface and signal exist and
    /// answers type 5, or type 7 with the chain.
    void rmiHandleRMISignalDisconnectionRequest(ksa::cAbstractDeserializer& reader);
    /// Services the connection until the answer with transactionId is in the answer list
    /// and returns it (it stays listed; the caller removes it). Blocks in poll() between
    /// transfers.
    cRMIStackItem& rmiWaitTransactionAnswer(unsigned int transactionId);
    /// Raises kcs::cRMIException (location form) with the chain read from reader linked
    /// when hasData.
    [[noreturn]] void rmiThrowRemoteException(const kcs::cComponentLocation& location,
                                              unsigned int index,
                                              kcs::cRMIException::Operation operation,
                                              const kstd::cAsciiString& name,
                                              ksa::cAbstractDeserializer& reader, bool hasData);
    /// The same in the NPI form.
    [[noreturn]] void rmiThrowRemoteException(unsigned int npiId,
                                              kcs::cRMIException::Operation operation,
                                              const kstd::cAsciiString& name,
                                              ksa::cAbstractDeserializer& reader, bool hasData);

private:
    void setRcvState(rcvPrivateState state);
    void invalidate();
    [[nodiscard]] static bool knownType(unsigned int type) noexcept { return type < 10; }
    void initFrameReceiver(tByteArray& array);
    void armFreshReceiver();
    void handlePtPacket(mngPacketType type, ksa::cAbstractDeserializer& reader,
                        const tByteArray& payload);
    void dispatchPtPacket(mngPacketType type, ksa::cAbstractDeserializer& reader,
                          const tByteArray& payload);
    [[noreturn]] static void throwPacketError(const kstd::cAbstractException& cause,
                                              mngPacketType type);
    void mngSubmitComponentList();
    void mngSubmitComponentListRequest();
    void mngSubmitBridgeInfo();
    void mngHandleRemoteComponentList(ksa::cAbstractDeserializer& reader);
    void mngHandleRemoteBridgeInfo(ksa::cAbstractDeserializer& reader);
    /// Refuses the peer: state 2 and the connection closed, so no list goes out.
    void refusePeer();
    /// Takes length bytes of the payload budget for the frame announced; false when they do
    /// not fit (nothing taken).
    [[nodiscard]] bool takePayload(unsigned int length) noexcept;
    /// Gives the share of the payload budget back.
    void givePayload() noexcept;
    /// A frame could not be received or handled for want of memory (or budget): logs what,
    /// and refuses the peer.
    void closeForMemory(const char* what);
    /// Flushes the previous transmission and hands frame's bytes to the connection.
    void sendFrame(cBridgeFrameWriter& frame);
    /// Writes the head of a request: transaction id, location, interface index and name.
    static void writeRequestHead(ksa::cAbstractSerializer& w, unsigned int tid,
                                 const kcs::cComponentLocation& location, unsigned int index,
                                 const kstd::cAsciiString& name);
    /// Reads the head of an answer; a type-7 answer raises the remote exception (location
    /// form) with operation and name.
    void checkAnswer(ksa::cAbstractDeserializer& reader, const tByteArray& answer,
                     const kcs::cComponentLocation& location, unsigned int index,
                     kcs::cRMIException::Operation operation, const kstd::cAsciiString& name);
    /// A slot invocation (type 4): writeArguments fills the argument context, readResults
    /// reads the result context of a successful answer.
    template <class W, class R>
    void submitSlotInvocation(const kcs::cComponentLocation& location, unsigned int index,
                              const kstd::cAsciiString& slotName, W&& writeArguments,
                              R&& readResults);
    /// The id of a new request; refuses a wait deeper than cMaxWaitDepth before it counts.
    [[nodiscard]] unsigned int nextTransaction();
    /// Common steps of every request: sends frame (transaction tid), waits, swaps the
    /// answer's payload into answer and removes every answer with that id from the list.
    void submitAndWait(cBridgeFrameWriter& frame, unsigned int tid, tByteArray& answer);
    /// Writes the answer of a served request: type 5 with what serve wrote, or type 7 with
    /// the chain of its failure right behind the transaction id.
    template <class F> void answerRequest(unsigned int tid, F&& serve);
    /// Serves a type-3 frame: the peer's challenge or its answer.
    void handleAuthFrame(ksa::cAbstractDeserializer& reader);
    /// The debug line of an answer that arrived while no transaction waits.
    static void writeAnswerWithoutRequest(unsigned int transactionId);

    piVoid sltHandleDataReceived(kce::cNetAbstractConnection& connection, const tByteArray& data);
    piVoid sltHandleConnectionClosed(kce::cNetAbstractConnection& connection);
    piVoid sltHandleUnsyncedComponentAdd(kcs::cAbstractComponent& component);
    piVoid sltHandleComponentRemoved(kcs::cAbstractComponent& component);
    piVoid sltDelayedComponentListChange();
    piVoid sltDelayedCleanup();
    /// The periodic look at the frame being received: closes the connection when the same
    /// frame was incomplete at the look before.
    piVoid sltFrameCheck();

    kstd::cAsciiString mPeerAddressName;
    kcs::cModuleMgr& mModuleMgr;
    std::unique_ptr<cBridgeComponentSupport> mpComponentSupport;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    cBridgeSettings mSettings;
    rcvPrivateState mRcvState = rcvHeader;
    tByteArray mRcvBuffer;
    kpi::cWork mListChangeWork;
    kpi::cWork mCleanupWork;
    kpi::cWork mFrameCheckWork;
    /// Counts the frames begun (each arming of the receiver for a header).
    unsigned int mFrameSerial = 0;
    /// The frame found incomplete at the last look, if any.
    bool mStalled = false;
    unsigned int mStalledSerial = 0;
    unsigned int mTransactionCounter = 0;
    unsigned int mWaitDepth = 0;
    unsigned int mReceivedFrameCounter = 0;
    kstd::tPtrList<cRMIStackItem> mAnswers;

    bool mLoopbackPeer = false;
    /// Present when the settings carry a shared secret.
    std::unique_ptr<cBridgeAuth> mpAuth;
    bool mPeerVerified = false;
    /// Shared with the server and its other connections; may be null.
    std::shared_ptr<cBridgePayloadBudget> mpPayloadBudget;
    /// The share of the budget taken for the payload being received.
    std::size_t mHeldPayload = 0;
    /// Frames being handled now; the destructor asserts 0.
    unsigned int mDispatchDepth = 0;
};
