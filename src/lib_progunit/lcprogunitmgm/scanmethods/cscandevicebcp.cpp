// The BCP device scan: answers of the scan command turned into device records, each
// reported once.
#include "lib_progunit/lcprogunitmgm/scanmethods/cscandevicebcp.h"

#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tvector.h"
#include "lib_progunit/lcprogunitmgm/cbcprotocol.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cbcpdeviceitem.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace {

constexpr const char* cScanDeviceBCPUnit = "lib_progunit/lcprogunitmgm/scanmethods/cscandevicebcp";

} // namespace

class cScanDeviceBCP::cImpl : public krmi::cConnectable {
public:
    cImpl(cScanDeviceBCP& owner, unsigned char header) : mProtocol(header), mOwner(owner) {
        mProtocol.sigResponse.connect(krmi::slotCall(*this, &cImpl::sltResponse), 1);
        mProtocol.sigFinished.connect(krmi::slotCall(*this, &cImpl::sltFinished), 1);
    }

    void start() { mProtocol.scan(1, kstd::cAsciiString(), kstd::cAsciiString()); }
    [[nodiscard]] const cBCProtocol& protocol() const noexcept { return mProtocol; }

private:
    piVoid sltResponse(const cBCProtocol::cCmdResponse& response) {
        if (!response.ok || response.text.length() < 3 ||
            std::memcmp(response.text.c_str(), "fv1", 3) != 0)
            return {};
        const cBCPDeviceItem item(response.text, response.sender);
        if (!item.isSound())
            return {};
        if (!mKeys.insert(item.equalityKey()).second)
            return {};
        mFound.push_back(item);
        try {
            mOwner.sigFound(mFound[mFound.size() - 1]);
        } catch (const kstd::cAbstractException&) {
            // A receiver that fails must not end the reception of the other devices.
            kedm::debugLine(cScanDeviceBCPUnit, __LINE__,
                            "BCP scan: a receiver refused the device at ", item.address().c_str());
        }
        return {};
    }

    piVoid sltFinished() {
        mOwner.sigFinished();
        return {};
    }

    kstd::tVector<cBCPDeviceItem> mFound;
    /// The equality keys of mFound: one lookup per answer.
    std::unordered_set<std::string> mKeys;
    cBCProtocol mProtocol;
    cScanDeviceBCP& mOwner;
};

cScanDeviceBCP::cScanDeviceBCP(unsigned char header) {
    sigFound.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpImpl = std::make_unique<cImpl>(*this, header);
}

cScanDeviceBCP::~cScanDeviceBCP() = default;

void cScanDeviceBCP::start() { mpImpl->start(); }

std::vector<kstd::cAsciiString> cScanDeviceBCP::sendTargets() const {
    return mpImpl->protocol().sendTargets();
}
