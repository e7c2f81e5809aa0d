// The BCP device scan: answers of the scan command turned into device records, each
// reported once.
#include "lib_progunit/lcprogunitmgm/scanmethods/cscandevicebcp.h"

#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tvector.h"
#include "lib_progunit/lcprogunitmgm/cbcprotocol.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cbcpdeviceitem.h"

#include <cstring>

class cScanDeviceBCP::cImpl : public krmi::cConnectable {
public:
    cImpl(cScanDeviceBCP& owner, unsigned char header) : mProtocol(header), mOwner(owner) {
        mProtocol.sigResponse.connect(
            krmi::cDirectLocalSlotCall1<cImpl, piVoid, const cBCProtocol::cCmdResponse&>(
                *this, &cImpl::sltResponse),
            1);
        mProtocol.sigFinished.connect(
            krmi::cDirectLocalSlotCall0<cImpl, piVoid>(*this, &cImpl::sltFinished), 1);
    }

    void start() { mProtocol.scan(1, kstd::cAsciiString(), kstd::cAsciiString()); }

private:
    piVoid sltResponse(const cBCProtocol::cCmdResponse& response) {
        if (!response.ok || response.text.length() < 3 ||
            std::memcmp(response.text.c_str(), "fv1", 3) != 0)
            return {};
        const cBCPDeviceItem item(response.text, response.sender);
        if (!item.isSound())
            return {};
        for (const cBCPDeviceItem& known : mFound)
            if (known == item)
                return {};
        mFound.push_back(item);
        mOwner.sigFound(mFound[mFound.size() - 1]);
        return {};
    }

    piVoid sltFinished() {
        mOwner.sigFinished();
        return {};
    }

    kstd::tVector<cBCPDeviceItem> mFound;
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
