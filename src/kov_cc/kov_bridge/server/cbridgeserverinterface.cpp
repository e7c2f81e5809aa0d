// The bridge server's interface: listening, accepting bridge clients, dropping invalid
// connections.
#include "kov_cc/kov_bridge/server/cbridgeserverinterface.h"

#include "kov_cc/kov_bridge/bridge/cbridgepayloadbudget.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_cc/kov_bridge/server/cbridgeserverexceptions.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/std/cabstractexception.h"

#include <cassert>
#include <optional>

namespace {

constexpr const char* cBridgeServerInterfaceUnit =
    "kov_cc/kov_bridge/server/cbridgeserverinterface";

/// Writes one debug line of text (and more, a kstd::cAsciiString) at line.
void debugLine(unsigned int line, const char* text, const kstd::cAsciiString& more = {},
               const char* tail = "") {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cBridgeServerInterfaceUnit, line) << text << more << tail << "\n"
                                                       << kpi::cAbstractOut::clearDebugMessage();
}

kcs::cInterfaceDesc serverDesc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, "ServerBridge", "Kov", 0, "");
}

} // namespace

cBridgeServerInterface::cBridgeServerInterface(kcs::cModuleMgr& mgr)
    : kcs::cAbstractInterface(serverDesc()), mpModuleMgr(&mgr),
      mpPayloadBudget(std::make_shared<cBridgePayloadBudget>(mSettings.maxHeldPayload())) {
    using tSelf = cBridgeServerInterface;
    krmi::cDirectSlotCall1<tSelf, piVoid, const kstd::cAsciiString&>(*this, &tSelf::startService)
        .exportSlot("startService", "");
    krmi::cDirectSlotCall0<tSelf, piVoid>(*this, &tSelf::stopService).exportSlot("stopService", "");
    krmi::cDirectSlotCall1<tSelf, piVoid, unsigned int>(*this, &tSelf::setConnectionTimeOut)
        .exportSlot("setConnectionTimeOut", "");
    krmi::cDirectSlotCall0<tSelf, std::int64_t>(*this, &tSelf::numConnections)
        .exportSlot("numConnections", "");
    mCleanupWork.setName("bridge server cleanup work");
    mCleanupWork.sigAction.connect(krmi::slotCall(*this, &tSelf::sltCleanup), 1);
    kpi::schedule(mCleanupWork);
}

cBridgeServerInterface::~cBridgeServerInterface() {
    mCleanupWork.stop();
    // The owner's destruction is no frame handler: the protocols may go at once.
    mConnections.clear();
    mpServer.reset();
}

piVoid cBridgeServerInterface::startService(const kstd::cAsciiString& address) {
    kstd::tAutoPtr<kce::cNetAbstractAddress> parsed =
        mpModuleMgr->coreExtensions().createNetAddress(mAddressType);
    parsed->fromString(address);
    if (!parsed->isLoopback() && mSettings.sharedSecret().empty())
        cBridgeServerExceptions::throwSecretNeeded(parsed->toString(1));
    kce::cNetLocalPeers peers(mSettings.allowedUsers());
    kstd::tAutoPtr<kce::cNetAbstractServer> server = parsed->createServer(nullptr);
    server->sigNewConnection.connect(
        krmi::slotCall(*this, &cBridgeServerInterface::sltNewConnection), 1);
    debugLine(__LINE__, "Starting server...");
    server->listen();
    mpServer = server; // the server before stops listening here
    mPeers = peers;
    mpPayloadBudget->setLimit(mSettings.maxHeldPayload());
    debugLine(__LINE__, "Bridge server listens on ", mpServer->address().toString(1), ".");
    return {};
}

piVoid cBridgeServerInterface::stopService() {
    mpServer.reset();
    // A call of this slot may come through one of these connections: they go in a work.
    for (std::unique_ptr<cBridgeProtocol>& protocol : mConnections)
        mRetired.retire(std::move(protocol), *this);
    mConnections.clear();
    return {};
}

piVoid cBridgeServerInterface::setConnectionTimeOut(unsigned int ms) {
    mConnectionTimeOut = ms;
    return {};
}

std::int64_t cBridgeServerInterface::numConnections() {
    std::int64_t count = 0;
    for (const std::unique_ptr<cBridgeProtocol>& protocol : mConnections)
        count += protocol->invalid() ? 0 : 1;
    return count;
}

std::size_t cBridgeServerInterface::heldPayload() const noexcept { return mpPayloadBudget->held(); }

const kce::cNetAbstractAddress* cBridgeServerInterface::listenAddress() const {
    return mpServer ? &mpServer->address() : nullptr;
}

piVoid cBridgeServerInterface::sltNewConnection(const kce::cNetAbstractAddress& peer) {
    assert(mpServer.get() && "mpServer.get()");
    if (!mpBridgeComponent)
        cBridgeServerExceptions::throwNoBridgeComponent();
    if (!mpServer->hasPendingConnection())
        return {};
    debugLine(__LINE__, "KMCLinkServer: new connection from ", peer.toString(0), ".");
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = mpServer->accept();
    kce::cNetAbstractConnection& link = *connection;
    const bool loopback = link.peer().isLoopback();
    std::optional<unsigned int> user;
    if (loopback && mSettings.sharedSecret().empty() && !mPeers.accepts(link, user)) {
        // Without a secret the user is the only proof: other users' peers get nothing.
        debugLine(__LINE__, "Bridge server refused the connection from ",
                  link.peer().toString(1) + " of " + kce::cNetLocalPeers::describe(user),
                  ": not an allowed user.");
        return {};
    }
    mConnections.push_back(
        std::make_unique<cBridgeProtocol>(*mpModuleMgr, *mpBridgeComponent, connection, mSettings));
    cBridgeProtocol& protocol = *mConnections.back();
    protocol.setLoopbackPeer(loopback);
    protocol.setPayloadBudget(mpPayloadBudget);
    // A protocol that fails a frame keeps its connection open; it goes at the clean-up too.
    protocol.sigInvalid.connect(krmi::slotCall(*this, &cBridgeServerInterface::sltProtocolInvalid),
                                1);
    link.sigInvalidated.connect(
        krmi::slotCall(*this, &cBridgeServerInterface::sltConnectionInvalidated), 1);
    link.errorHandler().connect(krmi::slotCall(*this, &cBridgeServerInterface::sltConnectionError),
                                1);
    link.schedule(nullptr);
    protocol.mngEnvisage();
    return {};
}

piVoid cBridgeServerInterface::sltConnectionInvalidated(kce::cNetAbstractConnection&) {
    mCleanupWork.start();
    return {};
}

piVoid cBridgeServerInterface::sltProtocolInvalid() {
    mCleanupWork.start();
    return {};
}

piVoid cBridgeServerInterface::sltConnectionError(kce::cNetAbstractConnection& connection,
                                                  const kstd::cAbstractException& error) {
    debugLine(__LINE__, "Server closing connection on connection error!");
    error.dump();
    connection.invalidateLater();
    return {};
}

piVoid cBridgeServerInterface::sltCleanup() {
    std::vector<std::unique_ptr<cBridgeProtocol>> kept;
    kept.reserve(mConnections.size());
    for (std::unique_ptr<cBridgeProtocol>& protocol : mConnections) {
        if (protocol->invalid()) {
            debugLine(__LINE__, "cBridgeServerInterface: removing invalid connection.");
            mRetired.retire(std::move(protocol), *this);
        } else {
            kept.push_back(std::move(protocol));
        }
    }
    mConnections.swap(kept);
    return {};
}
