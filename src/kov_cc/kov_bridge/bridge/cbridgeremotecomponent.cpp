// The remote component proxy: identity, removal on list exchange and shutdown, and the
// report of a destruction nobody asked for.
#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponent.h"

#include "kov_cc/kov_bridge/bridge/cbridgeremoteexceptions.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"

cBridgeRemoteComponent::cBridgeRemoteComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame,
                                               kcs::cAbstractComponent& bridgeComponent,
                                               const kcs::cComponentLocation& location,
                                               const kcs::cModuleInfo& info)
    : kcs::cAbstractComponent(mgr, frame), mpBridgeComponent(&bridgeComponent), mRmi(location) {
    sigRemoteComponentManuallyDestroyed.setInvocationBehavior(
        krmi::cAbstractSignal::IgnoreIfUnconnected);
    moduleInfo() = info;
    componentLocation() = location;
    mRmi.setRemoteComponent(this);
    addLocalRequiredComponent(mpBridgeComponent);
}

cBridgeRemoteComponent::~cBridgeRemoteComponent() {
    if (!mReportDestruction)
        return;
    try {
        sigRemoteComponentManuallyDestroyed(*this);
    } catch (const kstd::cAbstractException&) {
        // The connection learns of the loss; a failing receiver changes nothing here.
    }
}

unsigned int cBridgeRemoteComponent::fixedQueueID() const {
    return mpBridgeComponent->address().moduleID();
}

bool cBridgeRemoteComponent::isLocal() const { return false; }

const kstd::tPtrVector<kcs::cInterfaceDep>& cBridgeRemoteComponent::interfaceDeps() const {
    cBridgeRemoteExceptions::throwInterfaceDepsNotSupported();
}

void cBridgeRemoteComponent::addRemoteInterface(kstd::tAutoPtr<kcs::cAbstractInterface> iface) {
    addInterface(iface);
}

piVoid cBridgeRemoteComponent::sltShutdown() {
    mInvalid = true;
    removeLater();
    return {};
}

piVoid cBridgeRemoteComponent::sltRemoveOnCLExchange(const kcs::cComponentLocation& location) {
    if (location != this->location())
        return {};
    {
        kpi::cDebugStdErr& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage("kov_cc/kov_bridge/bridge/cbridgeremotecomponent", 37)
            << "** removing component by bridge component list exchange...." << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
    }
    mReportDestruction = false;
    removeLater();
    return {};
}
