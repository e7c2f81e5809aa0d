// The bridge client component: module parameters, the wiring between its data model and its
// interface, and the library entries.
#include "kov_cc/kov_bridge/client/cclientmodule.h"

#include "kov_cc/kov_bridge/client/cmodelinterface.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/tarray.h"

namespace {

constexpr const char* cClientModuleUnit = "kov_cc/kov_bridge/client/cclientmodule";
constexpr std::int64_t cMinInterval = 100;
constexpr std::int64_t cMaxInterval = 10000000;

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// The low 32 bits of an interval the node has checked.
unsigned int low32(std::int64_t value) { return static_cast<unsigned int>(value & 0xFFFFFFFF); }

} // namespace

cClientModule::cClientModule(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mInterface(mgr) {
    moduleInfo().setName("Kov-Bridge client.");
    moduleInfo().setAuthor("Kov");
    kucs::cString address;
    bool netWatch = false;
    unsigned int interval = 1000;
    kucs::cString modelName("BridgeClient");
    bool addressGiven = false;
    frame.restartReading();
    if (frame.canRead()) {
        const tByteArray& parameters = frame.nextAs<const tByteArray>();
        ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        reader.setPreferNoLabels(false); // the record is labelled: settings look theirs up
        if (reader.tryFindLabel("connectToAddress")) {
            reader.load(address);
            addressGiven = true;
        }
        if (reader.tryFindLabel("enableNetWatch"))
            reader.load(netWatch);
        if (reader.tryFindLabel("netwatchInterval"))
            reader.load(interval);
        if (reader.tryFindLabel("modelName"))
            reader.load(modelName);
        if (reader.tryFindLabel("removeOnDisconnect"))
            reader.load(mRemoveOnDisconnect);
        mInterface.settings() << reader;
    }
    using tSelf = cClientModule;
    mInterface.sigConnection.connect(krmi::slotCall(*this, &tSelf::sltConnection), 1);
    addInterface(mInterface);
    mInterface.setBridgeComponent(*this);

    mpModel = modelName.length() == 0
                  ? std::make_unique<cModelInterface>(mgr)
                  : std::make_unique<cModelInterface>(mgr, modelName.ascii('?'));
    cModelInterface& model = *mpModel;
    model.connectTo.sigValueChanged().connect(krmi::slotCall(*this, &tSelf::sltConnectTo), 1);
    model.netWatchEnabled.sigValueChanged().connect(
        krmi::slotCall(*this, &tSelf::sltNetWatchEnabled), 1);
    model.netWatchInterval.sigValueChanged().connect(
        krmi::slotCall(*this, &tSelf::sltNetWatchInterval), 1);
    model.setComponent(*this);
    model.netWatchInterval.properties().setRange(cMinInterval, cMaxInterval);
    model.connected.properties().setWritable(false);

    model.connectTo.object() = address;
    if (addressGiven)
        model.connectTo.submit();
    model.netWatchInterval = static_cast<std::int64_t>(interval);
    if (netWatch)
        model.netWatchEnabled = true;
}

cClientModule::~cClientModule() {
    {
        kpi::cDebugStdErr& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cClientModuleUnit, __LINE__) << "cClientModule::~cClientModule()\n"
                                                      << kpi::cAbstractOut::clearDebugMessage();
    }
    mpModel.reset();
    removeInterface(mInterface);
}

piVoid cClientModule::sltConnectTo(const kucs::cString& address) {
    return mInterface.sltConnect(address.ascii('?'), mpModel->netWatchEnabled.value());
}

piVoid cClientModule::sltNetWatchEnabled(const bool& enabled) {
    mInterface.setNetWatch(enabled, low32(mpModel->netWatchInterval.value()));
    return mInterface.sltConnect(mpModel->connectTo.value().ascii('?'),
                                 mpModel->netWatchEnabled.value());
}

piVoid cClientModule::sltNetWatchInterval(const std::int64_t& interval) {
    return mInterface.setNetWatch(mpModel->netWatchEnabled.value(), low32(interval));
}

piVoid cClientModule::sltConnection(bool connected) {
    // The node is not writable for views; the component changes it in place and submits,
    // so that views and listeners see the change at once (a repeated state is no change).
    if (mpModel && mpModel->connected.object() != connected) {
        mpModel->connected.object() = connected;
        mpModel->connected.submit();
    }
    if (mRemoveOnDisconnect && !connected)
        removeLater();
    return {};
}
