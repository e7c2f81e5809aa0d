// The bridge client's interface: connecting, the bridge connection's life, net watch, and
// the published queries.
#include "kov_cc/kov_bridge/client/cbridgeclientinterface.h"

#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_cc/kov_bridge/client/cbridgeclientexceptions.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"

#include <cassert>

namespace {

constexpr const char* cBridgeClientInterfaceUnit =
    "kov_cc/kov_bridge/client/cbridgeclientinterface";
constexpr unsigned int cDefaultPort = 1235;

void debugLine(unsigned int line, const char* text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cBridgeClientInterfaceUnit, line) << text << "\n"
                                                       << kpi::cAbstractOut::clearDebugMessage();
}

kcs::cInterfaceDesc clientDesc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, "ClientBridge", "Kov", 0, "");
}

/// n blanks.
kstd::cAsciiString blanks(unsigned int n) {
    kstd::cAsciiString text;
    while (n-- > 0)
        text += " ";
    return text;
}

} // namespace

cBridgeClientInterface::cBridgeClientInterface(kcs::cModuleMgr& mgr)
    : kcs::cAbstractInterface(clientDesc()), mpModuleMgr(&mgr) {
    using tSelf = cBridgeClientInterface;
    const kstd::cAsciiString blanks36 = blanks(36);
    const kstd::cAsciiString blanks46 = blanks(46);
    const kstd::cAsciiString blanks45 = blanks(45);
    krmi::cDirectSlotCall2<tSelf, piVoid, const kstd::cAsciiString&, bool>(*this,
                                                                           &tSelf::sltConnect)
        .exportSlot("connect",
                    kstd::cAsciiString("Establishes a connection to the given address.") +
                        blanks36 + "The connection will be <b>timeout</b> after a time set" +
                        blanks36 + "with setConnectionTimeOut(..)");
    krmi::cDirectSlotCall0<tSelf, piVoid>(*this, &tSelf::sltDisconnect)
        .exportSlot("disconnect", "Disconnects immediately.");
    krmi::cDirectSlotCall1<tSelf, piVoid, unsigned int>(*this, &tSelf::setConnectTimeOut)
        .exportSlot("setConnectTimeOut",
                    kstd::cAsciiString("An connection will be timeout after the given time") +
                        blanks46 + "if no connection could be established.<br>\n" + blanks46 +
                        "To restart the connection you may call connect() or" + blanks45 +
                        "enable the netwach feature.");
    krmi::cDirectSlotCall2<tSelf, piVoid, bool, unsigned int>(*this, &tSelf::setNetWatch)
        .exportSlot("setNetWatch", "Enables or disables the netwatch feature.");
    krmi::cDirectSlotCall0<tSelf, bool>(*this, &tSelf::isConnected)
        .exportSlot("isConnected", "Returns true when a connection has been established!");
    krmi::cDirectSlotCall0<tSelf, kucs::cString>(*this, &tSelf::getConnectAddress)
        .exportSlot("getConnectAddress", "Returns the address we are used in doConnect().");
    krmi::cDirectSlotCall2<tSelf, bool, const kucs::cString&, bool>(
        *this, &tSelf::hasComponentWithInterface)
        .exportSlot("hasComponentWithInterface",
                    "Returns true when there is a component which provides given interface!");
    sigConnection.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mCleanupWork.sigAction.connect(krmi::slotCall(*this, &tSelf::sltCleanup), 1);
    mCleanupWork.setName("Delayed ClientBridgeCleanup");
    kpi::schedule(mCleanupWork);
    kpi::schedule(mInitiatorWork);
    mInitiatorWork.sigAction.connect(krmi::slotCall(*this, &tSelf::sltInitiate), 1);
    mInitiatorWork.setName("connection initiator for Kov Bridge client");
}

cBridgeClientInterface::~cBridgeClientInterface() {
    mInitiatorWork.stop();
    mCleanupWork.stop();
    // The owner's destruction is no frame handler: the protocol may go at once.
    mpProtocol.reset();
    mpClient.reset();
}

piVoid cBridgeClientInterface::sltConnect(const kstd::cAsciiString& address, bool netWatch) {
    (void)sltDisconnect();
    mConnectAddress = address;
    kstd::tAutoPtr<kce::cNetAbstractAddress> target =
        mpModuleMgr->coreExtensions().createNetAddress(mAddressType);
    target->fromString(address);
    if (kce::cNetAbstractIPAddress* ip = target->isIPAddress(); ip && ip->port() == 0)
        ip->setPort(cDefaultPort);
    mpClient = target->createClient(nullptr);
    using tSelf = cBridgeClientInterface;
    mpClient->sigConnected.connect(krmi::slotCall(*this, &tSelf::sltConnected), 1);
    // With a slot on sigTimeout the client reports the time-out here instead of raising.
    mpClient->sigTimeout.connect(krmi::slotCall(*this, &tSelf::sltTimeout), 1);
    mNetWatch = netWatch;
    return sltInitiate();
}

