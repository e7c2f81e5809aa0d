// The network scan sequence: UDP v1 discovery, then the BCP device scan, one step per round
// of the main work queue, each part built for its turn and deleted after it.
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpscanvorta5.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tvector.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cbcpdeviceitem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cscandevicebcp.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1packet.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1reply.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpvorta5item.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

constexpr const char* cUDPScanVorta5Unit =
    "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpscanvorta5";
constexpr unsigned int cRequests = 5;
constexpr unsigned int cRequestMs = 500;

/// The records a part has reported, looked up by their equality key in constant time.
class cReported {
public:
    /// True when no equal record was added before; then it is added.
    bool add(const cUDPVorta5Item& record) {
        if (!mKeys.insert(record.equalityKey()).second)
            return false;
        mRecords.push_back(record);
        return true;
    }

private:
    std::unordered_set<std::string> mKeys;
    kstd::tVector<cUDPVorta5Item> mRecords;
};

std::uint32_t modelOfType(const kstd::cAsciiString& type) {
    kstd::cAsciiString lower = type;
    lower.toLower();
    if (lower == "vorta5m")
        return 0;
    if (lower == "vorta5p")
        return 2;
    if (lower == "vorta5f")
        return 3;
    return 1;
}

} // namespace

/// UDP v1 discovery: five requests 500 ms apart on a "udpb" connection bound to port 9000,
/// replies read as they come; sigFinished 500 ms after the fifth request.
class cUDPScanVorta5::cImplUDPv1 : public krmi::cConnectable {
public:
    using tByteArray = kce::cNetAbstractConnection::tByteArray;

    krmi::localSignal0<piVoid> sigFinished;

    cImplUDPv1(cUDPScanVorta5& owner, kstd::tAutoPtr<kce::cNetAbstractAddress> address)
        : mOwner(owner) {
        sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        address->fromString("0.0.0.0:9000");
        kstd::tAutoPtr<kce::cNetAbstractClient> client = address->createClient(nullptr);
        client->connect(100);
        mpConnection = client->connection();
        mpConnection->receive(true);
        mpConnection->sigDataReceivedFrom().connect(
            krmi::slotCall(*this, &cImplUDPv1::sltDataReceived), 1);
        mpConnection->schedule(nullptr);
        mRequest.setName("vorta scanner fw < v4.0");
        mRequest.sigAction.connect(krmi::slotCall(*this, &cImplUDPv1::sltTick), 1);
    }
    cImplUDPv1(const cImplUDPv1&) = delete;
    cImplUDPv1& operator=(const cImplUDPv1&) = delete;
    ~cImplUDPv1() override {
        mRequest.stop();
        kpi::unschedule(mRequest);
    }

    [[nodiscard]] std::vector<kstd::cAsciiString> sendTargets() const {
        return mpConnection->sendTargets();
    }

    void start() {
        mLeft = cRequests;
        mRequest.start(cRequestMs, kpi::cWork::Periodic);
        kpi::schedule(mRequest);
    }

private:
    piVoid sltTick() {
        if (mLeft > 0) {
            --mLeft;
            cUDPv1Packet request;
            request.addString("key");
            request.finish();
            mpConnection->send(request.bytes());
            return {};
        }
        mRequest.stop();
        kpi::unschedule(mRequest);
        sigFinished();
        return {};
    }

    /// Replies come from the network: a malformed one is dropped here, nothing escapes.
    piVoid sltDataReceived(kce::cNetAbstractConnection&, const tByteArray& data,
                           const kce::cNetAbstractAddress& from) {
        cUDPv1Reply reply;
        // An empty datagram has no data at all: the length check refuses it.
        if (!reply.read(data.data(true), data.size()))
            return {};
        const bool sound = reply.parse();
        kedm::debugLine(cUDPScanVorta5Unit, __LINE__, "Received UDPB: Try to parse \"",
                        reply.pairText.c_str(), "\" / \"", reply.text.c_str(), "\"");
        if (!sound)
            return {};
        const cUDPVorta5Item record(reply.model(), "4.00", 0, reply.mac, from.toString(0),
                                    kstd::cAsciiString(), kstd::cAsciiString());
        if (!mReported.add(record))
            return {};
        try {
            mOwner.sigFound(record);
        } catch (const kstd::cAbstractException&) {
            // A receiver that fails must not end the reception of the other devices.
            kedm::debugLine(cUDPScanVorta5Unit, __LINE__,
                            "UDP v1: a receiver refused the device at ", record.address().c_str());
        }
        return {};
    }

