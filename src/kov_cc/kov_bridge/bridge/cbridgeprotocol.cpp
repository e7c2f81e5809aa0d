// One concept with cbridgetransactions.cpp: each holds members of cBridgeProtocol.
// cBridgeProtocol: frames, dispatch, component-list exchange, peer authentication and the
// receive states of one bridge connection. The transactions are in cbridgetransactions.cpp.
#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"

#include "kov_cc/kov_bridge/bridge/cbridgeauth.h"
#include "kov_cc/kov_bridge/bridge/cbridgecomponentsupport.h"
#include "kov_cc/kov_bridge/bridge/cbridgeframewriter.h"
#include "kov_cc/kov_bridge/bridge/cbridgepayloadbudget.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocolexceptions.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tvalueguard.h"

#include <cassert>
#include <new>

namespace {

constexpr const char* cBridgeProtocolModule = "kov_cc/kov_bridge/bridge/cbridgeprotocol";
/// Room of a fresh receive buffer, and its growth step (2^14 bytes).
constexpr unsigned int cReceiveRoom = 16384;
constexpr unsigned int cReceiveGrowStep = 14;
/// The largest frame a peer may send before it is served: the authentication frames.
constexpr unsigned int cUnservedMaxPayload = 256;
/// The steps of a type-3 frame.
constexpr unsigned int cAuthChallenge = 1;
constexpr unsigned int cAuthAnswer = 2;

using tByteArray = cBridgeProtocol::tByteArray;

/// A buffer with room for cReceiveRoom bytes that keeps its room when it is resized.
tByteArray freshBuffer() {
    tByteArray buffer(cReceiveRoom);
    buffer.setGrowStep(cReceiveGrowStep);
    buffer.setFitOnErase(false);
    buffer.setSize(0);
    return buffer;
}

void writeDebugLine(unsigned int line, const char* text, unsigned int value, bool withValue) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cBridgeProtocolModule, line) << text;
    if (withValue)
        out << value << ")";
    out << kpi::cAbstractOut::endl << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cBridgeProtocol::cBridgeProtocol(kcs::cModuleMgr& moduleMgr,
                                 kcs::cAbstractComponent& bridgeComponent,
                                 kstd::tAutoPtr<kce::cNetAbstractConnection> connection,
                                 const cBridgeSettings& settings)
    : mModuleMgr(moduleMgr), mpConnection(connection), mSettings(settings) {
    sigInvalid.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    if (mpConnection)
        mPeerAddressName = mpConnection->peer().toString(1);
    if (!mSettings.sharedSecret().empty())
        mpAuth = std::make_unique<cBridgeAuth>(mSettings.sharedSecret());
    mpComponentSupport =
        std::make_unique<cBridgeComponentSupport>(moduleMgr, bridgeComponent, *this);
    mAnswers.setGuardMode(kstd::tPtrList<cRMIStackItem>::DeleteObject);

    if (mpConnection) {
        mpConnection->sigDataReceived.connect(
            krmi::slotCall(*this, &cBridgeProtocol::sltHandleDataReceived), 1);
        mpConnection->sigClosedByPeer.connect(
            krmi::slotCall(*this, &cBridgeProtocol::sltHandleConnectionClosed), 1);
    }
    mModuleMgr.sigComponentAdded.connect(
        krmi::slotCall(*this, &cBridgeProtocol::sltHandleUnsyncedComponentAdd), 1);
    mModuleMgr.sigComponentRemoved.connect(
        krmi::slotCall(*this, &cBridgeProtocol::sltHandleComponentRemoved), 1);

    kpi::schedule(mListChangeWork);
    mListChangeWork.setName("Delayed component list changed recognition for Kov Bridge");
    mListChangeWork.connectAction(
        krmi::slotCall(*this, &cBridgeProtocol::sltDelayedComponentListChange));
    kpi::schedule(mCleanupWork);
    mCleanupWork.setName("Delayed cleanup work for Kov Bridge");
    mCleanupWork.connectAction(krmi::slotCall(*this, &cBridgeProtocol::sltDelayedCleanup));

    mFrameCheckWork.setName("Incomplete frame check for Kov Bridge");
    mFrameCheckWork.connectAction(krmi::slotCall(*this, &cBridgeProtocol::sltFrameCheck));
    if (mpConnection && mSettings.frameTimeout() != 0) {
        kpi::schedule(mFrameCheckWork);
        mFrameCheckWork.start(mSettings.frameTimeout(), kpi::cWork::Periodic);
    }

    armFreshReceiver();
    mngSubmitBridgeInfo();
}

