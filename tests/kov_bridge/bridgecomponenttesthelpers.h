// Test doubles of the bridge's component side: a component offering a service interface
// with slots and signals, a receiver of remote emissions, and one end of a bridge (module
// manager, bridge component, service component) with its component list.
#pragma once

#include "../kov_core/exceptiontext.h"
#include "../kov_core/kcs/componenttesthelpers.h"
#include "kov_cc/kov_bridge/bridge/cbridgecomponentsupport.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_cc/kov_bridge/bridge/cbridgeremotecomponent.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <string>
#include <vector>

namespace kovremote {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// A provider interface with the slots "add" (a + b + bias), "fail" (throws a runtime
/// exception "service failed") and the signals "sigTick" and "sigTock" (one int each).
class cServiceInterface : public kcs::cAbstractInterface {
public:
    explicit cServiceInterface(const char* name, int bias = 0)
        : kcs::cAbstractInterface(
              kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, name, "Kov", 1, "")),
          mBias(bias) {
        krmi::cDirectSlotCall2<cServiceInterface, int, int, int>(*this, &cServiceInterface::sltAdd)
            .exportSlot("add", "Adds.");
        krmi::cDirectSlotCall0<cServiceInterface, int>(*this, &cServiceInterface::sltFail)
            .exportSlot("fail", "Fails.");
        sigTick.exportSignal(*this, "sigTick", krmi::cAbstractSignal::itProvider, "");
        sigTock.exportSignal(*this, "sigTock", krmi::cAbstractSignal::itProvider, "");
        sigTick.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        sigTock.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }

    void connect(kcs::cAbstractInterface&) override {}
    void disconnect() override {}

    int sltAdd(int a, int b) { return a + b + mBias; }
    int sltFail() {
        throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$service failed", nullptr, 0);
    }

    krmi::signal1<piVoid, int> sigTick;
    krmi::signal1<piVoid, int> sigTock;

private:
    int mBias;
};

/// A test component that can also insist on staying local.
class cServiceComponent : public kovtest::cTestComponent {
public:
    cServiceComponent(kcs::cModuleMgr& mgr, const char* name, unsigned int id)
        : kovtest::cTestComponent(mgr, name) {
        fixedID = id;
        moduleInfo().setContext("Main");
    }
    [[nodiscard]] bool explicitLocal() const override { return stayLocal; }

    /// Adds a cServiceInterface, owned by the component.
    cServiceInterface& addService(const char* name, int bias = 0) {
        auto* iface = new cServiceInterface(name, bias);
        addInterface(kstd::tAutoPtr<kcs::cAbstractInterface>(iface));
        return *iface;
    }

    bool stayLocal = false;
};

/// A local object with the public slots "sltValue" and "sltOther" that record their int.
class cReceiver : public krmi::cConnectable {
public:
    cReceiver() {
        krmi::cDirectSlotCall1<cReceiver, piVoid, int>(*this, &cReceiver::sltValue)
            .exportSlot("sltValue", "");
        krmi::cDirectSlotCall1<cReceiver, piVoid, int>(*this, &cReceiver::sltOther)
            .exportSlot("sltOther", "");
    }
    piVoid sltValue(int v) {
        values.push_back(v);
        return {};
    }
    piVoid sltOther(int v) {
        others.push_back(v);
        return {};
    }

    std::vector<int> values;
    std::vector<int> others;
};

/// One end of a bridge: a module manager with a bridge component (id base) and a service
/// component (id base + 1) whose interfaces are "Service" (bias 0) and "Second" (bias 100).
/// Ids differ between ends so that the locations of two ends in one process differ.
struct cEnd {
    explicit cEnd(unsigned int base)
        : mgr(kpi::system().coreExtensionMgr), bridge(add("Bridge", base)),
          service(add("Service", base + 1)), first(service.addService("Service")),
          second(service.addService("Second", 100)) {}

    cServiceComponent& add(const char* name, unsigned int id) {
        auto* c = new cServiceComponent(mgr, name, id);
        mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(c), kcs::cComponentAddr());
        return *c;
    }

    /// The component list of this end, as support writes it.
    static tByteArray listOf(cBridgeComponentSupport& support) {
        ksa::cSerializeBinary writer;
        support.createComponentList(writer);
        tByteArray bytes;
        writer.swapData(bytes);
        return bytes;
    }

    /// The proxies in this end's manager, in list order.
    std::vector<cBridgeRemoteComponent*> proxies() {
        std::vector<cBridgeRemoteComponent*> found;
        for (kcs::cManagedComponent* entry : mgr.components())
            if (auto* proxy = dynamic_cast<cBridgeRemoteComponent*>(&entry->component()))
                found.push_back(proxy);
        return found;
    }

    kcs::cModuleMgr mgr;
    cServiceComponent& bridge;
    cServiceComponent& service;
    cServiceInterface& first;
    cServiceInterface& second;
};

/// Feeds bytes as a received component list to support.
inline void handleList(cBridgeComponentSupport& support, const tByteArray& bytes) {
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    support.handleRemoteComponentList(reader);
}

} // namespace kovremote