    cUDPScanVorta5& mOwner;
    unsigned int mLeft = cRequests;
    cReported mReported;
    kpi::cWork mRequest;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
};

/// The BCP device scan, its records converted into network device records.
class cUDPScanVorta5::cImplBCP : public krmi::cConnectable {
public:
    krmi::localSignal0<piVoid> sigFinished;

    explicit cImplBCP(cUDPScanVorta5& owner) : mOwner(owner), mScan(0xCE) {
        sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        mScan.sigFound.connect(krmi::slotCall(*this, &cImplBCP::sltFound), 1);
        mScan.sigFinished.connect(krmi::slotCall(*this, &cImplBCP::sltFinished), 1);
    }

    void start() { mScan.start(); }
    [[nodiscard]] std::vector<kstd::cAsciiString> sendTargets() const {
        return mScan.sendTargets();
    }

private:
    piVoid sltFound(const cBCPDeviceItem& device) {
        const cUDPVorta5Item record(modelOfType(device.type()), device.firmware(), 0, device.mac(),
                                    device.address(), device.serial(), device.custom());
        if (mReported.add(record))
            mOwner.sigFound(record);
        return {};
    }

    piVoid sltFinished() {
        sigFinished();
        return {};
    }

    cUDPScanVorta5& mOwner;
    cScanDeviceBCP mScan;
    cReported mReported;
};

cUDPScanVorta5::cUDPScanVorta5() {
    sigFound.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cUDPScanVorta5::~cUDPScanVorta5() {
    // Parts first: their works and connections go before the signal they emit.
    mpUDPv1.reset();
    mpBCP.reset();
}

void cUDPScanVorta5::start() {
    mState = 0;
    mTargets.clear();
    scheduleStep();
}

void cUDPScanVorta5::addTargets(const std::vector<kstd::cAsciiString>& targets) {
    // A handful of targets: a linear look-up is enough.
    for (const kstd::cAsciiString& target : targets)
        if (std::find(mTargets.begin(), mTargets.end(), target) == mTargets.end())
            mTargets.push_back(target);
}

void cUDPScanVorta5::scheduleStep() {
    const kstd::tSharedObject<kpi::cWork> step =
        kpi::schedule(krmi::slotCall(*this, &cUDPScanVorta5::sltNextStep), 0, "Delayed Next Step");
    step->setDelegateExceptions(false);
}

piVoid cUDPScanVorta5::sltNextStep() {
    try {
        switch (mState) {
        case 0: {
            mpUDPv1.reset();
            kstd::tAutoPtr<kce::cNetAbstractAddress> address =
                kpi::system().coreExtensionMgr.createNetAddress("udpb");
            mpUDPv1 = std::make_unique<cImplUDPv1>(*this, std::move(address));
            mpUDPv1->sigFinished.connect(krmi::slotCall(*this, &cUDPScanVorta5::sltUDPv1Finished),
                                         1);
            addTargets(mpUDPv1->sendTargets());
            mpUDPv1->start();
            mState = 1;
            break;
        }
        case 2:
            mpUDPv1.reset();
            mpBCP.reset();
            mpBCP = std::make_unique<cImplBCP>(*this);
            mpBCP->sigFinished.connect(krmi::slotCall(*this, &cUDPScanVorta5::sltBCPFinished), 1);
            addTargets(mpBCP->sendTargets());
            mpBCP->start();
            mState = 3;
            break;
        case 4:
            mpBCP.reset();
            mState = 5;
            break;
        default:
            break;
        }
    } catch (...) {
        // The scan counts as finished; the error goes on to the work machinery.
        mState = 5;
        throw;
    }
    return {};
}

piVoid cUDPScanVorta5::sltUDPv1Finished() {
    mState = 2;
    scheduleStep();
    return {};
}

piVoid cUDPScanVorta5::sltBCPFinished() {
    mState = 4;
    scheduleStep();
    return {};
}