cBridgeProtocol::~cBridgeProtocol() {
    assert(mDispatchDepth == 0 && "cBridgeProtocol deleted while it handles a frame!");
    givePayload();
    mpComponentSupport.reset();
    mAnswers.clear();
    kpi::unschedule(mCleanupWork);
    kpi::unschedule(mListChangeWork);
    kpi::unschedule(mFrameCheckWork);
}

void cBridgeProtocol::mngEnvisage() {
    if (mpAuth) {
        cBridgeFrameWriter frame(ptBridgeInfo);
        frame.writer().store(cAuthChallenge);
        frame.writer().storeBlock(mpAuth->challenge().data(), mpAuth->challenge().length());
        sendFrame(frame);
        return;
    }
    if (!mLoopbackPeer) {
        refusePeer();
        return;
    }
    mngSubmitComponentList();
}

void cBridgeProtocol::mngShutdown() { mpComponentSupport->shutdownService(); }

void cBridgeProtocol::cleanupLater() {
    setRcvState(rcvCleanupPending);
    mCleanupWork.start();
}

bool cBridgeProtocol::invalid() const {
    if (mRcvState == rcvInvalid || mRcvState == rcvShutDown)
        return true;
    return !mpConnection || mpConnection->isInvalid();
}

bool cBridgeProtocol::peerServed() const noexcept { return mpAuth ? mPeerVerified : mLoopbackPeer; }

piVoid cBridgeProtocol::sltRemoteComponentManuallyDestroyed(const kcs::cAbstractComponent&) {
    cleanupLater();
    return {};
}

void cBridgeProtocol::setRcvState(rcvPrivateState state) {
    mRcvState = state;
    if (!invalid())
        return;
    try {
        sigInvalid();
    } catch (const kstd::cAbstractException&) {
        // The owner learns of the state through invalid(); a failing listener changes
        // nothing of it.
    }
}

void cBridgeProtocol::invalidate() { setRcvState(rcvInvalid); }

void cBridgeProtocol::refusePeer() {
    invalidate();
    if (mpConnection)
        mpConnection->invalidate();
    // The connection no longer touches the buffer: a payload's memory goes now.
    givePayload();
    tByteArray().swap(mRcvBuffer);
}

bool cBridgeProtocol::takePayload(unsigned int length) noexcept {
    givePayload();
    if (mpPayloadBudget && !mpPayloadBudget->take(length))
        return false;
    mHeldPayload = mpPayloadBudget ? length : 0;
    return true;
}

void cBridgeProtocol::givePayload() noexcept {
    if (mpPayloadBudget && mHeldPayload != 0)
        mpPayloadBudget->give(mHeldPayload);
    mHeldPayload = 0;
}

void cBridgeProtocol::closeForMemory(const char* what) {
    {
        kpi::cDebugStdErr& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cBridgeProtocolModule, __LINE__)
            << "cBridgeProtocol: " << what << " for the frame from " << mPeerAddressName
            << "; closing the connection." << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
    }
    refusePeer();
}

void cBridgeProtocol::initFrameReceiver(tByteArray& array) {
    ++mFrameSerial;
    mRcvBuffer.swap(array);
    mRcvBuffer.setSize(cHeaderSize);
    if (mpConnection)
        mpConnection->receive(mRcvBuffer);
    setRcvState(rcvHeader);
}

void cBridgeProtocol::armFreshReceiver() {
    tByteArray fresh = freshBuffer();
    initFrameReceiver(fresh);
}

void cBridgeProtocol::sendFrame(cBridgeFrameWriter& frame) {
    tByteArray bytes;
    frame.finish(bytes);
    if (!mpConnection)
        return;
    mpConnection->flushTx(mSettings.flushTxTimeout());
    mpConnection->sendSwap(bytes);
}

