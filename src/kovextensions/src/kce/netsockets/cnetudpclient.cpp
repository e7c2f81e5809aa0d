// The UDP client: binding at connect() and handing out the datagram connection.
#include "kovextensions/src/kce/netsockets/cnetudpclient.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"
#include "kovextensions/src/kce/netsockets/cnetudpsocket.h"

namespace knet {

cNetUdpClient::cNetUdpClient(const cNetIPv4Address& address, kpi::cWorkQueue* queue)
    : kce::cNetAbstractClient(queue), mAddress(address) {
    mAnnounceWork.setName(kstd::cAsciiString("network client announce ") + mAddress.toString(1));
    mAnnounceWork.sigAction.connect(krmi::slotCall(*this, &cNetUdpClient::sltAnnounce), 1);
    wq().addJob(mAnnounceWork);
}

cNetUdpClient::~cNetUdpClient() = default;

void cNetUdpClient::connect(unsigned int) {
    mpConnection.reset();
    mpFailure.reset();
    mConnected = false;
    mAttempted = true;
    try {
        kstd::tAutoPtr<cNetUdpSocket> bound = cNetUdpSocket::open(mAddress);
        kstd::tAutoPtr<kce::cNetAbstractSocket> socket(bound.release());
        mpConnection.reset(new kce::cNetAbstractConnection(socket));
        mConnected = true;
    } catch (const kstd::cAbstractException& e) {
        mpFailure.reset(e.createObject());
    }
    mAnnounceWork.start(0, kpi::cWork::SingleTask);
}

bool cNetUdpClient::isConnected() const { return mConnected; }

kstd::tAutoPtr<kce::cNetAbstractConnection> cNetUdpClient::connection() {
    if (mpFailure)
        cNetSocketExceptions::throwConnectFailed(mAddress.toString(1), *mpFailure);
    return kstd::tAutoPtr<kce::cNetAbstractConnection>(mpConnection.release());
}

void cNetUdpClient::poll() {
    if (mpFailure)
        cNetSocketExceptions::throwConnectFailed(mAddress.toString(1), *mpFailure);
    if (!mAttempted)
        cNetSocketExceptions::throwNoConnectAttempt(mAddress.toString(1));
}

piVoid cNetUdpClient::sltAnnounce() {
    sigConnected();
    return {};
}

} // namespace knet