piVoid cBridgeClientInterface::sltDisconnect() {
    if (mpProtocol) {
        mpProtocol->mngShutdown();
        if (dropProtocol())
            sigConnection(false);
    }
    if (mpClient) {
        mNetWatch = false;
        mpClient.reset();
    }
    return {};
}

piVoid cBridgeClientInterface::setConnectTimeOut(unsigned int ms) {
    mSettings.setConnectTimeout(ms);
    return {};
}

piVoid cBridgeClientInterface::setNetWatch(bool enable, unsigned int intervalMs) {
    mNetWatch = enable;
    mNetWatchInterval = intervalMs;
    return {};
}

bool cBridgeClientInterface::isConnected() { return mpProtocol && !mpProtocol->invalid(); }

kucs::cString cBridgeClientInterface::getConnectAddress() {
    return kucs::cString(mConnectAddress, '?');
}

bool cBridgeClientInterface::hasComponentWithInterface(const kucs::cString& name, bool provider) {
    if (!mpBridgeComponent)
        return false;
    const kstd::cAsciiString wanted = name.ascii('?');
    const kcs::cComponentAddr& bridge = mpBridgeComponent->address();
    for (const kcs::cManagedComponent* managed : mpModuleMgr->components()) {
        const kcs::cAbstractComponent& component = managed->component();
        if (!component.announced() || !(component.deployedBy() == bridge))
            continue;
        for (unsigned int i = 0; i < component.numInterfaces(); ++i) {
            const kcs::cInterfaceDesc& desc = component.interface(i).desc();
            if (desc.name() == wanted &&
                (desc.type() == kcs::cInterfaceDesc::itProvider) == provider)
                return true;
        }
    }
    return false;
}

piVoid cBridgeClientInterface::sltConnected() {
    assert(mpClient.get() && "mpClient != 0");
    if (!mpClient->isConnected())
        return sltTimeout(); // refused or unreachable: handled like a time-out
    debugLine(__LINE__, "cBridgeClientInterface: connection established.");
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = mpClient->connection();
    connection->schedule(nullptr);
    const bool loopback = connection->peer().isLoopback();
    (void)dropProtocol();
    mpProtocol =
        std::make_unique<cBridgeProtocol>(*mpModuleMgr, *mpBridgeComponent, connection, mSettings);
    mpProtocol->setLoopbackPeer(loopback);
    mpProtocol->sigInvalid.connect(
        krmi::slotCall(*this, &cBridgeClientInterface::sltProtocolInvalid), 1);
    mpProtocol->mngEnvisage();
    mEverConnected = true;
    sigConnection(true);
    return {};
}

piVoid cBridgeClientInterface::sltTimeout() {
    if (mNetWatch) {
        debugLine(__LINE__, "cBridgeClientInterface: retry to establish connection...");
        mInitiatorWork.start(mNetWatchInterval, kpi::cWork::SingleTask);
    } else if (!mEverConnected) {
        sigConnection(false);
        cBridgeClientExceptions::throwConnectTimedOut(mConnectAddress);
    }
    return {};
}

piVoid cBridgeClientInterface::sltProtocolInvalid() {
    if (mpProtocol && mpProtocol->invalid())
        mCleanupWork.start();
    return {};
}

piVoid cBridgeClientInterface::sltCleanup() {
    if (!mpProtocol || !mpProtocol->invalid())
        return {}; // dropped or replaced meanwhile
    (void)dropProtocol();
    debugLine(__LINE__, "cBridgeClientInterface: removing invalid connection.");
    sigConnection(false);
    if (mNetWatch)
        mInitiatorWork.start(mNetWatchInterval, kpi::cWork::SingleTask);
    return {};
}

piVoid cBridgeClientInterface::sltInitiate() {
    mInitiatorWork.stop();
    if (!mpClient)
        return {}; // disconnected since the work was started
    if (mpClient->isConnected())
        sigConnection(false);
    mpClient->connect(mSettings.connectTimeout());
    return {};
}

bool cBridgeClientInterface::dropProtocol() {
    if (!mpProtocol)
        return false;
    mRetired.retire(std::move(mpProtocol), *this);
    return true;
}