piVoid cBridgeProtocol::sltHandleDataReceived(kce::cNetAbstractConnection&, const tByteArray&) {
    const kstd::tValueGuard<unsigned int> dispatching(mDispatchDepth);
    ++mDispatchDepth;
    try {
        if (mRcvState == rcvHeader) {
            unsigned int length = 0;
            unsigned int type = 0;
            {
                ksa::cDeserializeBinary header{
                    ksa::cDeserializeBinary::tConstByteRef(mRcvBuffer, 0)};
                header.load(length);
                header.load(type);
            }
            if (!knownType(type)) {
                invalidate();
                cBridgeProtocolExceptions::throwPacketError();
            }
            const unsigned int limit = peerServed() ? mSettings.maxPayload() : cUnservedMaxPayload;
            if (length > limit) {
                invalidate();
                cBridgeProtocolExceptions::throwPayloadTooLarge(length, limit);
            }
            if (length != 0) {
                if (!takePayload(length)) {
                    closeForMemory("the payloads of all connections would pass their budget");
                    return {};
                }
                mRcvBuffer.setSize(length);
                mpConnection->receive(mRcvBuffer);
                setRcvState(rcvPayload);
                return {};
            }
            tByteArray headerBytes = freshBuffer();
            initFrameReceiver(headerBytes);
            ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(headerBytes, 0)};
            unsigned int skipped = 0;
            reader.load(skipped);
            reader.load(skipped);
            handlePtPacket(static_cast<mngPacketType>(type), reader, tByteArray());
        } else if (mRcvState == rcvPayload) {
            givePayload();
            tByteArray payload = freshBuffer();
            initFrameReceiver(payload);
            ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(payload, 0)};
            unsigned int type = 0;
            reader.load(type);
            handlePtPacket(static_cast<mngPacketType>(type), reader, payload);
            ++mReceivedFrameCounter;
        }
    } catch (const kstd::cAbstractException& e) {
        // A peer that is not served yet gets no second chance: it is closed before any
        // list goes out.
        if (peerServed())
            invalidate();
        else
            refusePeer();
        cBridgeProtocolExceptions::throwInvalidDataPacket(e);
    } catch (const std::bad_alloc&) {
        // This connection's frame cannot be had; the others and the host go on.
        closeForMemory("out of memory");
    }
    return {};
}

void cBridgeProtocol::handlePtPacket(mngPacketType type, ksa::cAbstractDeserializer& reader,
                                     const tByteArray& payload) {
    if (type == 0 || !knownType(type))
        cBridgeProtocolExceptions::throwUnsupportedFrameType();
    if (type != ptBridgeInfo && !peerServed())
        cBridgeProtocolExceptions::throwPeerNotServed(mPeerAddressName, type);
    try {
        dispatchPtPacket(type, reader, payload);
    } catch (const kstd::cAbstractException& e) {
        throwPacketError(e, type);
    }
}

void cBridgeProtocol::dispatchPtPacket(mngPacketType type, ksa::cAbstractDeserializer& reader,
                                       const tByteArray& payload) {
    switch (type) {
    case ptComponentListRequest:
        mngSubmitComponentList();
        break;
    case ptComponentList:
        mngHandleRemoteComponentList(reader);
        break;
    case ptBridgeInfo:
        mngHandleRemoteBridgeInfo(reader);
        break;
    case ptSlotInvocation:
        rmiHandleRMIInvocationRequest(reader, false);
        break;
    case ptInvocationAnswer:
    case ptRemoteException:
        rmiHandleRMIInvocationAnswer(reader, payload);
        break;
    case ptNPIInvocation:
        rmiHandleRMIInvocationRequest(reader, true);
        break;
    case ptSignalConnection:
        rmiHandleRMISignalConnectionRequest(reader);
        break;
    case ptSignalDisconnection:
        rmiHandleRMISignalDisconnectionRequest(reader);
        break;
    }
}

void cBridgeProtocol::throwPacketError(const kstd::cAbstractException& cause, mngPacketType type) {
    cBridgeProtocolExceptions::throwHandlerProblem(type, cause);
}

void cBridgeProtocol::mngSubmitComponentList() {
    cBridgeFrameWriter frame(ptComponentList);
    mpComponentSupport->createComponentList(frame.writer());
    sendFrame(frame);
}

void cBridgeProtocol::mngSubmitComponentListRequest() {
    cBridgeFrameWriter frame(ptComponentListRequest, cBridgeFrameWriter::Bare);
    sendFrame(frame);
}

void cBridgeProtocol::mngSubmitBridgeInfo() {}

void cBridgeProtocol::mngHandleRemoteComponentList(ksa::cAbstractDeserializer& reader) {
    mpComponentSupport->handleRemoteComponentList(reader);
}

void cBridgeProtocol::mngHandleRemoteBridgeInfo(ksa::cAbstractDeserializer& reader) {
    // Without a secret the frame carries nothing we use.
    if (mpAuth)
        handleAuthFrame(reader);
}

void cBridgeProtocol::handleAuthFrame(ksa::cAbstractDeserializer& reader) {
    unsigned int step = 0;
    if (!reader.eoc())
        reader.load(step);
    if (step != cAuthChallenge && step != cAuthAnswer)
        cBridgeProtocolExceptions::throwBadAuthFrame(step);
    tByteArray bytes;
    reader.loadBlock(bytes);
    if (step == cAuthChallenge) {
        const tByteArray answer = mpAuth->answer(bytes);
        cBridgeFrameWriter frame(ptBridgeInfo);
        frame.writer().store(cAuthAnswer);
        frame.writer().storeBlock(answer.data(), answer.length());
        sendFrame(frame);
        return;
    }
    if (mPeerVerified)
        cBridgeProtocolExceptions::throwBadAuthFrame(step);
    if (!mpAuth->verify(bytes))
        cBridgeProtocolExceptions::throwAuthenticationFailed(mPeerAddressName);
    mPeerVerified = true;
    mngSubmitComponentList();
}

piVoid cBridgeProtocol::sltHandleConnectionClosed(kce::cNetAbstractConnection&) {
    writeDebugLine(__LINE__, "cBridgeProtocol: connection closed by peer - entering cleanup.", 0,
                   false);
    cleanupLater();
    return {};
}

piVoid cBridgeProtocol::sltHandleUnsyncedComponentAdd(kcs::cAbstractComponent& component) {
    if (component.isLocal() && peerServed())
        mngSubmitComponentList();
    return {};
}

piVoid cBridgeProtocol::sltHandleComponentRemoved(kcs::cAbstractComponent& component) {
    if (component.isLocal())
        mListChangeWork.start();
    return {};
}

piVoid cBridgeProtocol::sltDelayedComponentListChange() {
    if (peerServed())
        mngSubmitComponentList();
    return {};
}

piVoid cBridgeProtocol::sltDelayedCleanup() {
    if (mRcvState != rcvCleanupPending)
        return {};
    mpComponentSupport->shutdownService();
    setRcvState(rcvShutDown);
    sigInvalid();
    return {};
}

piVoid cBridgeProtocol::sltFrameCheck() {
    if (invalid()) {
        mFrameCheckWork.stop();
        return {};
    }
    const unsigned int left = mpConnection->rxBytesLeft();
    const bool incomplete =
        mRcvState == rcvPayload || (mRcvState == rcvHeader && left != 0 && left < cHeaderSize);
    if (!incomplete) {
        mStalled = false;
        return {};
    }
    if (!mStalled || mStalledSerial != mFrameSerial) {
        mStalled = true;
        mStalledSerial = mFrameSerial;
        return {};
    }
    {
        kpi::cDebugStdErr& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cBridgeProtocolModule, __LINE__)
            << "cBridgeProtocol: frame from " << mPeerAddressName << " incomplete for over "
            << mSettings.frameTimeout() << " ms; closing the connection." << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
    }
    mFrameCheckWork.stop();
    refusePeer();
    return {};
}

void cBridgeProtocol::writeAnswerWithoutRequest(unsigned int transactionId) {
    writeDebugLine(
        __LINE__, " *** cBridgeProtocol: RMI answer without request ? (TID: ", transactionId, true);
}
